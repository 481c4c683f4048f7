#pragma once
// Every character that the window can show, gathered from its widgets, grouped by the typeface
// named for them. Shared by tools/shown_text.cpp (which feeds the font subsets) and by the test
// that checks the subsets hold every character.
//
// What is gathered: the texts of all labels and buttons, the window title, every tooltip, the
// characters the answer boxes accept, their standard context menu, and the texts that appear
// only later: the numerals (hidden labels) and the marks of a wrong and of a right answer (the
// window is taken through both).
#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QSet>
#include <QValidator>

#include "clock/ClockState.h"
#include "window/ufVantor.h"

namespace shown {

// The typeface named for a widget's own text; the empty name for texts that Qt shows in the
// application's font (tooltips, menus, the title).
inline QString namedFace(const QWidget *widget) {
  return widget->font().families().value(0, widget->font().family());
}

using Texts = QMap<QString, QSet<char32_t>>;

inline void add(Texts &texts, const QString &face, const QString &text) {
  for (char32_t c : text.toUcs4()) {
    if (c > U' ') texts[face].insert(c);
  }
}

// A menu entry as drawn: the '&' that marks its accelerator is not shown (the text after a tab,
// its shortcut, is).
inline QString withoutAccelerator(QString text) {
  return text.remove(QLatin1Char('&'));
}

inline void addWidgets(Texts &texts, QWidget *form) {
  add(texts, QString(), form->windowTitle());
  for (QWidget *w : form->findChildren<QWidget *>()) {
    add(texts, QString(), w->toolTip());
    if (auto *label = qobject_cast<QLabel *>(w)) add(texts, namedFace(w), label->text());
    if (auto *button = qobject_cast<QAbstractButton *>(w)) add(texts, namedFace(w), button->text());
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

// Gathers from a new window: as it opens, after a wrong answer and after a right one.
inline Texts gather(TForm71 &form) {
  Texts texts;
  addWidgets(texts, &form);
  form.FormActivate();
  form.timNextTimer();
  form.ansHour->setText(QStringLiteral("99"));
  form.ansMinute->setText(QStringLiteral("99"));
  form.ansHourKeyPress(form.ansHour, QChar(13));
  addWidgets(texts, &form);
  form.timNextTimer();
  form.ansHour->setText(HrStr(form.state));
  form.ansMinute->setText(MnStr(form.state));
  form.ansHourKeyPress(form.ansHour, QChar(13));
  addWidgets(texts, &form);
  return texts;
}

}  // namespace shown
