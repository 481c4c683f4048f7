#pragma once

#include <QString>

// Whether a Linux machine has somewhere to play sound. Qt's speech module cannot tell: through
// speech-dispatcher, words "said" with no sound server and no sound card simply end, unheard.
// So the program looks for the places sound goes: a sound server named in the environment, a
// PulseAudio or PipeWire socket in the user's runtime folder, or an ALSA playback device.
namespace speech {

struct SoundPlaces {
  QString pulseServer;  // $PULSE_SERVER
  QString runtimeDir;   // $XDG_RUNTIME_DIR
  QString alsaDevices;  // /dev/snd
  static SoundPlaces ofThisMachine();
};

bool soundOutputPresent(const SoundPlaces &places);

// On Linux, soundOutputPresent(SoundPlaces::ofThisMachine()); elsewhere the system plays the
// sound itself, and this is true.
bool soundOutputOnThisMachine();

}  // namespace speech
