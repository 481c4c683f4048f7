#pragma once

#include <QByteArray>

#include "records/AnswerRecord.h"

namespace records {

// The header line of the export (with the UTF-8 byte-order mark) and one row an answer.
QByteArray csvHeader();
QByteArray csvRow(const AnswerRecord &record);

}  // namespace records
