#include "window/NameButton.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <algorithm>

#include "look/NameFont.h"

namespace {
constexpr int kPadding = 6;
constexpr int kGap = 6;

bool fits(const QString &name, const QRect &area, int flags, int pixels) {
  const QRect drawn = QFontMetrics(look::nameFont(pixels)).boundingRect(area, flags, name);
  return drawn.width() <= area.width() && drawn.height() <= area.height();
}

// The largest size at which the whole name fits `area`, with `flags`; 0 when none does. A name
// that fits at a size fits at every smaller one, so the sizes are halved down to it.
int largestFitting(const QString &name, const QRect &area, int flags, int largest) {
  int low = NameButton::kSmallestNamePixels;
  if (!fits(name, area, flags, low)) return 0;
  int high = largest;
  while (low < high) {
    const int middle = (low + high + 1) / 2;
    if (fits(name, area, flags, middle))
      low = middle;
    else
      high = middle - 1;
  }
  return low;
}
}  // namespace

NameButton::NameButton(const QString &name, std::optional<int> seat, QWidget *parent)
    : QPushButton(name, parent), seat_(seat) {
  setAccessibleName(seat ? QStringLiteral("%1 %2").arg(*seat).arg(name) : name);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  fit();
}

void NameButton::resizeEvent(QResizeEvent *event) {
  QPushButton::resizeEvent(event);
  fit();
}

// The largest name that fits beside the number: on one line when that is nearly as large as
// wrapping it would be, else wrapped (between words where the name has spaces, anywhere in a
// name of Chinese characters).
void NameButton::fit() {
  const QRect content = rect().adjusted(kPadding, kPadding, -kPadding, -kPadding);
  seatRect_ = QRect();
  QRect nameArea = content;
  if (seat_) {
    const int seatPixels = std::clamp(content.height() * 3 / 4, kSmallestNamePixels, 44);
    seatFont_ = look::nameFont(seatPixels);
    seatFont_.setBold(true);
    const QFontMetrics metrics(seatFont_);
    const int width = std::max(metrics.horizontalAdvance(QStringLiteral("00")),
                               metrics.horizontalAdvance(QString::number(*seat_)));
    seatRect_ = QRect(content.left(), content.top(), width, content.height());
    nameArea.setLeft(seatRect_.right() + 1 + kGap);
  }
  nameRect_ = nameArea;
  const QString name = text();
  const int largest =
      std::min(kLargestNamePixels, std::max(kSmallestNamePixels, nameArea.height()));
  const int oneLine = largestFitting(name, nameArea, Qt::AlignCenter | Qt::TextSingleLine, largest);
  const int wrap = name.contains(QLatin1Char(' ')) ? Qt::TextWordWrap : Qt::TextWrapAnywhere;
  const int wrapped = largestFitting(name, nameArea, Qt::AlignCenter | wrap, largest);
  if (oneLine > 0 && oneLine * 4 >= wrapped * 3) {
    nameFlags_ = Qt::AlignCenter | Qt::TextSingleLine;
    nameFont_ = look::nameFont(oneLine);
  } else {
    nameFlags_ = Qt::AlignCenter | wrap;
    nameFont_ = look::nameFont(std::max<int>(kSmallestNamePixels, wrapped));
  }
}

void NameButton::paintEvent(QPaintEvent *) {
  QStylePainter painter(this);
  QStyleOptionButton option;
  initStyleOption(&option);
  option.text.clear();
  painter.drawControl(QStyle::CE_PushButton, option);
  painter.setPen(palette().color(QPalette::ButtonText));
  if (seat_) {
    painter.setFont(seatFont_);
    painter.drawText(seatRect_, Qt::AlignRight | Qt::AlignVCenter, QString::number(*seat_));
  }
  painter.setFont(nameFont_);
  painter.drawText(nameRect_, nameFlags_, text());
}
