// The framework's Appearance controls on a textured window and on a plain one: the colour
// procedure's background set-up, the edit field's outer ring and focus ring, the group
// boxes' borders over the window's texture, static text drawn straight onto the texture,
// the multi-panel view's copy of the texture and the data browser's grey.
#include <vector>

#include "framework/LAMEditTextImp.h"
#include "framework/LAMTextGroupBoxImp.h"
#include "framework/LDataBrowserImp.h"
#include "framework/LEditText.h"
#include "framework/LMultiPanelView.h"
#include "framework/LPageController.h"
#include "tests/framework/TexturedWindowFixture.h"
#include "framework/URegistrar.h"
#include "toolbox/windows/MacWindows.h"

namespace looks_test {
namespace {

using framework::textured::kSetA;
using framework::textured::kSetB;
using framework::textured::kSetC;
using framework::textured::kSetD;

class TexturedLooks : public TexturedWindowTest {};

// The root of panes in a window no LWindow owns.
class ToolboxWindowView : public LView {
 public:
  ToolboxWindowView(WindowRef window, SInt16 w, SInt16 h)
      : LView(Root(w, h), SViewInfo{{w, h}, {0, 0}, {1, 1}, false}), mWindow(window) {}
  GrafPtr GetMacPort() const override { return GetWindowPort(mWindow); }

