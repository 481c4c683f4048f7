#pragma once

#include <QAbstractTableModel>
#include <QStyledItemDelegate>
#include <vector>

#include "progress/ClassSummary.h"

// The class at a glance in one practice as a table: one row a pupil, one level column for each
// of the practice's levels. Every cell has a display text, an accessible text for a screen
// reader ("整點 80%") and a sort value (the real date, count or share, never its text). The
// level columns hold their LevelShare for the bar delegate.
namespace teacher {

class ClassModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  // The columns before the levels; after them come nextColumn() and mistakeColumn().
  enum Column { Seat, Name, TodaysRound, LastPractised, ThisWeek, FirstLevel };
  static constexpr int SortRole = Qt::UserRole + 1;
  static constexpr int ShareRole = Qt::UserRole + 2;  // the LevelShare of a level column

  explicit ClassModel(QObject *parent = nullptr);

  // The rows of one practice (its levels are the level columns).
  void setRows(records::Practice practice, std::vector<PupilSummary> rows);
  records::Practice practice() const { return practice_; }
  const QStringList &levels() const { return levels_; }
  int nextColumn() const { return FirstLevel + int(levels_.size()); }
  int mistakeColumn() const { return nextColumn() + 1; }
  bool isLevelColumn(int column) const { return column >= FirstLevel && column < nextColumn(); }
  const PupilSummary &row(int index) const { return rows_[static_cast<size_t>(index)]; }
  const std::vector<PupilSummary> &rows() const { return rows_; }

  int rowCount(const QModelIndex &parent = QModelIndex()) const override;
  int columnCount(const QModelIndex &parent = QModelIndex()) const override;
  QVariant data(const QModelIndex &index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  QString columnTitle(int column) const;
  QString displayText(const PupilSummary &row, int column) const;
  QVariant sortValue(const PupilSummary &row, int column) const;

  records::Practice practice_ = records::Practice::Reading;
  QStringList levels_;
  std::vector<PupilSummary> rows_;
};

// The texts of one row, as the table, its screen-reader texts and the PDF show them.
QString lastPractisedText(const PupilSummary &row);
QString mistakeText(const MistakeCount &mistake);
// "8/10" (and how many goes, when more than one), or 還沒做完.
QString roundText(const PupilSummary &row);

// Paints a level column's share as a bar (paintLevelBar) with its percentage; other cells as
// usual.
class LevelBarDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter *painter, const QStyleOptionViewItem &option,
             const QModelIndex &index) const override;
  QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

}  // namespace teacher

Q_DECLARE_METATYPE(teacher::LevelShare)
