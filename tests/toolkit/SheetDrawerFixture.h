// A parent window with sheets and a drawer built from layouts, panes that paint and take
// the keyboard, and helpers to read window groups and send window events.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/LCommander.h"
#include "framework/LPane.h"
#include "framework/LStream.h"
#include "tests/framework/WindowFrameworkFixture.h"
#include "tests/toolbox/windows/WindowTestSupport.h"
#include "toolbox/quickdraw/QDPen.h"
#include "toolbox/quickdraw/QDPorts.h"
#include "toolbox/quickdraw/QDShapes.h"
#include "toolbox/quickdraw/QDRects.h"
#include "toolbox/windows/WindowRecord.h"
#include "toolkit/LWindowDrawer.h"
#include "toolkit/LWindowSheet.h"
#include "toolkit/SheetDrawerClasses.h"

namespace sheet_test {

using window_test::R;

// A pane that paints itself in its layout's colour and counts its drawing.
class PaintPane : public LPane {
 public:
  explicit PaintPane(LStream* s) : LPane(s) { *s >> mColor.red >> mColor.green >> mColor.blue; }
  int draws = 0;

 protected:
  void DrawSelf() override {
    ++draws;
    Rect frame;
    CalcLocalFrameRect(frame);
    RGBForeColor(&mColor);
    PaintRect(&frame);
  }

 private:
  RGBColor mColor{0, 0, 0};
};

// A pane that can be the keyboard target, below the window it is built in.
class FocusPane : public LPane, public LCommander {
 public:
  explicit FocusPane(LStream* s) : LPane(s), LCommander(LCommander::GetDefaultCommander()) {}
};

inline const char* kSheetRecords = R"(
record SheetWindow : Window { alphaPercent: SInt32 = 100 }
class 'winS' SheetWindow
class 'winD' Window
class 'fcus' Pane
)";

// Parent 140 (content 600 x 400 at 100, 200), sheets 135 (300 x 150, 85 % opaque, with a
// focus pane), 136 (with a size box) and 137 (a second sheet), drawer 130 (200 x 300).
inline const char* kSheetResources = R"(
resource 'WIND' 140 { bounds = [200, 100, 600, 700] title = "Toolbar Window" }
resource 'WIND' 141 { bounds = [150, 750, 350, 1050] title = "Other" }
resource 'WIND' 135 { bounds = [0, 0, 150, 300] procID = 68 title = "Sheet" position = 0xA80A }
resource 'WIND' 136 { bounds = [0, 0, 120, 240] procID = 68 }
resource 'WIND' 130 { bounds = [0, 0, 300, 200] procID = 1106 refCon = 30000 title = "Drawer" }
resource 'PPob' 140 { 'wind' { templateID = 140
  attributes = windAttr_CloseBox | windAttr_TitleBar | windAttr_Resizable | windAttr_SizeBox |
               windAttr_Zoomable | windAttr_Enabled | windAttr_Targetable | windAttr_ShowNew
  'cpan' { paneID = 1 left = 0 top = 0 width = 600 height = 400 red = 0x2000 green = 0x8000 blue = 0xE000 } } }
resource 'PPob' 141 { 'wind' { templateID = 141
  attributes = windAttr_TitleBar | windAttr_Enabled | windAttr_Targetable | windAttr_ShowNew } }
resource 'PPob' 135 { 'winS' { templateID = 135 alphaPercent = 85
  attributes = windAttr_Enabled | windAttr_Targetable | windAttr_EraseOnUpdate
  'cpan' { paneID = 2 left = 20 top = 20 width = 260 height = 60 red = 0xE000 green = 0x2000 blue = 0x2000 }
  'fcus' { paneID = 3 left = 20 top = 100 width = 100 height = 20 } } }
resource 'PPob' 136 { 'winS' { templateID = 136
  attributes = windAttr_Enabled | windAttr_Targetable | windAttr_EraseOnUpdate | windAttr_SizeBox
  'view' { paneID = 4 left = 10 top = 10 width = 50 height = 40 } } }