 private:
  static SPaneInfo Root(SInt16 w, SInt16 h) {
    SPaneInfo info;
    info.width = w;
    info.height = h;
    return info;
  }
  WindowRef mWindow;
};

// ---- The colour procedure ------------------------------------------------------------------

// A view with colours of its own, to see the procedure hand the background to the superview.
class TintedView : public LView {
 public:
  TintedView(const SPaneInfo& p) : LView(p, SViewInfo{}) {}
  void ApplyForeAndBackColors() const override {
    const RGBColor fore{0x1111, 0x2222, 0x3333}, back{0xAAAA, 0xBBBB, 0xCCCC};
    RGBForeColor(&fore);
    RGBBackColor(&back);
    BackPat(&toolbox::quickdraw::kWhitePattern);
  }
};

struct BackgroundCase {
  bool textured;
  RGBColor fore, back;
  Pattern pattern;
};

TEST_F(TexturedLooks, BackgroundSetUpFollowsTheWindow) {
  const BackgroundCase cases[] = {
      {true, {0xC000, 0xC000, 0xC000}, {0xBBB9, 0xBBB9, 0xBBB9}, kSetA.pattern},
      {false, {0x1111, 0x2222, 0x3333}, {0xAAAA, 0xBBBB, 0xCCCC},
       toolbox::quickdraw::kWhitePattern},
  };
  for (const BackgroundCase& c : cases) {
    LWindow* w = OpenWindow(c.textured);
    auto* view = new TintedView(Info(w, 0, R(10, 10, 300, 200)));
    view->FinishCreate();
    LControlPane* check =
        MakeControl(view, "icbx", kControlCheckBoxProc, "Check", R(20, 20, 120, 40), 1);
    ControlRef control = check->GetMacControl();
    ASSERT_NE(control, nullptr);
    // The control finds its pane and implementation through its two properties.
    LControlPane* pane = nullptr;
    LControlImp* imp = nullptr;
    UInt32 size = 0;
    ASSERT_EQ(GetControlProperty(control, kControlPropertyCreatorFramework,
                                 kControlPropertyTagPane, sizeof pane, &size, &pane), noErr);
    ASSERT_EQ(GetControlProperty(control, kControlPropertyCreatorFramework,
                                 kControlPropertyTagImp, sizeof imp, &size, &imp), noErr);
    EXPECT_EQ(pane, check);
    EXPECT_EQ(imp, check->GetControlImp());

    SetPort(w->GetMacPort());
    ForeColor(blackColor);
    BackColor(whiteColor);
    EXPECT_EQ(LAMControlImp::CustomControlColorProc(control, kControlMsgSetUpBackground, 32, true),
              noErr);
    RGBColor fore, back;
    GetForeColor(&fore);
    GetBackColor(&back);
    EXPECT_EQ(fore, c.fore) << "textured " << c.textured;
    EXPECT_EQ(back, c.back) << "textured " << c.textured;
    EXPECT_EQ(w->GetMacPort()->bkPat, c.pattern) << "textured " << c.textured;
    // Other messages do nothing.
    EXPECT_EQ(LAMControlImp::CustomControlColorProc(control, 99, 32, true), noErr);
    delete w;
    metal = plain = nullptr;
  }
}

TEST_F(TexturedLooks, AControlWithoutItsPropertiesAnswersTheLookupFailure) {
  LWindow* w = OpenWindow(true);
  LControlPane* check = MakeControl(w, "icbx", kControlCheckBoxProc, "Check", R(20, 20, 120, 40));
  ControlRef control = check->GetMacControl();
  RemoveControlProperty(control, kControlPropertyCreatorFramework, kControlPropertyTagPane);
  RemoveControlProperty(control, kControlPropertyCreatorFramework, kControlPropertyTagImp);
  const RGBColor before{0x1234, 0x1234, 0x1234};
  SetPort(w->GetMacPort());
  RGBForeColor(&before);
  for (SInt16 message : {kControlMsgSetUpBackground, kControlMsgApplyTextColor})
    EXPECT_NE(LAMControlImp::CustomControlColorProc(control, message, 32, true), noErr) << message;
  RGBColor fore;
  GetForeColor(&fore);
  EXPECT_EQ(fore, before);
}

// A window the toolbox made alone, with no LWindow: its panes never count as textured.
TEST_F(TexturedLooks, AToolboxOnlyWindowDrawsTheUntexturedWay) {
  WindowRef window = nullptr;
  Rect r = R(40, 40, 340, 240);
  ASSERT_EQ(CreateNewWindow(kDocumentWindowClass, kWindowNoAttributes, &r, &window), noErr);
  auto* root = new ToolboxWindowView(window, 300, 200);
  LControlPane* text =
      MakeControl(root, "istx", kControlStaticTextProc, "Dialog", R(10, 10, 200, 30));
  EXPECT_FALSE(framework::textured::IsOnTexturedWindow(text));
  ASSERT_NE(text->GetMacControl(), nullptr);
  SetPortWindowPort(window);
  ForeColor(blackColor);
  BackColor(whiteColor);
  LAMControlImp::CustomControlColorProc(text->GetMacControl(), kControlMsgSetUpBackground, 32,
                                        true);
  RGBColor back;
  GetBackColor(&back);
  EXPECT_EQ(back, (RGBColor{0xFFFF, 0xFFFF, 0xFFFF}));
  delete root;
  DisposeWindow(window);
}

// ---- Edit field ----------------------------------------------------------------------------

struct RingCase {
  bool textured;
  bool aquaLayout;   // environment feature 0x40000
  bool appearance101;  // 0x8000: the focus ring as a region
};

TEST_F(TexturedLooks, TheEditFieldsOuterRingIsClearedOnlyWithTheAquaLayout) {
  const RingCase cases[] = {{true, true, true},   {true, false, true},  {true, true, false},
                            {false, true, true},  {false, false, true}};
  for (const RingCase& c : cases) {
    UEnvironment::SetFeature(env_HasAquaMenuLayout, c.aquaLayout);
    UEnvironment::SetFeature(env_HasAppearance101, c.appearance101);
    LWindow* w = OpenWindow(c.textured);
    auto* field = new LEditText(Info(w, 1, R(40, 40, 200, 66)), w, PStr("Texte"), 0, 255, 0, 0);
    field->FinishCreate();
    Redraw(w, field);
    const Rect f = PortFrame(field);
    const int v = (f.top + f.bottom) / 2;
    // Inset 3: inside the frame, cleared by the ring (set B on the texture) or left white.
    const std::uint32_t ring = At(w, f.left + 3, v);
    std::uint32_t expected = testsupport::kWhite;
    if (c.aquaLayout && c.textured) expected = SetPixel(kSetB, f.left + 3, v);
    EXPECT_EQ(Hex(ring), Hex(expected)) << c.textured << c.aquaLayout << c.appearance101;
    // The erased focus ring takes set C on the texture, however the ring is drawn.
    if (c.textured) {
      EXPECT_EQ(Hex(At(w, f.left, v)), Hex(SetPixel(kSetC, f.left, v)))
          << c.aquaLayout << c.appearance101;
    }
    delete w;
    metal = plain = nullptr;
  }
}

// ---- Group boxes ---------------------------------------------------------------------------

TEST_F(TexturedLooks, ACheckBoxGroupBoxLowInTheWindowShowsTheTopLeftTexture) {
  LWindow* w = OpenWindow(true);
  // Placed where the buffer's pattern differs by half its period from the corner's.
  LControlPane* box = MakeControl(w, "icbg", kControlGroupBoxCheckBoxProc, "Options",
                                  R(96, 160, 296, 320), 1);
  Redraw(w, box);
  const Rect f = PortFrame(box);
  SInt16 bw = 0, bh = 0, baseline = 0;
  box->GetControlImp()->CalcBestControlRect(bw, bh, baseline);
  const int borderTop = f.top + bh - 1 + baseline;
  for (const Point p : {Point{40, 40}, Point{100, 150}, Point{20, 70}}) {
    const int h = f.left + p.h, v = borderTop + p.v;
    // The border's faint fill darkens the copy a little.
    EXPECT_TRUE(Near(At(w, h, v), BufferPixel(p.h, p.v), 20))
        << "at " << p.h << "," << p.v << ": " << Hex(At(w, h, v)) << " copied from "
        << Hex(BufferPixel(p.h, p.v));
  }
  // Above the border, beside the check box, the control's own drawing stays.
  EXPECT_NE(Hex(At(w, f.right - 4, f.top + 1)), Hex(BufferPixel(f.right - 4 - f.left, 1)));
}

TEST_F(TexturedLooks, ACheckBoxGroupBoxWithoutABufferSkipsTheCopy) {
  LWindow* w = OpenWindow(true, false);
  LControlPane* box = MakeControl(w, "icbg", kControlGroupBoxCheckBoxProc, "Options",
                                  R(96, 160, 296, 320), 1);
  Redraw(w, box);
  const Rect f = PortFrame(box);
  // What was there stays, under the faint fills of the control's and the imp's borders.
  EXPECT_TRUE(Near(At(w, f.left + 60, f.top + 80), kMarker, 40));
}

TEST_F(TexturedLooks, APlainCheckBoxGroupBoxErasesItsBorderWithTheSuperviewsColours) {
  LWindow* w = OpenWindow(false);
  LControlPane* box = MakeControl(w, "icbg", kControlGroupBoxCheckBoxProc, "Options",
                                  R(96, 160, 296, 320), 1);
  Redraw(w, box);
  const Rect f = PortFrame(box);
  EXPECT_TRUE(Near(At(w, f.left + 60, f.top + 80), testsupport::kWhite, 20));
}

TEST_F(TexturedLooks, APopupGroupBoxLeavesItsInteriorAlone) {
  for (bool textured : {true, false}) {
    LWindow* w = OpenWindow(textured);
    LControlPane* box = MakeControl(w, "ipgb", kControlGroupBoxPopupButtonProc, "Popup",
                                    R(60, 60, 300, 240), 1, 1, 1);
    Redraw(w, box);
    const Rect f = PortFrame(box);
    EXPECT_TRUE(Near(At(w, f.left + 100, f.top + 100), kMarker, 24)) << textured;
    // The border's left edge shows.
    bool edge = false;
    for (int h = f.left; h < f.left + 4 && !edge; ++h)
      edge = !Near(At(w, h, f.top + 100), kMarker, 24);
    EXPECT_TRUE(edge) << textured;
    delete w;
    metal = plain = nullptr;
  }
}

// The darkest pixel of an area, as grey (the lowest red channel).
int DarkestRed(LWindow* w, const Rect& r) {
  int darkest = 255;
  for (int v = r.top; v < r.bottom; ++v)
    for (int h = r.left; h < r.right; ++h) darkest = std::min(darkest, Channel(TexturedWindowTest::At(w, h, v), 16));
  return darkest;
}

struct TextGroupCase {
  bool textured;
  const char* later;  // the title set at run time
  bool controlDraws;  // the Toolbox control (not the bare border) after the change
};

TEST_F(TexturedLooks, ATextGroupBoxFollowsItsTitleAtRunTime) {
  const TextGroupCase cases[] = {{false, "", false}, {true, "", false}, {false, "Retour", true},
                                 {true, "Retour", true}};
  for (const TextGroupCase& c : cases) {
    LWindow* w = OpenWindow(c.textured);
    LControlPane* box = MakeControl(w, "itgb", kControlGroupBoxTextTitleProc, "Groupe",
                                    R(60, 60, 300, 200));
    auto* imp = dynamic_cast<LAMTextGroupBoxImp*>(box->GetControlImp());
    ASSERT_NE(imp, nullptr);
    EXPECT_TRUE(imp->IsPrimary());
    box->SetDescriptor(PStr(""));
    EXPECT_TRUE(imp->HasEmptyTitle());
    if (*c.later) box->SetDescriptor(PStr(c.later));
    EXPECT_EQ(imp->HasEmptyTitle(), !c.controlDraws);
    Redraw(w, box);
    const Rect f = PortFrame(box);
    // A title shows as dark letters in the band at the top; a bare border has none.
    const Rect band{SInt16(f.top + 1), SInt16(f.left + 4), SInt16(f.top + 14), SInt16(f.left + 60)};
    EXPECT_EQ(DarkestRed(w, band) < 100, c.controlDraws) << c.textured << " " << c.later;
    delete w;
    metal = plain = nullptr;
  }
}

TEST_F(TexturedLooks, ATexturedTextGroupBoxDrawsItsTitleOnTheTexture) {
  LWindow* w = OpenWindow(true);
  LControlPane* box =
      MakeControl(w, "itgb", kControlGroupBoxTextTitleProc, "Groupe", R(60, 60, 300, 200));
  Redraw(w, box);
  const Rect f = PortFrame(box);
  // Nothing erased beside the title; the title starts 5 pixels in.
  EXPECT_TRUE(Near(At(w, f.left + 2, f.top + 2), kMarker, 8));
  EXPECT_TRUE(Near(At(w, f.right - 10, f.top + 2), kMarker, 8));
  const Rect first{f.top, f.left, SInt16(f.top + 14), SInt16(f.left + 5)};
  EXPECT_GT(DarkestRed(w, first), 150);
  const Rect title{f.top, SInt16(f.left + 5), SInt16(f.top + 14), SInt16(f.left + 40)};
  EXPECT_LT(DarkestRed(w, title), 60);
}

// ---- Static text ---------------------------------------------------------------------------

struct StaticCase {
  bool enabled;
  SInt16 depth;
  int darkest;  // of the letters: black, or halfway to white (7F) at any depth
};

TEST_F(TexturedLooks, TexturedStaticTextIsDrawnOnTheTextureAndDimmedOnce) {
  // Three quarters of the way to white would be the texture's own grey: a disabled text is
  // dimmed once, whatever the depth.
  const StaticCase cases[] = {{true, 32, 0x00}, {false, 32, 0x7F}, {false, 8, 0x7F},
                              {false, 4, 0x7F}, {true, 4, 0x00}};
  for (const StaticCase& c : cases) {
    LWindow* w = OpenWindow(true);
    PixMapHandle pm = GetPortPixMap(w->GetMacPort());
    (*pm)->logicalDepth = c.depth;
    LControlPane* text =
        MakeControl(w, "istx", kControlStaticTextProc, "Mmmm Wwww", R(40, 40, 240, 60));
    if (!c.enabled) text->Disable();
    EXPECT_EQ(text->GetBitDepth(), c.depth);
    Redraw(w, text);
    const Rect f = PortFrame(text);
    EXPECT_NEAR(DarkestRed(w, f), c.darkest, 1) << c.enabled << " " << c.depth;
    // Nothing erased: the corner keeps the window's colour.
    EXPECT_EQ(Hex(At(w, f.right - 2, f.bottom - 1)), Hex(kMarker));
    (*pm)->logicalDepth = 32;
    delete w;
    metal = plain = nullptr;
  }
}

TEST_F(TexturedLooks, PlainStaticTextIsTheControlsDrawing) {
  LWindow* w = OpenWindow(false);
  LControlPane* text =
      MakeControl(w, "istx", kControlStaticTextProc, "Mmmm Wwww", R(40, 40, 240, 60));
  Redraw(w, text);
  const Rect f = PortFrame(text);
  // The control erases its background before drawing.
  EXPECT_NE(Hex(At(w, f.right - 2, f.bottom - 1)), Hex(kMarker));
}

// ---- Multi-panel view and data browser -----------------------------------------------------

TEST_F(TexturedLooks, AMultiPanelViewCopiesTheTextureUnderItself) {
  struct Case {
    bool textured, buffer;
  };
  for (const Case c : {Case{true, true}, Case{true, false}, Case{false, false}}) {
    LWindow* w = OpenWindow(c.textured, c.buffer);
    SPaneInfo info = Info(w, 0, R(130, 90, 330, 230));
    auto* view = new LMultiPanelView(info, SViewInfo{}, std::vector<ResIDT>{});
    view->FinishCreate();
    Redraw(w, view);
    const Rect f = PortFrame(view);
    for (const Point p : {Point{f.top, f.left}, Point{SInt16(f.bottom - 1), SInt16(f.right - 1)},
                          Point{SInt16(f.top + 50), SInt16(f.left + 77)}}) {
      std::uint32_t expected = kMarker;
      if (c.textured && c.buffer) expected = BufferPixel(p.h, p.v);
      if (!c.textured) expected = testsupport::kWhite;
      EXPECT_EQ(Hex(At(w, p.h, p.v)), Hex(expected)) << c.textured << c.buffer;
    }
    // Outside the frame nothing changes.
    EXPECT_EQ(Hex(At(w, f.left - 1, f.top)), Hex(kMarker));
    delete w;
    metal = plain = nullptr;
  }
}

// A browser imp whose control is never made, so that only its own background shows.
class BareBrowserImp : public LDataBrowserImp {
 public:
  explicit BareBrowserImp(LStream* stream = nullptr) : LDataBrowserImp(stream) {}

