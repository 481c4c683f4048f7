#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QThread>
#include <memory>
#include <vector>

#include "records/AnswerRecord.h"
#include "records/RecordsTarget.h"
#include "records/RoomSettings.h"
#include "records/StoreStatus.h"

// What the practice reads from a room's server, read in a thread of its own: a server that does
// not answer (a connection waits seconds before it gives up, a network gone quiet longer) then
// holds up only what waits for the answer (the name picker), never the practice. Each request
// is answered by one signal, later, in the thread that made the object.
//
// The pupils' role may read the class's names and the room's choices but no answers: a pupil's
// earlier answers then come back empty, and the level rule counts this session's answers only.
namespace practice {

class ServerReadsWorker;

class ServerReads : public QObject {
  Q_OBJECT

 public:
  explicit ServerReads(const records::RecordsTarget &target, QObject *parent = nullptr);
  // Does not wait for a read stuck on the network: its thread is left to end by itself.
  ~ServerReads() override;

  void readClass();
  void readRoom();
  void readHistory(const QString &pupil);

 signals:
  // The class list (names of pupils still in the class) and the room's choices; `status` says
  // how the server stands (Ready, or why nothing could be read).
  void classRead(const QStringList &names, const teacher::RoomSettings &room,
                 const records::StoreStatus &status);
  void roomRead(const teacher::RoomSettings &room);
  void historyRead(const QString &pupil, const std::vector<records::AnswerRecord> &answers);

 private:
  QThread *thread_;
  ServerReadsWorker *worker_;
};

}  // namespace practice
