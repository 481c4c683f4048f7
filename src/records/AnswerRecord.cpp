#include "records/AnswerRecord.h"

namespace records {

QString practiceName(Practice practice) {
  return practice == Practice::Reading ? QStringLiteral("讀鐘") : QStringLiteral("撥鐘");
}

}  // namespace records