resource 'PPob' 137 { 'winS' { templateID = 135 attributes = windAttr_Enabled } }
resource 'PPob' 130 { 'winD' { templateID = 130
  attributes = windAttr_Enabled | windAttr_EraseOnUpdate
  'cpan' { paneID = 5 left = 20 top = 20 width = 160 height = 100 red = 0x2000 green = 0xC000 blue = 0x2000 } } }
resource 'PPob' 131 { 'winD' { templateID = 130 attributes = windAttr_Enabled | windAttr_EraseOnUpdate } }
)";

class SheetDrawerTest : public window_test::WindowFrameworkTest {
 protected:
  void SetUp() override {
    WindowFrameworkTest::SetUp();
    toolkit::RegisterSheetAndDrawerClasses();
    URegistrar::RegisterClass<PaintPane>(FourCC("cpan"));
    URegistrar::RegisterClass<FocusPane>(FourCC("fcus"));
    Load(std::string(kSheetRecords) + kSheetResources + ExtraResources());
  }
  virtual std::string ExtraResources() { return ""; }
  // More resources over the first ones (the sheet and drawer records come along).
  void LoadMore(const std::string& source) { Load(std::string(kSheetRecords) + source); }

  LWindow* MakeParent(ResIDT id = 140) { return LWindow::CreateWindow(id, app.get()); }
  LWindowSheet* MakeSheet(ResIDT id = 135) {
    return dynamic_cast<LWindowSheet*>(LWindow::CreateWindow(id, app.get()));
  }
  LWindowDrawer* MakeDrawer(ResIDT id = 130) {
    return dynamic_cast<LWindowDrawer*>(LWindow::CreateWindow(id, app.get()));
  }

  static Rect Structure(const LWindow* w) {
    Rect r{};
    GetWindowBounds(w->GetMacWindow(), kWindowStructureRgn, &r);
    return r;
  }
  static WindowGroupRef GroupOf(const LWindow* w) { return GetWindowGroup(w->GetMacWindow()); }
  static WindowGroupRef DocumentGroup() { return GetWindowGroupOfClass(kDocumentWindowClass); }
  // The windows of a group, in the order they were put in.
  static std::vector<WindowRef> Members(WindowGroupRef g) { return g ? g->windows : std::vector<WindowRef>{}; }
  static WindowAttributes CarbonAttributes(const LWindow* w) {
    WindowAttributes a = 0;
    GetWindowAttributes(w->GetMacWindow(), &a);
    return a;
  }
  static float Alpha(const LWindow* w) {
    float a = -1;
    GetWindowAlpha(w->GetMacWindow(), &a);
    return a;
  }
  // Sends a bounds-changed event with the given parameters to the window; answers the
  // handlers' status.
  static OSStatus SendBoundsChanged(const LWindow* w, const UInt32* attributes,
                                    const Rect* current, const Rect* previous) {
    EventRef ev = nullptr;
    CreateEvent(nullptr, kEventClassWindow, kEventWindowBoundsChanged, 0, 0, &ev);
    WindowRef mac = w->GetMacWindow();
    SetEventParameter(ev, kEventParamDirectObject, typeWindowRef, sizeof mac, &mac);
    if (attributes) SetEventParameter(ev, kEventParamAttributes, typeUInt32, sizeof(UInt32), attributes);
    if (current) SetEventParameter(ev, kEventParamCurrentBounds, typeQDRectangle, sizeof(Rect), current);
    if (previous)
      SetEventParameter(ev, kEventParamPreviousContentBounds, typeQDRectangle, sizeof(Rect), previous);
    const OSStatus status = SendEventToEventTarget(ev, GetWindowEventTarget(mac));
    ReleaseEvent(ev);
    return status;
  }
  static SDimension16 FrameSize(const LPane* p) {
    SDimension16 d;
    p->GetFrameSize(d);
    return d;
  }
  // The colour of a pixel of a window's port (0xAARRGGBB).
  static UInt32 PortPixel(const LWindow* w, int h, int v) {
    CGrafPtr port = GetWindowPort(w->GetMacWindow());
    const PixMap& pm = **port->portPixMap;
    const auto* row = reinterpret_cast<const UInt8*>(pm.baseAddr) + v * (pm.rowBytes & 0x3FFF);
    return reinterpret_cast<const UInt32*>(row)[h];
  }
};

}  // namespace sheet_test
