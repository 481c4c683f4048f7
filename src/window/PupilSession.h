#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

#include "exercise/Levels.h"
#include "practice/AnswerNotes.h"
#include "records/AnswerRecord.h"
#include "records/RecordsTarget.h"
#include "records/RoomSettings.h"
#include "records/StoreStatus.h"

class LevelUpStars;
class NamePicker;
class QLabel;
class QPushButton;
class QWidget;
namespace records {
class AnswerWriter;
class Store;
}  // namespace records

// Who practises at the window, and what of it is kept. When the records hold a class list the
// pupil picks a name before the first question ("訪客", a guest, keeps nothing); "換人" (Alt+N)
// brings the picker back. Each checked answer of a named pupil goes to the records writer, which
// never makes the practice wait; its trouble (a damaged file moved aside, a folder that cannot
// be written...) shows once in a banner, and again only when it changes.
//
// Records that do not exist yet are not created here: without a class list there is nobody to
// keep answers for.
class PupilSession : public QObject {
  Q_OBJECT

 public:
  static inline const QString guestName = QStringLiteral("訪客");

  PupilSession(QWidget *window, const records::RecordsTarget &target);
  ~PupilSession() override;

  const records::RecordsTarget &target() const { return target_; }
  bool hasClassList() const { return !names_.isEmpty(); }
  QStringList classList() const { return names_; }
  // The picker is up: no question may be posed or answered.
  bool choosing() const;
  // Brings the picker up.
  void choose();
  // The pupil's name; empty for a guest.
  QString pupil() const { return pupil_; }

  // Reads the class list and the room's settings again (after the teacher's view closed).
  void reload();
  // Reads the room's settings again (as each question opens).
  void readRoom();
  const teacher::RoomSettings &room() const { return room_; }

  // What the window tells of the question in hand (see exercise::AnswerNotes).
  void questionPosed(exercise::Level level);
  void frameShown();
  void hintShown(AnswerBox box) { notes_.hintShown(box); }
  void handsMoved() { notes_.handsMoved(); }
  void markSeen(AnswerBox box, bool right) { notes_.markSeen(box, right); }
  // The question was checked: the answer, kept for a named pupil and remembered for the level
  // rule. Nothing when the check gave no marks.
  std::optional<records::AnswerRecord> answerChecked(const exercise::QuestionAtCheck &question);
  // A checked answer: kept for a named pupil, and remembered for the level rule.
  void keep(const records::AnswerRecord &record);
  // The pupil has the level by the answers of the records and of this practice.
  bool masters(exercise::Level level) const;
  // With the room's 自動升級 on: the level the questions move up to after this answer at
  // `current` (the pupil now has 8 of the last 10 right there), and the stars played; nothing
  // otherwise.
  std::optional<exercise::Level> levelUp(const records::AnswerRecord &record,
                                         exercise::Level current);
  LevelUpStars *stars() const { return stars_; }

  // Waits until the kept answers have been written (for closing and for tests).
  void flush();
  // The banner's text; empty while all is well.
  QString shownStatus() const;

 signals:
  // A name (or the guest) was picked; the window starts the pupil's practice.
  void picked();

 private:
  void openReader();
  void pick(const QString &name);
  void showStatus(const records::StoreStatus &status);
  void showTitle();

  QWidget *window_;
  records::RecordsTarget target_;
  QString plainTitle_;
  QStringList names_;
  QString pupil_;
  bool picked_ = false;
  teacher::RoomSettings room_;
  std::unique_ptr<records::Store> reader_;
  std::unique_ptr<records::AnswerWriter> writer_;
  std::vector<records::AnswerRecord> history_;
  NamePicker *picker_ = nullptr;
  QPushButton *changePupil_ = nullptr;
  QLabel *banner_ = nullptr;
  LevelUpStars *stars_ = nullptr;
  QString lastStatus_;
  exercise::AnswerNotes notes_;
  QElapsedTimer steady_;
};
