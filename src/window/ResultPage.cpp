/*
 * Builds the end-of-round page that lies over the face and fills it from a practice::RoundResult:
 * stars, a right-of-total line, the rounded time taken and a scrolling list of review rows. The
 * constructor lays out every widget once and leaves the page hidden. showResult rebuilds only the
 * review rows, then shows the page and puts the focus on "再練一次". The two buttons take Tab focus
 * only between showResult and hideEvent, which sets them back to click focus. Clicks leave the
 * page as againWanted and changePupilWanted for the window to act on.
 */
#include "window/ResultPage.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "look/NameFont.h"
#include "window/RoundStars.h"
#include "window/SmallClock.h"

namespace {

// A centred, word-wrapping label in the name font at the given pixel size, owned by the given
// parent.
QLabel *label(const QString &text, int pixels, QWidget *parent) {
  auto *l = new QLabel(text, parent);
  l->setFont(look::nameFont(pixels));
  l->setAlignment(Qt::AlignCenter);
  l->setWordWrap(true);
  return l;
}

}  // namespace

ResultPage::ResultPage(QWidget *parent) : QWidget(parent) {
  setObjectName(QStringLiteral("resultPage"));
  setAccessibleName(QStringLiteral("練習結果"));
  setAutoFillBackground(true);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, QColor(255, 250, 230));
  setPalette(palette);

  auto *outer = new QVBoxLayout(this);
  outer->setContentsMargins(16, 12, 16, 12);
  outer->setSpacing(8);
  outer->addWidget(label(QStringLiteral("做完了！"), 40, this));
  stars_ = new RoundStars(this);
  outer->addWidget(stars_);
  summary_ = label(QString(), 26, this);
  summary_->setObjectName(QStringLiteral("roundSummary"));
  outer->addWidget(summary_);
  taken_ = label(QString(), 22, this);
  taken_->setObjectName(QStringLiteral("roundTime"));
  outer->addWidget(taken_);
  reviewHeading_ = label(QStringLiteral("再看一次："), 22, this);
  outer->addWidget(reviewHeading_);

  auto *scroll = new QScrollArea(this);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setFocusPolicy(Qt::NoFocus);
  review_ = new QWidget(scroll);
  reviewRows_ = new QVBoxLayout(review_);
  reviewRows_->setContentsMargins(0, 0, 0, 0);
  // The stretch stays the last item of reviewRows_: showResult removes everything before it and
  // inserts new rows above it, so the rows stack from the top.
  reviewRows_->addStretch();
  scroll->setWidget(review_);
  // Neither the viewport nor the review widget fills its background, so the page's cream colour
  // shows through behind the rows.
  scroll->viewport()->setAutoFillBackground(false);
  review_->setAutoFillBackground(false);
  outer->addWidget(scroll, 1);

  auto *buttons = new QHBoxLayout;
  again_ = new QPushButton(QStringLiteral("再練一次(&A)"), this);
  again_->setObjectName(QStringLiteral("btnRoundAgain"));
  again_->setAccessibleName(QStringLiteral("再練一次"));
  changePupil_ = new QPushButton(QStringLiteral("換人"), this);
  changePupil_->setObjectName(QStringLiteral("btnRoundChangePupil"));
  changePupil_->setAccessibleName(QStringLiteral("換人"));
  for (QPushButton *button : {again_, changePupil_}) {
    // Tab reaches them only while the page shows: hidden, they stay out of the window's walk.
    button->setFocusPolicy(Qt::ClickFocus);
    button->setFont(look::nameFont(24));
    button->setMinimumHeight(56);
    buttons->addWidget(button);
  }
  outer->addLayout(buttons);
  connect(again_, &QPushButton::clicked, this, &ResultPage::againWanted);
  connect(changePupil_, &QPushButton::clicked, this, &ResultPage::changePupilWanted);
  // The page stays hidden until showResult.
  hide();
}

QString ResultPage::takenText(qint64 ms) {
  // Rounds to the nearest second: 59 499 ms gives 59, so "用了 59 秒"; 125 400 ms gives 125, so 2
  // minutes and a two-digit 05 seconds.
  const qint64 seconds = (ms + 500) / 1000;
  if (seconds < 60) return QStringLiteral("用了 %1 秒").arg(seconds);
  return QStringLiteral("用了 %1 分 %2 秒")
      .arg(seconds / 60)
      .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

void ResultPage::showResult(const practice::RoundResult &result, bool canChangePupil) {
  stars_->setStars(result.right, result.questions);
  summary_->setText(QStringLiteral("答對 %1 題，共 %2 題").arg(result.right).arg(result.questions));
  taken_->setText(takenText(result.takenMs));

  // Every item but the last, the stretch, is taken out, and its row widget and layout item are
  // deleted, so rows from an earlier result never stay.
  while (reviewRows_->count() > 1) {
    QLayoutItem *item = reviewRows_->takeAt(0);
    delete item->widget();
    delete item;
  }
  reviewCount_ = static_cast<int>(result.review.size());
  int at = 0;
  for (const practice::ReviewAnswer &answer : result.review) {
    auto *row = new QWidget(review_);
    row->setObjectName(QStringLiteral("reviewRow"));
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->addWidget(new SmallClock(answer.rightTime, row));
    // With no question text the right time is shown as hour:minute with two-digit minutes, so 7
    // and 5 give "7:05".
    const QString right = answer.question.isEmpty()
                              ? QStringLiteral("%1:%2")
                                    .arg(answer.rightTime.hour)
                                    .arg(answer.rightTime.minute, 2, 10, QLatin1Char('0'))
                              : answer.question;
    auto *text =
        label(QStringLiteral("題目 %1　你的答案 %2")
                  .arg(right, answer.given.isEmpty() ? QStringLiteral("（空白）") : answer.given),
              20, row);
    text->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    line->addWidget(text, 1);
    // The row's accessible name is the whole sentence, so a screen reader reads the question and
    // the answer together.
    row->setAccessibleName(text->text());
    // `at` counts up from 0, so the rows keep the order of result.review and all stand above the
    // stretch.
    reviewRows_->insertWidget(at++, row);
  }
  // The heading shows only when there is at least one row.
  reviewHeading_->setVisible(reviewCount_ > 0);
  changePupil_->setVisible(canChangePupil);
  // While shown, both buttons take Tab and click focus; hideEvent takes Tab focus away again.
  for (QPushButton *button : {again_, changePupil_}) button->setFocusPolicy(Qt::StrongFocus);
  // Raised before showing, so the page lies above its siblings such as the face.
  raise();
  show();
  // With the focus here, Enter at once asks for the round again through keyPressEvent.
  again_->setFocus(Qt::OtherFocusReason);
}

QString ResultPage::summaryText() const {
  return summary_->text();
}

QString ResultPage::timeText() const {
  return taken_->text();
}

int ResultPage::reviewCount() const {
  return reviewCount_;
}

void ResultPage::hideEvent(QHideEvent *event) {
  // Back to click focus, so the hidden buttons drop out of the window's Tab order.
  for (QPushButton *button : {again_, changePupil_}) button->setFocusPolicy(Qt::ClickFocus);
  QWidget::hideEvent(event);
}

// Enter on the focused button clicks it, as everywhere in the window.
void ResultPage::keyPressEvent(QKeyEvent *event) {
  // Only a focused push button is clicked; any other key, or Enter with no button focused, goes on
  // to QWidget.
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    if (auto *button = qobject_cast<QPushButton *>(focusWidget())) {
      button->click();
      return;
    }
  }
  QWidget::keyPressEvent(event);
}
