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

#include "toolbox/files/VolumeList.h"

using namespace toolbox::files;

namespace {

bool Run(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()) == 0; }

// A disk image formatted once, mounted where the desktop shows removable disks.
class DiskImage {
 public:
  DiskImage() {
    char pattern[] = "/tmp/zdiskXXXXXX";
    base_ = mkdtemp(pattern);
    image_ = base_ + "/disk.img";
    point_ = "/media/zidarereri-test-" + std::to_string(getpid());
    ok_ = Run("dd if=/dev/zero of='" + image_ + "' bs=1k count=512") &&
          Run("mkfs.ext2 -q -F '" + image_ + "'") && Run("mkdir -p '" + point_ + "'");
  }
  ~DiskImage() {
    Unmount();
    Run("rmdir '" + point_ + "'");
    Run("rm -rf '" + base_ + "'");
  }
  // Shown to the user by the desktop, as a disk plugged in would be.
  bool Mount() { return ok_ && Run("mount -o loop,x-gvfs-show '" + image_ + "' '" + point_ + "'"); }
  void Unmount() { Run("umount '" + point_ + "'"); }
  const std::string& Point() const { return point_; }

 private:
  std::string base_, image_, point_;
  bool ok_ = false;
};

SInt16 NumberOf(const std::string& root) {
  VolumeInfo info;
  return VolumeOfPath(root, info) && info.root == root ? info.vRefNum : 0;
}

// Lets the desktop's signals arrive until `done` holds, for a few seconds at most.
template <class Done>
bool PumpUntil(Done done) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < end) {
    PumpHostVolumeEvents();
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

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
  EXPECT_EQ(heard, want);
  EXPECT_NE(err.find("listener failed"), std::string::npos);
}

}  // namespace
