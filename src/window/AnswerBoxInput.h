#pragma once

class QLineEdit;

// Makes an answer box forgiving and honest: it takes at most two digits, full-width digits
// typed or pasted become plain ones, and whatever it refuses is refused visibly, with a beep and
// a short orange flash over the box (the child "refusalFlash", drawn over the box, so that the
// box's own colours never change).
void makeForgivingAnswerBox(QLineEdit *box);
