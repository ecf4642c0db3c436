/*
 * Turns changes in the volume list into Carbon volume events. StartVolumeEvents registers a
 * listener, and each mount or unmount it reports goes to SendVolumeEvent, which sends an event
 * carrying the volume's reference number to the event dispatcher target.
 */
#include "toolbox/files/VolumeEvents.h"

#include "toolbox/events/CarbonEvents.h"
#include "toolbox/files/Files.h"
#include "toolbox/files/VolumeList.h"

namespace toolbox::files {

OSStatus SendVolumeEvent(bool mounted, SInt16 vRefNum) {
  EventRef event = nullptr;
  OSStatus err = CreateEvent(nullptr, kEventClassVolume,
                             mounted ? kEventVolumeMounted : kEventVolumeUnmounted,
                             GetCurrentEventTime(), 0, &event);
  if (err != noErr) return err;
  const FSVolumeRefNum volume = vRefNum;
  err = SetEventParameter(event, kEventParamDirectObject, typeFSVolumeRefNum, sizeof volume,
                          &volume);
  if (err == noErr) err = SendEventToEventTarget(event, GetEventDispatcherTarget());
  // Released whether or not the parameter or the send failed.
  ReleaseEvent(event);
  return err;
}

void StartVolumeEvents() {
  // Registered again after the volume list forgot its listeners (tests reset it).
  static int token = 0;
  // Removing the earlier token first keeps a second call from leaving two listeners.
  if (token) RemoveVolumeListener(token);
  token = AddVolumeListener([](VolumeChange change, SInt16 vRefNum) {
    SendVolumeEvent(change == VolumeChange::mounted, vRefNum);
  });
}

}  // namespace toolbox::files
