// Every framework control built once with the Appearance implementations and once with the
// grayscale ones, enabled and disabled, in an active and an inactive window. Each draws
// something in its frame, the two looks differ, and disabled and inactive controls differ
// from enabled active ones. With Z_PNG_OUT set the four pictures are written there.
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "framework/LEditText.h"
#include "framework/LGAColorSwatchControl.h"
#include "framework/LGAPushButtonImp.h"
#include "framework/LStaticText.h"
#include "framework/LStdScrollBarImp.h"
#include "framework/UViewClasses.h"
#include "framework/UEnvironment.h"
#include "tests/framework/ControlWindowFixture.h"
#include "toolbox/controls/Appearance.h"
#include "toolbox/host/PNGFile.h"
#include "toolbox/windows/WindowScreen.h"

namespace control_test {
namespace {

// One gallery entry: `imp` is the implementation ID that MakeControl turns into a code with Code,
// `proc` the toolbox kind, `width` and `height` the frame size, and `value`, `min` and `max` the
// control's starting values.
struct Kind {
  const char* name;
  const char* imp;
  SInt16 proc;
  const char* title;
  int width, height;
  SInt32 value, min, max;
};

// One of each control kind, placed in rows.
const Kind kKinds[] = {
    {"push", "ipus", kControlPushButtonProc, "Push", 90, 20, 0, 0, 0},
    {"check", "icbx", kControlCheckBoxProc, "Check", 100, 18, 1, 0, 1},
    {"radio", "irad", kControlRadioButtonProc, "Radio", 100, 18, 1, 0, 1},
    {"bevel", "ibbt", kControlBevelButtonNormalBevelProc, "Bevel", 80, 24, 0, 0, 1},
    {"triangle", "idtr", kControlTriangleProc, "", 16, 16, 1, 0, 1},
    {"arrows", "ilar", kControlLittleArrowsProc, "", 13, 23, 5, 0, 10},
    {"progress", "ipbr", kControlProgressBarProc, "", 140, 14, 40, 0, 100},
    {"slider", "isld", kControlSliderProc, "", 140, 20, 30, 0, 100},
    {"scroll", "isba", kControlScrollBarProc, "", 140, 16, 20, 0, 100},
    {"separator", "isep", kControlSeparatorLineProc, "", 140, 2, 0, 0, 0},
    {"placard", "iplc", kControlPlacardProc, "", 100, 20, 0, 0, 0},
    {"header", "iwnh", kControlWindowHeaderProc, "", 160, 24, 0, 0, 0},
    {"chasing", "icar", kControlChasingArrowsProc, "", 16, 16, 0, 0, 0},
    {"textgroup", "itgb", kControlGroupBoxTextTitleProc, "Group", 160, 60, 0, 0, 0},
    {"checkgroup", "icbg", kControlGroupBoxCheckBoxProc, "Check group", 160, 60, 1, 0, 1},
    {"popupgroup", "ipgb", kControlGroupBoxPopupButtonProc, "Popup group", 160, 60, 1, 1, 1},
    {"tabs", "itab", kControlTabSmallProc, "", 200, 80, 1, 1, 2},
    {"well", "iiwl", kControlImageWellProc, "", 48, 48, 0, 0, 0},
    {"popup", "ipop", kControlPopupButtonProc, "Popup", 140, 20, 1, 1, 1},
    {"statictext", "istx", kControlStaticTextProc, "Static text", 140, 16, 0, 0, 0},
};

using Picture = std::vector<UInt32>;

// Builds the same gallery under each implementation flavour and compares screen captures of it
// pixel by pixel.
class ControlLooks : public ControlWindowTest {
 protected:
  // Builds the gallery: column 0 enabled, column 1 disabled. Answers the frame of each pane.
  std::map<std::string, Rect> Build() {
    // Keys are the kind names; the disabled copy of each gets the suffix "-off".
    std::map<std::string, Rect> frames;
    int row = 0;
    for (const Kind& k : kKinds) {
      for (int column = 0; column < 2; ++column) {
        // Three panes per row, 205 pixels apart and 90 down, with the disabled column shifted 620
        // right. For example, the triangle (row 4) has 4 % 3 = 1 and 4 / 3 = 1, so it sits at left
        // 221, top 102, and its disabled copy at left 841.
        const int left = 16 + column * 620 + (row % 3) * 205;
        const int top = 12 + (row / 3) * 90;
        // The IDs row * 2 + column + 1 run from 1 to 40 with no repeats, and each control's
        // message defaults to its ID.
        LControlPane* p = MakeControl(PaneIDT(row * 2 + column + 1), k.imp, k.proc, k.title,
                                      R(left, top, left + k.width, top + k.height), k.value,
                                      k.min, k.max);
        if (column == 1) p->Disable();
        Rect f;
        p->CalcPortFrameRect(f);
        frames[std::string(k.name) + (column ? "-off" : "")] = f;
      }
      ++row;
    }
    // After the loop, row equals the number of kinds (20), so the edit field and swatch take the
    // next slot: 20 % 3 = 2 and 20 / 3 = 6 give left 426, top 552.
    for (int column = 0; column < 2; ++column) {
      const int left = 16 + column * 620 + (row % 3) * 205;
      const int top = 12 + (row / 3) * 90;
      // IDs 500 and 600 stay clear of the 1..40 used by the controls above.
      auto* field = new LEditText(Info(PaneIDT(500 + column), left, top, 160, 26), window,
                                  PStr("Edit text"), 0, 255, 0, 0);
      field->FinishCreate();
      // Only the enabled field becomes the target, so the two fields also differ in focus.
      if (column == 0) LCommander::SwitchTarget(field);
      else field->Disable();
      Rect f;
      field->CalcPortFrameRect(f);
      frames[std::string("edit") + (column ? "-off" : "")] = f;
      // The swatch sits 6 pixels right of the 160-wide field, in the same slot.
      auto* swatch = new LGAColorSwatchControl(Info(PaneIDT(600 + column), left + 166, top, 30, 26),
                                               FourCC("SWAT"), RGBColor{0xFFFF, 0x4000, 0x2000});
      swatch->FinishCreate();
      if (column == 1) swatch->Disable();
      swatch->CalcPortFrameRect(f);
      frames[std::string("swatch") + (column ? "-off" : "")] = f;
    }
    return frames;
  }

