/*
 * Fills the single-pupil page. PupilPageView::show keeps a copy of a PupilPage and spreads it over
 * the title, a DailyChart, a next-levels label and an answers table. The free functions build the
 * cell texts and sentences once, so the table, the screen reader and the PDF writer in
 * ReportPdf.cpp show the same words. show pairs answerColumns with answerCells index by index, so
 * the two must keep the same order and length.
 */
#include "teacher/PupilPage.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "look/NameFont.h"
#include "progress/ChartPainter.h"

namespace teacher {

QStringList answerColumns() {
  return {QStringLiteral("時間"), QStringLiteral("練習"), QStringLiteral("程度"),
          QStringLiteral("題目"), QStringLiteral("回答"), QStringLiteral("錯誤")};
}

// An empty mistake marks a right answer. When the hands were moved, a bracketed note is added even
// after the right-answer mark. The time is shown in local time as month and day without leading
// zeros, then 24-hour hours and minutes.
QStringList answerCells(const AnswerLine &line) {
  QString mistake = line.mistake.isEmpty() ? QStringLiteral("對") : line.mistake;
  if (line.answer.movedHands) mistake += QStringLiteral("（撥過指針，不計）");
  return {line.answer.answeredAt.toLocalTime().toString(QStringLiteral("M月d日 HH:mm")),
          records::practiceName(line.answer.practice),
          line.answer.level,
          line.asked,
          line.given,
          mistake};
}

QString nextLevelsText(const std::vector<PracticeNext> &next) {
  QStringList parts;
  for (const PracticeNext &n : next)
    parts << records::practiceName(n.practice) + QLatin1Char(' ') + nextLevelText(n.level);
  return parts.join(QStringLiteral("、"));
}

// Right and total are summed over every day of a series. For example, 45 right of 60 gives
// qRound(75.0) = 75%. A series with no answers gets its own sentence, which also keeps the
// division away from a zero total.
QString chartSummary(const std::vector<DailySeries> &series) {
  QStringList parts;
  for (const DailySeries &s : series) {
    int right = 0;
    int total = 0;
    for (const DayShare &day : s.days) {
      right += day.right;
      total += day.total;
    }
    const QString name = records::practiceName(s.practice);
    parts << (total ? QStringLiteral("%1：30 天內 %2 題，答對 %3%")
                          .arg(name)
                          .arg(total)
                          .arg(qRound(100.0 * right / total))
                    : QStringLiteral("%1：30 天內沒有作答").arg(name));
  }
  return QStringLiteral("每天答對的比例。") + parts.join(QStringLiteral("；"));
}

DailyChart::DailyChart(QWidget *parent) : QWidget(parent) {
  setMinimumSize(360, 180);
  setAccessibleName(QStringLiteral("最近 30 天每天答對的比例"));
}

// The accessible description is rebuilt from the same series, so the spoken summary always matches
// what the next paint draws; update() only schedules that paint.
void DailyChart::setSeries(const std::vector<DailySeries> &series) {
  series_ = series;
  setAccessibleDescription(chartSummary(series));
  update();
}

void DailyChart::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.fillRect(rect(), Qt::white);
  paintDailyChart(painter, QRectF(rect()), series_, look::nameFont(13));
}

PupilPageView::PupilPageView(QWidget *parent) : QWidget(parent) {
  auto *layout = new QVBoxLayout(this);
  auto *top = new QHBoxLayout;
  back_ = new QPushButton(QStringLiteral("← 回到全班 (Esc)"), this);
  back_->setAccessibleName(QStringLiteral("回到全班"));
  pdf_ = new QPushButton(QStringLiteral("存成 PDF…"), this);
  pdf_->setAccessibleName(QStringLiteral("把這位學生的頁面存成 PDF"));
  title_ = new QLabel(this);
  title_->setFont(look::nameFont(22));
  top->addWidget(back_);
  top->addWidget(title_, 1);
  top->addWidget(pdf_);
  layout->addLayout(top);
  chart_ = new DailyChart(this);
  layout->addWidget(chart_, 1);
  next_ = new QLabel(this);
  next_->setWordWrap(true);
  // Keyboard selection lets the label take focus, so a keyboard user can reach the next-levels
  // line and read it.
  next_->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
  next_->setAccessibleName(QStringLiteral("下一步練習"));
  layout->addWidget(next_);
  answers_ = new QTableWidget(0, int(answerColumns().size()), this);
  answers_->setHorizontalHeaderLabels(answerColumns());
  answers_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  answers_->setSelectionBehavior(QAbstractItemView::SelectRows);
  answers_->verticalHeader()->hide();
  answers_->horizontalHeader()->setStretchLastSection(true);
  answers_->setAccessibleName(QStringLiteral("最近 20 題的回答"));
  layout->addWidget(answers_, 1);
  connect(back_, &QPushButton::clicked, this, &PupilPageView::backRequested);
  connect(pdf_, &QPushButton::clicked, this, &PupilPageView::pdfRequested);
}

void PupilPageView::keyPressEvent(QKeyEvent *event) {
  // Escape goes back to the class, from wherever the focus is on this page.
  if (event->key() == Qt::Key_Escape) {
    emit backRequested();
    return;
  }
  QWidget::keyPressEvent(event);
}

// Each call rebuilds every row. setRowCount grows or trims the table and each cell gets a new
// item. The cell's accessible text is its column title, a space, then the cell text, so a screen
// reader names the column with the value.
void PupilPageView::show(const PupilPage &page) {
  page_ = page;
  title_->setText(page.pupil);
  title_->setAccessibleName(page.pupil);
  chart_->setSeries(page.daily);
  next_->setText(QStringLiteral("下一步練習：") + nextLevelsText(page.nextLevels));
  next_->setAccessibleDescription(next_->text());
  answers_->setRowCount(int(page.lastAnswers.size()));
  const QStringList titles = answerColumns();
  for (int r = 0; r < int(page.lastAnswers.size()); ++r) {
    const QStringList cells = answerCells(page.lastAnswers[size_t(r)]);
    for (int c = 0; c < cells.size(); ++c) {
      auto *item = new QTableWidgetItem(cells[c]);
      item->setData(Qt::AccessibleTextRole, titles[c] + QLatin1Char(' ') + cells[c]);
      answers_->setItem(r, c, item);
    }
  }
  // Widths are fitted only after every cell is set, so each column fits its longest text; the last
  // column then stretches over the rest.
  answers_->resizeColumnsToContents();
}

}  // namespace teacher
