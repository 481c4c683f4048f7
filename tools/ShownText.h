#pragma once
// Every character that the window can show, gathered from its widgets, grouped by the typeface
// named for them. Shared by tools/shown_text.cpp (which feeds the font subsets) and by the test
// that checks the subsets hold every character.
//
// What is gathered: the texts of all labels and buttons, the window title, every tooltip, the
// characters the answer boxes accept, their standard context menu, and the texts that appear
// only later: the numerals (hidden labels) and the marks of a wrong and of a right answer (the
// window is taken through both), and what 示範時鐘 draws.
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QSet>
#include <QValidator>

#include "clock/ClockState.h"
#include "demo/DemoClock.h"
#include "look/NameFont.h"
#include "practice/Controller.h"
#include "speech/Speaker.h"
#include "window/ufVantor.h"

namespace shown {

// The typeface named for a widget's own text (the form names it; a control made in code puts it
// first in its font); the empty name for texts that Qt shows in the application's font (tooltips,
// menus, the title).
inline QString namedFace(const QWidget *widget) {
  const QVariant named = widget->property("fontFamily");
  if (named.isValid()) return named.toString();
  return widget->font().families().value(0, widget->font().family());
}

using Texts = QMap<QString, QSet<char32_t>>;

inline void add(Texts &texts, const QString &face, const QString &text) {
  for (char32_t c : text.toUcs4()) {
    if (c >= U' ') texts[face].insert(c);
  }
}

// A menu entry as drawn: the '&' that marks its accelerator is not shown (the text after a tab,
// its shortcut, is).
inline QString withoutAccelerator(QString text) {
  return text.remove(QLatin1Char('&'));
}

// Pupils' names, and the picker that shows them, are drawn with a full Chinese face of the system
// (look::nameFont): they are not the built-in faces' business.
inline bool drawnWithTheNameFace(const QWidget *widget) {
  return widget->font().families() == look::nameFamilies();
}

inline void addWidgets(Texts &texts, QWidget *form) {
  add(texts, QString(), form->windowTitle());
  for (QWidget *w : form->findChildren<QWidget *>()) {
    if (drawnWithTheNameFace(w)) continue;
    add(texts, QString(), w->toolTip());
    // Words a widget paints itself (the day strip's), in its own face.
    for (const QString &text : w->property("shownTexts").toStringList())
      add(texts, QStringLiteral("標楷體"), text);
    if (auto *label = qobject_cast<QLabel *>(w)) add(texts, namedFace(w), label->text());
    if (auto *button = qobject_cast<QAbstractButton *>(w)) add(texts, namedFace(w), button->text());
    if (auto *choice = qobject_cast<QComboBox *>(w)) {
      for (int i = 0; i < choice->count(); ++i) add(texts, namedFace(w), choice->itemText(i));
    }
    if (auto *box = qobject_cast<QLineEdit *>(w)) {
      add(texts, namedFace(w), box->text() + box->placeholderText());
      if (const QValidator *validator = box->validator()) {
        for (char32_t c = 0x21; c < 0x10000; ++c) {
          QString one = QString::fromUcs4(&c, 1);
          int position = 0;
          if (validator->validate(one, position) == QValidator::Acceptable)
            add(texts, namedFace(w), one);
        }
      }
      QMenu *menu = box->createStandardContextMenu();
      for (const QAction *action : menu->actions()) {
        add(texts, QString(), withoutAccelerator(action->text()));
      }
      delete menu;
    }
  }
}

// What Qt draws itself in the application's font takes other forms on other machines: the
// answer boxes' context menu is in English where Qt's translations are not installed (a Windows
// folder without them), and the shortcuts beside its entries are named by the platform's own
// conventions (Windows: "Ctrl+Y", "Shift+Del", "Shift+Ins"; Linux: "Ctrl+Shift+Z"). All of these
// are printable ASCII, so the face for Qt's own texts holds all of it.
inline void addQtOwnTexts(Texts &texts) {
  for (char32_t c = 0x21; c < 0x7F; ++c) texts[QString()].insert(c);
}

// The speech box's tooltip names what is missing, which differs from machine to machine (a build
// without Qt's speech module says so) and from platform to platform: every reason is gathered.
inline void addSpeechReasons(Texts &texts) {
  namespace r = speech::reasons;
  for (const QString &reason : {r::noSpeechModule(), r::noEngine(), r::engineStarting(),
                                r::engineNoAnswer(), r::noSoundDevice()})
    add(texts, QString(), reason);
  for (r::Platform platform : {r::Platform::Windows, r::Platform::Other}) {
    add(texts, QString(), r::engineFailedOn(platform));
    add(texts, QString(), r::noMandarinVoiceOn(platform));
  }
}

// 示範時鐘 (Ctrl+D) draws its own texts: its readout's words and digits, the time passed, the keys.
inline void addDemoClock(Texts &texts) {
  const QMap<QString, QString> drawn = demo::DemoClock::shownTexts();
  for (auto it = drawn.cbegin(); it != drawn.cend(); ++it) add(texts, it.key(), it.value());
}

// Gathers from a new window: as it opens, after a wrong answer and after a right one, and in the
// set-the-clock practice after a level change (its question text, a tally that names its level,
// with any count).
inline Texts gather(TForm71 &form) {
  auto *ansHour = form.findChild<QLineEdit *>(QStringLiteral("ansHour"));
  auto *ansMinute = form.findChild<QLineEdit *>(QStringLiteral("ansMinute"));
  if (!ansHour || !ansMinute) qFatal("the window has no answer boxes named ansHour, ansMinute");
  Texts texts;
  addQtOwnTexts(texts);
  addSpeechReasons(texts);
  addDemoClock(texts);
  auto *practice = form.findChild<practice::Controller *>(QStringLiteral("practice"));
  auto *level = form.findChild<QComboBox *>(QStringLiteral("cbLevel"));
  auto *choice = form.findChild<QComboBox *>(QStringLiteral("cbPractice"));
  auto *tally = form.findChild<QLabel *>(QStringLiteral("txtTally"));
  if (!practice || !level || !choice || !tally) qFatal("the window lacks its practice controls");
  addWidgets(texts, &form);
  practice->firstActivation();
  practice->timNextTimer();
  ansHour->setText(QStringLiteral("99"));
  ansMinute->setText(QStringLiteral("99"));
  practice->answerKey(QChar(13));
  addWidgets(texts, &form);
  practice->timNextTimer();
  ansHour->setText(HrStr(practice->state()));
  ansMinute->setText(MnStr(practice->state()));
  practice->answerKey(QChar(13));
  addWidgets(texts, &form);
  // Every practice with its levels and the tally that names them.
  for (int i = 0; i < choice->count(); ++i) {
    choice->setCurrentIndex(i);
    level->setCurrentIndex(0);
    practice->timNextTimer();
    addWidgets(texts, &form);
  }
  add(texts, namedFace(tally), QStringLiteral("0123456789"));
  return texts;
}

}  // namespace shown
