// The time line's jumps, its sum and its words, and the end face's hands while it is drawn.
#include <QTest>
#include <cmath>

#include "exercise/TimeLine.h"

using exercise::ElapsedLevel;
using exercise::Jump;
using exercise::Moment;

Q_DECLARE_METATYPE(exercise::ElapsedLevel)

namespace {

int at(int hour24, int minute, int day = 0) {
  return Moment::at(day, hour24, minute).minutes;
}

// The jumps' lengths, "40 60 10".
QString lengths(const std::vector<Jump> &jumps) {
  QStringList out;
  for (const Jump &jump : jumps) out << QString::number(jump.minutes());
  return out.join(QLatin1Char(' '));
}

// How far apart two angles are, the short way round.
double angleDistance(double a, double b) {
  const double d = std::fmod(std::abs(a - b), 360.0);
  return std::min(d, 360 - d);
}

}  // namespace

class TimeLineTest : public QObject {
  Q_OBJECT

 private slots:
  void jumps_data() {
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<QString>("lengths");
    QTest::addColumn<QString>("sum");
    QTest::newRow("to the hour, an hour, the rest") << at(3, 20) << at(5, 10) << "40 60 10"
                                                    << "40 分 + 1 小時 + 10 分 = 1 小時 50 分";
    QTest::newRow("start on the hour") << at(3, 0) << at(5, 20) << "60 60 20"
                                       << "2 小時 + 20 分 = 2 小時 20 分";
    QTest::newRow("end on the hour") << at(2, 40) << at(5, 0) << "20 60 60"
                                     << "20 分 + 2 小時 = 2 小時 20 分";
    QTest::newRow("o'clock to o'clock") << at(3, 0) << at(7, 0) << "60 60 60 60"
                                        << "4 小時";
    QTest::newRow("one hour") << at(3, 0) << at(4, 0) << "60"
                              << "1 小時";
    QTest::newRow("inside one hour") << at(3, 10) << at(3, 45) << "35"
                                     << "35 分";
    QTest::newRow("under an hour over the hour") << at(2, 50) << at(3, 10) << "10 10"
                                                 << "10 分 + 10 分 = 20 分";
    QTest::newRow("the minutes carry into an hour") << at(2, 20) << at(4, 50) << "40 60 50"
                                                    << "40 分 + 1 小時 + 50 分 = 2 小時 30 分";
    QTest::newRow("up to noon") << at(11, 20) << at(12, 0) << "40"
                                << "40 分";
    QTest::newRow("across noon") << at(11, 20) << at(13, 10) << "40 60 10"
                                 << "40 分 + 1 小時 + 10 分 = 1 小時 50 分";
    QTest::newRow("across midnight") << at(22, 30) << at(1, 15, 1) << "30 60 60 15"
                                     << "30 分 + 2 小時 + 15 分 = 2 小時 45 分";
  }
  // The table's lengths and sums, and for every row what makes it a time line: the jumps follow
  // on from the start to the end, and every one ends or begins on a whole hour unless the line
  // stays inside one hour.
  void jumps() {
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(QString, lengths);
    QFETCH(QString, sum);
    const std::vector<Jump> jumps = exercise::timeLineJumps({start}, {end});
    QCOMPARE(::lengths(jumps), lengths);
    QCOMPARE(exercise::timeLineSum(jumps), sum);
    QCOMPARE(jumps.front().from.minutes, start);
    QCOMPARE(jumps.back().to.minutes, end);
    for (size_t i = 0; i < jumps.size(); ++i) {
      QVERIFY(jumps[i].minutes() > 0 && jumps[i].minutes() <= 60);
      if (i > 0) QCOMPARE(jumps[i].from, jumps[i - 1].to);
      if (jumps.size() > 1) QVERIFY(jumps[i].from.minute() == 0 || jumps[i].to.minute() == 0);
    }
  }

  void labels() {
    QCOMPARE(exercise::jumpLabel(40), QStringLiteral("40 分"));
    QCOMPARE(exercise::jumpLabel(60), QStringLiteral("1 小時"));
    QCOMPARE(exercise::durationWords(110), QStringLiteral("1 小時 50 分"));
    QCOMPARE(exercise::durationWords(120), QStringLiteral("2 小時"));
  }

  // What the painter gets: a label per jump and the times under the ticks as the level shows
  // them, the next day's with 隔天.
  void content_data() {
    QTest::addColumn<ElapsedLevel>("level");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<QStringList>("ticks");
    QTest::newRow("face times") << ElapsedLevel::Borrow << at(14, 50) << at(16, 10)
                                << QStringList{"10 分", "1 小時", "10 分"}
                                << QStringList{"2:50", "3:00", "4:00", "4:10"};
    QTest::newRow("parts of day across noon")
        << ElapsedLevel::AcrossNoon << at(11, 20) << at(13, 10)
        << QStringList{"40 分", "1 小時", "10 分"}
        << QStringList{"上午 11:20", "中午 12:00", "下午 1:00", "下午 1:10"};
    QTest::newRow("24-hour digits across midnight")
        << ElapsedLevel::AcrossMidnight << at(23, 30) << at(1, 5, 1)
        << QStringList{"30 分", "1 小時", "5 分"}
        << QStringList{"23:30", "隔天 00:00", "隔天 01:00", "隔天 01:05"};
  }
  void content() {
    QFETCH(ElapsedLevel, level);
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(QStringList, labels);
    QFETCH(QStringList, ticks);
    const std::vector<Jump> jumps = exercise::timeLineJumps({start}, {end});
    const timeline::Content content = exercise::timeLineContent(jumps, level);
    QStringList shown;
    for (const auto &jump : content.jumps) shown << jump.label;
    QCOMPARE(shown, labels);
    QCOMPARE(content.tickTexts, ticks);
    QCOMPARE(content.sum, exercise::timeLineSum(jumps));
  }

