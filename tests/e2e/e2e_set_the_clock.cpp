// The set-the-clock practice in the real program, as a pupil does it with the keyboard: the
// practice is chosen with Alt+P, the target is read from the answer boxes as a screen reader reads
// them (over the accessibility bus, not from the program's state), the hands are read off the
// screen and turned with the hand keys on the focused face, and Enter checks. Right hands give two
// checks and a tally of 1 of 1; a minute off gives one cross, the hands moved to the target, 1
// of 2.
//
// Usage: e2e_set_the_clock PATH/TO/P2_Vantor  (on a session bus with the accessibility bus)
#include <QRegularExpression>

#include "E2eDriver.h"

using namespace e2e;

namespace {

// One object as the accessibility bus shows it.
struct Spoken {
  QString role, name, text;
};

// Everything a screen reader can read from the program now.
QList<Spoken> readAloud(Session &session) {
  QProcess reader;
  reader.start(
      QStringLiteral("/usr/bin/python3"),
      {QStringLiteral(VANTOR_ATSPI_TEXTS), QString::number(session.program().processId())});
  reader.waitForFinished(30000);
  QList<Spoken> objects;
  for (const QString &line : QString::fromUtf8(reader.readAllStandardOutput()).split('\n')) {
    const QStringList f = line.split('\t');
    if (f.size() == 3) objects.append({f[0], f[1], f[2]});
  }
  return objects;
}

// The text of the answer box that a screen reader names so ("時" or "分").
QString boxText(const QList<Spoken> &objects, const QString &name) {
  for (const Spoken &o : objects) {
    if (o.role == QStringLiteral("text") && o.name == name) return o.text;
  }
  return {};
}

bool heard(const QList<Spoken> &objects, const QString &words) {
  for (const Spoken &o : objects) {
    if (o.name == words || o.text == words) return true;
  }
  return false;
}

// The target of a newly posed question: waits until the boxes show it.
std::optional<ShownTime> readTarget(Session &session) {
  QDeadlineTimer deadline(patienceMs);
  while (!deadline.hasExpired()) {
    const QList<Spoken> objects = readAloud(session);
    const QString hour = boxText(objects, QStringLiteral("時"));
    const QString minute = boxText(objects, QStringLiteral("分"));
    if (heard(objects, QStringLiteral("請把時鐘撥到")) && !hour.isEmpty() && !minute.isEmpty()) {
      return ShownTime{hour.toInt(), minute.toInt()};
    }
    QThread::msleep(100);
  }
  return std::nullopt;
}

// The time the hands show, read off the screen as a pupil reads it. The minute hand is read
// beyond the hour hand's end and inside the ring of numerals, which a wrong minute shows in the
// minute hand's colour.
std::optional<ShownTime> readHands(const Shot &s) {
  return readTime(s, 175);
}

// The face shows the time, drawn and still.
std::optional<Shot> waitForHands(Session &session, const ShownTime &t) {
  return session.waitForSteady(clockFace, [&](const Shot &s) {
    const std::optional<ShownTime> shown = readHands(s);
    return shown && shown->hour == t.hour && shown->minute == t.minute;
  });
}

// The hands as the face shows them once it holds still.
std::optional<ShownTime> readStillHands(Session &session) {
  const std::optional<Shot> still =
      session.waitForSteady(clockFace, [](const Shot &s) { return readHands(s).has_value(); });
  return still ? readHands(*still) : std::nullopt;
}

// Presses a key n times on the focused face.
void pressTimes(const QString &key, int n) {
  if (n <= 0) return;
  QStringList arguments = {QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("25")};
  for (int i = 0; i < n; ++i) arguments << key;
  xdotool(arguments);
}

// Turns the hands from where the screen shows them to the time with the hand keys: the minute
// hand the short way round, then the hour hand.
bool setHands(Session &session, const ShownTime &t) {
  std::optional<ShownTime> now = readStillHands(session);
  if (!now) return false;
  const int minutes = (t.minute - now->minute + 90) % 60 - 30;
  pressTimes(minutes > 0 ? QStringLiteral("Right") : QStringLiteral("Left"), std::abs(minutes));
  // The minute keys carry the hour on when the hand passes 12; read where it went.
  const std::optional<Shot> turned = session.waitForSteady(clockFace, [&](const Shot &s) {
    const std::optional<ShownTime> shown = readHands(s);
    return shown && shown->minute == t.minute;
  });
  if (!turned) return false;
  now = readHands(*turned);
  const int hours = (t.hour - now->hour + 18) % 12 - 6;
  pressTimes(hours > 0 ? QStringLiteral("Prior") : QStringLiteral("Next"), std::abs(hours));
  return waitForHands(session, t).has_value();
}

}  // namespace

