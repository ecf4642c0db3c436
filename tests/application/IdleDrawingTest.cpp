// What the controls of the start windows draw as they change on their own or as the program
// sets them (the progress bars stepping while idle, sliders, scroll bars, the little arrows,
// the chasing arrows turning) is drawn at once, with no update to follow: each change must
// leave the window's pixels as a whole redraw of the window draws them.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "framework/LControlPane.h"
#include "framework/LPeriodical.h"
#include "framework/UWindows.h"
#include "tests/application/AppTestSupport.h"
#include "toolbox/windows/WindowRecord.h"

namespace {

using app_test::CodeOf;
using app_test::RecordingApp;

class IdleDrawing : public app_test::AppTest {
 protected:
  void SetUp() override {
    app_test::AppTest::SetUp();
    mApp = std::make_unique<RecordingApp>();
    mApp->StartUp();
  }
  void TearDown() override {
    mApp.reset();
    app_test::AppTest::TearDown();
  }
  // The queued events (activations, updates) dispatched, as the run loop would.
  void Drain() {
    EventRecord ev;
    for (int i = 0; i < 200 && GetNextEvent(everyEvent, &ev); ++i) mApp->DispatchEvent(ev);
  }
  static std::vector<UInt32> Pixels(LWindow* w) {
    const auto& pixels = w->GetMacWindow()->pixels;
    return {pixels.begin(), pixels.end()};
  }
  // The whole window drawn again, as an update of all of it draws it.
  static std::vector<UInt32> Redrawn(LWindow* w) {
    w->Refresh();
    w->UpdatePort();
    return Pixels(w);
  }
  std::unique_ptr<RecordingApp> mApp;
};

long long Differences(const std::vector<UInt32>& a, const std::vector<UInt32>& b) {
  if (a.size() != b.size()) return -1;
  long long n = 0;
  for (std::size_t i = 0; i < a.size(); ++i) n += (a[i] & 0xFFFFFF) != (b[i] & 0xFFFFFF);
  return n;
}

enum class Step { kValueUp, kValueDown, kTurn };

struct ChangeCase {
  const char* name;
  const unsigned char* windowTitle;  // the window, brought to the front first
  const char* pane;
  Step step;
};

const ChangeCase kChanges[] = {
    {"the toolbar window's progress bar, on the texture", str_ToolBarWindowTitle, "PBAd",
     Step::kValueUp},
    {"the toolbar window's slider", str_ToolBarWindowTitle, "TWSL", Step::kValueDown},
    {"the gallery's progress bar", str_AMWindowTitle, "PBAd", Step::kValueUp},
    {"the gallery's slider", str_AMWindowTitle, "SLID", Step::kValueUp},
    {"the gallery's scroll bar", str_AMWindowTitle, "SBAR", Step::kValueUp},
    {"the gallery's little arrows", str_AMWindowTitle, "LAR2", Step::kValueUp},
    {"a progress bar in a scrolled view, half hidden", str_AMWindowTitle, "SCPR",
     Step::kValueDown},
    {"the gallery's chasing arrows turning", str_AMWindowTitle, "CARR", Step::kTurn},
};

TEST_F(IdleDrawing, EachChangeLeavesWhatAWholeRedrawDraws) {
  for (const ChangeCase& c : kChanges) {
    SCOPED_TRACE(c.name);
    LWindow* window = UWindows::FindNamedWindow(c.windowTitle);
    ASSERT_NE(window, nullptr);
    window->Select();
    Drain();
    auto* control = dynamic_cast<LControlPane*>(window->FindPaneByID(CodeOf(c.pane)));
    ASSERT_NE(control, nullptr);
    ASSERT_TRUE(control->IsVisible());
    const std::vector<UInt32> before = Redrawn(window);
    const SInt32 range = control->GetMaxValue() - control->GetMinValue();
    switch (c.step) {
      case Step::kValueUp:
        control->SetValue(control->GetMinValue() + (control->GetValue() + range / 3) % range);
        break;
      case Step::kValueDown:
        control->SetValue(control->GetMinValue() + range / 5);
        break;
      case Step::kTurn:
        toolbox::events::AdvanceClockTicks(10);
        if (auto* idler = dynamic_cast<LPeriodical*>(control)) idler->SpendTime(EventRecord{});
        break;
    }
    // What the change asked to be drawn later (captions its message rewrites) is drawn too.
    Drain();
    const std::vector<UInt32> changed = Pixels(window);
    EXPECT_GT(Differences(before, changed), 0) << "the change drew nothing";
    EXPECT_EQ(Differences(changed, Redrawn(window)), 0);
  }
}

}  // namespace
