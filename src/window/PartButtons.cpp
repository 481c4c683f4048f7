/*
 * Reads and marks the part-of-day answer. Buttons are matched to exercise::allParts by index, so
 * parts[i] must stand for allParts[i].
 */
#include "window/PartButtons.h"

#include <QLabel>
#include <QPushButton>
#include <algorithm>

#include "look/FormLook.h"
#include "window/Accessibility.h"

std::optional<exercise::PartOfDay> chosenPart(const PartButtons &parts) {
  for (size_t i = 0; i < parts.size(); ++i) {
    // A checked button that is hidden does not count; the first shown checked one wins.
    if (parts[i]->isChecked() && !parts[i]->isHidden()) return exercise::allParts[i];
  }
  return std::nullopt;
}

void markPart(const PartButtons &parts, QLabel *mark, std::optional<bool> right,
              exercise::PartOfDay rightPart) {
  // Every style is cleared first, so a correction from an earlier mark does not stay.
  for (QPushButton *button : parts) button->setStyleSheet(QString());
  if (!right) {
    mark->clear();
    access::setMarkWords(mark, QString());
    return;
  }
  mark->setText(look::markGlyph(mark, *right));
  look::setFontColour(mark, *right ? colors::clBlue : colors::clRed);
  access::setMarkWords(
      mark, *right ? QStringLiteral("時段：答對")
                   : QStringLiteral("時段：答錯，正確是") + exercise::partName(rightPart));
  if (!*right) {
    // The position of rightPart in allParts picks its button to show in yellow on red.
    const auto at = std::find(exercise::allParts.cbegin(), exercise::allParts.cend(), rightPart);
    parts[static_cast<size_t>(at - exercise::allParts.cbegin())]->setStyleSheet(
        QStringLiteral("color: #ffff00; background: #ff0000;"));
  }
}
