// Minimal stand-ins: one UTF-8 name a line, and plain comma-joined rows.
#include <QSet>

#include "records/ClassList.h"
#include "records/CsvFormat.h"

namespace records {

// Drops a UTF-8 byte-order mark and checks each trimmed line as a name. A bad line still adds its
// name, so a later duplicate of it is also caught. Any error clears every name.
ClassListResult parseClassList(const QByteArray &bytes) {
  ClassListResult result;
  QByteArray text = bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes;
  const QStringList lines = QString::fromUtf8(text).split(QLatin1Char('\n'));
  QSet<QString> seen;
  for (int i = 0; i < lines.size(); ++i) {
    const QString name = lines[i].trimmed();
    // Only a blank last line is skipped, as after a final newline. A blank line anywhere else is
    // an error.
    if (name.isEmpty() && i == lines.size() - 1) break;
    // Length is counted in code points, so 20 CJK characters pass. trimmed() also removes the \r
    // of CRLF lines.
    if (name.isEmpty() || name.toUcs4().size() > 20 || seen.contains(name))
      result.errors << QStringLiteral("第 %1 行：名字不合用").arg(i + 1);
    seen.insert(name);
    result.names << name;
  }
  if (!result.errors.isEmpty()) result.names.clear();
  return result;
}

QByteArray csvHeader() {
  return QByteArray("\xEF\xBB\xBF") +
         QStringLiteral("姓名,時間,練習,程度,題目,回答,時針,分針,秒數,提示,撥過指針,錯誤\r\n")
             .toUtf8();
}

QByteArray csvRow(const AnswerRecord &r) {
  const QString hint = QString(r.hourHintShown ? QStringLiteral("時") : QString()) +
                       (r.minuteHintShown ? QStringLiteral("分") : QString());
  // The asked minute is zero-padded (3:05), while the answer's hour and minute are joined as
  // typed.
  const QStringList cells{
      r.pupil,
      r.answeredAt.toString(Qt::ISODate),
      practiceName(r.practice),
      r.level,
      QStringLiteral("%1:%2").arg(r.askedHour).arg(r.askedMinute, 2, 10, QLatin1Char('0')),
      r.answerHour + QLatin1Char(':') + r.answerMinute,
      r.hourRight ? QStringLiteral("對") : QStringLiteral("錯"),
      r.minuteRight ? QStringLiteral("對") : QStringLiteral("錯"),
      QString::number(r.seconds, 'f', 1),
      hint,
      r.movedHands ? QStringLiteral("是") : QString(),
      r.mistake};
  return (cells.join(QLatin1Char(',')) + QStringLiteral("\r\n")).toUtf8();
}

}  // namespace records
