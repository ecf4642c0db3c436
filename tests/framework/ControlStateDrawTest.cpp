// A control whose state changes (activation, enabling, its range) is redrawn where it stands,
// whatever view drew last: a scrolled view leaves the port's origin and clip at its image, and
// the window's other controls must not land inside it.
#include "framework/LScrollerView.h"
#include "framework/LView.h"
#include "tests/framework/AMControlFixture.h"
#include "tests/support/PixelTestUtil.h"
#include "toolbox/windows/MacWindows.h"

namespace window_test {
namespace {

constexpr PaneIDT kPush = 0x50555348;  // 'PUSH'

const char* kWindow = R"(
resource 'WIND' 210 { bounds = [40, 40, 440, 640] title = "State" }
resource 'PPob' 210 {
  'wind' {
    templateID = 210
    attributes = windAttr_CloseBox | windAttr_TitleBar | windAttr_Enabled | windAttr_Targetable | windAttr_EraseOnUpdate
    'push' { paneID = 'PUSH' width = 80 height = 20 left = 10 top = 10 maxValue = 10 controlKind = 368 title = "Bouton" }
  }
}
)";

class ControlStateDrawTest : public AMControlTest {
 protected:
  void SetUp() override {
    AMControlTest::SetUp();
    toolbox::controls::FreezeThemeAnimation(0);
    LoadLayout(kWindow);
    w = Open(210);
    ASSERT_NE(w, nullptr);
    // A scroller below and right of the button: its view's image starts where the button
    // would land if it drew through the view's origin.
    SPaneInfo info;
    info.width = 200;
    info.height = 150;
    info.left = 200;
    info.top = 150;
    info.visible = true;
    info.enabled = true;
    info.superView = w;
    scroller = new LScrollerView(info, SViewInfo{}, SScrollerViewInfo{});
    SPaneInfo inner = info;
    inner.width = 184;
    inner.height = 134;
    inner.left = 0;
    inner.top = 0;
    inner.superView = scroller;
    SViewInfo image;
    image.imageSize = {400, 400};
    image.scrollUnit = {10, 10};
    content = new LView(inner, image);
    scroller->FinishCreate();
    scroller->InstallView(content);
    w->Refresh();
    DrainEvents();
  }
  testsupport::PixelView View() { return testsupport::ViewOf(GetWindowPort(w->GetMacWindow())); }

  LWindow* w = nullptr;
  LScrollerView* scroller = nullptr;
  LView* content = nullptr;
};

TEST_F(ControlStateDrawTest, StateChangesDrawOnTheControlNotInsideAScrolledView) {
  auto* push = Find<LControlPane>(w, kPush);
  ASSERT_NE(push, nullptr);
  Rect inside;
  content->CalcPortFrameRect(inside);
  struct Step {
    const char* what;
    void (*change)(LWindow*, LControlPane*);
  } steps[] = {
      {"window deactivated", [](LWindow* win, LControlPane*) { win->Deactivate(); }},
      {"window activated", [](LWindow* win, LControlPane*) { win->Activate(); }},
      {"button disabled", [](LWindow*, LControlPane* p) { p->Disable(); }},
      {"button enabled", [](LWindow*, LControlPane* p) { p->Enable(); }},
      {"range changed", [](LWindow*, LControlPane* p) { p->SetMaxValue(20); }},
  };
  // Read with the port's origin at the window's corner, where the pixels' coordinates are.
  auto viewPixels = [&] {
    w->FocusDraw();
    std::vector<UInt32> out;
    const testsupport::PixelView v = View();
    for (int y = inside.top; y < inside.bottom; ++y)
      for (int x = inside.left; x < inside.right; ++x) out.push_back(testsupport::Pixel(v, x, y));
    return out;
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    const std::vector<UInt32> before = viewPixels();
    content->FocusDraw();  // the scrolled view drew last
    s.change(w, push);
    const std::vector<UInt32> after = viewPixels();
    std::size_t changed = 0;
    for (std::size_t i = 0; i < before.size(); ++i) changed += before[i] != after[i];
    EXPECT_EQ(changed, 0u) << "pixels of the scrolled view changed";
    DrainEvents();
  }
  w->FocusDraw();
  testsupport::SaveForLooking(View(), "control-state-scroller");
}

}  // namespace
}  // namespace window_test