int main(int argc, char *argv[]) {
  const DriverApp driver(argc, argv);
  if (driver.programPath().isEmpty()) return 2;
  Session session;
  QProcessEnvironment accessible;
  accessible.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
  const QString window = session.startProgram(driver.programPath(), accessible);
  if (window.isEmpty()) return session.finish();
  moveTo(restingPlace);
  if (!session.check(
          session.waitFor([](const Shot &s) { return s.handAngle(175, red).has_value(); })
              .has_value(),
          QStringLiteral("the first question is drawn")))
    return session.finish();

  // ---- the practice on: a target in the boxes, the hands elsewhere -----------------------------
  // The practice choice opens with Alt+P; 撥鐘 is the entry below 讀鐘.
  pressKey(QStringLiteral("alt+p"));
  pressKey(QStringLiteral("Down"));
  pressKey(QStringLiteral("Return"));
  moveTo(restingPlace);
  std::optional<ShownTime> target = readTarget(session);
  if (!session.check(target.has_value(), QStringLiteral("the practice poses a target that a screen "
                                                        "reader reads from the boxes")))
    return session.finish();
  std::printf("        target %s\n", qPrintable(target->text()));
  const std::optional<ShownTime> start = readStillHands(session);
  session.check(start && start->text() != target->text(),
                QStringLiteral("the hands start elsewhere (%1)")
                    .arg(start ? start->text() : QStringLiteral("?")));

  // ---- set it with the hand keys and press Enter: two checks, 1 of 1 --------------------------
  session.check(setHands(session, *target),
                QStringLiteral("the hand keys set the hands to %1").arg(target->text()));
  pressKey(QStringLiteral("Return"));
  auto right = session.waitFor([](const Shot &s) {
    return s.count(mark1Area, blue) > 100 && s.count(mark2Area, blue, portrait) > 100;
  });
  session.check(
      right.has_value() && right->count(mark1Area, red) + right->count(mark2Area, red) == 0,
      QStringLiteral("Enter on the face: two blue checks"));
  session.check(heard(readAloud(session), QStringLiteral("撥鐘：答對 1 題／共 1 題")),
                QStringLiteral("the tally reads 撥鐘：答對 1 題／共 1 題"));

  // ---- the next question, a minute off: one cross, the hands at the target, 1 of 2 -------------
  session.check(session
                    .waitFor([](const Shot &s) {
                      return s.count(mark1Area, blue) + s.count(mark2Area, blue, portrait) == 0;
                    })
                    .has_value(),
                QStringLiteral("the next question clears the checks"));
  target = readTarget(session);
  if (!session.check(target.has_value(), QStringLiteral("the next target is read")))
    return session.finish();
  std::printf("        target %s\n", qPrintable(target->text()));
  ShownTime wrong = *target;
  wrong.minute += target->minute == 59 ? -1 : 1;  // off by one, without carrying the hour
  session.check(setHands(session, wrong),
                QStringLiteral("the hand keys set the hands to %1").arg(wrong.text()));
  pressKey(QStringLiteral("Return"));
  auto marked = session.waitFor([](const Shot &s) {
    return s.count(mark1Area, blue) > 100 && s.count(mark2Area, red, portrait) > 100;
  });
  session.check(marked.has_value() && marked->count(mark2Area, blue, portrait) == 0 &&
                    marked->count(mark1Area, red) == 0,
                QStringLiteral("a minute off: a check for the hour, a cross for the minute"));
  session.check(waitForHands(session, *target).has_value(),
                QStringLiteral("the hands are moved to the target %1").arg(target->text()));
  session.check(heard(readAloud(session), QStringLiteral("撥鐘：答對 1 題／共 2 題")),
                QStringLiteral("the tally reads 撥鐘：答對 1 題／共 2 題"));
  return session.finish();
}
