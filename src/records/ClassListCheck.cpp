/*
 * Checks the entries that any class-list reader produced. Each name is trimmed and checked for
 * emptiness, then for control and private-use characters, then for length. Each seat is read from
 * half- or full-width digits. Repeated names and seats are found through hashes that record the
 * first line using each one. Every fault becomes a message prefixed with its place, and any fault
 * at all leaves the result without pupils.
 */
#include "records/ClassListCheck.h"

#include <QHash>

namespace records {

namespace {

QString shortened(const QString &name) {
  const QList<uint> characters = name.toUcs4();
  // Length is counted in code points, so a surrogate pair counts as one. A longer name is cut to
  // kMaxNameLength code points, and an ellipsis is added.
  if (characters.size() <= kMaxNameLength) return name;
  return QString::fromUcs4(reinterpret_cast<const char32_t *>(characters.constData()),
                           kMaxNameLength) +
         QStringLiteral("…");
}

// The fault of one trimmed name, or an empty string. A name goes into a message in the same
// pass as the numbers, so a "%1" in a name is never taken for a place to fill.
QString nameFault(const QString &name) {
  // Each name gets one message, for the first fault found in this order.
  if (name.isEmpty()) return QStringLiteral("名字是空的");
  const QList<uint> characters = name.toUcs4();
  for (uint c : characters) {
    if (QChar::category(c) == QChar::Other_Control)
      return QStringLiteral("名字「%1」裡有看不見的控制字元").arg(shortened(name));
    if (QChar::category(c) == QChar::Other_PrivateUse)
      return QStringLiteral("名字「%1」裡有自造字，這台電腦顯示不出來：請改用標準字")
          .arg(shortened(name));
  }
  if (characters.size() > kMaxNameLength)
    return QStringLiteral("名字「%1」有 %2 個字，最多只能 %3 個字")
        .arg(shortened(name), QString::number(characters.size()), QString::number(kMaxNameLength));
  return {};
}

QString where(int line, RowWord word) {
  return word == RowWord::Line ? QStringLiteral("第 %1 行").arg(line)
                               : QStringLiteral("第 %1 列").arg(line);
}

}  // namespace

QString placeError(int line, RowWord word, const QString &message) {
  return QStringLiteral("%1：%2").arg(where(line, word), message);
}

bool isNameHeader(const QString &cell) {
  const QString trimmed = cell.trimmed();
  return trimmed == QStringLiteral("姓名") ||
         trimmed.compare(QLatin1String("name"), Qt::CaseInsensitive) == 0;
}

bool isSeatHeader(const QString &cell) {
  const QString trimmed = cell.trimmed();
  return trimmed == QStringLiteral("座號") ||
         trimmed.compare(QLatin1String("seat"), Qt::CaseInsensitive) == 0;
}

// More than four characters is refused before any arithmetic, which keeps the sum small. For
// example, "１７" gives 1*10+7 = 17, while "0", "100" and "17.5" give nothing.
std::optional<int> readSeat(const QString &written) {
  const QString trimmed = written.trimmed();
  if (trimmed.isEmpty() || trimmed.size() > 4) return std::nullopt;
  int seat = 0;
  for (QChar c : trimmed) {
    int digit = -1;
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) digit = c.unicode() - '0';
    if (c.unicode() >= 0xFF10 && c.unicode() <= 0xFF19) digit = c.unicode() - 0xFF10;
    if (digit < 0) return std::nullopt;
    seat = seat * 10 + digit;
  }
  if (seat < 1 || seat > kMaxSeat) return std::nullopt;
  return seat;
}

ClassListResult checkListEntries(const QList<ListEntry> &entries, RowWord word) {
  ClassListResult result;
  // An oversized list gets this single message, and no entry is checked.
  if (entries.size() > kMaxListRows) {
    result.errors.append(QStringLiteral("名單有 %1 列，最多只能 %2 列：一班的名單請分開匯入")
                             .arg(entries.size())
                             .arg(kMaxListRows));
    return result;
  }
  QHash<QString, int> nameOnLine;  // composed form -> line
  QHash<int, int> seatOnLine;
  QList<ListedPupil> kept;
  for (const ListEntry &entry : entries) {
    if (!entry.present) {
      result.errors.append(placeError(entry.line, word,
                                      word == RowWord::Line
                                          ? QStringLiteral("這一行少了「姓名」欄")
                                          : QStringLiteral("這一列少了「姓名」欄")));
      continue;
    }
    const QString name = entry.name.trimmed();
    const QString fault = nameFault(name);
    if (!fault.isEmpty()) {
      result.errors.append(placeError(entry.line, word, fault));
      continue;
    }
    std::optional<int> seat;
    // A blank seat means the row gives none; it is not an error.
    if (!entry.seat.trimmed().isEmpty()) {
      seat = readSeat(entry.seat);
      if (!seat) {
        result.errors.append(
            placeError(entry.line, word,
                       QStringLiteral("「%1」的座號「%2」不是 1 到 %3 的整數")
                           .arg(name, entry.seat.trimmed().left(12), QString::number(kMaxSeat))));
        continue;
      }
    }
    // Names are compared in NFC, so a decomposed spelling repeats its composed twin, but the name
    // is kept as written.
    const QString composed = name.normalized(QString::NormalizationForm_C);
    const auto earlier = nameOnLine.constFind(composed);
    if (earlier != nameOnLine.constEnd()) {
      result.errors.append(
          placeError(entry.line, word,
                     QStringLiteral("名字「%1」和%2重複").arg(name, where(earlier.value(), word))));
      continue;
    }
    // A name or seat is recorded only once its row passes every check, so a rejected row takes
    // neither away from a later row.
    if (seat) {
      const auto seatEarlier = seatOnLine.constFind(*seat);
      if (seatEarlier != seatOnLine.constEnd()) {
        result.errors.append(
            placeError(entry.line, word,
                       QStringLiteral("「%1」的座號 %2 和%3重複")
                           .arg(name, QString::number(*seat), where(seatEarlier.value(), word))));
        continue;
      }
      seatOnLine.insert(*seat, entry.line);
    }
    nameOnLine.insert(composed, entry.line);
    kept.append({name, seat});
  }
  // A list with no faults and no names still fails.
  if (result.errors.isEmpty() && kept.isEmpty())
    result.errors.append(QStringLiteral("名單裡沒有名字"));
  // Pupils and names are filled only when there are no errors at all.
  if (result.errors.isEmpty()) {
    result.pupils = kept;
    for (const ListedPupil &pupil : kept) result.names.append(pupil.name);
  }
  return result;
}

}  // namespace records
