// A small disk image mounted where the desktop shows removable disks, for tests that follow
// the desktop's volumes for real; and a loop that lets the desktop's signals arrive. Needs
// the rights to mount a loop device (Mount() says whether it worked).
#pragma once

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "toolbox/files/VolumeList.h"

namespace toolbox::files::testing {

inline bool RunQuietly(const std::string& command) {
  return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

// A disk image formatted once, mounted where the desktop shows removable disks.
class DiskImage {
 public:
  DiskImage() {
    char pattern[] = "/tmp/zdiskXXXXXX";
    base_ = mkdtemp(pattern);
    image_ = base_ + "/disk.img";
    point_ = "/media/zidarereri-test-" + std::to_string(getpid());
    ok_ = RunQuietly("dd if=/dev/zero of='" + image_ + "' bs=1k count=512") &&
          RunQuietly("mkfs.ext2 -q -F '" + image_ + "'") && RunQuietly("mkdir -p '" + point_ + "'");
  }
  ~DiskImage() {
    Unmount();
    RunQuietly("rmdir '" + point_ + "'");
    RunQuietly("rm -rf '" + base_ + "'");
  }
  // Shown to the user by the desktop, as a disk plugged in would be.
  bool Mount() {
    return ok_ && RunQuietly("mount -o loop,x-gvfs-show '" + image_ + "' '" + point_ + "'");
  }
  void Unmount() { RunQuietly("umount '" + point_ + "'"); }
  const std::string& Point() const { return point_; }

 private:
  std::string base_, image_, point_;
  bool ok_ = false;
};

inline SInt16 NumberOf(const std::string& root) {
  VolumeInfo info;
  return VolumeOfPath(root, info) && info.root == root ? info.vRefNum : 0;
}

// Lets the desktop's signals arrive until `done` holds, for a few seconds at most.
template <class Done>
inline bool PumpUntil(Done done) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < end) {
    PumpHostVolumeEvents();
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

}  // namespace toolbox::files::testing
