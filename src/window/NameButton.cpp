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

// The largest size at which the whole name fits `area`, with `flags`, from `guess` on; 0 when
// none does. A name that fits at a size fits at every smaller one.
int largestFitting(const QString &name, const QRect &area, int flags, int largest, int guess) {
  int size = std::clamp(guess, NameButton::kSmallestNamePixels, largest);
  if (fits(name, area, flags, size)) {
    while (size < largest && fits(name, area, flags, size + 1)) ++size;
    return size;
  }
  int low = NameButton::kSmallestNamePixels;
  if (!fits(name, area, flags, low)) return 0;
  int high = size - 1;
  while (low < high) {
    const int middle = (low + high + 1) / 2;
    if (fits(name, area, flags, middle))
      low = middle;
    else
      high = middle - 1;
  }
  return low;
}

// The name face's measures at 100 pixels, from which a size is first guessed.
const QFontMetricsF &hundredPixels() {
  static const QFontMetricsF metrics(look::nameFont(100));
  return metrics;
}
}  // namespace

NameButton::NameButton(const QString &name, std::optional<int> seat, QWidget *parent)
    : QPushButton(name, parent), seat_(seat) {
  setAccessibleName(seat ? QStringLiteral("%1 %2").arg(*seat).arg(name) : name);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

// The largest name that fits beside the number: on one line when that is nearly as large as
// wrapping it would be, else wrapped (between words where the name has spaces, anywhere in a
// name of Chinese characters).
const NameButton::Fit &NameButton::fitted() const {
  if (fit_ && fit_->size == size()) return *fit_;
  Fit fit;
  fit.size = size();
  const QRect content = rect().adjusted(kPadding, kPadding, -kPadding, -kPadding);
  QRect nameArea = content;
  if (seat_) {
    const int seatPixels = std::clamp(content.height() * 3 / 4, kSmallestNamePixels, 44);
    fit.seatFont = look::nameFont(seatPixels);
    fit.seatFont.setBold(true);
    const QFontMetrics metrics(fit.seatFont);
    const int width = std::max(metrics.horizontalAdvance(QStringLiteral("00")),
                               metrics.horizontalAdvance(QString::number(*seat_)));
    fit.seatRect = QRect(content.left(), content.top(), width, content.height());
    nameArea.setLeft(fit.seatRect.right() + 1 + kGap);
  }
  fit.nameRect = nameArea;
  const QString name = text();
  const int largest =
      std::min(kLargestNamePixels, std::max(kSmallestNamePixels, nameArea.height()));
  // The sizes scale with the pixels: measured once at 100, a guess is mostly right or one off.
  const QFontMetricsF &reference = hundredPixels();
  const int oneLineGuess =
      int(std::min(nameArea.width() * 100 / std::max(1.0, reference.horizontalAdvance(name)),
                   nameArea.height() * 100 / std::max(1.0, reference.height())));
  const int oneLine =
      largestFitting(name, nameArea, Qt::AlignCenter | Qt::TextSingleLine, largest, oneLineGuess);
  // Two lines or more: never larger than two lines' height allows. Worked out only when it may
  // beat one line.
  const int wrappedAtMost = std::min<int>(
      largest,
      int(nameArea.height() * 100 / std::max(1.0, reference.height() + reference.lineSpacing())));
  const int wrap = name.contains(QLatin1Char(' ')) ? Qt::TextWordWrap : Qt::TextWrapAnywhere;
  const bool wrapMayBeLarger = oneLine == 0 || oneLine * 4 < wrappedAtMost * 3;
  const int wrapped = wrapMayBeLarger ? largestFitting(name, nameArea, Qt::AlignCenter | wrap,
                                                       largest, wrappedAtMost)
                                      : 0;
  if (oneLine > 0 && oneLine * 4 >= wrapped * 3) {
    fit.nameFlags = Qt::AlignCenter | Qt::TextSingleLine;
    fit.nameFont = look::nameFont(oneLine);
  } else {
    fit.nameFlags = Qt::AlignCenter | wrap;
    fit.nameFont = look::nameFont(std::max<int>(kSmallestNamePixels, wrapped));
  }
  fit_ = fit;
  return *fit_;
}

void NameButton::paintEvent(QPaintEvent *) {
  QStylePainter painter(this);
  QStyleOptionButton option;
  initStyleOption(&option);
  option.text.clear();
  painter.drawControl(QStyle::CE_PushButton, option);
  painter.setPen(palette().color(QPalette::ButtonText));
  const Fit &fit = fitted();
  if (seat_) {
    painter.setFont(fit.seatFont);
    painter.drawText(fit.seatRect, Qt::AlignRight | Qt::AlignVCenter, QString::number(*seat_));
  }
  painter.setFont(fit.nameFont);
  painter.drawText(fit.nameRect, fit.nameFlags, text());
}
