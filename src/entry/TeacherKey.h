#pragma once

class TForm71;

// Ctrl+T in the practice window opens the teacher's view, behind its PIN, over the records the
// window uses; what the teacher changed there holds in the practice once the view closes.
void offerTeacherView(TForm71 &form);
