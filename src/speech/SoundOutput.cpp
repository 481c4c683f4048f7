/*
 * Decides whether sound has somewhere to go by checking, in order, a sound server named in the
 * environment, a PulseAudio or PipeWire socket in the runtime folder, and ALSA playback device
 * nodes. The places come in a SoundPlaces, so other folders can be passed in.
 */
#include "speech/SoundOutput.h"

#include <QDir>
#include <QFileInfo>

namespace speech {

SoundPlaces SoundPlaces::ofThisMachine() {
  return {qEnvironmentVariable("PULSE_SERVER"), qEnvironmentVariable("XDG_RUNTIME_DIR"),
          QStringLiteral("/dev/snd")};
}

bool soundOutputPresent(const SoundPlaces &places) {
  // Any non-empty PULSE_SERVER counts, without checking that a server answers there.
  if (!places.pulseServer.isEmpty()) return true;
  if (!places.runtimeDir.isEmpty()) {
    const QDir runtime(places.runtimeDir);
    if (QFileInfo::exists(runtime.filePath(QStringLiteral("pulse/native"))) ||
        QFileInfo::exists(runtime.filePath(QStringLiteral("pipewire-0"))))
      return true;
  }
  // ALSA names a playback device pcmC<card>D<device>p.
  const QStringList playback =
      QDir(places.alsaDevices).entryList({QStringLiteral("pcmC*D*p")}, QDir::System | QDir::Files);
  // QDir::System is needed because device nodes are not regular files. A missing folder lists
  // nothing, which gives false.
  return !playback.isEmpty();
}

bool soundOutputOnThisMachine() {
#ifdef Q_OS_LINUX
  return soundOutputPresent(SoundPlaces::ofThisMachine());
#else
  return true;
#endif
}

}  // namespace speech
