// The name picker over the real window, with real keys and clicks: a class of 40 and 訪客 on one
// screen without scrolling and no name cut (CTest runs this program again at QT_SCALE_FACTOR 1.5
// and 2), the seat number beside each name in seat order and read with it, and a number typed
// and Enter picking that pupil.
#include <QAccessible>
#include <QFontMetrics>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include "FormFixture.h"
#include "window/NameButton.h"
#include "window/NamePicker.h"

namespace {

using Pupils = QList<records::ListedPupil>;

const QString kTwentyHan = QStringLiteral("一二三四五六七八九十甲乙丙丁戊己庚辛壬癸");

// A class of `count` with seats 1..count in a shuffled order; names of 2 to 4 characters, and the
// longest names a list may hold among them when `long` is set.
Pupils aClass(int count, bool seats, bool longNames) {
  static const QStringList family = {"王", "陳", "林", "黃", "張", "李", "吳", "劉", "蔡", "楊"};
  static const QStringList given = {"小明", "美玲", "志豪", "怡君", "家豪", "雅婷", "宗翰",
                                    "欣怡", "承恩", "子涵", "柏翰", "品妍", "冠宇"};
  Pupils pupils;
  for (int i = 0; i < count; ++i) {
    QString name = family[i % family.size()] + given[(i * 7) % given.size()];
    if (i % 5 == 4) name += QStringLiteral("安");
    name += QString(QChar(u'甲' + i / 10));  // unique
    if (longNames && i == 3) name = kTwentyHan;
    if (longNames && i == 11) name = QStringLiteral("Ngô Thị Hoa Nguyễn Vân");
    if (longNames && i == 19) name = QStringLiteral("𠮷") + kTwentyHan.left(19);
    if (longNames && i == 27) name = QStringLiteral("Alexandra Wolfeschlegel");
    const int seat = (i * 17) % count + 1;  // 17 is coprime to 40: every seat once
    pupils.append({name.left(20), seats ? std::optional<int>(seat) : std::nullopt});
  }
  return pupils;
}

NamePicker *openPicker(TForm71 &form, const Pupils &pupils) {
  auto *picker = form.findChild<NamePicker *>();
  picker->setPupils(pupils);
  picker->open();
  return picker;
}

QRect inPicker(const NamePicker *picker, const QWidget *widget) {
  return QRect(widget->mapTo(picker, QPoint(0, 0)), widget->size());
}

}  // namespace

class NamePickerTest : public QObject {
  Q_OBJECT

 private slots:
  void wholeClassOnOneScreen_data() {
    QTest::addColumn<Pupils>("pupils");
    QTest::addColumn<int>("smallestName");  // pixels, for the names of two to four characters
    QTest::newRow("40 with seats") << aClass(40, true, false) << 24;
    QTest::newRow("40 without seats") << aClass(40, false, false) << 24;
    QTest::newRow("40 with the longest names a list takes") << aClass(40, true, true) << 20;
    QTest::newRow("5") << aClass(5, true, false) << 36;
  }
  void wholeClassOnOneScreen() {
    QFETCH(Pupils, pupils);
    QFETCH(int, smallestName);
    TForm71 form;
    QVERIFY(fixture::showActive(form));
    NamePicker *picker = openPicker(form, pupils);
    QTRY_VERIFY(picker->isVisible());
    QCOMPARE(picker->geometry(), form.rect());

    // No scrolling: the page is no larger than its view.
    const auto *scroll = picker->findChild<QScrollArea *>();
    QVERIFY(!scroll->verticalScrollBar()->isVisible());
    QVERIFY(scroll->widget()->height() <= scroll->viewport()->height());

    const QList<QPushButton *> buttons = picker->buttons();
    QCOMPARE(buttons.size(), pupils.size() + 1);
    QCOMPARE(buttons.last()->text(), QStringLiteral("訪客"));
    for (QPushButton *button : buttons) {
      QVERIFY2(button->isVisible(), qPrintable(button->text()));
      const QRect place = inPicker(picker, button);
      QVERIFY2(picker->rect().contains(place), qPrintable(button->text()));
      for (QPushButton *other : buttons)
        if (other != button)
          QVERIFY2(!place.intersects(inPicker(picker, other)),
                   qPrintable(button->text() + " overlaps " + other->text()));
      const auto *named = qobject_cast<NameButton *>(button);
      if (!named) {
        const QFontMetrics metrics(button->font());
        QVERIFY(metrics.horizontalAdvance(button->text()) < button->width());
        continue;
      }
      // The whole name, as drawn, inside the button and clear of its number.
      const QFontMetrics metrics(named->nameFont());
      const QRect drawn =
          metrics.boundingRect(named->nameRect(), named->nameFlags(), named->text());
      QVERIFY2(named->nameRect().contains(drawn), qPrintable(named->text()));
      QVERIFY2(button->rect().contains(named->nameRect()), qPrintable(named->text()));
      QVERIFY(!named->seatRect().intersects(named->nameRect()));
      if (named->seat()) {
        const QFontMetrics seatMetrics(named->font());
        QVERIFY(button->rect().contains(named->seatRect()));
      }
      if (named->text().size() <= 4)
        QVERIFY2(named->nameFont().pixelSize() >= smallestName,
                 qPrintable(QStringLiteral("%1 at %2 px")
                                .arg(named->text())
                                .arg(named->nameFont().pixelSize())));
    }
  }

