// The volumes the File Manager knows: `/` and the user-visible mounts the desktop (GIO)
// reports. Each gets a negative reference number when first seen, never given again in the
// run. Listeners hear of volumes that come and go, so the program can follow them.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "toolbox/base/MacTypes.h"

namespace toolbox::files {

struct VolumeInfo {
  SInt16 vRefNum = 0;
  std::string root;  // host path of the volume's root folder
  std::string name;  // UTF-8, as the desktop names it
  bool ejectable = false;
  bool readOnly = false;
};

enum class VolumeChange { mounted, unmounted };
using VolumeListener = std::function<void(VolumeChange, SInt16 vRefNum)>;

// Volumes in the order they were seen; `/` first.
std::vector<VolumeInfo> Volumes();
bool FindVolume(SInt16 vRefNum, VolumeInfo& out);
// The volume whose root is the longest leading part of a normalised path.
bool VolumeOfPath(const std::string& path, VolumeInfo& out);
SInt16 DefaultVolume();  // the `/` volume

// Adds a volume rooted at a host folder (the desktop's mounts, and tests), telling the
// listeners; an already listed root keeps its number. Returns the volume's number (0 once
// every number was handed out in the run).
SInt16 AddVolume(const std::string& root, const std::string& name, bool ejectable);
// Drops a volume, telling the listeners; false when it is not listed or is `/`.
bool RemoveVolume(SInt16 vRefNum);

// Compares the list with the desktop's mounts and adds or drops volumes accordingly.
void RefreshVolumesFromHost();
// Follows the desktop's mount and unmount signals; they arrive while the main context runs
// (PumpHostVolumeEvents from the event loop's idle time).
void StartWatchingHostVolumes();
void PumpHostVolumeEvents();

// Ejects (or unmounts) a volume through the desktop, waiting for the answer. Volumes added
// without the desktop are simply dropped. noErr, nsvErr, or the failure.
OSErr EjectVolume(SInt16 vRefNum);

int AddVolumeListener(VolumeListener listener);
void RemoveVolumeListener(int token);

// Back to `/` alone, without listeners; numbers already handed out stay used (tests).
void ResetVolumes();

}  // namespace toolbox::files
