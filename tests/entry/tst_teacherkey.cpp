// Ctrl+T in the practice window asks for the teacher's PIN, over the records the window uses.
#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "entry/TeacherKey.h"
#include "records/RecordsTarget.h"
#include "records/Store.h"
#include "window/NamePicker.h"
#include "window/ufVantor.h"

class TeacherKeyTest : public QObject {
  Q_OBJECT

 private slots:
  void ctrlTAsksForThePin() {
    QTemporaryDir dir;
    records::RecordsTarget target;
    target.sqlitePath = dir.filePath(QStringLiteral("records.sqlite"));
    {
      records::Store store;
      store.openSqlite(target.sqlitePath);
      store.addPupils({QStringLiteral("王小明")});
    }
    TForm71 form;
    offerTeacherView(form);
    form.useRecords(target);
    form.ShowCentred();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    auto *picker = form.findChild<NamePicker *>();
    QVERIFY(picker && picker->isVisible());
    QTest::mouseClick(picker->buttons().constFirst(), Qt::LeftButton);
    QVERIFY(!picker->isVisible());

    QString seen;
    // The PIN prompt is modal: note it and cancel it from inside its own loop.
    QTimer::singleShot(0, &form, [&] {
      QVERIFY(QTest::qWaitFor([&] { return QApplication::activeModalWidget() != nullptr; }));
      QWidget *modal = QApplication::activeModalWidget();
      seen = QString::fromLatin1(modal->metaObject()->className());
      static_cast<QDialog *>(modal)->reject();
    });
    QTest::keyClick(&form, Qt::Key_T, Qt::ControlModifier);
    QCOMPARE(seen, QStringLiteral("teacher::PinPrompt"));
  }
};

QTEST_MAIN(TeacherKeyTest)
#include "tst_teacherkey.moc"
