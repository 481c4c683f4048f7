#include "practice/PupilRecords.h"

#include <algorithm>

#include "progress/ClassSummary.h"
#include "records/AnswerWriter.h"
#include "records/Store.h"

namespace practice {

PupilRecords::PupilRecords(const records::RecordsTarget &target, QObject *parent)
    : QObject(parent), target_(target) {
  steady_.start();
  openReader();
  reload();
}

PupilRecords::~PupilRecords() = default;

// The records are read in the practice's thread over a connection of their own; the writer has
// its own in its thread. Records that do not exist are not made here.
void PupilRecords::openReader() {
  reader_.reset();
  auto store = std::make_unique<records::Store>();
  const records::StoreStatus status = store->open(target_, records::IfMissing::Refuse);
  if (status.state == records::StoreState::Missing) return;
  tell(status);
  if (store->isOpen()) reader_ = std::move(store);
}

void PupilRecords::reload() {
  if (!reader_) openReader();
  pupils_.clear();
  if (reader_) {
    if (const auto pupils = reader_->pupils()) {
      for (const records::Pupil &p : *pupils) pupils_.append({p.name, p.seat});
      // Seat order; those without a seat after, as the list has them.
      std::stable_sort(pupils_.begin(), pupils_.end(),
                       [](const records::ListedPupil &a, const records::ListedPupil &b) {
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
  room_ = reader_ ? teacher::readRoomSettings(*reader_) : teacher::RoomSettings();
}

void PupilRecords::pick(const QString &name) {
  pupil_ = name;
  picked_ = true;
  history_.clear();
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
  if (!notes_.hasMarks()) return std::nullopt;
  records::AnswerRecord record =
      notes_.record(pupil_, practice, answer, steady_.elapsed(), QDateTime::currentDateTime());
  record.round = round_;
  keep(record);
  return record;
}

void PupilRecords::keep(const records::AnswerRecord &record) {
  history_.push_back(record);
  if (pupil_.isEmpty()) return;  // a guest's answers are not kept
  if (!writer_) {
    writer_ = std::make_unique<records::AnswerWriter>(target_);
    connect(writer_.get(), &records::AnswerWriter::statusChanged, this,
            [this] { tell(writer_->status()); });
  }
  writer_->submit(record);
}

std::optional<int> PupilRecords::levelUp(const records::AnswerRecord &record,
                                         records::Practice practice, const QStringList &levels,
                                         int current) const {
  if (!room_.levelByItself || current < 0 || current + 1 >= levels.size()) return std::nullopt;
  if (record.practice != practice || record.level != levels.at(current)) return std::nullopt;
  if (!teacher::levelMastered(history_, practice, levels.at(current))) return std::nullopt;
  return current + 1;
}

void PupilRecords::flush() {
  if (writer_) writer_->flush();
}

void PupilRecords::tell(const records::StoreStatus &status) {
  if (status.message == lastStatus_) return;
  lastStatus_ = status.message;
  emit statusChanged(status.message);
}

}  // namespace practice
