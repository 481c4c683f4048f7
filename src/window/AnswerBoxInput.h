#pragma once

#include <QChar>
#include <optional>

class QKeyEvent;
class QLineEdit;

// Makes an answer box forgiving and honest: it takes at most two digits, full-width digits
// typed or pasted become plain ones, and whatever it refuses is refused visibly, with a beep and
// a short orange flash over the box (the child "refusalFlash", drawn over the box, so that the
// box's own colours never change).
void makeForgivingAnswerBox(QLineEdit *box);

// The box refuses numbers above `maximum` too, as it refuses anything else (the hour box of the
// 24-hour clock takes 0..23); none: any two digits, as the boxes always took.
void limitAnswer(QLineEdit *box, std::optional<int> maximum);

// The key a press in an answer box stands for, as the boxes' key handler takes it: Enter (either
// key) as a carriage return (13), else the first character typed, or none for keys that type
// nothing.
QChar answerBoxKey(const QKeyEvent &event);
