#pragma once

#include <QString>
#include <QUuid>

// How an answer names the round it was given in: the id of the teacher's round (RoundSetting),
// a slash, and the id of the pupil's go at it ("再練一次" is another go). All the goes at one
// round lie together in the answers' round index, between roundIdFloor and roundIdCeiling.
namespace records {

QString roundAnswerId(const QString &roundId, const QUuid &go);
// The teacher's round an answer's round id belongs to; empty for none.
QString roundOfAnswer(const QString &answerRoundId);
// What every answer round id of `roundId` starts with.
QString roundIdPrefix(const QString &roundId);

}  // namespace records