  // Seat order, those without a number after them as the list has them; each button read with
  // its number; Tab walks that order to 訪客.
  void seatOrderReadAloud() {
    TForm71 form;
    QVERIFY(fixture::showActive(form));
    NamePicker *picker = openPicker(form, {{QStringLiteral("王小明"), 17},
                                           {QStringLiteral("Amy"), std::nullopt},
                                           {QStringLiteral("陳美玲"), 2},
                                           {QStringLiteral("林志豪"), std::nullopt},
                                           {QStringLiteral("張家豪"), 5}});
    const QStringList expected = {"2 陳美玲", "5 張家豪", "17 王小明", "Amy", "林志豪", "訪客"};
    QStringList read;
    for (QPushButton *button : picker->buttons()) {
      QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(button);
      read << accessible->text(QAccessible::Name);
    }
    QCOMPARE(read, expected);
    QCOMPARE(picker->names(), QStringList({"陳美玲", "張家豪", "王小明", "Amy", "林志豪"}));

    QStringList walked;
    QTRY_COMPARE(QApplication::focusWidget(), picker->buttons().first());
    for (int i = 0; i < expected.size(); ++i) {
      walked << QApplication::focusWidget()->accessibleName();
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QCOMPARE(walked, expected);
  }

  void typedNumberPicks_data() {
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QString>("picked");  // "-" for nothing picked
    QTest::addColumn<QString>("shown");   // what the picker shows of the number after
    QTest::newRow("17 Enter") << QList<int>{Qt::Key_1, Qt::Key_7, Qt::Key_Return} << "王小明"
                              << "";
    QTest::newRow("05 on the keypad's Enter")
        << QList<int>{Qt::Key_0, Qt::Key_5, Qt::Key_Enter} << "張家豪"
        << "";
    QTest::newRow("a number typed, seen") << QList<int>{Qt::Key_1} << "-"
                                          << "座號 1";
    QTest::newRow("a number no one has") << QList<int>{Qt::Key_3, Qt::Key_3, Qt::Key_Return} << "-"
                                         << "沒有 33 號";
    QTest::newRow("Escape clears, Enter then picks the focused button")
        << QList<int>{Qt::Key_1, Qt::Key_Escape, Qt::Key_Return} << "陳美玲"
        << "";
    QTest::newRow("Backspace takes back a digit")
        << QList<int>{Qt::Key_1,         Qt::Key_7, Qt::Key_Backspace,
                      Qt::Key_Backspace, Qt::Key_2, Qt::Key_Return}
        << "陳美玲"
        << "";
    QTest::newRow("a third digit starts again")
        << QList<int>{Qt::Key_4, Qt::Key_4, Qt::Key_5, Qt::Key_Return} << "張家豪"
        << "";
  }
  void typedNumberPicks() {
    QFETCH(QList<int>, keys);
    QFETCH(QString, picked);
    QFETCH(QString, shown);
    TForm71 form;
    QVERIFY(fixture::showActive(form));
    NamePicker *picker = openPicker(form, {{QStringLiteral("王小明"), 17},
                                           {QStringLiteral("陳美玲"), 2},
                                           {QStringLiteral("張家豪"), 5},
                                           {QStringLiteral("Amy"), std::nullopt}});
    QSignalSpy picks(picker, &NamePicker::picked);
    QTRY_VERIFY(QApplication::focusWidget());
    for (int key : keys) QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
    if (picked == u"-") {
      QCOMPARE(picks.size(), 0);
    } else {
      QCOMPARE(picks.size(), 1);
      QCOMPARE(picks.first().first().toString(), picked);
    }
    QCOMPARE(picker->findChild<QLabel *>(QStringLiteral("typedSeat"))->text(), shown);
  }
};

QTEST_MAIN(NamePickerTest)
#include "tst_namepicker.moc"
