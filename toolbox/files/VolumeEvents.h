// Volumes that come and go as Carbon events: {'vol ', kEventVolumeMounted} and
// {'vol ', kEventVolumeUnmounted}, the volume's reference number as the direct object
// (typeFSVolumeRefNum), sent to the event dispatcher target.
#pragma once

#include "toolbox/base/MacTypes.h"

namespace toolbox::files {

// Starts sending the events for every change of the volume list (a later call replaces the
// earlier registration, so the events are sent once per change).
void StartVolumeEvents();
// Sends the event of one change; the handlers' answer.
OSStatus SendVolumeEvent(bool mounted, SInt16 vRefNum);

}  // namespace toolbox::files
