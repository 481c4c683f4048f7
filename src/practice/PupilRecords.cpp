/*
 * Keeps who practises and what is kept of it, reading either from a local store or, through
 * ServerReads, from a room's server. A local target opens a reader at once and reads the class
 * list and room settings synchronously; a server target asks for them and takes the answers in
 * signal handlers, and starts its writer at once. Each checked answer goes into history_ for the
 * level rule and, for a named pupil, to the writer. Status messages pass through tell(), which
 * drops a repeat of the last one.
 */
#include "practice/PupilRecords.h"

#include <algorithm>

#include "practice/ServerReads.h"
#include "progress/ClassSummary.h"
#include "records/AnswerWriter.h"
#include "records/Store.h"

namespace practice {

PupilRecords::PupilRecords(const records::RecordsTarget &target, QObject *parent)
    : QObject(parent), target_(target) {
  // Started first, so the times that frameShown() and answerChecked() pass on are measured from
  // construction.
  steady_.start();
  if (!target_.notice.isEmpty()) tell(target_.notice);
  if (usesServer()) {
    serverReads_ = std::make_unique<ServerReads>(target_);
    connect(serverReads_.get(), &ServerReads::classRead, this,
            [this](const QStringList &names, const teacher::RoomSettings &room,
                   const records::StoreStatus &status) {
              tell(status);
              pupils_.clear();
              // Names read from the server come without seat numbers.
              for (const QString &name : names) pupils_.append({name, std::nullopt});
              room_ = room;
              emit classListChanged();
            });
    connect(serverReads_.get(), &ServerReads::roomRead, this,
            [this](const teacher::RoomSettings &room) { room_ = room; });
    connect(serverReads_.get(), &ServerReads::historyRead, this,
            [this](const QString &pupil, const std::vector<records::AnswerRecord> &answers) {
              // Earlier answers go before those of this session already noted.
              if (pupil == pupil_)
                history_.insert(history_.begin(), answers.begin(), answers.end());
            });
    startWriter();
  } else {
    openReader();
  }
  // For a server this only asks for the class list; it arrives later through classRead.
  reload();
}

PupilRecords::~PupilRecords() = default;

// The records are read in the practice's thread over a connection of their own; the writer has
// its own in its thread. Records that do not exist are not made here.
void PupilRecords::openReader() {
  reader_.reset();
  auto store = std::make_unique<records::Store>();
  const records::StoreStatus status = store->open(target_, records::IfMissing::Refuse);
  // Missing records are not told as trouble, and no reader is kept; a store that failed to open
  // for any other reason is told and dropped.
  if (status.state == records::StoreState::Missing) return;
  tell(status);
  if (store->isOpen()) reader_ = std::move(store);
}

void PupilRecords::reload() {
  if (serverReads_) {
    serverReads_->readClass();
    return;
  }
  // Opening again on each reload finds records made since the last try.
  if (!reader_) openReader();
  pupils_.clear();
  if (reader_) {
    if (const auto pupils = reader_->pupils()) {
      for (const records::Pupil &p : *pupils) pupils_.append({p.name, p.seat});
      // Seat order; those without a seat after, as the list has them.
      std::stable_sort(pupils_.begin(), pupils_.end(),
                       [](const records::ListedPupil &a, const records::ListedPupil &b) {
                         // A seated pupil comes before an unseated one, and two seated ones go by
                         // seat; an unseated pupil is never less, so stable_sort keeps their list
                         // order: seats 3, none, 1 become 1, 3, none.
                         return a.seat && (!b.seat || *a.seat < *b.seat);
                       });
    }
  }
  readRoom();
}

QStringList PupilRecords::classList() const {
  QStringList names;
  for (const records::ListedPupil &pupil : pupils_) names << pupil.name;
  return names;
}

void PupilRecords::readRoom() {
  if (serverReads_) {
    serverReads_->readRoom();  // the choices change for the question after
    return;
  }
  // Without a reader the room takes default settings.
  room_ = reader_ ? teacher::readRoomSettings(*reader_) : teacher::RoomSettings();
}

void PupilRecords::pick(const QString &name) {
  pupil_ = name;
  picked_ = true;
  history_.clear();
  // A server's history arrives later through historyRead; a local store's is read at once.
  if (!pupil_.isEmpty() && serverReads_) serverReads_->readHistory(pupil_);
  if (!pupil_.isEmpty() && reader_) {
    if (const auto answers = reader_->answersOf(pupil_))
      history_.assign(answers->cbegin(), answers->cend());
  }
}

void PupilRecords::questionPosed(const QString &level) {
  notes_.questionPosed(level);
  readRoom();
}

void PupilRecords::frameShown() {
  notes_.frameShown(steady_.elapsed());
}

std::optional<records::AnswerRecord> PupilRecords::answerChecked(records::Practice practice,
                                                                 const KeptAnswer &answer) {
  // A check that gave no marks keeps nothing and yields no record.
  if (!notes_.hasMarks()) return std::nullopt;
  records::AnswerRecord record =
      notes_.record(pupil_, practice, answer, steady_.elapsed(), QDateTime::currentDateTime());
  record.round = round_;
  keep(record);
  return record;
}

void PupilRecords::keep(const records::AnswerRecord &record) {
  history_.push_back(record);
  // The guest's answer is already in history_, so the level rule works for a guest too.
  if (pupil_.isEmpty()) return;  // a guest's answers are not kept
  // For a local target the writer starts only with the first answer that is kept.
  if (!writer_) startWriter();
  writer_->submit(record);
}

void PupilRecords::startWriter() {
  writer_ = std::make_unique<records::AnswerWriter>(target_);
  connect(writer_.get(), &records::AnswerWriter::statusChanged, this,
          [this] { tell(writer_->status()); });
  connect(writer_.get(), &records::AnswerWriter::triedOnceMore, this, &PupilRecords::triedOnceMore);
}

int PupilRecords::waiting() const {
  // Without a server this is 0, even when a writer exists.
  return writer_ && usesServer() ? writer_->waiting() : 0;
}

void PupilRecords::tryOnceMore() {
  if (writer_)
    writer_->tryOnceMore();
  else
    QMetaObject::invokeMethod(
        this, [this] { emit triedOnceMore(0); }, Qt::QueuedConnection);
}

std::optional<int> PupilRecords::levelUp(const records::AnswerRecord &record,
                                         records::Practice practice, const QStringList &levels,
                                         int current) const {
  // With three levels and current at 2, 2 + 1 >= 3: the top level has nothing to move up to.
  if (!room_.levelByItself || current < 0 || current + 1 >= levels.size()) return std::nullopt;
  // Only an answer of this practice at its current level can move it up.
  if (record.practice != practice || record.level != levels.at(current)) return std::nullopt;
  if (!teacher::levelMastered(history_, practice, levels.at(current))) return std::nullopt;
  return current + 1;
}

void PupilRecords::flush() {
  if (writer_) writer_->flush();
}

void PupilRecords::tell(const records::StoreStatus &status) {
  tell(status.message);
}

void PupilRecords::tell(const QString &message) {
  // A message equal to the last one told emits nothing, so trouble is told once until it changes.
  if (message == lastStatus_) return;
  lastStatus_ = message;
  emit statusChanged(message);
}

}  // namespace practice
