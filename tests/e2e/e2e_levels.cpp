// The level choice in the real program: the pupil's teacher picks 整點 (o'clock) with the
// keyboard, and every question after it shows the minute hand at 12 and the hour hand on an
// hour; the pupil reads the hour off the screen, types it, and gets two checks each time.
//
// Usage: e2e_levels PATH/TO/P2_Vantor
#include "E2eDriver.h"

using namespace e2e;

namespace {

// An open question with both hands drawn and no marks.
bool openQuestion(const Shot &s) {
  return s.is(handOrigin, blue) && s.handAngle(100, blue) && s.handAngle(200, red) &&
         s.count(mark1Area, red) + s.count(mark2Area, red, portrait) == 0 &&
         s.count(mark1Area, blue) + s.count(mark2Area, blue, portrait) == 0 &&
         s.count(ansHour, yellow) + s.count(ansMinute, yellow) == 0;
}

// An open question whose face has been redrawn: the marks go a moment before the new hands
// come, so the face must also hold still.
std::optional<Shot> nextQuestion(Session &session) {
  return session.waitForSteady(clockFace, openQuestion);
}

void answer(const QString &hour, const QString &minute) {
  click(ansHour.center());
  moveTo(restingPlace);  // keep the box's tooltip away from what is read
  type(hour);
  click(ansMinute.center());
  moveTo(restingPlace);
  type(minute);
  pressKey(QStringLiteral("Return"));
}

}  // namespace

int main(int argc, char *argv[]) {
  const DriverApp driver(argc, argv);
  if (driver.programPath().isEmpty()) return 2;
  Session session;

  const QString window = session.startProgram(driver.programPath());
  if (window.isEmpty()) return session.finish();
  moveTo(restingPlace);
  if (!session.check(session.waitFor(openQuestion).has_value(),
                     QStringLiteral("the first question is drawn")))
    return session.finish();

  // ---- pick 整點 with the keyboard: Alt+L to the level choice, then up to its first entry ----
  pressKey(QStringLiteral("alt+l"));
  for (int i = 0; i < 4; ++i) pressKey(QStringLiteral("Up"));
  // The question on screen was posed before the choice: answer it (wrongly) to go on.
  answer(QStringLiteral("99"), QStringLiteral("99"));
  session.check(
      session.waitFor([](const Shot &s) { return s.count(mark1Area, red) > 100; }).has_value(),
      QStringLiteral("the question posed before the choice is marked"));

  for (int question = 1; question <= 3; ++question) {
    auto posed = nextQuestion(session);
    if (!session.check(posed.has_value(), QStringLiteral("question %1 is drawn").arg(question)))
      return session.finish();
    const Shot &s = *posed;
    const double minuteAt = *s.handAngle(200, red);
    const double hourAt = *s.handAngle(100, blue);
    session.check(s.is(onClock(handOrigin, 0, 200), red) && (minuteAt < 1.0 || minuteAt > 359.0),
                  QStringLiteral("question %1: the minute hand stands at 12 (%2°)")
                      .arg(question)
                      .arg(minuteAt),
                  &s);
    const double offHour = std::fmod(hourAt + 15.0, 30.0) - 15.0;
    session.check(std::abs(offHour) < 1.5,
                  QStringLiteral("question %1: the hour hand stands on an hour (%2°)")
                      .arg(question)
                      .arg(hourAt),
                  &s);

    // Read the hour as a pupil does, from where the hands point.
    const std::optional<ShownTime> read = readTime(s);
    if (!session.check(read.has_value(),
                       QStringLiteral("question %1: the hands are read").arg(question), &s))
      return session.finish();
    const int hour = read->hour;
    answer(QString::number(hour), QStringLiteral("0"));
    auto right = session.waitFor([](const Shot &shot) {
      return shot.count(mark1Area, blue) > 100 && shot.count(mark2Area, blue, portrait) > 100;
    });
    session.check(right.has_value() && right->count(mark1Area, red) == 0,
                  QStringLiteral("question %1: %2 o'clock typed as %2 and 0 gives two blue checks")
                      .arg(question)
                      .arg(hour));
    session.check(
        session
            .waitFor([](const Shot &shot) {
              return shot.count(mark1Area, blue) + shot.count(mark2Area, blue, portrait) == 0;
            })
            .has_value(),
        QStringLiteral("question %1: the next question clears the checks").arg(question));
  }
  return session.finish();
}
