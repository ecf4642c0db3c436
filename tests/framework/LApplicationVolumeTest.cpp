// The application's volume handler: volumes that come and go (through the volume list, as the
// desktop's mounts do) reach the open window, shown or hidden, and then every visible save
// sheet, through the procedures the dialogs registered; nothing else is handled.
#include <stdexcept>

#include "tests/framework/WindowFrameworkFixture.h"
#include "tests/toolbox/files/DiskImage.h"
#include "toolbox/files/VolumeEvents.h"
#include "toolbox/files/VolumeList.h"

namespace window_test {
namespace {

// Stand-ins for the open window and the save sheet.
class NavWindow : public LWindow {
 public:
  NavWindow(bool choose, const SWindowInfo& info, LCommander* super)
      : LWindow(info, super), mChoose(choose) {}
  Boolean IsNavChooseWindow() const override { return mChoose; }
  Boolean IsNavSaveWindow() const override { return !mChoose; }

 private:
  bool mChoose;
};

struct Call {
  char dialog;  // 'c': the open window's procedure, 's': the save sheet's
  char what;    // '+': inserted, '-': deleted
  SInt16 volume;
  WindowRef window;
  bool operator==(const Call&) const = default;
};
std::vector<Call> gCalls;
bool gThrow = false;

void Record(char dialog, char what, SInt16 volume, WindowRef window) {
  gCalls.push_back({dialog, what, volume, window});
  if (gThrow) Throw_(err_NilPointer);
}
void ChooseInsert(SInt16 v, WindowRef w) { Record('c', '+', v, w); }
void ChooseDelete(SInt16 v, WindowRef w) { Record('c', '-', v, w); }
void SaveInsert(SInt16 v, WindowRef w) { Record('s', '+', v, w); }
void SaveDelete(SInt16 v, WindowRef w) { Record('s', '-', v, w); }

class LApplicationVolumeTest : public WindowFrameworkTest {
 protected:
  void SetUp() override {
    WindowFrameworkTest::SetUp();
    Load(R"(resource 'WIND' 101 { bounds = [100, 100, 200, 300] procID = 68 })");
    gCalls.clear();
    gThrow = false;
    LApplication::SetNavChooseVolumeProcs(ChooseInsert, ChooseDelete);
    LApplication::SetNavSaveVolumeProcs(SaveInsert, SaveDelete);
    toolbox::files::StartVolumeEvents();
    char pattern[] = "/tmp/zvolevXXXXXX";
    root = mkdtemp(pattern);
  }
  void TearDown() override {
    LApplication::SetNavChooseVolumeProcs(nullptr, nullptr);
    LApplication::SetNavSaveVolumeProcs(nullptr, nullptr);
    LWindow::theChooseWindow = nullptr;
    rmdir(root.c_str());
    WindowFrameworkTest::TearDown();
  }
  NavWindow* Dialog(bool choose, bool visible) {
    SWindowInfo info;
    info.WINDid = 101;
    auto* w = new NavWindow(choose, info, app.get());
    if (visible) w->Show();
    if (choose) LWindow::theChooseWindow = w;
    return w;
  }
  std::string root;
};

TEST_F(LApplicationVolumeTest, WithNoDialogTheEventIsNotHandled) {
  Dialog(false, false);  // a hidden save sheet is not told
  EXPECT_EQ(toolbox::files::SendVolumeEvent(true, -40), eventNotHandledErr);
  EXPECT_EQ(toolbox::files::SendVolumeEvent(false, -40), eventNotHandledErr);
  EXPECT_TRUE(gCalls.empty());
}

// The open window first, told even while hidden; then the visible save sheets in the order
// they were made; a hidden sheet is left out.
TEST_F(LApplicationVolumeTest, MountsAndUnmountsReachTheDialogsInOrder) {
  NavWindow* choose = Dialog(true, false);
  NavWindow* a = Dialog(false, true);
  Dialog(false, false);
  NavWindow* b = Dialog(false, true);
  const SInt16 v = toolbox::files::AddVolume(root, "Disk", true);
  ASSERT_NE(v, 0);
  ASSERT_TRUE(toolbox::files::RemoveVolume(v));
  const std::vector<Call> want = {
      {'c', '+', v, choose->GetMacWindow()}, {'s', '+', v, a->GetMacWindow()},
      {'s', '+', v, b->GetMacWindow()},      {'c', '-', v, choose->GetMacWindow()},
      {'s', '-', v, a->GetMacWindow()},      {'s', '-', v, b->GetMacWindow()}};
  EXPECT_EQ(gCalls, want);
}

TEST_F(LApplicationVolumeTest, OtherEventsAreNotHandled) {
  Dialog(true, true);
  EventRef event = nullptr;
  ASSERT_EQ(CreateEvent(nullptr, kEventClassVolume, 3, 0, 0, &event), noErr);
  const SInt16 v = -3;
  SetEventParameter(event, kEventParamDirectObject, typeFSVolumeRefNum, sizeof v, &v);
  EXPECT_EQ(LApplication::HandleEvent(nullptr, event), eventNotHandledErr);
  ReleaseEvent(event);
  ASSERT_EQ(CreateEvent(nullptr, kEventClassWindow, kEventVolumeMounted, 0, 0, &event), noErr);
  EXPECT_EQ(LApplication::HandleEvent(nullptr, event), eventNotHandledErr);
  ReleaseEvent(event);
  EXPECT_TRUE(gCalls.empty());
}

// A dialog that fails (no places list, no browser) ends the event with its error; nothing
// unwinds into the sender, which may be the desktop's volume monitor calling from GLib.
TEST_F(LApplicationVolumeTest, ADialogsErrorStaysInTheHandler) {
  Dialog(true, true);
  gThrow = true;
  OSStatus answer = noErr;
  EXPECT_NO_THROW(answer = toolbox::files::SendVolumeEvent(true, -41));
  EXPECT_EQ(answer, OSStatus(err_NilPointer));
  const SInt16 v = toolbox::files::AddVolume(root, "Disk", false);
  EXPECT_NO_THROW(toolbox::files::RemoveVolume(v));
  EXPECT_EQ(gCalls.size(), 3u);
}

// A volume that comes back gets a new number: nothing can mistake it for its old self.
TEST_F(LApplicationVolumeTest, AVolumeThatComesBackHasANewNumber) {
  Dialog(true, true);
  std::vector<SInt16> numbers;
  for (int i = 0; i < 4; ++i) {
    numbers.push_back(toolbox::files::AddVolume(root, "Disk", true));
    toolbox::files::RemoveVolume(numbers.back());
  }
  for (std::size_t i = 0; i < numbers.size(); ++i)
    for (std::size_t j = i + 1; j < numbers.size(); ++j) EXPECT_NE(numbers[i], numbers[j]);
  ASSERT_EQ(gCalls.size(), 8u);
  EXPECT_EQ(gCalls[6].volume, numbers[3]);
}

// A disk the desktop mounts and unmounts reaches the hidden open window through the volume
// list, the volume events and the application's handler.
TEST_F(LApplicationVolumeTest, ARealDiskReachesTheOpenWindow) {
  NavWindow* choose = Dialog(true, false);
  toolbox::files::testing::DiskImage disk;
  toolbox::files::StartWatchingHostVolumes();
  if (!disk.Mount()) GTEST_SKIP() << "no loop device can be mounted here";
  using toolbox::files::testing::NumberOf;
  using toolbox::files::testing::PumpUntil;
  // Other tests may mount disks of their own meanwhile: only this disk's calls count.
  SInt16 v = 0;
  auto calls = [&] {
    std::vector<Call> mine;
    for (const Call& c : gCalls)
      if (c.volume == v) mine.push_back(c);
    return mine;
  };
  EXPECT_TRUE(PumpUntil([&] { return (v = NumberOf(disk.Point())) != 0 && !calls().empty(); }))
      << "the mount was not heard";
  disk.Unmount();
  EXPECT_TRUE(PumpUntil([&] { return calls().size() >= 2; })) << "the unmount was not heard";
  EXPECT_LT(v, 0);
  const std::vector<Call> want = {{'c', '+', v, choose->GetMacWindow()},
                                  {'c', '-', v, choose->GetMacWindow()}};
  EXPECT_EQ(calls(), want);
}

}  // namespace
}  // namespace window_test
