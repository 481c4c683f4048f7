#pragma once

#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <optional>

#include "records/AnswerRecord.h"
#include "records/ClassList.h"
#include "records/RecordsTarget.h"
#include "records/Schema.h"
#include "records/ServerSettings.h"
#include "records/StoreStatus.h"

namespace records {

struct SqlQuoting;

struct Pupil {
  qint64 id = 0;
  QString name;
  bool retired = false;
  QDateTime created;
  std::optional<int> seat;  // the class list's seat number, where it gave one
};

enum class PupilFilter { Active, Retired, All };

// What opening does when the records file is not there yet.
enum class IfMissing { Create, Refuse };

// One kept answer as an export reads it: the values as stored, without the work of making an
// AnswerRecord (no id, no QDateTime, the pupil by id). One object is refilled row after row.
struct AnswerRow {
  qint64 pupilId = 0;
  qint64 answeredMs = 0;
  int offsetSeconds = 0;  // the offset from UTC the answer was kept with
  Practice practice = Practice::Reading;
  QString level;
  int askedHour = 0;
  int askedMinute = 0;
  // The answer's text where it was kept with one (answerIsText), else hour and minute as typed
  // joined by a colon (":" when both are empty).
  QString answer;
  bool answerIsText = false;
  QString questionText;  // empty: the time asked says it
  bool hourRight = false;
  bool minuteRight = false;
  double seconds = 0;
  bool hourHintShown = false;
  bool minuteHintShown = false;
  bool movedHands = false;
  QString mistake;
  std::optional<bool> partRight;
  QString round;  // the round the answer belongs to; empty: none
};

// One connection to the records: an SQLite file or a PostgreSQL server. Every call runs on the
// thread that opened the store (Qt SQL connections belong to one thread), and every value from
// outside reaches SQL as a bound parameter. Failing calls return false or nothing and leave the
// driver's text in lastError().
class Store {
 public:
  Store();
  ~Store();
  Store(const Store &) = delete;
  Store &operator=(const Store &) = delete;

  // Opens the records the target names, the one way the program opens them: the SQLite file
  // (made when missing, unless `ifMissing` refuses: then StoreState::Missing), or the server of
  // the settings file, reached directly (the outbox is target.localFile()).
  StoreStatus open(const RecordsTarget &target, IfMissing ifMissing = IfMissing::Create);

  // Opens (and creates or migrates) an SQLite file. A damaged file is moved aside as
  // FILE.damaged-YYYYMMDD-HHMMSS and a fresh one started; a file of a newer version is opened
  // for reading only.
  StoreStatus openSqlite(const QString &path);
  // Connects to the server (a short connect time-out) and creates or migrates its schema.
  StoreStatus openServer(const ServerSettings &settings);
  void close();

  bool isOpen() const;
  bool isReadOnly() const { return readOnly_; }
  Dialect dialect() const { return dialect_; }
  QString lastError() const { return lastError_; }
  // The server (opened by openServer) does not answer: one sentence for it, whether the
  // connection failed or a write on an open one did, so that the pupil is told once.
  StoreStatus serverUnreachable() const;

  // One transaction an answer; an answer whose id is already kept is not kept twice.
  bool writeAnswer(const AnswerRecord &record);
  // Several answers in one transaction: all kept, or none.
  bool writeAnswers(const QVector<AnswerRecord> &records);
  bool deleteAnswers(const QVector<QUuid> &ids);

  // Every kept answer, oldest first, handed one at a time (the query streams: a year of a
  // school's answers is never held in memory). `visit` returns false to stop early.
  bool forEachAnswer(const std::function<bool(const AnswerRecord &)> &visit);
  // The same answers, in the same order, as light rows (the export's pass over a year).
  bool forEachAnswerRow(const std::function<bool(const AnswerRow &)> &visit);
  // The first `limit` answers, oldest first (the queue's batches).
  std::optional<QVector<AnswerRecord>> firstAnswers(int limit);
  std::optional<QVector<AnswerRecord>> answersOf(const QString &pupil);
  enum class Order { OldestFirst, NewestFirst };
  // The answers a condition of the program's own picks (over `answers a` and `pupils p`, never
  // text from outside; every value bound from `values`), at most `limit` of them (0: all).
  std::optional<QVector<AnswerRecord>> answersWhere(const QString &where,
                                                    const QVariantList &values, Order order,
                                                    int limit = 0);
  std::optional<qint64> answerCount();

  std::optional<QVector<Pupil>> pupils(PupilFilter filter = PupilFilter::Active);
  // Adds the names of a class list in one transaction; names already kept are left as they are.
  // Returns how many were new, or nothing (and nothing added) on a failure.
  std::optional<int> addPupils(const QStringList &names);
  // The same for a class list's pupils with their seat numbers: a pupil already kept takes the
  // seat the list gives (one the list gives none keeps theirs).
  std::optional<int> addPupils(const QList<ListedPupil> &pupils);
  bool renamePupil(const QString &from, const QString &to);
  bool setPupilRetired(const QString &name, bool retired);

  std::optional<QString> setting(const QString &key);
  bool setSetting(const QString &key, const QString &value);
  // Several settings in one transaction: all kept, or none.
  bool setSettings(const QVector<QPair<QString, QString>> &settings);

  // Runs statements of the program's own in one transaction, as they are (no values to bind:
  // role and grant statements, whose names and literals the caller validated and quoted with
  // quotedName and quotedText). All or none.
  bool runStatements(const QStringList &statements);
  // A name (a role, a database) and a text quoted as the driver quotes them in SQL.
  QString quotedName(const QString &name) const;
  QString quotedText(const QString &text) const;
  // The last failure was the server refusing what this user may not do (a role without rights).
  bool lastErrorLackedRights() const { return lackedRights_; }

  // Runs one query of the program's own (never text from outside; every value bound from
  // `values`) and hands each result row to `visit`: the teacher's view's counts.
  bool select(const QString &sql, const QVariantList &values,
              const std::function<void(const QSqlQuery &)> &visit);

 private:
  QSqlDatabase db() const;
  QSqlDatabase addConnection(Dialect dialect);
  StoreStatus openSqliteOnce(const QString &path, bool *damaged);
  bool begin();
  bool commit();
  void rollback();
  bool fail(const QString &error);
  bool fail(const QSqlError &error);
  std::optional<qint64> pupilId(const QString &name, bool create);
  bool insertAnswer(const AnswerRecord &record);

  QString connection_;
  Dialect dialect_ = Dialect::Sqlite;
  bool readOnly_ = false;
  QString lastError_;
  QString serverPlace_;  // host:port/database of the server opened
  bool lackedRights_ = false;
};

// The default records file: records.sqlite in the user's application data folder.
QString defaultRecordsPath();

// Runs `use` with the PostgreSQL driver's quoting of names and texts, without a connection to
// any server; false (and `use` not run) when Qt's PostgreSQL driver is missing.
bool withPostgresQuoting(const std::function<void(const SqlQuoting &)> &use);

// Loads Qt's SQL driver of that name (QSQLITE, QPSQL) so that a later opening does not wait for
// it; nothing when the driver is missing (the opening says so). Safe on a thread of its own.
void loadDriver(const QString &driver);

}  // namespace records
