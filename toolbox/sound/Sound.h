// The Sound Manager: plays a 'snd ' resource (WAV data on this system) through the host's
// audio. Without a host, or where the host has no audio, nothing sounds; every play is
// counted so that a program without speakers can still be checked.
#pragma once

#include "toolbox/base/MacTypes.h"

struct SndChannel;
using SndChannelPtr = SndChannel*;
using SndListHandle = Handle;

inline constexpr OSErr badFormat = -206;  // the data is not a sound the host can decode

// Plays the sound; with `async` false it returns when the sound has been played. The channel
// is not used (null: the system's own). noErr also when there is no audio to play it on.
OSErr SndPlay(SndChannelPtr channel, SndListHandle sound, Boolean async);

namespace toolbox::sound {

// Sounds handed to SndPlay (whether or not they could sound), and their total bytes.
int PlayedSoundCount();
void ResetPlayedSounds();

}  // namespace toolbox::sound