  Picture Shot(const char* fileName) {
    // The window is invalidated and redrawn, then composited into the screen buffer, so the pixels
    // read below include this frame.
    window->Refresh();
    window->UpdatePort();
    toolbox::windows::CompositeScreen();
    // The PNG is written only when Z_PNG_OUT is set; the picture is returned either way.
    if (const char* out = std::getenv("Z_PNG_OUT")) {
      toolbox::host::WritePNG(std::string(out) + "/" + fileName,
                              toolbox::windows::ScreenBuffer());
    }
    Picture p;
    p.reserve(size_t(toolbox::windows::ScreenWidth()) * size_t(toolbox::windows::ScreenHeight()));
    for (int y = 0; y < toolbox::windows::ScreenHeight(); ++y)
      for (int x = 0; x < toolbox::windows::ScreenWidth(); ++x)
        p.push_back(toolbox::windows::ScreenPixel(x, y) & 0xFFFFFF);
    return p;
  }

  // The frame (port coordinates) on the screen.
  Rect OnScreen(const Rect& port) const {
    // Adds the window's global top-left to a port rectangle; a port top of 12 with a global top of
    // 44 gives 56.
    Rect g;
    window->GetGlobalBounds(g);
    return Rect{SInt16(port.top + g.top), SInt16(port.left + g.left), SInt16(port.bottom + g.top),
                SInt16(port.right + g.left)};
  }

  static UInt32 At(const Picture& p, int x, int y) {
    return p[size_t(y) * size_t(toolbox::windows::ScreenWidth()) + size_t(x)];
  }
  // Counts distinct pixel values in the half-open rectangle; 2 or more means something was drawn
  // over a flat background.
  static int Colours(const Picture& p, const Rect& r) {
    std::map<UInt32, int> seen;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) ++seen[At(p, x, y)];
    return int(seen.size());
  }
  // Compares the same rectangle in two pictures and returns at the first differing pixel.
  static bool Differ(const Picture& a, const Picture& b, const Rect& r) {
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x)
        if (At(a, x, y) != At(b, x, y)) return true;
    return false;
  }

  // Both captures of one look, plus the frames that Build reported.
  struct Flavour {
    Picture active, inactive;
    std::map<std::string, Rect> frames;
  };
  // Controls take whichever implementation is registered when they are built, so registration must
  // come before Build. Reactivating at the end leaves the window active for the next call.
  Flavour Make(bool grayscale) {
    if (grayscale) UControlRegistry::RegisterGAImpClasses();
    else RegisterAMImps();
    Flavour f;
    f.frames = Build();
    const std::string look = grayscale ? "gray" : "aqua";
    f.active = Shot(("controls-" + look + "-active.png").c_str());
    window->Deactivate();
    f.inactive = Shot(("controls-" + look + "-inactive.png").c_str());
    window->Activate();
    return f;
  }
};

