/*
 * A table model of a class's pupils for the teacher, one row per PupilSummary. It has fixed
 * columns for seat, today's round, name, last practice and this week's answers, then one column
 * per level of the practice from FirstLevel on, then the next-level column and, last, the most
 * common mistake. setRows replaces the practice, its levels and the rows inside one model reset.
 * data answers each role from displayText and sortValue, and gives level cells a LevelShare under
 * ShareRole for LevelBarDelegate to draw as a bar.
 */
#include "teacher/ClassModel.h"

#include <QApplication>
#include <QPainter>

#include "look/NameFont.h"
#include "progress/ChartPainter.h"
#include "progress/PracticeLevels.h"

namespace teacher {

ClassModel::ClassModel(QObject *parent)
    : QAbstractTableModel(parent), levels_(practiceLevels(practice_)) {}

void ClassModel::setRows(records::Practice practice, std::vector<PupilSummary> rows) {
  // The reset covers all three assignments because the column count depends on levels_, so views
  // re-read both rows and columns.
  beginResetModel();
  practice_ = practice;
  levels_ = practiceLevels(practice);
  rows_ = std::move(rows);
  endResetModel();
}

int ClassModel::rowCount(const QModelIndex &parent) const {
  // A flat table: only the invisible root has rows.
  return parent.isValid() ? 0 : int(rows_.size());
}

int ClassModel::columnCount(const QModelIndex &parent) const {
  // The mistake column is last, so the count ends with it.
  return parent.isValid() ? 0 : mistakeColumn() + 1;
}

QString lastPractisedText(const PupilSummary &row) {
  if (!row.lastPractised.isValid()) return QStringLiteral("還沒練習");
  // Local time, month and day unpadded, hours and minutes two digits; an invalid time means the
  // pupil never practised.
  return row.lastPractised.toLocalTime().toString(QStringLiteral("M月d日 HH:mm"));
}

QString mistakeText(const MistakeCount &mistake) {
  // An empty kind stands for no mistakes at all.
  if (mistake.kind.isEmpty()) return QStringLiteral("沒有錯誤");
  return QStringLiteral("%1（%2 次），例如 %3")
      .arg(mistake.kind)
      .arg(mistake.count)
      .arg(mistake.example);
}

QString roundText(const PupilSummary &row) {
  if (!row.todaysRound) return QStringLiteral("還沒做完");
  const RoundDone &done = *row.todaysRound;
  QString text = QStringLiteral("做完，答對 %1/%2").arg(done.bestRight).arg(done.questions);
  // The count is shown only for more than one finish: 8 right of 10, finished 3 times, reads 做完，答對
  // 8/10（3 次）.
  if (done.finished > 1) text += QStringLiteral("（%1 次）").arg(done.finished);
  return text;
}

QString ClassModel::columnTitle(int column) const {
  switch (column) {
    case Seat:
      return QStringLiteral("座號");
    case TodaysRound:
      return QStringLiteral("今天的練習");
    case Name:
      return QStringLiteral("姓名");
    case LastPractised:
      return QStringLiteral("最後練習");
    case ThisWeek:
      return QStringLiteral("本週答題");
    default:
      if (column == nextColumn()) return QStringLiteral("下一步練習");
      if (column == mistakeColumn()) return QStringLiteral("最常見的錯誤");
      // Any other column is a level; QList::value gives an empty title for an index out of range.
      return levels_.value(column - FirstLevel);
  }
}

namespace {

constexpr int kMaxSeatSort = 1000;

// The row's share at a level column; a row without that level (of another practice) has none.
LevelShare shareAt(const PupilSummary &row, int level) {
  // A negative level converts to a huge size_t and so also gets an empty share.
  return size_t(level) < row.levels.size() ? row.levels[size_t(level)] : LevelShare{};
}

}  // namespace

QString ClassModel::displayText(const PupilSummary &row, int column) const {
  switch (column) {
    case Seat:
      // A pupil without a seat number gets empty text.
      return row.seat ? QString::number(*row.seat) : QString();
    case TodaysRound:
      return roundText(row);
    case Name:
      return row.pupil;
    case LastPractised:
      return lastPractisedText(row);
    case ThisWeek:
      return QString::number(row.answersThisWeek);
    default:
      if (column == nextColumn()) return nextLevelText(row.nextLevel);
      if (column == mistakeColumn()) return mistakeText(row.commonMistake);
      return shareText(shareAt(row, column - FirstLevel));
  }
}

QVariant ClassModel::sortValue(const PupilSummary &row, int column) const {
  switch (column) {
    case Seat:
      return row.seat.value_or(kMaxSeatSort);  // those without a seat after the others
    case TodaysRound:
      // A round not yet done sorts as -1, below a round with 0 right.
      return row.todaysRound ? row.todaysRound->bestRight : -1;
    case Name:
      return row.pupil;
    case LastPractised:
      // Never practised sorts as -1, before every real time.
      return row.lastPractised.isValid() ? row.lastPractised.toMSecsSinceEpoch() : qint64(-1);
    case ThisWeek:
      return row.answersThisWeek;
    default: {
      // The next level by its place among the practice's levels; all learned sorts last.
      if (column == nextColumn())
        return row.nextLevel ? int(levels_.indexOf(*row.nextLevel)) : int(levels_.size());
      if (column == mistakeColumn()) return row.commonMistake.count;
      const LevelShare share = shareAt(row, column - FirstLevel);
      // A level without answers sorts below 0%.
      return share.hasAnswers() ? share.share() : -1.0;
    }
  }
}

QVariant ClassModel::data(const QModelIndex &index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const PupilSummary &row = rows_[size_t(index.row())];
  const int column = index.column();
  const bool level = isLevelColumn(column);
  switch (role) {
    case Qt::DisplayRole:
      // Level cells have no display text; the delegate draws their bar from ShareRole.
      return level ? QVariant() : QVariant(displayText(row, column));
    case Qt::AccessibleTextRole:
      // Name and mistake are read alone; other cells are read after their column title.
      if (column == Name || column == mistakeColumn()) return displayText(row, column);
      return columnTitle(column) + QLatin1Char(' ') + displayText(row, column);
    case Qt::ToolTipRole:
      // A level cell's share appears as text only in its tooltip.
      return level ? columnTitle(column) + QLatin1Char(' ') + displayText(row, column) : QVariant();
    case Qt::FontRole:
      // Names are 2 pixels larger than the application font, or 16 when that font is sized in
      // points (pixelSize() is then -1).
      return column == Name ? QVariant(look::nameFont(QApplication::font().pixelSize() > 0
                                                          ? QApplication::font().pixelSize() + 2
                                                          : 16))
                            : QVariant();
    case SortRole:
      return sortValue(row, column);
    case ShareRole:
      return level ? QVariant::fromValue(shareAt(row, column - FirstLevel)) : QVariant();
    default:
      return {};
  }
}

QVariant ClassModel::headerData(int section, Qt::Orientation orientation, int role) const {
  // Only horizontal sections within the column range have titles; rows are unnumbered.
  if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) return {};
  if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) return columnTitle(section);
  return {};
}

void LevelBarDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                             const QModelIndex &index) const {
  const QVariant value = index.data(ClassModel::ShareRole);
  // Cells without a share, which are all the non-level ones, are drawn the default way.
  if (!value.isValid()) return QStyledItemDelegate::paint(painter, option, index);
  // The cell's background and selection first, then the bar over it.
  QStyleOptionViewItem plain = option;
  initStyleOption(&plain, index);
  // The text is cleared so that the style paints only the background and selection under the bar.
  plain.text.clear();
  QApplication::style()->drawControl(QStyle::CE_ItemViewItem, &plain, painter, plain.widget);
  // Whatever paintLevelBar changes on the painter stays within this cell.
  painter->save();
  // Inset 4 px at the sides and 6 at top and bottom: a 100×30 cell gives a 92×18 bar.
  paintLevelBar(*painter, QRectF(option.rect).adjusted(4, 6, -4, -6), value.value<LevelShare>(),
                option.font);
  painter->restore();
}

QSize LevelBarDelegate::sizeHint(const QStyleOptionViewItem &option,
                                 const QModelIndex &index) const {
  const QSize base = QStyledItemDelegate::sizeHint(option, index);
  if (!index.data(ClassModel::ShareRole).isValid()) return base;
  // Level cells are at least three widths of "100%" wide and 12 px taller than a text line, or the
  // default size where that is larger.
  return QSize(qMax(base.width(), option.fontMetrics.horizontalAdvance(QStringLiteral("100%")) * 3),
               qMax(base.height(), option.fontMetrics.height() + 12));
}

}  // namespace teacher
