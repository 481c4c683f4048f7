/*
 * Builds the short Chinese phrases a screen reader speaks for the answer boxes, checked answers,
 * hand colours, swatches and the face's keys. Each function returns a new string and keeps no
 * state.
 */
#include "exercise/Spoken.h"

namespace spoken {

QString boxName(AnswerBox box) {
  // Any box other than Hour is read as the minute box.
  return box == AnswerBox::Hour ? QStringLiteral("時") : QStringLiteral("分");
}

QString markAnnouncement(AnswerBox box, bool right, const QString &rightText) {
  if (right) return boxName(box) + QStringLiteral("：答對");
  return boxName(box) + QStringLiteral("：答錯，正確是 ") + rightText;
}

QString colourName(TColor colour) {
  switch (colour) {
    case colors::clBlue:
      return QStringLiteral("藍色");
    case colors::clRed:
      return QStringLiteral("紅色");
    case colors::clAqua:
      return QStringLiteral("水藍色");
    case 0x808040:  // a dark blue-green
      return QStringLiteral("藍綠色");
    case 0x80FF00:  // a bright spring green
      return QStringLiteral("綠色");
    case colors::clSilver:
      return QStringLiteral("銀色");
    case 0x4080FF:  // orange
      return QStringLiteral("橘色");
    case colors::clFuchsia:
      return QStringLiteral("桃紅色");
    default:
      // A colour not named above is spoken as its six hex digits: the mask drops the alpha byte,
      // so a QRgb of 0xFF00FF00 reads "#00ff00".
      return QStringLiteral("#%1").arg(colors::toQRgb(colour) & 0xFFFFFF, 6, 16, QLatin1Char('0'));
  }
}

QString faceKeys() {
  return QStringLiteral(
      "用鍵盤撥針：→ ↑ + 分針向前一分鐘，← ↓ - 分針向後一分鐘；"
      "Page Up 時針向前一小時，Page Down 時針向後一小時");
}

QString swatchName(AnswerBox hand, TColor colour) {
  const QString heading =
      hand == AnswerBox::Hour ? QStringLiteral("時針顏色") : QStringLiteral("分針顏色");
  // The colour goes through colourName, so a swatch of an unnamed colour is read in hex too.
  return heading + QStringLiteral("：") + colourName(colour);
}

}  // namespace spoken
