// Prints every character the window can show, one line for each built-in typeface: its family,
// a tab, then the characters (UTF-8). tools/make_font_subsets.py reads it.
#include <QApplication>
#include <cstdio>

#include "ShownText.h"
#include "look/FormLook.h"
#include "look/QtTexts.h"

int main(int argc, char *argv[]) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  loadQtTranslations();  // the context menu as the program shows it
  TForm71 form;
  QMap<QString, QSet<char32_t>> byFace;
  const shown::Texts texts = shown::gather(form);
  for (auto it = texts.cbegin(); it != texts.cend(); ++it) {
    byFace[look::embeddedFamilyFor(it.key())] += it.value();
  }
  for (auto it = byFace.cbegin(); it != byFace.cend(); ++it) {
    QList<char32_t> characters(it.value().cbegin(), it.value().cend());
    std::sort(characters.begin(), characters.end());
    std::printf("%s\t%s\n", qPrintable(it.key()),
                QString::fromUcs4(characters.constData(), characters.size()).toUtf8().constData());
  }
  return 0;
}
