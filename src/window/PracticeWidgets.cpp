#include "window/PracticeWidgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <algorithm>

#include "exercise/Levels.h"
#include "look/FormLook.h"
#include "practice/Tally.h"

namespace {

// Same face and colour as the window's other texts, a size smaller so they fit where they stand.
void kaiText(QWidget *widget, int pixelSize) {
  QFont font = widget->font();
  font.setFamilies(look::familyFallbacks(QStringLiteral("標楷體")));
  font.setPixelSize(pixelSize);
  widget->setFont(font);
  look::setFontColour(widget, colors::clNavy);
}

// Reached by mouse and by the window's shortcuts, not by Tab (the window keeps its Tab chain).
// A screen reader names each control by its caption (or its label) and reads the tooltip as the
// description, which also names the shortcut.
void place(QWidget *widget, int left, int top, int pixelSize, const QString &tip) {
  kaiText(widget, pixelSize);
  // Text from the top-left corner, as the form's own labels stand, whatever face draws it.
  if (auto *label = qobject_cast<QLabel *>(widget))
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  widget->setFocusPolicy(Qt::ClickFocus);
  widget->setToolTip(tip);
  widget->setAccessibleDescription(tip);
  widget->move(left, top);
  widget->resize(widget->sizeHint());
}

}  // namespace

PracticeWidgets makePracticeWidgets(QWidget *form) {
  PracticeWidgets w;

  w.cbPractice = new QCheckBox(QStringLiteral("撥鐘練習"), form);
  w.cbPractice->setObjectName(QStringLiteral("cbPractice"));
  place(w.cbPractice, 616, 10, 26, QStringLiteral("把時鐘撥到題目的時間（Alt+P）"));

  w.lblLevel = new QLabel(QStringLiteral("程度"), form);
  w.lblLevel->setObjectName(QStringLiteral("lblLevel"));
  place(w.lblLevel, 616, 53, 22, QString());
  w.lblLevel->setFocusPolicy(Qt::NoFocus);

  w.cbLevel = new QComboBox(form);
  w.cbLevel->setObjectName(QStringLiteral("cbLevel"));
  for (exercise::Level level : exercise::allLevels) w.cbLevel->addItem(exercise::levelName(level));
  const auto start =
      std::find(exercise::allLevels.cbegin(), exercise::allLevels.cend(), exercise::startLevel);
  w.cbLevel->setCurrentIndex(static_cast<int>(start - exercise::allLevels.cbegin()));
  place(w.cbLevel, 670, 48, 22,
        QStringLiteral("題目的分鐘：整點、半點、一刻、五分或任意（Alt+L）"));
  w.lblLevel->setBuddy(w.cbLevel);
  w.cbLevel->setAccessibleName(w.lblLevel->text());

  w.btnCheck = new QPushButton(QStringLiteral("核對"), form);
  w.btnCheck->setObjectName(QStringLiteral("btnCheck"));
  place(w.btnCheck, 606, 478, 24, QStringLiteral("核對時鐘（在鐘面或答案格按 Enter 也可以）"));
  w.btnCheck->resize(72, 44);
  w.btnCheck->hide();

  // Read as text: a label's accessible name is its text, and it tells of each change.
  w.txtTally = new QLabel(exercise::Tally().text(), form);
  w.txtTally->setObjectName(QStringLiteral("txtTally"));
  place(w.txtTally, 623, 274, 22, QString());
  w.txtTally->setFocusPolicy(Qt::NoFocus);

  // Alt+P ticks or clears the practice box as a click would, and leaves the focus where it was:
  // the pupil's next Enter checks an answer rather than flipping the box back. Alt+L puts the
  // focus on the level choice, where the arrow keys pick a level.
  auto *practiceKey = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_P), form);
  QObject::connect(practiceKey, &QShortcut::activated, w.cbPractice,
                   [box = w.cbPractice] { box->click(); });
  auto *levelKey = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_L), form);
  QObject::connect(levelKey, &QShortcut::activated, w.cbLevel,
                   [choice = w.cbLevel] { choice->setFocus(Qt::ShortcutFocusReason); });
  return w;
}
