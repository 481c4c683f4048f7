// The spoken time in the real program, heard on the audio rig (speech_rig_lib.sh; started by
// e2e_speech.sh, which runs this driver under Xvfb with the rig's servers in its environment and
// the box "說出時間" ticked in the settings of an earlier run):
// - once the speech engine is up (the speaker button shows), a checked answer is said: 0.8 to 4 s
//   of sound on the sink's monitor, and the next question waits for the words;
// - the set-the-clock question is said when it is posed, before the pupil does anything;
// - with the box unticked (Alt+S), a checked answer leaves the sink silent.
// Usage: e2e_speech PATH/TO/P2_Vantor (with RIG_DIR and RIG_LIB set by e2e_speech.sh)
#include <QFile>
#include <QFileInfo>

#include "E2eDriver.h"

namespace {

e2e::Session *session = nullptr;

using namespace e2e;

const QRect speakerButton{950, 304, 40, 38};
const QRect checkButton{606, 478, 72, 44};

bool anyNot(const Shot &shot, const QRect &area, QRgb colour) {
  for (int y = area.top(); y <= area.bottom(); y += 2) {
    for (int x = area.left(); x <= area.right(); x += 2) {
      if (!shot.is({x, y}, colour)) return true;
    }
  }
  return false;
}
bool shown(const Shot &shot, const QRect &area) {
  return anyNot(shot, area, windowGreen);
}

// Waits longer than the driver's usual patience: speech-dispatcher may take many seconds to
// start on a loaded machine.
std::optional<Shot> waitLong(const std::function<bool(const Shot &)> &condition) {
  for (int round = 0; round < 4; ++round) {
    if (auto shot = session->waitFor(condition)) return shot;
    if (session->program().state() != QProcess::Running) break;
  }
  return std::nullopt;
}

// Runs a function of the rig's library; returns what it printed, trimmed.
QString rig(const QString &function, const QString &file) {
  QProcess p;
  p.start(QStringLiteral("bash"),
          {QStringLiteral("-c"), QStringLiteral("source \"$RIG_LIB\"; %1 \"$1\"").arg(function),
           QStringLiteral("rig"), file});
  p.waitForFinished(60000);
  return QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
}

// The sink's monitor recorded with the audio server's own recorder, as the rig does.
class Recording {
 public:
  explicit Recording(const QString &name)
      : file_(qEnvironmentVariable("RIG_DIR") + QLatin1Char('/') + name) {
    parec_.setStandardOutputFile(file_);
    parec_.start(QStringLiteral("parec"),
                 {"-d", "rig.monitor", "--raw", "--format=s16le", "--rate=16000", "--channels=1"});
    parec_.waitForStarted();
    // Recording has begun once the monitor's samples reach the file (a null sink's monitor gives
    // silence all the time); a reader listed on the monitor may still be connecting.
    for (QDeadlineTimer deadline(10000); !deadline.hasExpired() && QFileInfo(file_).size() == 0;)
      QThread::msleep(20);
  }
  ~Recording() { stop(); }

  // Ends the recording half a second (16000 bytes) after this call: the recorder hears late.
  void stop() {
    if (parec_.state() == QProcess::NotRunning) return;
    const qint64 until = QFileInfo(file_).size() + 16000;
    for (QDeadlineTimer deadline(10000); !deadline.hasExpired() && QFileInfo(file_).size() < until;)
      QThread::msleep(20);
    parec_.terminate();
    parec_.waitForFinished(5000);
  }

  // Sound has come and gone: a sample louder than the rig's threshold (0.5 % of full scale),
  // and the last such sample at least 0.8 s before the end of what is recorded so far.
  bool soundOver() const {
    QFile f(file_);
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QByteArray bytes = f.readAll();
    const auto *samples = reinterpret_cast<const qint16 *>(bytes.constData());
    const qsizetype count = bytes.size() / 2;
    qsizetype last = -1;
    for (qsizetype i = 0; i < count; ++i) {
      if (std::abs(int(samples[i])) > 164) last = i;
    }
    return last >= 0 && count - last > 16000 * 8 / 10;
  }

