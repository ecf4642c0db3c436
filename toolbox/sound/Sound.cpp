#include "toolbox/sound/Sound.h"

#include <cstddef>
#include <span>

#include "toolbox/host/Host.h"
#include "toolbox/memory/MacMemory.h"

namespace {
int gPlayed = 0;
}  // namespace

OSErr SndPlay(SndChannelPtr, SndListHandle sound, Boolean async) {
  if (!sound || !*sound) return nilHandleErr;
  ++gPlayed;
  toolbox::host::Host* host = toolbox::host::ActiveHost();
  if (!host) return noErr;
  const std::span<const std::byte> wav(reinterpret_cast<const std::byte*>(*sound),
                                       static_cast<std::size_t>(GetHandleSize(sound)));
  const OSErr err = host->PlaySound(wav, !async);
  // No audio device is not the sound's fault: the program goes on in silence.
  return err == toolbox::host::kSoundNoHardware ? noErr : err;
}

namespace toolbox::sound {

int PlayedSoundCount() { return gPlayed; }
void ResetPlayedSounds() { gPlayed = 0; }

}  // namespace toolbox::sound
