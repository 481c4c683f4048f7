#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "records/AnswerRecord.h"

// The practice and level the window starts with: `--practice NAME` and `--level NAME`, as a
// teacher puts them in a class's desktop shortcut. A level alone is one of the first practice's
// (讀鐘).
struct StartChoice {
  records::Practice practice = records::Practice::Reading;
  int level = 0;  // an index into the practice's levels
};

// What the command line asks for: nothing (the program's start), a choice, or, for a name no
// practice or level has (empty included, or a level of another practice), a message in Chinese
// that names the ones there are, one a line.
struct StartChoiceResult {
  std::optional<StartChoice> choice;
  QString error;
};
StartChoiceResult readStartChoice(const QStringList &args);
