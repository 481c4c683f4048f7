/*
 * Builds and splits answer round ids of the form round, slash, go.
 */
#include "records/RoundId.h"

namespace records {

QString roundAnswerId(const QString &roundId, const QUuid &go) {
  return roundId + QLatin1Char('/') + go.toString(QUuid::WithoutBraces);
}

QString roundOfAnswer(const QString &answerRoundId) {
  return answerRoundId.section(QLatin1Char('/'), 0, 0);
}

QString roundIdPrefix(const QString &roundId) {
  // The trailing slash keeps round r1's prefix from matching r10's answers.
  return roundId + QLatin1Char('/');
}

}  // namespace records
