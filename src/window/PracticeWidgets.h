#pragma once

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QWidget;

// The controls of the set-the-clock practice, the level choice and the tally. They stand in the
// right-hand panel where nothing else is (the corner left of the mode box, the strip below the
// minute palette, left of the hour mark) and stay out of the window's component list and its Tab
// chain; the keyboard reaches them with Alt+P (practice), Alt+L (level) and Enter (check).
struct PracticeWidgets {
  QCheckBox *cbPractice = nullptr;  // "撥鐘練習", off at start
  QLabel *lblLevel = nullptr;       // "程度", names the level choice
  QComboBox *cbLevel = nullptr;     // 整點, 半點, 一刻, 五分, 任意; starts at 任意
  QPushButton *btnCheck = nullptr;  // "核對", shown only while setting the clock
  QLabel *txtTally = nullptr;       // "答對 0 題／共 0 題"
};

// Makes the controls on the form, with their places, fonts, tooltips and keyboard shortcuts.
PracticeWidgets makePracticeWidgets(QWidget *form);
