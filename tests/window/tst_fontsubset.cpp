// The built-in typefaces: they hold every character that the window can show (gathered from its
// widgets, the texts that appear later included), and where the faces the form names are
// missing, the window's texts are drawn with them, not as empty boxes. Qt's own texts come in
// Chinese where Qt's translations are installed.
//
// Run a second time by CTest under a font configuration that hides every Chinese typeface of the
// machine (VANTOR_NO_CJK_FONTS set): there it also checks that no other Chinese face is found.
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLibraryInfo>
#include <QRawFont>
#include <QTest>

#include "../../tools/ShownText.h"
#include "FormFixture.h"
#include "look/FormLook.h"
#include "look/QtTexts.h"

namespace {

QByteArray builtInFontData(const QString &family) {
  QFile file(family == look::embeddedKai ? QStringLiteral(":/fonts/VantorKai.ttf")
                                         : QStringLiteral(":/fonts/VantorSans.ttf"));
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString hex(char32_t c) {
  return QStringLiteral("U+%1 %2").arg(c, 4, 16, QChar('0')).arg(QString::fromUcs4(&c, 1));
}

QImage rendered(QWidget *widget) {
  QImage image(widget->size(), QImage::Format_RGB32);
  image.fill(Qt::white);
  widget->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
  return image;
}

}  // namespace

class FontSubsetTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { loadQtTranslations(); }

  void everyShownCharacterIsBuiltIn() {
    TForm71 form;
    const shown::Texts texts = shown::gather(form);
    QSet<char32_t> all;
    QStringList missing;
    for (auto it = texts.cbegin(); it != texts.cend(); ++it) {
      const QString family = look::embeddedFamilyFor(it.key());
      const QRawFont font(builtInFontData(family), 20);
      QVERIFY2(font.isValid(), qPrintable(family));
      for (char32_t c : it.value()) {
        all.insert(c);
        if (!font.supportsCharacter(c)) missing << hex(c) + QStringLiteral(" in ") + family;
      }
    }
    QVERIFY2(missing.isEmpty(),
             qPrintable(QStringLiteral("not built in (run tools/make_font_subsets.py): ") +
                        missing.join(QStringLiteral(", "))));
    // The gathering reaches what shows only later: the numerals, the digits typed, the marks.
    for (char32_t c : {U'時', U'按', U'0', U'9', U'5'})
      QVERIFY2(all.contains(c), qPrintable(hex(c)));
    const bool symbolFont =
        look::usesFamily(fixture::txtResult1(form), QStringLiteral("Wingdings"));
    const QList<char32_t> marks =
        symbolFont ? QList<char32_t>{0xFB, 0xFC} : QList<char32_t>{U'✔', U'✘'};
    for (char32_t c : marks) QVERIFY2(all.contains(c), qPrintable(hex(c)));
  }

  // Each text control whose named face is missing draws its text exactly as the built-in face
  // draws it.
  void textsDrawnWithTheBuiltInFaces() {
    TForm71 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    int compared = 0;
    for (QLabel *label : form.findChildren<QLabel *>()) {
      if (label->text().isEmpty() || shown::drawnWithTheNameFace(label)) continue;
      const QString named = shown::namedFace(label);
      if (QFontInfo(label->font()).family() == named) continue;  // the named face is here
      QLabel alone(label->text());
      QFont font = label->font();
      font.setFamilies({look::embeddedFamilyFor(named)});
      alone.setFont(font);
      alone.setPalette(label->palette());
      alone.setAlignment(label->alignment());
      alone.resize(label->size());
      QVERIFY2(rendered(label) == rendered(&alone), qPrintable(label->objectName()));
      ++compared;
    }
    QVERIFY(compared >= 30);
    // Different characters give different pictures: not one box for all.
    QCOMPARE(fixture::label(form, "Label4")->text(), QStringLiteral("時"));
    QVERIFY(rendered(fixture::label(form, "Label4")) != rendered(fixture::label(form, "Label8")));
  }

  // Qt's own texts as other machines show them: the answer boxes' context menu in English (no
  // Qt translations, as in a Windows folder without them) and Windows' names of its shortcuts.
  void qtOwnTextsInEveryForm_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("English menu") << QStringLiteral("Undo Redo Cut Copy Paste Delete Select All");
    QTest::newRow("Windows shortcuts")
        << QStringLiteral("Ctrl+Z Ctrl+Y Ctrl+X Ctrl+C Ctrl+V Ctrl+A Shift+Del Shift+Ins");
    QTest::newRow("Linux shortcuts") << QStringLiteral("Ctrl+Shift+Z Backspace");
  }
  void qtOwnTextsInEveryForm() {
    QFETCH(QString, text);
    const QRawFont kai(builtInFontData(look::embeddedKai), 20);
    QVERIFY(kai.isValid());
    QStringList missing;
    for (char32_t c : text.toUcs4()) {
      if (c != U' ' && !kai.supportsCharacter(c)) missing << hex(c);
    }
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QStringLiteral(", "))));
  }

  void contextMenuInChinese() {
    TForm71 form;
    QMenu *menu = fixture::ansHour(form)->createStandardContextMenu();
    QString texts;
    for (const QAction *action : menu->actions()) texts += action->text();
    delete menu;
    const bool installed =
        QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + "/qtbase_zh_TW.qm");
    if (!installed) QSKIP("Qt's Traditional Chinese translations are not installed");
    QVERIFY2(texts.contains(QStringLiteral("複製")), qPrintable(texts));
    QVERIFY2(!texts.contains(QStringLiteral("Copy")), qPrintable(texts));
  }

  // Only where the test runs under the font configuration without Chinese typefaces.
  void noOtherChineseFace() {
    if (qEnvironmentVariableIsEmpty("VANTOR_NO_CJK_FONTS"))
      QSKIP("runs under the font configuration without Chinese typefaces");
    TForm71 form;  // registers the built-in faces
    QStringList chinese;
    for (const QString &family : QFontDatabase::families(QFontDatabase::TraditionalChinese)) {
      if (family != look::embeddedKai) chinese << family;
    }
    QVERIFY2(chinese.isEmpty(), qPrintable(chinese.join(", ")));
    QVERIFY(QFontDatabase::families().contains(look::embeddedKai));
  }
};

QTEST_MAIN(FontSubsetTest)
#include "tst_fontsubset.moc"