  // Records until the sound has come and gone (or 30 s have passed), then stops; whether it did.
  bool waitUntilOver() {
    bool over = false;
    for (QDeadlineTimer deadline(30000); !over && !deadline.hasExpired(); QThread::msleep(100))
      over = soundOver();
    stop();
    return over;
  }

  double seconds() const { return rig(QStringLiteral("rig_sound_seconds"), file_).toDouble(); }
  double peak() const { return rig(QStringLiteral("rig_peak"), file_).toDouble(); }

 private:
  QString file_;
  QProcess parec_;
};

// Answers the open reading question (any answer is checked) and waits for the mark and then
// for the next question, which comes only after the words.
bool answerAndWaitForNext() {
  type(QStringLiteral("1"));
  pressKey(QStringLiteral("Tab"));
  type(QStringLiteral("1"));
  pressKey(QStringLiteral("Return"));
  if (!session->check(
          session->waitFor([](const Shot &s) { return shown(s, mark1Area); }).has_value(),
          QStringLiteral("the answer is marked")))
    return false;
  return session->check(
      session->waitFor([](const Shot &s) { return !shown(s, mark1Area); }).has_value(),
      QStringLiteral("the next question comes"));
}

}  // namespace

int main(int argc, char **argv) {
  DriverApp app(argc, argv);
  if (app.programPath().isEmpty()) return 2;
  e2e::Session run;
  session = &run;
  if (run.startProgram(app.programPath()).isEmpty()) return run.finish();

  // The box was ticked in an earlier run; the speaker button shows once the engine is up.
  if (!session->check(waitLong([](const Shot &s) { return shown(s, speakerButton); }).has_value(),
                      QStringLiteral("speech comes up: the speaker button shows")))
    return run.finish();

  {
    Recording said(QStringLiteral("checked.raw"));
    answerAndWaitForNext();
    // speech-dispatcher reports the end of the words once it has handed them to the sound
    // server, which may still be playing them: record until the sound has come and gone.
    const bool over = said.waitUntilOver();
    const double seconds = said.seconds();
    session->check(
        over && seconds >= 0.8 && seconds <= 4,
        QStringLiteral("a checked answer is said: %1 s of sound (0.8 to 4 s)").arg(seconds));
  }

  {
    Recording said(QStringLiteral("question.raw"));
    pressKey(QStringLiteral("alt+p"));
    pressKey(QStringLiteral("Down"));
    pressKey(QStringLiteral("Return"));
    session->check(
        session->waitFor([](const Shot &s) { return shown(s, checkButton); }).has_value(),
        QStringLiteral("a set-the-clock question is posed"));
    // Nothing more is done until the words have come and gone.
    const bool over = said.waitUntilOver();
    const double seconds = said.seconds();
    session->check(
        over && seconds >= 0.8 && seconds <= 6,
        QStringLiteral("the question is said before the pupil acts: %1 s of sound").arg(seconds));
  }

  pressKey(QStringLiteral("alt+p"));
  pressKey(QStringLiteral("Up"));
  pressKey(QStringLiteral("Return"));
  session->check(session->waitFor([](const Shot &s) { return !shown(s, checkButton); }).has_value(),
                 QStringLiteral("back to reading the clock"));
  pressKey(QStringLiteral("alt+s"));
  session->check(
      session->waitFor([](const Shot &s) { return !shown(s, speakerButton); }).has_value(),
      QStringLiteral("Alt+S switches speech off: the speaker button goes"));
  {
    Recording said(QStringLiteral("silent.raw"));
    answerAndWaitForNext();
    said.stop();
    const double peak = said.peak();
    session->check(peak <= 0.001, QStringLiteral("with speech off, silence: peak %1").arg(peak));
  }
  return run.finish();
}
