/*
 * Runs the 24-hour clock practice in its two directions, reading and setting, chosen together with
 * the level by one level index. pose draws a question, or keeps the one in hand while automatic
 * questions are off, and lays out the boxes, the hands and the day panel for it. check hands the
 * pupil's answer to checkReading or checkSetting, which judge it, mark the face and build the
 * Checked record. faceDrawn keeps the panel's digital readout in step with the hands. The four
 * members asked_, reading_, start_ and checked_ are shared by all of these: pose must run before
 * check, and once checked_ is set, further checks are ignored until the next pose.
 */
#include "practice/TwentyFourPractice.h"

#include "exercise/DayMistakes.h"
#include "exercise/Elapsed.h"
#include "exercise/Exercise.h"
#include "exercise/SetTheClock.h"
#include "practice/DayPanel.h"
#include "speech/DayWords.h"

namespace practice {

namespace {

// Null when the panel registered for this practice is not a DayPanel; every use below tests for
// null first.
DayPanel *panelOf(Context &c) {
  return dynamic_cast<DayPanel *>(c.controls.panel(records::Practice::TwentyFour));
}

// Hour unpadded and minute padded to two digits: hour 3, minute 5 gives "3:05".
QString faceText(const ClockTime &t) {
  return QStringLiteral("%1:%2").arg(t.hour).arg(t.minute, 2, 10, QLatin1Char('0'));
}

// The same layout with the 24-hour hour: 15 and 5 give "15:05".
QString hour24Text(const exercise::DayTime &t) {
  return QStringLiteral("%1:%2").arg(t.hour24).arg(t.minute, 2, 10, QLatin1Char('0'));
}

// The start of the hands in the setting direction, as 撥鐘 starts them: off the target in both
// hands, on whole hours where the level asks for whole hours.
exercise::Level startStep(exercise::Hour24Level level) {
  // Only AfternoonHours starts on a whole hour; the other levels start at any minute.
  return level == exercise::Hour24Level::AfternoonHours ? exercise::Level::OClock
                                                        : exercise::Level::AnyMinute;
}

}  // namespace

// A level index is direction × level count + level. With three levels, index 4 gives direction
// entry 1 and level entry 1; an index past the lists makes at() throw std::out_of_range.
exercise::Hour24Direction hour24DirectionOf(int level) {
  return exercise::allHour24Directions.at(static_cast<size_t>(level) /
                                          exercise::allHour24Levels.size());
}

// The remainder picks the level within its direction's group.
exercise::Hour24Level hour24LevelOf(int level) {
  return exercise::allHour24Levels.at(static_cast<size_t>(level) %
                                      exercise::allHour24Levels.size());
}

// 讀下午整點 … 撥全天: the direction's first character before the level's name.
QStringList TwentyFourPractice::levels() const {
  // Direction outer and level inner, the same order that hour24DirectionOf and hour24LevelOf undo.
  QStringList names;
  for (exercise::Hour24Direction direction : exercise::allHour24Directions) {
    const QString first = direction == exercise::Hour24Direction::Reading ? QStringLiteral("讀")
                                                                          : QStringLiteral("撥");
    for (exercise::Hour24Level level : exercise::allHour24Levels)
      names << first + exercise::hour24LevelName(level);
  }
  return names;
}

// Only a reading question can be in the middle of an answer: the boxes are unlocked and at least
// one of them holds text.
bool TwentyFourPractice::answering(const Context &c) const {
  return reading_ && !c.controls.answersLocked() &&
         (!c.controls.answerText(AnswerBox::Hour).isEmpty() ||
          !c.controls.answerText(AnswerBox::Minute).isEmpty());
}

void TwentyFourPractice::enter(Context &c) {
  showClockBoxes(c.controls);
  c.controls.showPanel(records::Practice::TwentyFour);
}

void TwentyFourPractice::leave(Context &c) {
  // Forgetting the question makes the next pose draw a fresh one even with automatic questions
  // off.
  asked_.reset();
  if (DayPanel *panel = panelOf(c)) panel->showReadout(QString());
}

void TwentyFourPractice::pose(Context &c) {
  reading_ = hour24DirectionOf(c.level) == exercise::Hour24Direction::Reading;
  const exercise::Hour24Level level = hour24LevelOf(c.level);
  // With automatic questions off, the question in hand is kept; the first pose and the first pose
  // after leave always draw one.
  if (c.state.RandomMode || !asked_) asked_ = exercise::drawHour24Question(level, c.random);
  // A new pose lets check judge again.
  checked_ = false;
  DayPanel *panel = panelOf(c);
  if (reading_) {
    c.controls.setQuestionText(QStringLiteral("24小時制的時間是"));
    c.controls.setCheckButtonVisible(false);
    c.controls.setAnswerRange(AnswerBox::Hour, 0, 23, true);
    exercise::openQuestionAt(c.state, c.controls, exercise::faceTime(*asked_));
  } else {
    c.controls.setAnswerRange(AnswerBox::Hour, 0, 23, true);
    const ClockTime target = exercise::faceTime(*asked_);
    // start_ is kept so that checkSetting can refuse hands the pupil has not moved.
    start_ = exercise::startTime(target, startStep(level), c.random);
    exercise::poseSetting(c.state, c.controls, target, start_);
    // The boxes show the asked time as the digital clock does, on the 24-hour clock.
    c.controls.setAnswerText(AnswerBox::Hour, QString::number(asked_->hour24));
  }
  if (panel) {
    // Reading, the day shows when it is; setting, the day is the pupil's to find.
    panel->showDay(reading_ ? std::optional<exercise::DayTime>(*asked_) : std::nullopt);
    panel->showPartWord(reading_ ? exercise::dayWord(*asked_) : QString());
    panel->offerParts(!reading_);
    panel->markPart(std::nullopt, exercise::partOf(*asked_));
    panel->showDigital(reading_ ? std::nullopt : std::optional<exercise::DayTime>(*asked_));
    panel->offerHourScale(true);
  }
  // For a reading question this blanks the readout, because checked_ was just cleared.
  faceDrawn(c);
}

speech::Words TwentyFourPractice::questionWords(const Context &) const {
  // Reading questions are not spoken; only a setting question has words, its 24-hour hour and
  // minute.
  if (reading_ || !asked_) return {};
  return speech::hour24SettingQuestion(asked_->hour24, asked_->minute);
}

std::optional<Checked> TwentyFourPractice::check(Context &c, CheckAsked asked, QChar key) {
  // A second check of the same question returns nothing until the next pose.
  if (!asked_ || checked_) return std::nullopt;
  // A reading question is answered only by keys in the answer boxes; any other request passes a
  // null QChar, which fails the Enter test in checkReading.
  return reading_ ? checkReading(c, asked == CheckAsked::AnswerBoxKey ? key : QChar())
                  : checkSetting(c, asked, key);
}

std::optional<Checked> TwentyFourPractice::checkReading(Context &c, QChar key) {
  // Needs Enter (character 13), unlocked boxes and text in both boxes.
  if (c.controls.answersLocked() || key != QChar(13) ||
      c.controls.answerText(AnswerBox::Hour).isEmpty() ||
      c.controls.answerText(AnswerBox::Minute).isEmpty())
    return std::nullopt;
  const QString typedHour = c.controls.answerText(AnswerBox::Hour);
  const QString typedMinute = c.controls.answerText(AnswerBox::Minute);
  const exercise::DayVerdict judged = exercise::judgeHour24Reading(*asked_, typedHour, typedMinute);
  // Locking the boxes and setting checked_ stop a second Enter from judging again.
  checked_ = true;
  c.controls.setAnswersLocked(true);
  exercise::Verdict verdict;
  verdict.hourRight = judged.hourRight;
  verdict.minuteRight = judged.minuteRight;
  // The right 24-hour numbers, for markHands to use with WrongBoxes::Corrected.
  verdict.hourText = QString::number(asked_->hour24);
  verdict.minuteText = QString::number(asked_->minute);
  exercise::markHands(c.state, c.controls, verdict, exercise::WrongBoxes::Corrected);

  Checked result;
  result.hourRight = judged.hourRight;
  result.minuteRight = judged.minuteRight;
  const ClockTime face = exercise::faceTime(*asked_);
  result.kept.asked = face;
  result.kept.answerHour = typedHour;
  result.kept.answerMinute = typedMinute;
  result.kept.mistake = judged.kindName();
  result.kept.readsTheFace = true;
  // Kept as the part-of-day word, a space and the face time, as in "<word> 3:05".
  result.kept.questionText = exercise::dayWord(*asked_) + QLatin1Char(' ') + faceText(face);
  // Typed minutes are kept with two digits, as a time is written: 18:03, never 18:3.
  result.kept.answerText = exercise::howLongAnswerCsv(typedHour, typedMinute);
  result.words = speech::hour24ReadingChecked(exercise::dayWord(*asked_), asked_->hour24,
                                              asked_->minute, judged.allRight());
  // checked_ is now set, so the readout shows the asked 24-hour time.
  faceDrawn(c);
  return result;
}

std::optional<Checked> TwentyFourPractice::checkSetting(Context &c, CheckAsked asked, QChar key) {
  // From an answer box only Enter asks for a check; other requests go on to the test of the hands.
  if (asked == CheckAsked::AnswerBoxKey && key != QChar(13)) return std::nullopt;
  // Hands still where the question put them are not checked (as in 撥鐘).
  if (shownTime(c.state).sameClock(start_)) return std::nullopt;
  DayPanel *panel = panelOf(c);
  const std::optional<exercise::PartOfDay> chosen =
      panel ? panel->chosenPart() : std::optional<exercise::PartOfDay>();
  const ClockTime hands = shownTime(c.state);
  const ClockTime target = exercise::faceTime(*asked_);
  const exercise::DayVerdict judged = exercise::judgeHour24Setting(*asked_, hands, chosen);
  checked_ = true;

  exercise::Verdict verdict;
  verdict.hourRight = judged.hourRight;
  verdict.minuteRight = judged.minuteRight;
  verdict.hourText = QString::number(asked_->hour24);
  verdict.minuteText = QString::number(asked_->minute);
  const bool handsRight = judged.hourRight && judged.minuteRight;
  // Wrong hands are moved to the target at once; the result's glide runs from where the pupil left
  // them to it.
  if (!handsRight) {
    c.state.Hr = target.hour;
    c.state.Mn = target.minute;
    c.controls.requestRedraw();
  }
  // WrongBoxes::Kept, unlike reading, and the part's verdict is passed along.
  exercise::markHands(c.state, c.controls, verdict, exercise::WrongBoxes::Kept, judged.partRight);
  if (panel) {
    panel->markPart(judged.partRight, exercise::partOf(*asked_));
    panel->showDay(*asked_);
  }

  Checked result;
  result.hourRight = judged.hourRight;
  result.minuteRight = judged.minuteRight;
  result.otherRight = judged.partRight;
  result.kept.asked = target;
  // Stored on the 12-hour face: hour 0 or 12 gives 12, and 15 gives 3.
  result.kept.answerHour = QString::number(hands.hour % 12 == 0 ? 12 : hands.hour % 12);
  result.kept.answerMinute = QString::number(hands.minute);
  result.kept.mistake = judged.kindName();
  result.kept.partRight = judged.partRight;
  result.kept.questionText = hour24Text(*asked_);
  // The chosen part's name, a space and the hands' time; with no part chosen, the time alone.
  result.kept.answerText =
      (chosen ? exercise::partName(*chosen) + QLatin1Char(' ') : QString()) + faceText(hands);
  if (!handsRight) {
    result.glideFrom = hands;
    result.glideTo = target;
  }
  // The spoken feedback repeats what the pupil set, not the target.
  result.words = speech::hour24SettingChecked(chosen ? exercise::partName(*chosen) : QString(),
                                              hands.hour, hands.minute, judged.allRight());
  return result;
}

// The readout "電子鐘" on the 24-hour clock: following the hands while the pupil sets them (in
// the part chosen, or the asked part until one is chosen); for a question to read, only once it
// is checked.
void TwentyFourPractice::faceDrawn(Context &c) {
  DayPanel *panel = panelOf(c);
  if (!panel) return;
  // Blank with no question or no readout wanted, and for an unchecked reading question, whose
  // readout would be the answer itself.
  if (!asked_ || !panel->readoutWanted() || (reading_ && !checked_)) {
    panel->showReadout(QString());
    return;
  }
  if (reading_) {
    panel->showReadout(hour24Text(*asked_));
    return;
  }
  // Setting: the hands' face hour is turned into a 24-hour hour with hour24In, in the chosen part,
  // or the asked part until a part is chosen.
  const exercise::PartOfDay part = panel->chosenPart().value_or(exercise::partOf(*asked_));
  const ClockTime face = shownTime(c.state);
  panel->showReadout(
      hour24Text(exercise::DayTime{exercise::hour24In(part, face.hour), face.minute}));
}

}  // namespace practice
