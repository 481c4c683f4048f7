#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

#include "practice/AnswerNotes.h"
#include "records/AnswerRecord.h"
#include "records/ClassList.h"
#include "records/RecordsTarget.h"
#include "records/RoomSettings.h"
#include "records/StoreStatus.h"

namespace records {
class AnswerWriter;
class Store;
}  // namespace records

// Who practises, and what of it is kept: the class list and the room's settings read from the
// records, the pupil's earlier answers (for the level rule), and each checked answer of a named
// pupil handed to the records writer, which never makes the practice wait. A guest (an empty
// name) keeps nothing. Trouble with the records is told once, and again only when it changes.
//
// Records that do not exist yet are not created here: without a class list there is nobody to
// keep answers for.
//
// A room's server is read in a thread of its own (ServerReads): the class list comes a moment
// later (classListChanged), and a server that does not answer holds up only the name picker.
// Its writer starts at once, so that answers a restarted program finds in the outbox go on to
// the server.
namespace practice {

class ServerReads;

class PupilRecords : public QObject {
  Q_OBJECT

 public:
  explicit PupilRecords(const records::RecordsTarget &target, QObject *parent = nullptr);
  ~PupilRecords() override;

  const records::RecordsTarget &target() const { return target_; }
  QStringList classList() const;
  // The class list's pupils with their seat numbers, as the store keeps them: in seat order,
  // those without a seat after them in the list's order.
  QList<records::ListedPupil> classPupils() const { return pupils_; }
  bool hasClassList() const { return !pupils_.isEmpty(); }

  // Reads the class list and the room's settings again (after the teacher's view closed).
  void reload();
  // Reads the room's settings again (as each question opens).
  void readRoom();
  const teacher::RoomSettings &room() const { return room_; }

  // A name of the class list was picked, or the guest (an empty name).
  void pick(const QString &name);
  bool picked() const { return picked_; }
  // The pupil's name; empty for a guest.
  QString pupil() const { return pupil_; }

  // What the practice tells of the question in hand (see AnswerNotes).
  void questionPosed(const QString &level);
  void frameShown();
  void hintShown(AnswerBox box) { notes_.hintShown(box); }
  void handsMoved() { notes_.handsMoved(); }
  void markSeen(AnswerBox box, bool right) { notes_.markSeen(box, right); }
  // The question was checked: the answer, kept for a named pupil and remembered for the level
  // rule. Nothing when the check gave no marks.
  std::optional<records::AnswerRecord> answerChecked(records::Practice practice,
                                                     const KeptAnswer &answer);
  // With the room's 自動升級 on: the level the questions of `practice` move up to (an index into
  // its `levels`) after this answer at `current` (the pupil now has the level by this practice's
  // answers and the records'); nothing otherwise.
  std::optional<int> levelUp(const records::AnswerRecord &record, records::Practice practice,
                             const QStringList &levels, int current) const;

  // The round id the answers are kept with from now on (empty: none).
  void setRound(const QString &answerRoundId) { round_ = answerRoundId; }

  // Waits until the kept answers have been written (for closing and for tests).
  void flush();
  // The answers kept here that have not reached the room's server yet (always 0 without one).
  bool usesServer() const { return target_.kind == records::RecordsTarget::Kind::Server; }
  int waiting() const;
  // Tries the server once more without waiting for it; triedOnceMore tells how many still wait.
  void tryOnceMore();
  // The trouble told last; empty while all is well.
  QString status() const { return lastStatus_; }

 signals:
  // The records' trouble changed; an empty message when it is over.
  void statusChanged(const QString &message);
  // The class list (and the room's choices) came from the server.
  void classListChanged();
  // The attempt of tryOnceMore() is over.
  void triedOnceMore(int waiting);

 private:
  void openReader();
  void keep(const records::AnswerRecord &record);
  void tell(const records::StoreStatus &status);
  void tell(const QString &message);
  void startWriter();

  records::RecordsTarget target_;
  QList<records::ListedPupil> pupils_;
  QString pupil_;
  bool picked_ = false;
  teacher::RoomSettings room_;
  std::unique_ptr<records::Store> reader_;
  std::unique_ptr<ServerReads> serverReads_;
  std::unique_ptr<records::AnswerWriter> writer_;
  std::vector<records::AnswerRecord> history_;
  QString lastStatus_;
  QString round_;
  AnswerNotes notes_;
  QElapsedTimer steady_;
};

}  // namespace practice
