/*
 * Opens the teacher's view on the window's teacherViewWanted signal, and calls the window's
 * recordsChanged once that view is destroyed.
 */
#include "entry/TeacherKey.h"

#include "teacher/TeacherView.h"
#include "window/ufVantor.h"

void offerTeacherView(TForm71 &form) {
  QObject::connect(&form, &TForm71::teacherViewWanted, &form, [&form] {
    if (QWidget *view = teacher::openTeacherView(&form, form.recordsTarget())) {
      QObject::connect(view, &QObject::destroyed, &form, [&form] { form.recordsChanged(); });
    }
  });
}
