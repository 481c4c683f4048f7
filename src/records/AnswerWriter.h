#pragma once

#include <QMutex>
#include <QObject>
#include <QThread>

#include "records/AnswerRecord.h"
#include "records/RecordsTarget.h"
#include "records/StoreStatus.h"

namespace records {

class SaveWorker;
class SendWorker;

// Keeps the answers of a practice without ever making it wait. submit() hands an answer over
// and returns at once; a worker thread owning its own connection writes it (one transaction an
// answer). An answer that cannot be written is held in memory and tried again with the next one.
// With a server, answers are written to the local outbox first and a second worker moves them to
// the server whenever it answers, deleting each from the outbox only after the server committed.
class AnswerWriter : public QObject {
  Q_OBJECT
 public:
  explicit AnswerWriter(const RecordsTarget &target, QObject *parent = nullptr);
  ~AnswerWriter() override;  // writes what was handed over, then stops the workers

  void submit(const AnswerRecord &record);
  // Waits until every answer handed over so far has been tried (for closing and for tests).
  void flush();
  // Makes the sender try the server now (it also tries every few seconds by itself).
  void sendNow();
  // Writes what was handed over, then tries the server once more and tells how many answers
  // still wait (triedOnceMore), without making the caller wait: for closing the window.
  void tryOnceMore();
  // Answers not yet where they go: held in memory, and with a server those in the outbox.
  int waiting() const;

  // How the records stand: a write failure first, else a server that does not answer.
  StoreStatus status() const;
  int heldInMemory() const;

 signals:
  // The status changed (emitted in the thread that made the writer); read it with status().
  void statusChanged();
  // The attempt of tryOnceMore() is over; `waiting` answers are still not where they go.
  void triedOnceMore(int waiting);

 private:
  friend class SaveWorker;
  friend class SendWorker;
  void setSaveStatus(const StoreStatus &status, int held);
  void setSendStatus(const StoreStatus &status);
  void setInOutbox(int count);

  mutable QMutex mutex_;
  StoreStatus saveStatus_;
  StoreStatus sendStatus_;
  int held_ = 0;
  int inOutbox_ = 0;
  QThread saveThread_;
  QThread sendThread_;
  SaveWorker *saver_ = nullptr;
  SendWorker *sender_ = nullptr;
};

}  // namespace records
