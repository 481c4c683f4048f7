#include "teacher/ClassModel.h"

#include <QApplication>
#include <QPainter>

#include "look/NameFont.h"
#include "progress/ChartPainter.h"

namespace teacher {

ClassModel::ClassModel(QObject *parent) : QAbstractTableModel(parent) {}

void ClassModel::setRows(std::vector<PupilSummary> rows) {
  beginResetModel();
  rows_ = std::move(rows);
  endResetModel();
}

int ClassModel::rowCount(const QModelIndex &parent) const {
  return parent.isValid() ? 0 : int(rows_.size());
}

int ClassModel::columnCount(const QModelIndex &parent) const {
  return parent.isValid() ? 0 : ColumnCount;
}

QString lastPractisedText(const PupilSummary &row) {
  if (!row.lastPractised.isValid()) return QStringLiteral("還沒練習");
  return row.lastPractised.toLocalTime().toString(QStringLiteral("M月d日 HH:mm"));
}

QString mistakeText(const MistakeCount &mistake) {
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
  if (done.finished > 1) text += QStringLiteral("（%1 次）").arg(done.finished);
  return text;
}

namespace {

constexpr int kMaxSeatSort = 1000;

QString columnTitle(int column) {
  switch (column) {
    case ClassModel::Seat:
      return QStringLiteral("座號");
    case ClassModel::TodaysRound:
      return QStringLiteral("今天的練習");
    case ClassModel::Name:
      return QStringLiteral("姓名");
    case ClassModel::LastPractised:
      return QStringLiteral("最後練習");
    case ClassModel::ThisWeek:
      return QStringLiteral("本週答題");
    case ClassModel::Next:
      return QStringLiteral("下一步練習");
    case ClassModel::Mistake:
      return QStringLiteral("最常見的錯誤");
    default:
      return exercise::levelName(exercise::allLevels[size_t(column - ClassModel::FirstLevel)]);
  }
}

QString displayText(const PupilSummary &row, int column) {
  switch (column) {
    case ClassModel::Seat:
      return row.seat ? QString::number(*row.seat) : QString();
    case ClassModel::TodaysRound:
      return roundText(row);
    case ClassModel::Name:
      return row.pupil;
    case ClassModel::LastPractised:
      return lastPractisedText(row);
    case ClassModel::ThisWeek:
      return QString::number(row.answersThisWeek);
    case ClassModel::Next:
      return nextLevelText(row.nextLevel);
    case ClassModel::Mistake:
      return mistakeText(row.commonMistake);
    default:
      return shareText(row.levels[size_t(column - ClassModel::FirstLevel)]);
  }
}

QVariant sortValue(const PupilSummary &row, int column) {
  switch (column) {
    case ClassModel::Seat:
      return row.seat.value_or(kMaxSeatSort);  // those without a seat after the others
    case ClassModel::TodaysRound:
      return row.todaysRound ? row.todaysRound->bestRight : -1;
    case ClassModel::Name:
      return row.pupil;
    case ClassModel::LastPractised:
      return row.lastPractised.isValid() ? row.lastPractised.toMSecsSinceEpoch() : qint64(-1);
    case ClassModel::ThisWeek:
      return row.answersThisWeek;
    case ClassModel::Next:
      return row.nextLevel ? int(*row.nextLevel) : int(exercise::allLevels.size());
    case ClassModel::Mistake:
      return row.commonMistake.count;
    default: {
      const LevelShare &share = row.levels[size_t(column - ClassModel::FirstLevel)];
      // A level without answers sorts below 0%.
      return share.hasAnswers() ? share.share() : -1.0;
    }
  }
}

}  // namespace

QVariant ClassModel::data(const QModelIndex &index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const PupilSummary &row = rows_[size_t(index.row())];
  const int column = index.column();
  const bool level = column >= FirstLevel && column <= LastLevel;
  switch (role) {
    case Qt::DisplayRole:
      return level ? QVariant() : QVariant(displayText(row, column));
    case Qt::AccessibleTextRole:
      if (column == Name || column == Mistake) return displayText(row, column);
      return columnTitle(column) + QLatin1Char(' ') + displayText(row, column);
    case Qt::ToolTipRole:
      return level ? columnTitle(column) + QLatin1Char(' ') + displayText(row, column) : QVariant();
    case Qt::FontRole:
      return column == Name ? QVariant(look::nameFont(QApplication::font().pixelSize() > 0
                                                          ? QApplication::font().pixelSize() + 2
                                                          : 16))
                            : QVariant();
    case SortRole:
      return sortValue(row, column);
    case ShareRole:
      return level ? QVariant::fromValue(row.levels[size_t(column - FirstLevel)]) : QVariant();
    default:
      return {};
  }
}

QVariant ClassModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal) return {};
  if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) return columnTitle(section);
  return {};
}

void LevelBarDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                             const QModelIndex &index) const {
  const QVariant value = index.data(ClassModel::ShareRole);
  if (!value.isValid()) return QStyledItemDelegate::paint(painter, option, index);
  // The cell's background and selection first, then the bar over it.
  QStyleOptionViewItem plain = option;
  initStyleOption(&plain, index);
  plain.text.clear();
  QApplication::style()->drawControl(QStyle::CE_ItemViewItem, &plain, painter, plain.widget);
  painter->save();
  paintLevelBar(*painter, QRectF(option.rect).adjusted(4, 6, -4, -6), value.value<LevelShare>(),
                option.font);
  painter->restore();
}

QSize LevelBarDelegate::sizeHint(const QStyleOptionViewItem &option,
                                 const QModelIndex &index) const {
  const QSize base = QStyledItemDelegate::sizeHint(option, index);
  return QSize(qMax(base.width(), option.fontMetrics.horizontalAdvance(QStringLiteral("100%")) * 3),
               qMax(base.height(), option.fontMetrics.height() + 12));
}

}  // namespace teacher