 protected:
  ControlRef CreateToolboxControl(WindowRef, const Rect&, ConstStringPtr, SInt32) override {
    return nullptr;
  }
};

TEST_F(TexturedLooks, ATexturedDataBrowserPaintsItsFrameInSetD) {
  URegistrar::RegisterClass<BareBrowserImp>(FourCC("tdbr"));
  for (bool textured : {true, false}) {
    LWindow* w = OpenWindow(textured);
    LControlPane* browser = MakeControl(w, "tdbr", 0, "", R(60, 60, 260, 200));
    ASSERT_NE(dynamic_cast<LDataBrowserImp*>(browser->GetControlImp()), nullptr);
    Redraw(w, browser);
    const Rect f = PortFrame(browser);
    for (const Point p : {Point{f.top, f.left}, Point{SInt16(f.top + 3), SInt16(f.left + 5)},
                          Point{SInt16(f.bottom - 1), SInt16(f.right - 1)}}) {
      const std::uint32_t expected = textured ? SetPixel(kSetD, p.h, p.v) : kMarker;
      EXPECT_EQ(Hex(At(w, p.h, p.v)), Hex(expected)) << textured;
    }
    EXPECT_EQ(Hex(At(w, f.right, f.bottom)), Hex(kMarker));
    delete w;
    metal = plain = nullptr;
  }
}

// The greys and stripes are for the draw that set them: the port's colours and background
// pattern come back, so that the next erase of some other pane is not striped.
TEST_F(TexturedLooks, TexturedDrawingLeavesThePortsColoursAsTheyWere) {
  URegistrar::RegisterClass<BareBrowserImp>(FourCC("tdbr"));
  LWindow* w = OpenWindow(true);
  std::vector<LPane*> panes = {
      MakeControl(w, "tdbr", 0, "", R(60, 60, 260, 200)),
      MakeControl(w, "istx", kControlStaticTextProc, "Texte", R(20, 20, 200, 40)),
      MakeControl(w, "itgb", kControlGroupBoxTextTitleProc, "Groupe", R(300, 20, 500, 120)),
      MakeControl(w, "icbg", kControlGroupBoxCheckBoxProc, "Options", R(300, 140, 500, 240), 1),
      MakeControl(w, "icbx", kControlCheckBoxProc, "Case", R(20, 260, 120, 280), 1)};
  for (LPane* p : panes) {
    Redraw(w, p);
    RGBColor fore, back;
    GetForeColor(&fore);
    GetBackColor(&back);
    EXPECT_EQ(fore, (RGBColor{0, 0, 0}));
    EXPECT_EQ(back, (RGBColor{0xFFFF, 0xFFFF, 0xFFFF}));
    EXPECT_EQ(w->GetMacPort()->bkPat, toolbox::quickdraw::kWhitePattern);
  }
}

TEST_F(TexturedLooks, RemoveAllRowsWithoutAControlReportsWhereAndGoesOn) {
  UDebugging::ClearRecordedThrowAlerts();
  auto previous = UDebugging::SetThrowAlertHandler(
      [](const char*, const char*, const char*, long) { return UDebugging::throwAlert_Continue; });
  UDebugging::gDebugThrow = UDebugging::debugAction_Alert;
  LDataBrowserImp imp(nullptr);
  EXPECT_NO_THROW(imp.RemoveAllRows());
  UDebugging::gDebugThrow = UDebugging::debugAction_Nothing;
  UDebugging::SetThrowAlertHandler(previous);
  ASSERT_EQ(UDebugging::RecordedThrowAlerts().size(), 1u);
  const auto& alert = UDebugging::RecordedThrowAlerts()[0];
  EXPECT_EQ(alert.codeText, std::to_string(err_NilPointer));
  EXPECT_EQ(alert.function, "RemoveAllRows");
  EXPECT_EQ(alert.file, "LDataBrowserImp");
  EXPECT_EQ(alert.line, 1075);
}

// The whole set on a textured window whose buffer holds a brushed-metal texture, copied to
// the window as its own drawing would, written out for looking at.
TEST_F(TexturedLooks, AWindowOfTexturedControls) {
  LWindow* w = OpenWindow(true, false);
  Rect bounds;
  GetPortBounds(w->GetMacPort(), &bounds);
  const Rect all{0, 0, SInt16(bounds.bottom - bounds.top), SInt16(bounds.right - bounds.left)};
  ASSERT_EQ(NewGWorld(&buffer, 32, &all, nullptr, nullptr, 0), noErr);
  PixMapHandle pm = GetGWorldPixMap(buffer);
  auto* base = reinterpret_cast<std::uint8_t*>(GetPixBaseAddr(pm));
  unsigned seed = 7;
  for (int v = 0; v < all.bottom; ++v) {
    seed = seed * 1103515245u + 12345u;
    const int row = 0xBB + int((seed >> 16) % 7) - 3;
    for (int h = 0; h < all.right; ++h) {
      seed = seed * 1103515245u + 12345u;
      const unsigned g = unsigned(std::clamp(row + int((seed >> 16) % 5) - 2, 0, 255));
      reinterpret_cast<std::uint32_t*>(base + std::ptrdiff_t(v) * GetPixRowBytes(pm))[h] =
          testsupport::Rgb(g, g, g);
    }
  }
  w->SetGWorldPtr(buffer);

  std::vector<LPane*> panes;
  auto* field = new LEditText(Info(w, 1, R(20, 20, 220, 46)), w, PStr("Champ de texte"), 0, 255, 0, 0);
  field->FinishCreate();
  auto* focused = new LEditText(Info(w, 2, R(240, 20, 440, 46)), w, PStr("Cible"), 0, 255, 0, 0);
  focused->FinishCreate();
  LCommander::SwitchTarget(focused);
  panes.push_back(field);
  panes.push_back(focused);
  panes.push_back(MakeControl(w, "istx", kControlStaticTextProc, "Texte sur le métal", R(20, 60, 220, 78)));
  LControlPane* off = MakeControl(w, "istx", kControlStaticTextProc, "Texte désactivé", R(240, 60, 440, 78));
  off->Disable();
  panes.push_back(off);
  panes.push_back(MakeControl(w, "itgb", kControlGroupBoxTextTitleProc, "Groupe", R(20, 90, 220, 180)));
  panes.push_back(MakeControl(w, "icbg", kControlGroupBoxCheckBoxProc, "Options", R(240, 90, 440, 180), 1));
  panes.push_back(MakeControl(w, "ipgb", kControlGroupBoxPopupButtonProc, "Choix", R(20, 195, 220, 285), 1, 1, 1));
  panes.push_back(MakeControl(w, "icbx", kControlCheckBoxProc, "Case", R(240, 200, 340, 220), 1));
  panes.push_back(MakeControl(w, "ipus", kControlPushButtonProc, "Bouton", R(340, 200, 430, 220)));
  auto* multi = new LMultiPanelView(Info(w, 0, R(240, 240, 440, 285)), SViewInfo{}, std::vector<ResIDT>{});
  multi->FinishCreate();
  panes.push_back(multi);
  SPaneInfo tabsInfo = Info(w, 0, R(20, 300, 600, 340));
  auto* tabs = new LPageController(
      tabsInfo, 77,
      {toolbox::text::UTF8ToMacRoman("Général"), "Affichage", toolbox::text::UTF8ToMacRoman("Avancé")},
      2);
  tabs->FinishCreate();
  panes.push_back(tabs);
  SPaneInfo narrowInfo = Info(w, 0, R(20, 350, 260, 390));
  auto* narrow = new LPageController(narrowInfo, 78, {"Un", "Deux", "Trois", "Quatre", "Cinq"}, 1);
  narrow->FinishCreate();
  panes.push_back(narrow);
  w->Activate();
  // The window's own drawing: its texture, then its panes.
  SetPort(w->GetMacPort());
  SetOrigin(0, 0);
  ClipRect(&all);
  CopyBits(GetPortBitMapForCopyBits(buffer), GetPortBitMapForCopyBits(w->GetMacPort()), &all, &all,
           srcCopy, nullptr);
  for (LPane* p : panes) p->Draw(nullptr);
  SetPort(w->GetMacPort());
  SetOrigin(0, 0);
  const std::string path = testsupport::SaveForLooking(View(w), "textured-controls");
  EXPECT_FALSE(path.empty());
}

}  // namespace
}  // namespace looks_test
