/*
 * Paints the day strip through the daystrip painter and animates a short pulse of its marker. On
 * each paint, contentAt turns the exercise's sky spans and the shown time's sky, sun or moon and
 * activity into the painter's Content, and frame_ carries the pulse. pulse() starts at frame 1
 * with the timer, nextFrame steps up to pulseFrames and then stops the timer back at 0, and
 * showDay cancels any pulse under way. description builds the text a screen reader hears.
 */
#include "window/DayStrip.h"

#include <QPainter>

#include "clock/DayStripPainter.h"
#include "look/FormLook.h"
#include "practice/Timer.h"
#include "speech/DayWords.h"

namespace {

daystrip::Shade shadeOf(exercise::Sky sky) {
  switch (sky) {
    // Night breaks out to the return after the switch, which also serves any value the cases do
    // not name; pictureOf does the same with WakeUp.
    case exercise::Sky::Night:
      break;
    case exercise::Sky::Dawn:
      return daystrip::Shade::Dawn;
    case exercise::Sky::Day:
      return daystrip::Shade::Day;
    case exercise::Sky::Dusk:
      return daystrip::Shade::Dusk;
  }
  return daystrip::Shade::Night;
}

daystrip::Activity pictureOf(exercise::Activity activity) {
  switch (activity) {
    case exercise::Activity::WakeUp:
      break;
    case exercise::Activity::School:
      return daystrip::Activity::School;
    case exercise::Activity::Lunch:
      return daystrip::Activity::Lunch;
    case exercise::Activity::AfterSchool:
      return daystrip::Activity::AfterSchool;
    case exercise::Activity::Dinner:
      return daystrip::Activity::Dinner;
    case exercise::Activity::Sleep:
      return daystrip::Activity::Sleep;
  }
  return daystrip::Activity::WakeUp;
}

// The day's rules as the painter takes them.
daystrip::Content contentAt(const std::optional<exercise::DayTime> &day, double pulse) {
  daystrip::Content content;
  for (const exercise::SkySpan &span : exercise::skySpans)
    content.bands.push_back({span.start.minutes(), span.end.minutes(), shadeOf(span.sky)});
  // With no day, only the bands are painted: no sun or moon, and no activity.
  if (day) {
    const exercise::Sky sky = exercise::skyAt(*day);
    content.marker = daystrip::Marker{
        day->minutes(), exercise::sunShows(sky) ? daystrip::Body::Sun : daystrip::Body::Moon};
    const exercise::Activity doing = exercise::activityAt(*day);
    content.doing = daystrip::Doing{pictureOf(doing), exercise::activityName(doing)};
  }
  content.pulse = pulse;
  content.fontFamily = look::embeddedKai;
  return content;
}

}  // namespace

DayStrip::DayStrip(QWidget *parent) : QWidget(parent) {
  setFocusPolicy(Qt::NoFocus);
  setAccessibleName(QStringLiteral("一天"));
  // Words it paints, for the built-in face's subset.
  QStringList words;
  for (exercise::Activity a :
       {exercise::Activity::WakeUp, exercise::Activity::School, exercise::Activity::Lunch,
        exercise::Activity::AfterSchool, exercise::Activity::Dinner, exercise::Activity::Sleep})
    words << exercise::activityName(a);
  // The axis labels go into the painted words along with the six activity names.
  words << QStringLiteral("0 6 12 18 24");
  setProperty("shownTexts", words);
  timer_ = new Timer(QStringLiteral("timPulse"), pulseFrameMs, this);
  connect(timer_, &Timer::OnTimer, this, &DayStrip::nextFrame);
}

void DayStrip::showDay(std::optional<exercise::DayTime> time) {
  day_ = time;
  // A new day stops any pulse and paints the marker still.
  timer_->setEnabled(false);
  frame_ = 0;
  setAccessibleDescription(description());
  update();
}

void DayStrip::pulse() {
  // Frame 1 makes the pulse visible at once, without waiting for the first tick.
  frame_ = 1;
  timer_->restart();
  update();
}

void DayStrip::nextFrame() {
  // Frames 1 to 12 each repaint, at 80 ms a tick; the tick that would reach 13 resets to 0 and
  // stops the timer.
  if (++frame_ <= pulseFrames) {
    update();
    return;
  }
  frame_ = 0;
  timer_->setEnabled(false);
  update();
}

QString DayStrip::description() const {
  if (!day_) return QStringLiteral("從半夜到半夜的一天");
  const ClockTime face = exercise::faceTime(*day_);
  const QString when =
      speech::dayTimeWords(exercise::dayWord(*day_), face.hour, face.minute, speech::HalfPast::Ban)
          .characters;
  const exercise::Sky sky = exercise::skyAt(*day_);
  return daystrip::describe(exercise::sunShows(sky) ? daystrip::Body::Sun : daystrip::Body::Moon,
                            when, exercise::activityName(exercise::activityAt(*day_)));
}

void DayStrip::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // Frame 0 means still; otherwise the fraction of the pulse so far, e.g. frame 6 gives 0.5 and
  // frame 12 gives 1.0.
  const double pulse = frame_ == 0 ? 0.0 : double(frame_) / pulseFrames;
  daystrip::paint(painter, QRectF(rect()), contentAt(day_, pulse));
}
