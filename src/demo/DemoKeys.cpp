/*
 * Holds the demonstration clock's keys: keyHelp keeps the list once, keysText joins it for the
 * tooltip, actionForKey maps a key press to an action and afterKey applies that action to a copy
 * of the scene. A hand key is recognised through steps::stepForKey before the letter switch is
 * reached, so it is always a Step. For Close and None, afterKey returns the scene unchanged.
 */
#include "demo/DemoKeys.h"

#include <QStringList>

#include "clock/GearedTime.h"
#include "clock/TimeSteps.h"

namespace demo {

const QList<KeyHelp> &keyHelp() {
  // Built once on the first call; the reference returned stays valid for the rest of the program.
  static const QList<KeyHelp> keys = {
      {QStringLiteral("→ ↑ +"), QStringLiteral("分針向前一分鐘")},
      {QStringLiteral("← ↓ -"), QStringLiteral("分針向後一分鐘")},
      {QStringLiteral("Page Up"), QStringLiteral("時針向前一小時")},
      {QStringLiteral("Page Down"), QStringLiteral("時針向後一小時")},
      {QStringLiteral("D"), QStringLiteral("數字時間（顯示／隱藏）")},
      {QStringLiteral("H"), QStringLiteral("12 小時制／24 小時制")},
      {QStringLiteral("M"), QStringLiteral("分鐘數字 5…55")},
      {QStringLiteral("N"), QStringLiteral("時的數字 1…12")},
      {QStringLiteral("S"), QStringLiteral("標出開始的時間／清除")},
      {QStringLiteral("F1"), QStringLiteral("說明（顯示／隱藏）")},
      {QStringLiteral("Esc"), QStringLiteral("回到原來的畫面")},
  };
  return keys;
}

QString keysText() {
  QStringList lines;
  // Each line is the keys, a fullwidth colon, then what they do; lines are joined with newlines
  // and there is no trailing newline.
  for (const KeyHelp &key : keyHelp()) lines << key.keys + QStringLiteral("：") + key.does;
  return lines.join(QLatin1Char('\n'));
}

KeyAction actionForKey(int key, Qt::KeyboardModifiers modifiers) {
  // Any of Ctrl, Alt or Meta blocks the key, even when held alongside others; Shift alone does
  // not.
  if (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
    return KeyAction::None;
  if (steps::stepForKey(key).hand != steps::KeyStep::None) return KeyAction::Step;
  switch (key) {
    case Qt::Key_D:
      return KeyAction::ToggleReadout;
    case Qt::Key_H:
      return KeyAction::SwitchHourClock;
    case Qt::Key_M:
      return KeyAction::ToggleMinuteNumbers;
    case Qt::Key_N:
      return KeyAction::ToggleHourNumerals;
    case Qt::Key_S:
      return KeyAction::MarkStart;
    case Qt::Key_F1:
      return KeyAction::ToggleHelp;
    case Qt::Key_Escape:
      return KeyAction::Close;
    default:
      return KeyAction::None;
  }
}

DemoScene afterKey(const DemoScene &scene, int key, Qt::KeyboardModifiers modifiers) {
  DemoScene next = scene;
  switch (actionForKey(key, modifiers)) {
    case KeyAction::Step: {
      const steps::KeyStep step = steps::stepForKey(key);
      // An hour step's delta counts hours, so a delta of -1 becomes -60 minutes; a minute step's
      // delta is used as it is.
      const int minutes = step.hand == steps::KeyStep::Hour ? 60 * step.delta : step.delta;
      // The step is added to geared::settled(scene.minutes), not to the raw minutes.
      next.minutes = geared::settled(scene.minutes) + minutes;
      break;
    }
    case KeyAction::ToggleReadout:
      next.readoutShown = !scene.readoutShown;
      break;
    case KeyAction::SwitchHourClock:
      next.hourClock = scene.hourClock == exercise::HourClock::Twelve
                           ? exercise::HourClock::TwentyFour
                           : exercise::HourClock::Twelve;
      break;
    case KeyAction::ToggleMinuteNumbers:
      next.minuteNumbers = !scene.minuteNumbers;
      break;
    case KeyAction::ToggleHourNumerals:
      next.hourNumerals = !scene.hourNumerals;
      break;
    case KeyAction::MarkStart:
      // S toggles the mark: it clears a mark that is set, otherwise it marks the settled minute.
      if (scene.mark) {
        next.mark.reset();
      } else {
        next.mark = geared::settled(scene.minutes);
      }
      break;
    case KeyAction::ToggleHelp:
      next.helpShown = !scene.helpShown;
      break;
    case KeyAction::Close:
    case KeyAction::None:
      break;
  }
  return next;
}

}  // namespace demo
