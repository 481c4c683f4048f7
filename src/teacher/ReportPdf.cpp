/*
 * Draws the class table and one pupil's page onto A4 PDFs. Both writers hand a drawing lambda to
 * writePdf. writePdf opens a QSaveFile, points a QPdfWriter with 15 mm margins at 150 dpi at it,
 * and commits only after painting has ended. Every coordinate is in dots at that resolution,
 * measured from the top-left corner inside the margins. The class page repeats its header on each
 * new page, while the pupil page is placed at fixed heights with no page breaks.
 */
#include "teacher/ReportPdf.h"

#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <functional>

#include "look/NameFont.h"
#include "progress/ChartPainter.h"
#include "progress/PracticeLevels.h"
#include "teacher/ClassModel.h"
#include "teacher/PupilPage.h"

namespace teacher {
namespace {

constexpr int kResolution = 150;  // dots per inch: A4 is about 1120 x 1650 inside its margins

// Draws the pages through `draw` into a PDF kept in memory, then saves it in one step.
bool writePdf(const QString &path, const QString &title,
              const std::function<void(QPdfWriter &, QPainter &)> &draw, QString *error) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) {
    if (error) *error = QStringLiteral("無法寫入 %1：%2").arg(path, file.errorString());
    return false;
  }
  {
    // The inner braces destroy the painter and writer before commit(), which ends the PDF and
    // flushes it into the file, so only a complete document is committed.
    QPdfWriter writer(&file);
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("P2_Vantor"));
    writer.setResolution(kResolution);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter));
    QPainter painter(&writer);
    // A painter that can't begin draws nothing; cancelWriting drops the temporary file, so an
    // older file at path stays untouched.
    if (!painter.isActive()) {
      if (error) *error = QStringLiteral("無法產生 PDF。");
      file.cancelWriting();
      return false;
    }
    painter.setRenderHint(QPainter::Antialiasing);
    draw(writer, painter);
  }
  // commit() replaces path with the finished temporary file; on failure, errorString gives the
  // reason in the message.
  if (!file.commit()) {
    if (error) *error = QStringLiteral("無法寫入 %1：%2").arg(path, file.errorString());
    return false;
  }
  return true;
}

void drawHeading(QPainter &painter, const QRectF &area, const QString &text, const QDateTime &now) {
  painter.setPen(chartColours::ink);
  painter.setFont(look::nameFont(34));
  painter.drawText(area, Qt::AlignLeft | Qt::AlignTop, text);
  painter.setFont(look::nameFont(18));
  painter.drawText(area, Qt::AlignRight | Qt::AlignTop,
                   now.toLocalTime().toString(QStringLiteral("yyyy年M月d日")));
}

}  // namespace

