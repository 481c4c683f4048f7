#include "practice/ServerReads.h"

#include <QPointer>
#include <optional>

#include "records/Store.h"

namespace practice {

// Lives in the reads' thread with its own connection, opened when first needed and again after
// a failure.
class ServerReadsWorker : public QObject {
 public:
  explicit ServerReadsWorker(const records::RecordsTarget &target) : target_(target) {}

  records::Store *store(records::StoreStatus *status) {
    if (store_ && store_->isOpen()) return store_.get();
    store_ = std::make_unique<records::Store>();
    *status = store_->open(target_);
    if (store_->isOpen()) return store_.get();
    store_.reset();
    return nullptr;
  }

  void lost() { store_.reset(); }

 private:
  records::RecordsTarget target_;
  std::unique_ptr<records::Store> store_;
};

namespace {
// Runs `work` in the worker's thread; what it returns is handed to `done` in the owner's thread
// unless the owner is gone by then.
template <typename Work, typename Done>
void ask(ServerReadsWorker *worker, ServerReads *owner, Work work, Done done) {
  QPointer<ServerReads> guard(owner);
  QMetaObject::invokeMethod(worker, [worker, guard, work, done] {
    auto result = work(*worker);
    if (!guard) return;
    QMetaObject::invokeMethod(
        guard.data(),
        [guard, result, done] {
          if (guard) done(guard.data(), result);
        },
        Qt::QueuedConnection);
  });
}
}  // namespace

ServerReads::ServerReads(const records::RecordsTarget &target, QObject *parent)
    : QObject(parent), thread_(new QThread), worker_(new ServerReadsWorker(target)) {
  thread_->setObjectName(QStringLiteral("server reads"));
  worker_->moveToThread(thread_);
  QObject::connect(thread_, &QThread::finished, worker_, &QObject::deleteLater);
  thread_->start();
}

ServerReads::~ServerReads() {
  thread_->quit();
  // A read stuck on a silent network would hold the window's closing: after a moment the
  // thread is left to end with the process.
  if (thread_->wait(1000)) delete thread_;
}

void ServerReads::readClass() {
  struct Result {
    QStringList names;
    teacher::RoomSettings room;
    records::StoreStatus status;
  };
  ask(
      worker_, this,
      [](ServerReadsWorker &w) {
        Result result;
        records::Store *store = w.store(&result.status);
        if (!store) return result;
        if (const auto pupils = store->pupils()) {
          for (const records::Pupil &p : *pupils) result.names << p.name;
          result.room = teacher::readRoomSettings(*store);
        } else {
          w.lost();
        }
        return result;
      },
      [](ServerReads *self, const Result &r) { emit self->classRead(r.names, r.room, r.status); });
}

void ServerReads::readRoom() {
  ask(
      worker_, this,
      [](ServerReadsWorker &w) -> std::optional<teacher::RoomSettings> {
        records::StoreStatus status;
        records::Store *store = w.store(&status);
        // Unread (the server gone for a moment), the choices stay as they were.
        if (!store || !store->setting(teacher::handsLockedKey)) {
          w.lost();
          return std::nullopt;
        }
        return teacher::readRoomSettings(*store);
      },
      [](ServerReads *self, const std::optional<teacher::RoomSettings> &room) {
        if (room) emit self->roomRead(*room);
      });
}

void ServerReads::readHistory(const QString &pupil) {
  ask(
      worker_, this,
      [pupil](ServerReadsWorker &w) {
        records::StoreStatus status;
        std::vector<records::AnswerRecord> answers;
        if (records::Store *store = w.store(&status)) {
          if (const auto kept = store->answersOf(pupil))
            answers.assign(kept->cbegin(), kept->cend());
        }
        return answers;
      },
      [pupil](ServerReads *self, const std::vector<records::AnswerRecord> &answers) {
        emit self->historyRead(pupil, answers);
      });
}

}  // namespace practice
