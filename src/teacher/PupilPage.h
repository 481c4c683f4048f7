#pragma once

#include <QWidget>

#include "progress/ViewRecords.h"

class QLabel;
class QPushButton;
class QTableWidget;

// One pupil: the right share per day of the last 30 days as a chart, the next level of every
// practice, and the last 20 answers with their mistakes in a table.
namespace teacher {

// The 30-day chart, drawn by paintDailyChart.
class DailyChart : public QWidget {
  Q_OBJECT
 public:
  explicit DailyChart(QWidget *parent = nullptr);
  void setSeries(const std::vector<DailySeries> &series);
  QSize sizeHint() const override { return QSize(560, 240); }

 protected:
  void paintEvent(QPaintEvent *event) override;

 private:
  std::vector<DailySeries> series_;
};

class PupilPageView : public QWidget {
  Q_OBJECT
 public:
  explicit PupilPageView(QWidget *parent = nullptr);
  void show(const PupilPage &page);
  const PupilPage &page() const { return page_; }
  QTableWidget *answersTable() const { return answers_; }
  QLabel *nextLevelsLabel() const { return next_; }
  QPushButton *backButton() const { return back_; }
  QPushButton *pdfButton() const { return pdf_; }

 signals:
  void backRequested();
  void pdfRequested();

 protected:
  void keyPressEvent(QKeyEvent *event) override;

 private:
  PupilPage page_;
  QLabel *title_ = nullptr;
  DailyChart *chart_ = nullptr;
  QLabel *next_ = nullptr;
  QTableWidget *answers_ = nullptr;
  QPushButton *back_ = nullptr;
  QPushButton *pdf_ = nullptr;
};

// The columns of the last answers, as the table and the PDF show them.
QStringList answerColumns();
QStringList answerCells(const AnswerLine &line);

// A sentence a screen reader says for the chart: the days with answers and their shares.
QString chartSummary(const std::vector<DailySeries> &series);

// The next level of every practice in one line: "讀鐘 半點、撥鐘 半點、一天的時間 整點、…"
// (全部學會 for a practice with none left).
QString nextLevelsText(const std::vector<PracticeNext> &next);

}  // namespace teacher
