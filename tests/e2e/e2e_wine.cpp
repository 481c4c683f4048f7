// The Windows program, as a school unzips it, under Wine on a virtual X screen: it starts from
// its folder alone, its window shows the first question in the form's colours, and a wrong and a
// right answer typed with xdotool get their marks. The right answer is read from the hands'
// pixels, as a pupil reads it.
//
// Usage: e2e_wine PATH/TO/UNZIPPED/P2_Vantor.exe
// (WINEPREFIX from the environment; scripts/test-windows.sh runs it.)
#include <QDir>
#include <QFileInfo>

#include "E2eDriver.h"

using namespace e2e;

namespace {

// Wine may move the window after it first appears (it places it again once it knows the frame
// that Windows would draw): a shot counts only when taken at the window's present place.
QString window;
Session *session = nullptr;
std::optional<Shot> waitOnWindow(const std::function<bool(const Shot &)> &condition) {
  return session->waitFor([&condition](const Shot &s) {
    const QPoint now = windowGeometry(window).topLeft();
    if (now != s.origin) {
      windowOrigin = now;
      return false;
    }
    return condition(s);
  });
}

int marks(const Shot &s, QRgb colour) {
  return s.count(mark1Area, colour) + s.count(mark2Area, colour, portrait);
}

}  // namespace

int main(int argc, char *argv[]) {
  const DriverApp driver(argc, argv);
  if (driver.programPath().isEmpty()) return 2;
  const QFileInfo exe(driver.programPath());

  // Wine, in the program's own folder, with nothing of Qt's or mingw's on the Windows path.
  Session run;
  session = &run;
  QProcess &vantor = run.program();
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("WINEDEBUG"), QStringLiteral("-all"));
  environment.remove(QStringLiteral("WINEPATH"));
  vantor.setProcessEnvironment(environment);
  vantor.setWorkingDirectory(exe.absolutePath());
  vantor.setProcessChannelMode(QProcess::ForwardedChannels);
  vantor.start(QStringLiteral("/usr/lib/wine/wine64"), {exe.fileName()});
  if (!run.check(vantor.waitForStarted(), QStringLiteral("Wine starts the program")))
    return run.finish();

  // Wine names the X window after the window's title, "Teldo教材　時鐘".
  for (QDeadlineTimer deadline(120000); window.isEmpty() && !deadline.hasExpired();) {
    window = xdotool({"search", "--onlyvisible", "--name", "Teldo"}).section('\n', 0, 0);
    if (window.isEmpty()) QThread::msleep(200);
  }
  if (!run.check(!window.isEmpty(), QStringLiteral("the window appears"))) return run.finish();
  const QRect placed = windowGeometry(window);
  windowOrigin = placed.topLeft();
  run.check(placed.width() == clientWidth && placed.height() == clientHeight,
            QStringLiteral("the window is %1 x %2 (expected %3 x %4)")
                .arg(placed.width())
                .arg(placed.height())
                .arg(clientWidth)
                .arg(clientHeight));

  // ---- the first question: the window's colour and both hands in their exact colours ----------
  auto posed = waitOnWindow([](const Shot &s) {
    return s.is(restingPlace, windowGreen) && s.is(handOrigin, blue) && s.handAngle(100, blue) &&
           s.handAngle(200, red);
  });
  if (!run.check(posed.has_value(),
                 QStringLiteral("the first question is drawn: the window in "
                                "RGB(128,255,128), a blue hour hand on top at the "
                                "centre and a red minute hand")))
    return run.finish();
  run.check(marks(*posed, red) + marks(*posed, blue) == 0,
            QStringLiteral("an open question shows no marks"), &*posed);

  // ---- a wrong answer: two red crosses --------------------------------------------------------
  click(ansHour.center());
  moveTo(restingPlace);
  type(QStringLiteral("99"));
  click(ansMinute.center());
  moveTo(restingPlace);
  type(QStringLiteral("99"));
  pressKey(QStringLiteral("Return"));
  auto wrong = waitOnWindow([](const Shot &s) { return marks(s, red) > 200; });
  if (run.check(wrong.has_value(), QStringLiteral("a wrong answer (99, 99) shows two red crosses")))
    run.check(marks(*wrong, blue) == 0, QStringLiteral("and no check mark"), &*wrong);

  // ---- the next question, answered right from the hands --------------------------------------
  // The marks are cleared first and the hands drawn some 10 ms later: the new question is the
  // first time read that differs from the last one, or the same time still shown half a second on.
  const ShownTime last = readTime(*posed).value_or(ShownTime{-1, -1});
  QDeadlineTimer settled;
  auto next = waitOnWindow([&](const Shot &s) {
    const std::optional<ShownTime> t = readTime(s);
    if (marks(s, red) + marks(s, blue) != 0 || s.count(ansHour, yellow) != 0 || !t) return false;
    if (*t != last) return true;
    if (settled.isForever()) settled.setRemainingTime(500);
    return settled.hasExpired();
  });
  if (!run.check(next.has_value(), QStringLiteral("the next question clears the marks")))
    return run.finish();
  // Under Wine a shot can catch the face half redrawn: the time is read from a face that stays
  // the same on two shots in a row.
  const auto steady = run.waitForSteady(clockFace, [](const Shot &s) {
    return marks(s, red) + marks(s, blue) == 0 && readTime(s).has_value();
  });
  if (!run.check(steady.has_value(), QStringLiteral("the next question stands still")))
    return run.finish();
  const ShownTime shown = *readTime(*steady);
  click(ansHour.center());
  moveTo(restingPlace);
  type(QString::number(shown.hour));
  click(ansMinute.center());
  moveTo(restingPlace);
  type(QString::number(shown.minute));
  pressKey(QStringLiteral("Return"));
  // Judged by the marks, whichever come: the shot of a cross shows the corrected boxes.
  auto judged =
      waitOnWindow([](const Shot &s) { return marks(s, blue) > 200 || marks(s, red) > 200; });
  run.check(
      judged.has_value() && marks(*judged, blue) > 200 && marks(*judged, red) == 0,
      QStringLiteral("the time read from the hands, %1:%2, shows two blue checks and no cross")
          .arg(shown.hour)
          .arg(shown.minute, 2, 10, QChar('0')),
      judged ? &*judged : nullptr);

  return run.finish();
}
