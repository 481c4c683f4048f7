#include "records/Export.h"

#include <QHash>
#include <QSaveFile>
#include <array>
#include <cmath>

#include "records/CsvFormat.h"
#include "records/Store.h"

namespace records {
namespace {

// The rows are gathered in memory and written in blocks of about this size.
constexpr int kBlock = 1 << 20;

// Days since 1970-01-01 to a civil date (proleptic Gregorian), as in H. Hinnant's algorithm.
void civilFromDays(qint64 days, int *year, int *month, int *day) {
  days += 719468;
  const qint64 era = (days >= 0 ? days : days - 146096) / 146097;
  const qint64 dayOfEra = days - era * 146097;
  const qint64 yearOfEra =
      (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const qint64 dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const qint64 shiftedMonth = (5 * dayOfYear + 2) / 153;
  *day = int(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
  *month = int(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
  *year = int(yearOfEra + era * 400 + (*month <= 2 ? 1 : 0));
}

void appendDigits(QByteArray &out, int value, int width) {
  char digits[8];
  for (int i = width - 1; i >= 0; --i, value /= 10) digits[i] = char('0' + value % 10);
  out.append(digits, width);
}

// Each row's cells, written straight into one buffer. Names, practices, levels, kinds and the
// questions' texts repeat all through a year: each is encoded once.
class RowWriter {
 public:
  explicit RowWriter(const QVector<Pupil> &pupils) {
    for (const Pupil &pupil : pupils) {
      names_.insert(pupil.id, textCell(pupil.name));
      if (pupil.seat) seats_.insert(pupil.id, QByteArray::number(*pupil.seat));
    }
    for (Practice practice : allPractices)
      practices_[static_cast<size_t>(practice)] = practiceName(practice).toUtf8();
  }

  // False when the answer's pupil is not known (the store's join would not give the row).
  bool append(QByteArray &out, const AnswerRow &row) {
    const auto name = names_.constFind(row.pupilId);
    if (name == names_.constEnd()) return false;
    out += *name;
    out += ',';
    appendTime(out, row.answeredMs, row.offsetSeconds);
    out += ',';
    out += practices_[static_cast<size_t>(row.practice)];
    out += ',';
    out += cached(levels_, row.level);
    out += ',';
    if (row.questionText.isEmpty()) {
      appendAsked(out, row.askedHour, row.askedMinute);
    } else {
      // A few thousand questions at most (every minute of the day, the durations): once each.
      if (questions_.size() > 8192) questions_.clear();
      out += cached(questions_, row.questionText);
    }
    out += ',';
    appendAnswer(out, row.answer, row.answerIsText);
    out += ',';
    out += row.hourRight ? right_ : wrong_;
    out += ',';
    out += row.minuteRight ? right_ : wrong_;
    out += ',';
    appendSeconds(out, row.seconds);
    out += ',';
    if (row.hourHintShown) out += hourHint_;
    if (row.minuteHintShown) out += minuteHint_;
    out += ',';
    if (row.movedHands) out += moved_;
    out += ',';
    out += cached(mistakes_, row.mistake);
    out += ',';
    if (row.partRight) out += *row.partRight ? right_ : wrong_;
    out += ',';
    if (!row.round.isEmpty()) out += cached(rounds_, row.round);
    out += ',';
    out += seats_.value(row.pupilId);
    out += "\r\n";
    return true;
  }

 private:
  static QByteArray textCell(const QString &text) { return csvField(guardedText(text)).toUtf8(); }

  static const QByteArray &cached(QHash<QString, QByteArray> &cache, const QString &text) {
    auto it = cache.find(text);
    if (it == cache.end()) it = cache.insert(text, textCell(text));
    return *it;
  }

  // As typed, or the answer's text: mostly a few digits, which need neither the guard nor quotes.
  static void appendAnswer(QByteArray &out, const QString &answer, bool isText) {
    if (!isText && answer == QLatin1String(":")) return;  // both boxes empty: an empty cell
    bool digits = !answer.isEmpty() && answer.front() != QLatin1Char(':');
    for (QChar c : answer)
      digits =
          digits && ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char(':'));
    if (!digits) {
      out += textCell(answer);
      return;
    }
    for (QChar c : answer) out += char(c.unicode());
  }

  // H:MM, as csvRow writes it.
  static void appendAsked(QByteArray &out, int hour, int minute) {
    if (hour < 0 || hour > 99 || minute < 0 || minute > 99) {
      out += QStringLiteral("%1:%2").arg(hour).arg(minute, 2, 10, QLatin1Char('0')).toUtf8();
      return;
    }
    appendDigits(out, hour, hour >= 10 ? 2 : 1);
    out += ':';
    appendDigits(out, minute, 2);
  }

  // csvTimestamp's text, from the moment and its offset without a QDateTime. Years Qt would
  // write otherwise (before 1000 or after 9999) take Qt's way.
  static void appendTime(QByteArray &out, qint64 ms, int offset) {
    const qint64 seconds = (ms >= 0 ? ms : ms - 999) / 1000 + offset;
    const qint64 days = (seconds >= 0 ? seconds : seconds - 86399) / 86400;
    const int secondOfDay = int(seconds - days * 86400);
    int year = 0, month = 0, day = 0;
    civilFromDays(days, &year, &month, &day);
    if (year < 1000 || year > 9999 || offset <= -24 * 3600 || offset >= 24 * 3600) {
      out += csvTimestamp(QDateTime::fromMSecsSinceEpoch(ms, Qt::OffsetFromUTC, offset)).toUtf8();
      return;
    }
    appendDigits(out, year, 4);
    out += '-';
    appendDigits(out, month, 2);
    out += '-';
    appendDigits(out, day, 2);
    out += 'T';
    appendDigits(out, secondOfDay / 3600, 2);
    out += ':';
    appendDigits(out, secondOfDay / 60 % 60, 2);
    out += ':';
    appendDigits(out, secondOfDay % 60, 2);
    out += offset < 0 ? '-' : '+';
    const int minutes = (offset < 0 ? -offset : offset) / 60;
    appendDigits(out, minutes / 60, 2);
    out += ':';
    appendDigits(out, minutes % 60, 2);
  }

  // One decimal, rounded as Qt rounds; the few timings of a class repeat, so the last few are
  // remembered.
  void appendSeconds(QByteArray &out, double seconds) {
    if (!std::isfinite(seconds) || seconds == 0) {  // NaN is never found; -0 is found as 0
      out += QByteArray::number(seconds, 'f', 1);
      return;
    }
    auto it = seconds_.constFind(seconds);
    if (it == seconds_.constEnd()) {
      if (seconds_.size() > 4096) seconds_.clear();
      it = seconds_.insert(seconds, QByteArray::number(seconds, 'f', 1));
    }
    out += *it;
  }

  QHash<qint64, QByteArray> names_;
  QHash<QString, QByteArray> levels_;
  QHash<QString, QByteArray> mistakes_;
  QHash<QString, QByteArray> questions_;
  std::array<QByteArray, allPractices.size()> practices_;
  QHash<QString, QByteArray> rounds_;
  QHash<qint64, QByteArray> seats_;
  QHash<double, QByteArray> seconds_;
  const QByteArray right_ = QStringLiteral("對").toUtf8();
  const QByteArray wrong_ = QStringLiteral("錯").toUtf8();
  const QByteArray hourHint_ = QStringLiteral("時").toUtf8();
  const QByteArray minuteHint_ = QStringLiteral("分").toUtf8();
  const QByteArray moved_ = QStringLiteral("是").toUtf8();
};

}  // namespace

std::optional<qint64> exportCsv(Store &store, const QString &path, QString *error) {
  const std::optional<QVector<Pupil>> pupils = store.pupils(PupilFilter::All);
  if (!pupils) {
    *error = store.lastError();
    return std::nullopt;
  }

  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) {
    *error = file.errorString();
    return std::nullopt;
  }
  RowWriter writer(*pupils);
  QByteArray block = csvHeader();
  block.reserve(kBlock + 4096);
  qint64 rows = 0;
  bool written = true;
  const bool read = store.forEachAnswerRow([&](const AnswerRow &row) {
    if (writer.append(block, row)) ++rows;
    if (block.size() < kBlock) return true;
    written = file.write(block) == block.size();
    block.resize(0);  // keeps its room
    return written;
  });
  if (read && written) written = file.write(block) == block.size();
  if (!read || !written) {
    *error = !written ? file.errorString() : store.lastError();
    file.cancelWriting();
    return std::nullopt;
  }
  if (!file.commit()) {
    *error = file.errorString();
    return std::nullopt;
  }
  return rows;
}

}  // namespace records
