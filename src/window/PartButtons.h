#pragma once

#include <array>
#include <optional>

#include "exercise/DayParts.h"

class QLabel;
class QPushButton;

// The four part-of-day buttons (上午, 中午, 下午, 晚上) as the practice panels have them, and
// their mark.
using PartButtons = std::array<QPushButton *, 4>;

// The part whose shown button is pressed; none when none is.
std::optional<exercise::PartOfDay> chosenPart(const PartButtons &parts);

// The part's mark and its words for a screen reader (none clears them); a wrong part is
// corrected like a wrong box: the right part's button in yellow on red.
void markPart(const PartButtons &parts, QLabel *mark, std::optional<bool> right,
              exercise::PartOfDay rightPart);
