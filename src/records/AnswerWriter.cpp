/*
 * Takes checked answers off the caller's thread so the caller never waits on a disk or a network.
 * SaveWorker, on its own thread, queues each submitted answer in memory and writes the queue
 * oldest first to the local file, opening it again after a failure; with a server, that file is
 * the outbox. SendWorker runs on a second thread, started only for a server. It moves the outbox
 * in batches every kSendRetryMs and deletes a batch locally only after the server accepted it.
 * Both workers report through mutex-guarded setters, which post statusChanged to the writer's
 * thread.
 */
#include "records/AnswerWriter.h"

#include <QTimer>
#include <memory>

#include "records/Store.h"

namespace records {

namespace {
constexpr int kSendBatch = 200;
constexpr int kSendRetryMs = 2000;

// The answer stays in memory; the user text names the path, and the store's own error goes in as
// the detail.
StoreStatus notSaved(const QString &path, const QString &detail) {
  return {StoreState::Unwritable,
          QStringLiteral("答案沒有保存：無法寫入 %1。練習照常進行，下一題會再試。").arg(path),
          detail};
}
}  // namespace

// Lives in the save thread: owns the connection to the records file (or the outbox) and the
// answers that could not be written yet.
class SaveWorker : public QObject {
 public:
  SaveWorker(AnswerWriter *owner, const RecordsTarget &target)
      : owner_(owner),
        file_(target.localFile()),
        path_(file_.sqlitePath),
        server_(target.kind == RecordsTarget::Kind::Server) {}

  void open() {
    store_ = std::make_unique<Store>();
    status_ = store_->open(file_);
    owner_->setSaveStatus(status_, held_.size());
    countOutbox();
  }

  void write(const AnswerRecord &record) {
    held_.append(record);
    // The new record is queued before opening, so an open that succeeds here writes it in the same
    // pass.
    if (!store_ || !status_.canWrite()) open();
    // Writes strictly in order and stops at the first failure. After a failure the store is
    // dropped, and the rest wait for the next submit to open the file again.
    while (!held_.isEmpty() && status_.canWrite()) {
      if (store_->writeAnswer(held_.first())) {
        held_.removeFirst();
      } else {
        // A full disk or a file gone read-only: keep the answer, open again next time.
        status_ = notSaved(path_, store_->lastError());
        store_.reset();
      }
    }
    // Reports after every call, so the writer's held count always follows the size of this queue.
    owner_->setSaveStatus(status_, held_.size());
    countOutbox();
    owner_->sendNow();
  }

  // With a server, how many answers wait in the outbox (read from the local file, never from
  // the network, so it is known at once).
  void countOutbox() {
    // The count is taken only with a server and a writable local store; without a server,
    // inOutbox_ is never set.
    if (!server_ || !store_ || !status_.canWrite()) return;
    if (const std::optional<qint64> count = store_->answerCount()) owner_->setInOutbox(int(*count));
  }

  void shutdown() { store_.reset(); }

 private:
  AnswerWriter *owner_;
  RecordsTarget file_;
  QString path_;
  bool server_;
  std::unique_ptr<Store> store_;
  StoreStatus status_;
  QVector<AnswerRecord> held_;
};

// Lives in the send thread: moves the outbox's answers to the server whenever it answers.
class SendWorker : public QObject {
 public:
  SendWorker(AnswerWriter *owner, const RecordsTarget &target) : owner_(owner), target_(target) {}

  void start() {
    // Made here rather than in the constructor: start() runs by a queued call after moveToThread,
    // so the timer belongs to the send thread that starts and stops it.
    timer_ = new QTimer(this);
    timer_->setInterval(kSendRetryMs);
    QObject::connect(timer_, &QTimer::timeout, this, [this] { send(); });
    timer_->start();
    // The first attempt comes at once instead of after the first interval.
    send();
  }

  // One attempt, then the count of what still waits.
  void send() {
    sendAll();
    if (outbox_) {
      if (const std::optional<qint64> count = outbox_->answerCount())
        owner_->setInOutbox(int(*count));
    }
  }

  void sendAll() {
    // The outbox connection is opened lazily and dropped after any failure, so each tick retries
    // from scratch.
    if (!outbox_) {
      outbox_ = std::make_unique<Store>();
      if (!outbox_->open(target_.localFile()).canWrite()) {
        outbox_.reset();
        return;  // the save worker reports the outbox's trouble
      }
    }
    // Sends until the outbox is empty. For example, 450 waiting answers go as batches of 200, 200
    // and 50, and then an empty read ends the loop.
    for (;;) {
      const std::optional<QVector<AnswerRecord>> batch = outbox_->firstAnswers(kSendBatch);
      // No batch means the read failed, not that the outbox is empty.
      if (!batch) {
        outbox_.reset();
        return;
      }
      if (batch->isEmpty()) break;
      // A connection is made only when there is something to send (or at the end, to confirm the
      // server answers).
      if (!server_ && !connectServer()) return;
      if (!server_->writeAnswers(*batch)) {
        // A missing write right gets its own Refused message. Any other failure is reported as the
        // server's unreachable status.
        if (server_->lastErrorLackedRights())
          report({StoreState::Refused,
                  QStringLiteral("伺服器不讓這台電腦的資料庫使用者寫入答案：答案先存在這台電腦。"
                                 "請管理員檢查伺服器的設定（P2_Vantor --server-setup）。"),
                  server_->lastError()});
        else
          report(server_->serverUnreachable());
        server_.reset();  // connect afresh next time: the server may have restarted
        return;
      }
      // Only now that the server has committed them: a resend after a lost reply is harmless,
      // since each answer's id is its key there.
      QVector<QUuid> ids;
      for (const AnswerRecord &record : *batch) ids.append(record.id);
      // If the delete fails, the batch stays in the outbox and is sent again on a later attempt.
      if (!outbox_->deleteAnswers(ids)) {
        outbox_.reset();
        return;
      }
    }
    // With the outbox empty and the server reachable, a default-constructed status replaces any
    // earlier send error. A failed connect reports its own status inside connectServer.
    if (server_ || connectServer()) report({});
  }