bool writeClassPdf(const QString &path, records::Practice practice,
                   const std::vector<PupilSummary> &rows, const QDateTime &now, QString *error) {
  // The header draws one title per entry here, while each row draws one bar per entry of its own
  // levels. The columns line up when the two hold the same levels.
  const QStringList levels = practiceLevels(practice);
  const QString title = QStringLiteral("全班的%1練習").arg(records::practiceName(practice));
  return writePdf(
      path, title,
      [&](QPdfWriter &writer, QPainter &painter) {
        const double width = writer.width();
        const double height = writer.height();
        const QFont text = look::nameFont(17);
        const double rowHeight = 64;
        // Columns: name, last practised, this week, a bar for each level, next level, mistake.
        // Three to six levels share the bars' room; 24小時制's names need a wider next level.
        const int bars = int(levels.size());
        // Widths are shares of the page width. The bars split 0.42 but get at most 0.085 each: 4
        // levels get min(0.085, 0.105) = 0.085 and 6 levels get 0.07. qMax(1, bars) keeps a
        // practice with no levels away from a division by zero, and the mistake column takes
        // whatever width is left.
        const double nameW = width * 0.13, lastW = width * 0.12, weekW = width * 0.06,
                     barW = width * qMin(0.085, 0.42 / qMax(1, bars)),
                     nextW = width * (practice == records::Practice::TwentyFour ? 0.1 : 0.07);
        const double mistakeX = nameW + lastW + weekW + bars * barW + nextW;
        // header resets its own font and pen because the rows change them. It draws one title per
        // column, and returns the y just below its rule, which the caller continues from.
        auto header = [&](double y) {
          painter.setFont(look::nameFont(16));
          painter.setPen(chartColours::ink);
          QStringList titles{QStringLiteral("姓名"), QStringLiteral("最後練習"),
                             QStringLiteral("本週")};
          titles << levels << QStringLiteral("下一步") << QStringLiteral("最常見的錯誤");
          QList<double> widths{nameW, lastW, weekW};
          for (int i = 0; i < bars; ++i) widths << barW;
          widths << nextW << width - mistakeX;
          double x = 0;
          // A long level name (讀下午整點) takes two lines of its narrow column.
          for (int i = 0; i < titles.size(); ++i) {
            painter.drawText(QRectF(x, y, widths[i] - 4, rowHeight),
                             Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWrapAnywhere, titles[i]);
            x += widths[i];
          }
          painter.setPen(chartColours::grid);
          painter.drawLine(QPointF(0, y + rowHeight), QPointF(width, y + rowHeight));
          return y + rowHeight;
        };
        drawHeading(painter, QRectF(0, 0, width, 60), title, now);
        double y = header(80);
        for (const PupilSummary &row : rows) {
          // A row that would cross the page bottom starts a new page. Its header goes at y = 0,
          // because only the first page carries the heading, with the header below it at 80.
          if (y + rowHeight > height) {
            writer.newPage();
            y = header(0);
          }
          painter.setPen(chartColours::ink);
          painter.setFont(look::nameFont(20));
          painter.drawText(QRectF(0, y, nameW, rowHeight), Qt::AlignLeft | Qt::AlignVCenter,
                           row.pupil);
          painter.setFont(text);
          painter.drawText(QRectF(nameW, y, lastW, rowHeight), Qt::AlignLeft | Qt::AlignVCenter,
                           lastPractisedText(row));
          painter.drawText(QRectF(nameW + lastW, y, weekW, rowHeight),
                           Qt::AlignLeft | Qt::AlignVCenter, QString::number(row.answersThisWeek));
          double x = nameW + lastW + weekW;
          for (const LevelShare &share : row.levels) {
            // Each bar is inset 4 on the left, 8 on the right and 16 above and below inside its
            // cell, so bars in next columns and rows never touch.
            paintLevelBar(painter, QRectF(x + 4, y + 16, barW - 12, rowHeight - 32), share,
                          look::nameFont(14));
            x += barW;
          }
          // Pen and font are set again after the bars, so the texts don't depend on what
          // paintLevelBar leaves set.
          painter.setPen(chartColours::ink);
          painter.setFont(text);
          painter.drawText(QRectF(x, y, nextW, rowHeight), Qt::AlignLeft | Qt::AlignVCenter,
                           nextLevelText(row.nextLevel));
          painter.drawText(QRectF(mistakeX, y, width - mistakeX, rowHeight),
                           Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap,
                           mistakeText(row.commonMistake));
          y += rowHeight;
          painter.setPen(chartColours::grid);
          painter.drawLine(QPointF(0, y), QPointF(width, y));
        }
      },
      error);
}

bool writePupilPdf(const QString &path, const PupilPage &page, const QDateTime &now,
                   QString *error) {
  return writePdf(
      path, page.pupil,
      [&](QPdfWriter &writer, QPainter &painter) {
        const double width = writer.width();
        drawHeading(painter, QRectF(0, 0, width, 60), page.pupil, now);
        painter.setFont(look::nameFont(18));
        painter.drawText(QRectF(0, 70, width, 40), Qt::AlignLeft | Qt::AlignVCenter,
                         QStringLiteral("最近 30 天每天答對的比例"));
        paintDailyChart(painter, QRectF(0, 120, width, 480), page.daily, look::nameFont(16));
        painter.setFont(look::nameFont(16));
        painter.setPen(chartColours::ink);
        painter.drawText(QRectF(0, 610, width, 60),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap,
                         QStringLiteral("下一步練習：") + nextLevelsText(page.nextLevels));
        double y = 680;
        painter.setFont(look::nameFont(18));
        painter.setPen(chartColours::ink);
        painter.drawText(QRectF(0, y, width, 40), Qt::AlignLeft | Qt::AlignVCenter,
                         QStringLiteral("最近 20 題"));
        y += 48;
        const QStringList titles = answerColumns();
        // Six shares, one for each answerColumns title, summing to 1.0. line reads them by cell
        // position.
        const double widths[] = {0.2, 0.1, 0.1, 0.12, 0.13, 0.35};
        // line draws one row and moves the shared y down by 42, so the title line and each answer
        // follow one another down the page.
        auto line = [&](const QStringList &cells, const QFont &font) {
          painter.setFont(font);
          painter.setPen(chartColours::ink);
          double x = 0;
          for (int i = 0; i < cells.size(); ++i) {
            painter.drawText(QRectF(x, y, width * widths[i], 42), Qt::AlignLeft | Qt::AlignVCenter,
                             cells[i]);
            x += width * widths[i];
          }
          y += 42;
        };
        line(titles, look::nameFont(16));
        for (const AnswerLine &answer : page.lastAnswers)
          line(answerCells(answer), look::nameFont(16));
      },
      error);
}

}  // namespace teacher
