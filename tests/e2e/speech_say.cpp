// Says one thing through the program's Speaker and exits when its finished() comes: the driver of
// the audio rig (speech_rig.sh). Prints what it did on standard output, one "key: value" a line:
//   available: yes | no      reason: ...      voice: ...      form: pinyin | characters
//   finished-ms: N           (one a finished(): ms from the first say() until it came)
// Usage: speech_say [--guard MS] [--engine NAME] (WORDS [--after MS WORDS]... | --nothing)
//   WORDS is --time H M or --pinyin TEXT; --after MS says the next words MS ms after the
//   previous say(), cutting those off if they are still being said.
// Exit status: 0 done; 2 bad arguments; 3 the Speaker never settled or never finished (which
// the Speaker promises cannot happen); 4 the speaker is unavailable but words were to be said.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>
#include <QTimer>
#include <vector>

#include "speech/Speaker.h"

namespace {

QTextStream out(stdout);

void report(const char *key, const QString &value) {
  out << key << ": " << value << Qt::endl;
}

}  // namespace

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  QStringList args = app.arguments().mid(1);
  int guardMs = speech::Speaker::defaultGuardMs;
  QString engine;
  struct Utterance {
    speech::Words words;
    int afterMs = 0;
  };
  std::vector<Utterance> utterances;
  int nextAfterMs = 0;
  bool nothing = false;
  while (!args.isEmpty()) {
    const QString arg = args.takeFirst();
    bool ok = true;
    if (arg == QLatin1String("--guard") && !args.isEmpty()) {
      guardMs = args.takeFirst().toInt(&ok);
    } else if (arg == QLatin1String("--engine") && !args.isEmpty()) {
      engine = args.takeFirst();
    } else if (arg == QLatin1String("--time") && args.size() >= 2) {
      bool okHour = false, okMinute = false;
      const int hour = args.takeFirst().toInt(&okHour);
      const int minute = args.takeFirst().toInt(&okMinute);
      ok = okHour && okMinute;
      utterances.push_back(
          {speech::timeWords(hour, minute, speech::HalfPast::Minutes), nextAfterMs});
    } else if (arg == QLatin1String("--pinyin") && !args.isEmpty()) {
      // Characters are not known here; the rig's voice reads the pinyin.
      const QString pinyin = args.takeFirst();
      utterances.push_back({{pinyin, pinyin}, nextAfterMs});
    } else if (arg == QLatin1String("--after") && !args.isEmpty() && !utterances.empty()) {
      nextAfterMs = args.takeFirst().toInt(&ok);
    } else if (arg == QLatin1String("--nothing")) {
      nothing = true;
    } else {
      ok = false;
    }
    if (!ok) {
      QTextStream(stderr) << "speech_say: bad argument " << arg << Qt::endl;
      return 2;
    }
  }
  if (utterances.empty() && !nothing) {
    QTextStream(stderr) << "speech_say: say what? (--time H M, --pinyin TEXT or --nothing)"
                        << Qt::endl;
    return 2;
  }

  speech::Speaker speaker(engine);
  speaker.setGuardInterval(guardMs);
  QElapsedTimer clock;

  size_t finishedCount = 0;
  QObject::connect(&speaker, &speech::Speaker::finished, &app, [&] {
    report("finished-ms", QString::number(clock.elapsed()));
    if (++finishedCount == utterances.size()) app.exit(0);
  });
  bool started = false;
  auto start = [&] {
    if (started) return;
    started = true;
    report("available", speaker.available() ? QStringLiteral("yes") : QStringLiteral("no"));
    if (!speaker.available()) {
      report("reason", speaker.unavailableReason());
      app.exit(nothing ? 0 : 4);
      return;
    }
    report("voice", speaker.voiceName());
    report("form", speaker.usesPinyin() ? QStringLiteral("pinyin") : QStringLiteral("characters"));
    if (nothing) {
      app.exit(0);
      return;
    }
    clock.start();
    int at = 0;
    for (const Utterance &u : utterances) {
      at += u.afterMs;
      QTimer::singleShot(at, &app, [&speaker, words = u.words] { speaker.say(words); });
    }
  };
  // The engine may still be starting: wait for it to come up, or give up on it after a while.
  if (speaker.available() || speaker.unavailableReason() != speech::reasons::engineStarting()) {
    QTimer::singleShot(0, &app, start);
  } else {
    QObject::connect(&speaker, &speech::Speaker::availabilityChanged, &app, start);
    QTimer::singleShot(10000, &app, start);
  }
  QTimer::singleShot(30000, &app, [&] {
    QTextStream(stderr) << "speech_say: no end after 30 s" << Qt::endl;
    app.exit(3);
  });
  return app.exec();
}