  void shutdown() {
    // Runs in the send thread by a blocking call, so the timer is stopped and deleted in the
    // thread that owns it.
    delete timer_;
    timer_ = nullptr;
    server_.reset();
    outbox_.reset();
  }

 private:
  bool connectServer() {
    server_ = std::make_unique<Store>();
    const StoreStatus status = server_->open(target_);
    if (status.canWrite()) return true;
    server_.reset();
    report(status);
    return false;
  }

  void report(const StoreStatus &status) { owner_->setSendStatus(status); }

  AnswerWriter *owner_;
  RecordsTarget target_;
  QTimer *timer_ = nullptr;
  std::unique_ptr<Store> outbox_;
  std::unique_ptr<Store> server_;
};

// The save worker always exists, but the send worker exists only for a server. Each worker's setup
// is queued, so it runs in that worker's thread.
AnswerWriter::AnswerWriter(const RecordsTarget &target, QObject *parent) : QObject(parent) {
  const bool server = target.kind == RecordsTarget::Kind::Server;
  saver_ = new SaveWorker(this, target);
  saver_->moveToThread(&saveThread_);
  saveThread_.start();
  QMetaObject::invokeMethod(
      saver_, [w = saver_] { w->open(); }, Qt::QueuedConnection);
  if (server) {
    sender_ = new SendWorker(this, target);
    sender_->moveToThread(&sendThread_);
    sendThread_.start();
    QMetaObject::invokeMethod(
        sender_, [w = sender_] { w->start(); }, Qt::QueuedConnection);
  }
}

// Each blocking shutdown is queued behind any pending writes, so answers already submitted are
// written before the store closes. Only then is the thread joined and the worker deleted.
AnswerWriter::~AnswerWriter() {
  QMetaObject::invokeMethod(
      saver_, [w = saver_] { w->shutdown(); }, Qt::BlockingQueuedConnection);
  saveThread_.quit();
  saveThread_.wait();
  delete saver_;
  if (sender_) {
    QMetaObject::invokeMethod(
        sender_, [w = sender_] { w->shutdown(); }, Qt::BlockingQueuedConnection);
    sendThread_.quit();
    sendThread_.wait();
    delete sender_;
  }
}

void AnswerWriter::submit(const AnswerRecord &record) {
  QMetaObject::invokeMethod(
      saver_, [w = saver_, record] { w->write(record); }, Qt::QueuedConnection);
}

// An empty blocking call returns only after every earlier queued write has run. Calling it from
// the save thread itself would deadlock.
void AnswerWriter::flush() {
  QMetaObject::invokeMethod(
      saver_, [] {}, Qt::BlockingQueuedConnection);
}

void AnswerWriter::tryOnceMore() {
  flush();
  // Without a server there is nothing to send. The signal is still queued, so it arrives after the
  // caller returns, as in the server case.
  if (!sender_) {
    QMetaObject::invokeMethod(
        this, [this] { emit triedOnceMore(waiting()); }, Qt::QueuedConnection);
    return;
  }
  // Runs on the send thread: one attempt, then the result is posted back so triedOnceMore is
  // emitted in the writer's thread.
  QMetaObject::invokeMethod(
      sender_,
      [this, w = sender_] {
        w->send();
        QMetaObject::invokeMethod(
            this, [this] { emit triedOnceMore(waiting()); }, Qt::QueuedConnection);
      },
      Qt::QueuedConnection);
}

int AnswerWriter::waiting() const {
  QMutexLocker lock(&mutex_);
  return held_ + (sender_ ? inOutbox_ : 0);
}

void AnswerWriter::setInOutbox(int count) {
  QMutexLocker lock(&mutex_);
  inOutbox_ = count;
}

void AnswerWriter::sendNow() {
  if (sender_)
    QMetaObject::invokeMethod(
        sender_, [w = sender_] { w->send(); }, Qt::QueuedConnection);
}

StoreStatus AnswerWriter::status() const {
  QMutexLocker lock(&mutex_);
  // A save failure outranks anything the sender reports.
  return saveStatus_.state != StoreState::Ready ? saveStatus_ : sendStatus_;
}

int AnswerWriter::heldInMemory() const {
  QMutexLocker lock(&mutex_);
  return held_;
}

void AnswerWriter::setSaveStatus(const StoreStatus &status, int held) {
  bool changed;
  {
    QMutexLocker lock(&mutex_);
    // Only a change of state or message signals; a change in detail alone does not. The held count
    // is stored either way.
    changed = status.state != saveStatus_.state || status.message != saveStatus_.message;
    saveStatus_ = status;
    held_ = held;
  }
  // Queued, so the signal is emitted in the writer's thread and not in the worker's thread.
  if (changed) QMetaObject::invokeMethod(this, &AnswerWriter::statusChanged, Qt::QueuedConnection);
}

void AnswerWriter::setSendStatus(const StoreStatus &status) {
  bool changed;
  {
    QMutexLocker lock(&mutex_);
    changed = status.state != sendStatus_.state || status.message != sendStatus_.message;
    sendStatus_ = status;
  }
  if (changed) QMetaObject::invokeMethod(this, &AnswerWriter::statusChanged, Qt::QueuedConnection);
}

}  // namespace records