TEST_F(ControlLooks, EveryControlDrawsInBothLooksAndStates) {
  const Flavour am = Make(false);
  // Clears the first gallery so the second is built in the same places; this is why ga.frames
  // serves for both looks.
  window->DeleteAllSubPanes();
  const Flavour ga = Make(true);
  // Kinds that show nothing of their own when off or disabled are left out of that check.
  for (const auto& [name, port] : ga.frames) {
    const Rect r = OnScreen(port);
    EXPECT_GE(Colours(ga.active, r), 2) << "grayscale " << name << " draws nothing";
    EXPECT_GE(Colours(am.active, r), 2) << "appearance " << name << " draws nothing";
  }
  // The looks differ for the controls drawn by the theme.
  for (const char* name : {"push", "check", "radio", "bevel", "slider", "scroll", "tabs",
                           "popup", "progress"}) {
    // at() throws if a name is missing from the gallery.
    const Rect r = OnScreen(ga.frames.at(name));
    EXPECT_TRUE(Differ(am.active, ga.active, r)) << name << " looks the same in both looks";
    // Disabled differs from enabled: compare with the disabled copy's own pixels moved.
    const Rect off = OnScreen(ga.frames.at(std::string(name) + "-off"));
    bool differs = false;
    // Offsets run over the enabled frame's size and read the disabled copy at the same offset. The
    // break ends only the inner loop; the outer condition ends the rest.
    for (int y = 0; y < r.bottom - r.top && !differs; ++y)
      for (int x = 0; x < r.right - r.left; ++x)
        if (At(ga.active, r.left + x, r.top + y) != At(ga.active, off.left + x, off.top + y)) {
          differs = true;
          break;
        }
    EXPECT_TRUE(differs) << name << ": disabled looks enabled";
    // The same rectangle is compared between the active and inactive captures.
    EXPECT_TRUE(Differ(ga.active, ga.inactive, r)) << name << ": inactive looks active";
  }
}

// After the grayscale registration a push button's implementation is the grayscale one, and
// without the Appearance Manager the scroll bar's is the standard one.
TEST_F(ControlLooks, GrayscaleRegistrationDecidesTheImplementation) {
  RegisterAMImps();
  // The grayscale registration comes last, so its push button implementation is the one used.
  UControlRegistry::RegisterGAImpClasses();
  LControlPane* push = MakeControl(1, "ipus", kControlPushButtonProc, "OK", R(10, 10, 90, 30));
  EXPECT_NE(dynamic_cast<LGAPushButtonImp*>(push->GetControlImp()), nullptr);
  ASSERT_NE(push->GetMacControl(), nullptr);
  EXPECT_TRUE(toolbox::controls::IsControlGrayscaleLook(push->GetMacControl()));

  struct Case { bool appearance; bool standard; };
  // With Appearance the scroll bar must not get the standard implementation; without it, it must.
  for (const Case c : {Case{true, false}, Case{false, true}}) {
    UEnvironment::SetFeature(env_HasAppearance, c.appearance);
    // Registration is redone after each feature change so it sees the new setting.
    UControlRegistry::RegisterGAImpClasses();
    LControlPane* bar = MakeControl(2, "isba", kControlScrollBarProc, "", R(10, 40, 150, 56), 0, 0, 10);
    EXPECT_EQ(dynamic_cast<LStdScrollBarImp*>(bar->GetControlImp()) != nullptr, c.standard);
    delete bar;
  }
  // Restores the environment features for later tests.
  UEnvironment::ResetFeatures();
}

TEST_F(ControlLooks, TextControlsAreRegisteredWithTheirImplementations) {
  UControlRegistry::RegisterAMAbstractionClasses();
  UControlRegistry::RegisterOther();
  UViewClasses::RegisterFrameworkViewClasses();
  EXPECT_EQ(URegistrar::DefaultImpID(FourCC("etxt")), FourCC("ietx"));
  EXPECT_EQ(URegistrar::DefaultImpID(FourCC("stxt")), FourCC("istx"));
  // These IDs are run-time strings, so Code builds their four-character codes.
  for (const char* id : {"rgpv", "wtha", "dlog", "cswt", "gfbd", "tabg", "pict"})
    EXPECT_TRUE(URegistrar::IsRegistered(Code(id))) << id;
}

}  // namespace
}  // namespace control_test
