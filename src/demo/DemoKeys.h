#pragma once

#include <QList>
#include <QString>
#include <Qt>

#include "demo/DemoScene.h"

// The demonstration clock's keys. The hands turn with the practice face's keys
// (clock/TimeSteps.h); the letters switch what is shown. The same list is the help on the screen,
// the tooltip and what a screen reader hears.
namespace demo {

struct KeyHelp {
  QString keys;
  QString does;
};
const QList<KeyHelp> &keyHelp();

// The whole list, one key a line ("D：數字時間（顯示／隱藏）"), for the tooltip.
QString keysText();

enum class KeyAction {
  None,
  Step,  // a hand key: the scene's time moves by whole minutes
  ToggleReadout,
  SwitchHourClock,
  ToggleMinuteNumbers,
  ToggleHourNumerals,
  MarkStart,
  ToggleHelp,
  Close,
};
// What a key does on the clock. Keys held with Ctrl, Alt or the system key do nothing here.
KeyAction actionForKey(int key, Qt::KeyboardModifiers modifiers);

// The scene after a key: a hand key turns the hands from the minute they show; S marks the start
// at the minute hand's minute, and clears a mark that is there.
DemoScene afterKey(const DemoScene &scene, int key, Qt::KeyboardModifiers modifiers);

}  // namespace demo