  void spokenLine() {
    const auto jumps = exercise::timeLineJumps({at(2, 50)}, {at(4, 10)});
    QCOMPARE(exercise::timeLineSpoken(jumps, ElapsedLevel::Borrow),
             QStringLiteral("時間線：從 2 點 50 分 到 3 點，10 分；從 3 點 到 4 點，1 小時；"
                            "從 4 點 到 4 點 10 分，10 分。合起來 1 小時 20 分。"));
    const auto hours = exercise::timeLineJumps({at(3, 20)}, {at(6, 10)});
    QCOMPARE(exercise::timeLineSpoken(hours, ElapsedLevel::NoBorrow),
             QStringLiteral("時間線：從 3 點 20 分 到 4 點，40 分；從 4 點 到 6 點，2 個 1 小時；"
                            "從 6 點 到 6 點 10 分，10 分。合起來 2 小時 50 分。"));
    const auto night = exercise::timeLineJumps({at(23, 30)}, {at(1, 5, 1)});
    QCOMPARE(exercise::timeLineSpoken(night, ElapsedLevel::AcrossMidnight),
             QStringLiteral("時間線：從 晚上 11 點 30 分 到 半夜 12 點，30 分；"
                            "從 半夜 12 點 到 隔天上午 1 點，1 小時；"
                            "從 隔天上午 1 點 到 隔天上午 1 點 5 分，5 分。合起來 1 小時 35 分。"));
  }

  // ---- the end face's hands while the line is drawn -----------------------------------------

  void handsAtTheJumps() {
    const auto jumps = exercise::timeLineJumps({at(3, 20)}, {at(5, 10)});  // 40, 60, 10
    const exercise::HandAngles start = exercise::handsAlong(jumps, 0);
    QCOMPARE(start.minute, 120.0);
    QCOMPARE(start.hour, 100.0);  // 3 × 30 + 20 × 0.5
    const exercise::HandAngles oneThird = exercise::handsAlong(jumps, 1.0 / 3);
    QCOMPARE(oneThird.minute, 0.0);
    QCOMPARE(oneThird.hour, 120.0);  // 4:00
    // Half-way through the hour's jump: 4:30.
    QCOMPARE(exercise::timeAlong(jumps, 0.5), double(at(4, 30)));
    const exercise::HandAngles end = exercise::handsAlong(jumps, 1);
    QCOMPARE(end.minute, 60.0);
    QCOMPARE(end.hour, 155.0);  // 5:10
  }

  // Sampled finely, the time only moves on, the minute hand turns 6° a minute and the hour hand
  // stays geared to it (30° an hour and 0.5° a minute): neither hand ever jumps, across the
  // hours, noon and midnight.
  void handsNeverJump_data() {
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::newRow("borrow") << at(2, 50) << at(4, 10);
    QTest::newRow("across noon") << at(10, 35) << at(13, 20);
    QTest::newRow("across midnight") << at(18, 0) << at(11, 55, 1);
    QTest::newRow("inside one hour") << at(3, 10) << at(3, 45);
  }
  void handsNeverJump() {
    QFETCH(int, start);
    QFETCH(int, end);
    const auto jumps = exercise::timeLineJumps({start}, {end});
    const int steps = 5000;
    // The most the time moves in one step: the longest jump over its share of the steps.
    const double stepMinutes = 60.0 * static_cast<double>(jumps.size()) / steps;
    double lastTime = exercise::timeAlong(jumps, 0);
    exercise::HandAngles last = exercise::handsAlong(jumps, 0);
    QCOMPARE(lastTime, double(start));
    for (int i = 1; i <= steps; ++i) {
      const double f = double(i) / steps;
      const double time = exercise::timeAlong(jumps, f);
      const exercise::HandAngles hands = exercise::handsAlong(jumps, f);
      QVERIFY(time >= lastTime);
      QVERIFY(time - lastTime <= stepMinutes + 1e-9);
      QVERIFY(angleDistance(hands.minute, std::fmod(time, 60) * 6) < 1e-6);
      QVERIFY(angleDistance(hands.hour, std::fmod(time, 720) * 0.5) < 1e-6);
      QVERIFY(angleDistance(hands.minute, last.minute) <= stepMinutes * 6 + 1e-6);
      QVERIFY(angleDistance(hands.hour, last.hour) <= stepMinutes * 0.5 + 1e-6);
      lastTime = time;
      last = hands;
    }
    QCOMPARE(lastTime, double(end));
  }
};

QTEST_GUILESS_MAIN(TimeLineTest)
#include "tst_timeline.moc"
