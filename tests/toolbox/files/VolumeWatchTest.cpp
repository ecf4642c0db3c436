// Following the desktop's mounts for real: a small disk image mounted and unmounted while the
// volume list watches the desktop's volume monitor. Needs the rights to mount a loop device;
// skipped where the machine does not give them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "tests/toolbox/files/DiskImage.h"
#include "toolbox/files/VolumeList.h"

using namespace toolbox::files;
using toolbox::files::testing::DiskImage;
using toolbox::files::testing::NumberOf;
using toolbox::files::testing::PumpUntil;

namespace {

// Mount, unmount and mount again: the volume comes, goes, and comes back with a number of
// its own. The first listener fails every time it is told; the error stays in the volume
// list (GLib's signal frames are below it) and the other listener still hears everything.
TEST(VolumeWatchTest, ARealDiskComesAndGoes) {
  DiskImage disk;
  StartWatchingHostVolumes();
  if (!disk.Mount()) GTEST_SKIP() << "no loop device can be mounted here";
  const int failing = AddVolumeListener([](VolumeChange, SInt16) {
    throw std::runtime_error("listener failed");
  });
  std::vector<std::pair<VolumeChange, SInt16>> heard;
  const int token = AddVolumeListener([&](VolumeChange c, SInt16 v) { heard.push_back({c, v}); });
  ::testing::internal::CaptureStderr();
  const bool mounted = PumpUntil([&] { return NumberOf(disk.Point()) != 0; });
  SInt16 first = NumberOf(disk.Point());
  disk.Unmount();
  const bool unmounted = PumpUntil([&] { return NumberOf(disk.Point()) == 0; });
  const bool again = disk.Mount() && PumpUntil([&] { return NumberOf(disk.Point()) != 0; });
  const SInt16 second = NumberOf(disk.Point());
  disk.Unmount();
  PumpUntil([&] { return NumberOf(disk.Point()) == 0; });
  const std::string err = ::testing::internal::GetCapturedStderr();
  RemoveVolumeListener(failing);
  RemoveVolumeListener(token);
  ASSERT_TRUE(mounted) << "the desktop never reported the disk";
  EXPECT_TRUE(unmounted);
  ASSERT_TRUE(again);
  EXPECT_LT(first, 0);
  EXPECT_NE(second, first) << "numbers are never given twice in a run";
  const std::vector<std::pair<VolumeChange, SInt16>> want = {{VolumeChange::mounted, first},
                                                             {VolumeChange::unmounted, first},
                                                             {VolumeChange::mounted, second},
                                                             {VolumeChange::unmounted, second}};
  // Other tests may mount disks of their own meanwhile: only this disk's events count.
  std::vector<std::pair<VolumeChange, SInt16>> mine;
  for (const auto& e : heard)
    if (e.second == first || e.second == second) mine.push_back(e);
  EXPECT_EQ(mine, want);
  EXPECT_NE(err.find("listener failed"), std::string::npos);
}

}  // namespace
