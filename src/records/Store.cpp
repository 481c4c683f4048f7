/*
 * Keeps practice answers, pupils and settings in either a local SQLite file or a PostgreSQL
 * server. Each Store uses one uniquely named Qt SQL connection. open reads the target and calls
 * openSqlite or openServer. Those set dialect_ and readOnly_, check the schema version and migrate
 * an older schema; a damaged SQLite file is moved aside and a new one is started. Writes run
 * inside begin, commit and rollback, and every failure goes through fail into lastError_ and
 * lackedRights_. Full answers are read through answersQuery and answerFromRow, while
 * forEachAnswerRow packs the flags into one number for a cheaper bulk read.
 */
#include "records/Store.h"

#include <QAtomicInteger>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QStandardPaths>

#include "records/ServerFaults.h"
#include "records/ServerRoles.h"

namespace records {
namespace {

// How long a program waits for another's write on the same SQLite file, and for a server to
// answer at all.
constexpr int kBusyTimeoutMs = 10000;
// This is passed to the PostgreSQL client as connect_timeout, in seconds, so an unreachable server
// fails within about three seconds.
constexpr int kConnectTimeoutS = 3;

// Every SQLite connection gets the busy timeout. The read-only option is added only when a file
// made by a newer schema is reopened for reading.
QString sqliteOptions(bool readOnly) {
  QString options = QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(kBusyTimeoutMs);
  if (readOnly) options += QStringLiteral(";QSQLITE_OPEN_READONLY");
  return options;
}

// A process-wide atomic counter gives each Store its own connection name, so two Stores never add
// or remove each other's connection.
QString newConnectionName() {
  static QAtomicInteger<int> counter;
  return QStringLiteral("vantor-records-%1").arg(counter.fetchAndAddRelaxed(1));
}

// SQLite's own result codes for "file is not a database" and "database disk image is malformed".
bool isDamage(const QSqlError &error) {
  // The low byte of an extended SQLite result code is its primary code, so the extended variants
  // of these errors match too.
  const int code = error.nativeErrorCode().toInt() & 0xff;
  return code == 26 || code == 11;
}

// SQLite's "database is locked".
bool isBusy(const QSqlError &error) {
  return (error.nativeErrorCode().toInt() & 0xff) == 5;
}

// The write-ahead log lets readers go on while one program writes. A file's switch to it (once,
// when the file is new) takes the write lock from within a read, and SQLite does not wait for
// that: it says "database is locked" at once while another program holds the lock, as when two
// programs make the same new file together. Then wait for the other's write to end, as every
// write waits (BEGIN IMMEDIATE, within the busy timeout), and switch again: by then the file is
// usually in the log already, and the switch takes no lock at all.
bool useWriteAheadLog(QSqlDatabase &database, QString *error) {
  // One deadline covers all the retries together, not each one separately.
  const QDeadlineTimer deadline(kBusyTimeoutMs);
  QSqlQuery query(database);
  while (!query.exec(QStringLiteral("PRAGMA journal_mode=WAL"))) {
    *error = query.lastError().text();
    if (!isBusy(query.lastError()) || deadline.hasExpired()) return false;
    QSqlQuery wait(database);
    // An empty IMMEDIATE transaction serves only to wait for the other writer's lock, and it is
    // committed at once.
    if (!wait.exec(QStringLiteral("BEGIN IMMEDIATE"))) {
      *error = wait.lastError().text();
      return false;
    }
    wait.exec(QStringLiteral("COMMIT"));
  }
  return true;
}

// Every answer is read through this one query and answerFromRow below.
QString answersQuery(Dialect dialect, const QString &where, Store::Order order, int limit) {
  // answerFromRow reads these columns by position, so a column added here must be read there at
  // the same index.
  QString sql = QStringLiteral(
      "SELECT a.id, p.name, a.answered_at, a.practice, a.level, a.asked_hour, a.asked_minute, "
      "a.answer_hour, a.answer_minute, a.hour_right, a.minute_right, a.seconds, a.hour_hint, "
      "a.minute_hint, a.moved_hands, a.mistake, a.answered_ms, a.question_text, a.answer_text, "
      "a.part_right, a.round_id "
      "FROM answers a JOIN pupils p ON p.id = a.pupil_id");
  if (!where.isEmpty()) sql += QStringLiteral(" WHERE ") + where;
  // keptOrder breaks ties between answers from the same millisecond. Newest-first reverses both
  // keys, so the tie order is reversed as well.
  sql += order == Store::Order::OldestFirst
             ? QStringLiteral(" ORDER BY a.answered_ms, %1").arg(keptOrder(dialect))
             : QStringLiteral(" ORDER BY a.answered_ms DESC, %1 DESC").arg(keptOrder(dialect));
  // A limit of 0 or less returns every row.
  if (limit > 0) sql += QStringLiteral(" LIMIT %1").arg(limit);
  return sql;
}

// The offset from UTC in the time text's "+hh:mm" end ("Z" or none: 0). Reading the end alone
// is much cheaper than parsing the whole text, which matters for an export of a year's answers.
int offsetOf(const QString &text) {
  // For a text ending "+08:00", the ':' is third from the end and the sign sixth, so minutes =
  // 8*60 + 0 = 480 and the result is 28800 seconds. A text ending "-05:30" gives -19800. A short
  // text, or one ending in "Z", gives 0.
  if (text.size() <= 6 || text.at(text.size() - 3) != QLatin1Char(':')) return 0;
  const QChar sign = text.at(text.size() - 6);
  if (sign != QLatin1Char('+') && sign != QLatin1Char('-')) return 0;
  const int minutes =
      QStringView(text).right(5).left(2).toInt() * 60 + QStringView(text).right(2).toInt();
  return (sign == QLatin1Char('-') ? -60 : 60) * minutes;
}

// The moment from its milliseconds and the offset from the text.
QDateTime answeredAt(const QString &text, qint64 ms) {
  // The instant comes from the stored milliseconds, so ordering never depends on the text; the
  // text only supplies the offset to display.
  return QDateTime::fromMSecsSinceEpoch(ms, Qt::OffsetFromUTC, offsetOf(text));
}

AnswerRecord answerFromRow(const QSqlQuery &q) {
  AnswerRecord r;
  r.id = QUuid::fromString(q.value(0).toString());
  r.pupil = q.value(1).toString();
  r.answeredAt = answeredAt(q.value(2).toString(), q.value(16).toLongLong());
  // An unknown practice number falls back to Reading instead of failing the whole read.
  r.practice = practiceNumbered(q.value(3).toInt()).value_or(Practice::Reading);
  r.level = q.value(4).toString();
  r.askedHour = q.value(5).toInt();
  r.askedMinute = q.value(6).toInt();
  r.answerHour = q.value(7).toString();
  r.answerMinute = q.value(8).toString();
  r.hourRight = q.value(9).toInt() != 0;
  r.minuteRight = q.value(10).toInt() != 0;
  r.seconds = q.value(11).toDouble();
  r.hourHintShown = q.value(12).toInt() != 0;
  r.minuteHintShown = q.value(13).toInt() != 0;
  r.movedHands = q.value(14).toInt() != 0;
  r.mistake = q.value(15).toString();
  r.questionText = q.value(17).toString();
  r.answerText = q.value(18).toString();
  // A NULL part_right leaves partRight empty, which is kept apart from false.
  if (!q.value(19).isNull()) r.partRight = q.value(19).toInt() != 0;
  r.round = q.value(20).toString();
  return r;
}

// The time as written: local time with its offset, so a reader elsewhere sees the pupil's clock.
QString timeText(const QDateTime &time) {
  // The time is re-expressed at its own offset, so the text always ends in an explicit offset;
  // offsetOf reads that offset back.
  return time.toOffsetFromUtc(time.offsetFromUtc()).toString(Qt::ISODateWithMs);
}

QString damagedName(const QString &path) {
  // The moved file is named after the path, ".damaged-" and the local time to the second. A second
  // damage within the same second gets "-2", "-3" and so on, so no earlier moved file is
  // overwritten.
  const QString base = path + QStringLiteral(".damaged-") +
                       QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
  QString name = base;
  for (int n = 2; QFileInfo::exists(name); ++n) name = base + QStringLiteral("-%1").arg(n);
  return name;
}

}  // namespace

// Adding a throwaway connection and removing it at once makes Qt load the driver plugin now. A
// driver that is not available is skipped without error.
void loadDriver(const QString &driver) {
  if (!QSqlDatabase::isDriverAvailable(driver)) return;
  const QString connection = QStringLiteral("vantor-driver-preload");
  QSqlDatabase::addDatabase(driver, connection);
  QSqlDatabase::removeDatabase(connection);
}

// `use` receives PostgreSQL's quoting functions without any server connection. The lambdas hold
// the raw driver pointer, so they are valid only during `use`, before the connection is removed.
// When the driver is missing, `use` is never called and the result is false.
bool withPostgresQuoting(const std::function<void(const SqlQuoting &)> &use) {
  const QString driverName = QStringLiteral("QPSQL");
  if (!QSqlDatabase::isDriverAvailable(driverName)) return false;
  const QString connection = QStringLiteral("vantor-sql-quoting");
  {
    // The handle lives in its own block so that no copy of it remains when removeDatabase runs.
    const QSqlDatabase database = QSqlDatabase::addDatabase(driverName, connection);
    const QSqlDriver *driver = database.driver();
    use({[driver](const QString &name) {
           return driver->escapeIdentifier(name, QSqlDriver::TableName);
         },
         [driver](const QString &text) {
           QSqlField field(QString(), QMetaType(QMetaType::QString));
           field.setValue(text);
           return driver->formatValue(field);
         }});
  }
  QSqlDatabase::removeDatabase(connection);
  return true;
}

QString defaultRecordsPath() {
  return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
      .filePath(QStringLiteral("records.sqlite"));
}

Store::Store() : connection_(newConnectionName()) {}

Store::~Store() {
  close();
}

// Only the SQLite branch sets the busy timeout. The connection is always opened writable here;
// openSqliteOnce reopens it read-only when needed.
QSqlDatabase Store::addConnection(Dialect dialect) {
  QSqlDatabase database = QSqlDatabase::addDatabase(
      dialect == Dialect::Sqlite ? QStringLiteral("QSQLITE") : QStringLiteral("QPSQL"),
      connection_);
  database.setConnectOptions(dialect == Dialect::Sqlite
                                 ? sqliteOptions(false)
                                 : QStringLiteral("connect_timeout=%1").arg(kConnectTimeoutS));
  return database;
}

// A server target never falls back to SQLite here: a settings problem closes the Store and returns
// the reading's status. With IfMissing::Refuse, a missing file gives Missing and nothing is
// created. Otherwise SQLite creates the file when it opens it.
StoreStatus Store::open(const RecordsTarget &target, IfMissing ifMissing) {
  if (target.kind == RecordsTarget::Kind::Server) {
    StoreStatus status;
    const ServerSettings settings =
        readServerSettings(target.serverSettingsPath, &status, target.settingsScope);
    if (status.state == StoreState::Ready) return openServer(settings);
    close();
    lastError_ = status.detail;
    return status;
  }
  if (ifMissing == IfMissing::Refuse && !QFileInfo::exists(target.sqlitePath)) {
    close();
    lastError_ = QStringLiteral("no file %1").arg(target.sqlitePath);
    return {StoreState::Missing,
            QStringLiteral("找不到紀錄檔 %1。").arg(QDir::toNativeSeparators(target.sqlitePath)),
            lastError_};
  }
  return openSqlite(target.sqlitePath);
}

QSqlDatabase Store::db() const {
  // Passing false looks up the connection without opening it.
  return QSqlDatabase::database(connection_, false);
}

bool Store::isOpen() const {
  return QSqlDatabase::contains(connection_) && db().isOpen();
}

// Does nothing when no connection exists. The handle is dropped in its own block before
// removeDatabase, so no copy remains when the connection is removed.
void Store::close() {
  if (!QSqlDatabase::contains(connection_)) return;
  {
    QSqlDatabase database = db();
    database.close();
  }
  QSqlDatabase::removeDatabase(connection_);
}

// The text overload clears lackedRights_, and the QSqlError overload then sets it from
// lacksRights. The flag therefore describes only the last failure.
bool Store::fail(const QString &error) {
  lastError_ = error;
  lackedRights_ = false;
  return false;
}

bool Store::fail(const QSqlError &error) {
  fail(error.text());
  lackedRights_ = lacksRights(error);
  return false;
}

// The file is moved and opened a second time only when the first open finds damage. The driver's
// message about the damage is saved before the second open and becomes the detail of MovedAside.
StoreStatus Store::openSqlite(const QString &path) {
  bool damaged = false;
  StoreStatus status = openSqliteOnce(path, &damaged);
  if (!damaged) return status;
  close();
  // Moved aside, never overwritten or deleted: the file and its write-ahead log keep their bytes.
  const QString aside = damagedName(path);
  // If the main file cannot be renamed, nothing is moved and the Store stays closed.
  if (!QFile::rename(path, aside))
    return {StoreState::Unwritable,
            QStringLiteral("答案沒有保存：紀錄檔 %1 損壞了，也無法移開。").arg(path), lastError_};
  // The -wal and -shm files are moved as well, on a best-effort basis, so the new file at the same
  // path does not start next to the old log.
  for (const char *suffix : {"-wal", "-shm"})
    if (QFileInfo::exists(path + QLatin1String(suffix)))
      QFile::rename(path + QLatin1String(suffix), aside + QLatin1String(suffix));
  const QString driverText = lastError_;
  status = openSqliteOnce(path, &damaged);
  if (!status.canWrite()) return status;
  return {StoreState::MovedAside,
          QStringLiteral("紀錄檔損壞了，已移到 %1，並開始一個新的紀錄檔。").arg(aside), driverText};
}

// *damaged is set only for SQLite's damage codes or a failed quick_check. Any other fault returns
// Unwritable with a message for the pupil. Damage returns Unwritable with an empty message, which
// openSqlite replaces.
StoreStatus Store::openSqliteOnce(const QString &path, bool *damaged) {
  close();
  dialect_ = Dialect::Sqlite;
  readOnly_ = false;
  *damaged = false;
  auto unwritable = [&](const QString &why) {
    lastError_ = why;
    return StoreStatus{StoreState::Unwritable,
                       QStringLiteral("答案沒有保存：無法寫入 %1。練習照常進行，下一題會再試。")
                           .arg(QDir::toNativeSeparators(path)),
                       why};
  };
  const QFileInfo info(path);
  if (!QDir().mkpath(info.absolutePath()))
    return unwritable(QStringLiteral("cannot create folder %1").arg(info.absolutePath()));

  // A second program on the same file waits for its turn (the busy timeout) instead of failing.
  QSqlDatabase database = addConnection(Dialect::Sqlite);
  database.setDatabaseName(path);
  if (!database.open()) return unwritable(database.lastError().text());

  QString error;
  int version = schemaVersion(database, Dialect::Sqlite, &error);
  if (version >= 0) {
    QSqlQuery check(database);
    // quick_check(1) stops at the first problem and returns one row, which reads "ok" when the
    // file is sound.
    if (!check.exec(QStringLiteral("PRAGMA quick_check(1)"))) {
      *damaged = isDamage(check.lastError());
      error = check.lastError().text();
      if (!*damaged) return unwritable(error);
    } else if (check.next() && check.value(0).toString() != QLatin1String("ok")) {
      *damaged = true;
      error = check.value(0).toString();
    }
  } else {
    QSqlQuery probe(database);
    probe.exec(QStringLiteral("PRAGMA user_version"));
    *damaged = isDamage(probe.lastError());
    if (!*damaged) return unwritable(error);
  }
  if (*damaged) {
    lastError_ = error;
    return {StoreState::Unwritable, QString(), error};
  }

  // A newer schema is never migrated. The file is reopened read-only, and the write methods that
  // check readOnly_ then fail.
  if (version > kSchemaVersion) {
    database.close();
    database.setConnectOptions(sqliteOptions(true));
    if (!database.open()) return unwritable(database.lastError().text());
    readOnly_ = true;
    return {StoreState::NewerVersion,
            QStringLiteral("紀錄檔 %1 是較新版本的程式做的：這個程式只讀取它，不會寫入，"
                           "答案沒有保存。")
                .arg(QDir::toNativeSeparators(path)),
            QStringLiteral("schema version %1").arg(version)};
  }

  if (!useWriteAheadLog(database, &error)) return unwritable(error);
  // SQLite turns foreign_keys off on every new connection, and synchronous also applies per
  // connection, so both are set at every open.
  QSqlQuery pragma(database);
  // FULL makes every committed answer survive a crash of the machine, not only of the program.
  if (!pragma.exec(QStringLiteral("PRAGMA synchronous=FULL")) ||
      !pragma.exec(QStringLiteral("PRAGMA foreign_keys=ON")))
    return unwritable(pragma.lastError().text());
  // A file of this version is only read while opening: no write lock, so that a teacher's view
  // or an export opening beside a pupil's practice never holds up an answer being kept.
  if (version < kSchemaVersion && !migrate(database, Dialect::Sqlite, &error))
    return unwritable(error);
  return {};
}

StoreStatus Store::serverUnreachable() const {
  return {StoreState::Unreachable,
          QStringLiteral("資料庫伺服器 %1 沒有回應：答案先存在這台電腦，連上後再送出。")
              .arg(serverPlace_),
          lastError_};
}

// connectionFault on the driver's text tells a refused login apart from an unreachable server. A
// newer schema is marked only through readOnly_; the server connection itself stays an ordinary
// one.
StoreStatus Store::openServer(const ServerSettings &settings) {
  close();
  dialect_ = Dialect::Postgres;
  readOnly_ = false;
  QSqlDatabase database = addConnection(Dialect::Postgres);
  database.setHostName(settings.host);
  database.setPort(settings.port);
  database.setDatabaseName(settings.database);
  database.setUserName(settings.user);
  database.setPassword(settings.password);
  const QString where =
      QStringLiteral("%1:%2/%3").arg(settings.host).arg(settings.port).arg(settings.database);
  // serverUnreachable reads this later to name the server in its message.
  serverPlace_ = where;
  if (!database.open()) {
    lastError_ = database.lastError().text();
    if (connectionFault(lastError_) == ServerFault::LoginRefused)
      return {StoreState::Refused,
              QStringLiteral("資料庫伺服器 %1 拒絕了使用者 %2 的登入（密碼不對，或這個使用者不能"
                             "連線）：答案先存在這台電腦。")
                  .arg(where, settings.user),
              lastError_};
    return serverUnreachable();
  }
  QString error;
  const int version = schemaVersion(database, Dialect::Postgres, &error);
  if (version > kSchemaVersion) {
    readOnly_ = true;
    return {
        StoreState::NewerVersion,
        QStringLiteral("資料庫 %1 是較新版本的程式做的：這個程式只讀取它，不會寫入。").arg(where),
        QStringLiteral("schema version %1").arg(version)};
  }
  // A version that could not be read (negative) is treated as unwritable and gets schemaVersion's
  // error.
  if (version < 0 || !migrate(database, Dialect::Postgres, &error)) {
    lastError_ = error;
    return {StoreState::Unwritable, QStringLiteral("答案沒有保存：無法寫入資料庫 %1。").arg(where),
            error};
  }
  return {};
}

bool Store::begin() {
  QSqlQuery query(db());
  // IMMEDIATE: take SQLite's write lock before reading, so a busy file is waited for instead of
  // failing when the read would have to become a write.
  if (query.exec(dialect_ == Dialect::Sqlite ? QStringLiteral("BEGIN IMMEDIATE")
                                             : QStringLiteral("BEGIN")))
    return true;
  return fail(query.lastError().text());
}

// A failed COMMIT is followed by ROLLBACK, so the connection is not left inside a transaction.
// lastError_ keeps the commit's message.
bool Store::commit() {
  QSqlQuery query(db());
  if (query.exec(QStringLiteral("COMMIT"))) return true;
  fail(query.lastError().text());
  rollback();
  return false;
}

void Store::rollback() {
  QSqlQuery(db()).exec(QStringLiteral("ROLLBACK"));
}

// With create, the insert does nothing for an existing name, and the id is then looked up either
// way. Each comma expression records the error and returns nullopt in one statement.
std::optional<qint64> Store::pupilId(const QString &name, bool create) {
  QSqlQuery query(db());
  if (create) {
    query.prepare(
        QStringLiteral("INSERT INTO pupils (name, retired, created) VALUES (?, 0, ?) ON CONFLICT "
                       "(name) DO NOTHING"));
    query.addBindValue(name);
    query.addBindValue(timeText(QDateTime::currentDateTime()));
    if (!query.exec()) return fail(query.lastError()), std::nullopt;
  }
  query.prepare(QStringLiteral("SELECT id FROM pupils WHERE name = ?"));
  query.addBindValue(name);
  if (!query.exec()) return fail(query.lastError()), std::nullopt;
  if (!query.next()) return fail(QStringLiteral("no pupil named so")), std::nullopt;
  return query.value(0).toLongLong();
}

// ON CONFLICT DO NOTHING means that writing an answer whose id is already kept still returns true
// and adds no row.
bool Store::insertAnswer(const AnswerRecord &r) {
  const std::optional<qint64> pupil = pupilId(r.pupil, true);
  if (!pupil) return false;
  QSqlQuery query(db());
  query.prepare(QStringLiteral(
      "INSERT INTO answers (id, pupil_id, answered_at, answered_ms, practice, level, asked_hour, "
      "asked_minute, answer_hour, answer_minute, hour_right, minute_right, seconds, hour_hint, "
      "minute_hint, moved_hands, mistake, question_text, answer_text, part_right, round_id) "
      "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) "
      "ON CONFLICT DO NOTHING"));
  query.addBindValue(r.id.toString(QUuid::WithoutBraces));
  query.addBindValue(*pupil);
  query.addBindValue(timeText(r.answeredAt));
  query.addBindValue(r.answeredAt.toMSecsSinceEpoch());
  query.addBindValue(static_cast<int>(r.practice));
  query.addBindValue(r.level);
  query.addBindValue(r.askedHour);
  query.addBindValue(r.askedMinute);
  // Empty boxes are kept as empty text, never as NULL.
  query.addBindValue(r.answerHour.isNull() ? QStringLiteral("") : r.answerHour);
  query.addBindValue(r.answerMinute.isNull() ? QStringLiteral("") : r.answerMinute);
  query.addBindValue(r.hourRight ? 1 : 0);
  query.addBindValue(r.minuteRight ? 1 : 0);
  query.addBindValue(r.seconds);
  query.addBindValue(r.hourHintShown ? 1 : 0);
  query.addBindValue(r.minuteHintShown ? 1 : 0);
  query.addBindValue(r.movedHands ? 1 : 0);
  query.addBindValue(r.mistake.isNull() ? QStringLiteral("") : r.mistake);
  query.addBindValue(r.questionText.isNull() ? QStringLiteral("") : r.questionText);
  query.addBindValue(r.answerText.isNull() ? QStringLiteral("") : r.answerText);
  // A missing partRight is bound as a typed NULL, which both readers turn back into an empty
  // value.
  query.addBindValue(r.partRight ? QVariant(*r.partRight ? 1 : 0)
                                 : QVariant(QMetaType(QMetaType::Int)));
  query.addBindValue(r.round.isNull() ? QStringLiteral("") : r.round);
  if (query.exec()) return true;
  return fail(query.lastError());
}

bool Store::writeAnswer(const AnswerRecord &record) {
  return writeAnswers({record});
}

// All the records go into one transaction, so one failed insert rolls back every one of them. The
// failing insert's message and rights flag are saved before the rollback and restored afterwards,
// because fail(error) resets lackedRights_. An empty list commits an empty transaction.
bool Store::writeAnswers(const QVector<AnswerRecord> &records) {
  if (readOnly_) return fail(QStringLiteral("the records are open for reading only"));
  if (!isOpen()) return fail(QStringLiteral("the records are not open"));
  if (!begin()) return false;
  for (const AnswerRecord &record : records) {
    if (!insertAnswer(record)) {
      const QString error = lastError_;
      const bool rights = lackedRights_;
      rollback();
      fail(error);
      lackedRights_ = rights;
      return false;
    }
  }
  return commit();
}

// An unknown id deletes nothing and is not an error. One failed delete rolls back all of them.
bool Store::deleteAnswers(const QVector<QUuid> &ids) {
  if (!begin()) return false;
  QSqlQuery query(db());
  query.prepare(QStringLiteral("DELETE FROM answers WHERE id = ?"));
  for (const QUuid &id : ids) {
    query.bindValue(0, id.toString(QUuid::WithoutBraces));
    if (!query.exec()) {
      const QSqlError error = query.lastError();
      rollback();
      return fail(error);
    }
  }
  return commit();
}

// `values` are bound in order to the ? placeholders in `where`. nullopt is returned only when the
// query cannot run.
std::optional<QVector<AnswerRecord>> Store::answersWhere(const QString &where,
                                                         const QVariantList &values, Order order,
                                                         int limit) {
  QVector<AnswerRecord> answers;
  const bool ok = [&] {
    QSqlQuery query(db());
    query.setForwardOnly(true);
    query.prepare(answersQuery(dialect_, where, order, limit));
    for (const QVariant &value : values) query.addBindValue(value);
    if (!query.exec()) return fail(query.lastError().text());
    while (query.next()) answers.append(answerFromRow(query));
    return true;
  }();
  if (!ok) return std::nullopt;
  return answers;
}

// Rows arrive one at a time, oldest first. When `visit` returns false the loop stops early and the
// call still succeeds. An error while stepping through the rows is caught after the loop through
// lastError.
bool Store::forEachAnswer(const std::function<bool(const AnswerRecord &)> &visit) {
  QSqlQuery query(db());
  query.setForwardOnly(true);
  if (!query.exec(answersQuery(dialect_, QString(), Order::OldestFirst, 0)))
    return fail(query.lastError().text());
  while (query.next())
    if (!visit(answerFromRow(query))) break;
  if (query.lastError().isValid()) return fail(query.lastError().text());
  return true;
}

bool Store::forEachAnswerRow(const std::function<bool(const AnswerRow &)> &visit) {
  QSqlQuery query(db());
  query.setForwardOnly(true);
  // The same order as forEachAnswer; the pupil by id (the caller knows the names), the answer's
  // text or its boxes joined by the database, the practice and the marks as one number: fewer
  // values to hand over a row.
  if (!query.exec(
          QStringLiteral(
              "SELECT a.pupil_id, a.answered_ms, a.answered_at, a.level, a.asked_hour, "
              "a.asked_minute, CASE WHEN a.answer_text <> '' THEN a.answer_text ELSE "
              "a.answer_hour || ':' || a.answer_minute END, a.seconds, a.mistake, "
              "CASE WHEN a.hour_right <> 0 THEN 2 ELSE 0 END + CASE WHEN a.minute_right <> 0 "
              "THEN 4 ELSE 0 END + CASE WHEN a.hour_hint <> 0 THEN 8 ELSE 0 END + CASE WHEN "
              "a.minute_hint <> 0 THEN 16 ELSE 0 END + CASE WHEN a.moved_hands <> 0 THEN 32 "
              "ELSE 0 END + CASE WHEN a.part_right IS NULL THEN 0 WHEN a.part_right <> 0 THEN "
              "192 ELSE 64 END + CASE WHEN a.answer_text <> '' THEN 256 ELSE 0 END + "
              "a.practice * 1024, a.question_text, a.round_id "
              "FROM answers a ORDER BY a.answered_ms, %1")
              .arg(keptOrder(dialect_))))
    return fail(query.lastError().text());
  // `row` and `timeText` are reused for every row and each field is reassigned, so `visit` must
  // copy whatever it keeps.
  AnswerRow row;
  QString timeText;
  while (query.next()) {
    row.pupilId = query.value(0).toLongLong();
    row.answeredMs = query.value(1).toLongLong();
    timeText = query.value(2).toString();
    row.offsetSeconds = offsetOf(timeText);
    row.level = query.value(3).toString();
    row.askedHour = query.value(4).toInt();
    row.askedMinute = query.value(5).toInt();
    row.answer = query.value(6).toString();
    row.seconds = query.value(7).toDouble();
    row.mistake = query.value(8).toString();
    // Bit 1 is unused. 2, 4, 8, 16 and 32 are the flags, 64 and 128 encode part_right, 256 marks a
    // text answer, and the practice is the value divided by 1024. For example, hour and minute
    // right, part_right false and practice 2 give 2+4+64+2048 = 2118, and 2118>>10 = 2.
    const int marks = query.value(9).toInt();
    row.practice = practiceNumbered(marks >> 10).value_or(Practice::Reading);
    row.hourRight = marks & 2;
    row.minuteRight = marks & 4;
    row.hourHintShown = marks & 8;
    row.minuteHintShown = marks & 16;
    row.movedHands = marks & 32;
    // 64 marks a known part_right and 128 holds its value, so NULL, false and true arrive as 0, 64
    // and 192.
    row.partRight = marks & 64 ? std::optional<bool>(marks & 128) : std::nullopt;
    row.answerIsText = marks & 256;
    row.questionText = query.value(10).toString();
    row.round = query.value(11).toString();
    if (!visit(row)) break;
  }
  if (query.lastError().isValid()) return fail(query.lastError().text());
  return true;
}

std::optional<QVector<AnswerRecord>> Store::firstAnswers(int limit) {
  return answersWhere(QString(), {}, Order::OldestFirst, limit);
}

std::optional<QVector<AnswerRecord>> Store::answersOf(const QString &pupil) {
  return answersWhere(QStringLiteral("p.name = ?"), {pupil}, Order::OldestFirst);
}

std::optional<qint64> Store::answerCount() {
  QSqlQuery query(db());
  if (!query.exec(QStringLiteral("SELECT count(*) FROM answers")) || !query.next())
    return fail(query.lastError().text()), std::nullopt;
  return query.value(0).toLongLong();
}

// Rows are ordered by id. A created text that does not parse gives an invalid QDateTime, and a
// NULL seat leaves the seat empty.
std::optional<QVector<Pupil>> Store::pupils(PupilFilter filter) {
  QSqlQuery query(db());
  QString sql = QStringLiteral("SELECT id, name, retired, created, seat FROM pupils");
  if (filter == PupilFilter::Active) sql += QStringLiteral(" WHERE retired = 0");
  if (filter == PupilFilter::Retired) sql += QStringLiteral(" WHERE retired <> 0");
  if (!query.exec(sql + QStringLiteral(" ORDER BY id")))
    return fail(query.lastError().text()), std::nullopt;
  QVector<Pupil> list;
  while (query.next()) {
    Pupil pupil{query.value(0).toLongLong(), query.value(1).toString(), query.value(2).toInt() != 0,
                QDateTime::fromString(query.value(3).toString(), Qt::ISODateWithMs), std::nullopt};
    if (!query.value(4).isNull()) pupil.seat = query.value(4).toInt();
    list.append(pupil);
  }
  return list;
}

std::optional<int> Store::addPupils(const QStringList &names) {
  QList<ListedPupil> pupils;
  // Names without seats go through the seat-aware overload.
  for (const QString &name : names) pupils.append({name, std::nullopt});
  return addPupils(pupils);
}

// Only names actually inserted are counted. An existing name keeps its retired state; a seat given
// for it replaces its seat, and an existing name listed without a seat keeps its old one. The
// whole batch is one transaction.
std::optional<int> Store::addPupils(const QList<ListedPupil> &pupils) {
  if (readOnly_) return fail(QStringLiteral("the records are open for reading only")), std::nullopt;
  if (!begin()) return std::nullopt;
  QSqlQuery insert(db());
  insert.prepare(
      QStringLiteral("INSERT INTO pupils (name, retired, created, seat) VALUES (?, 0, ?, ?) ON "
                     "CONFLICT (name) DO NOTHING"));
  QSqlQuery seat(db());
  seat.prepare(QStringLiteral("UPDATE pupils SET seat = ? WHERE name = ?"));
  // The whole batch shares one creation time.
  const QString now = timeText(QDateTime::currentDateTime());
  int added = 0;
  auto failed = [&](const QSqlQuery &query) {
    const QString error = query.lastError().text();
    rollback();
    return fail(error), std::nullopt;
  };
  for (const ListedPupil &pupil : pupils) {
    insert.bindValue(0, pupil.name);
    insert.bindValue(1, now);
    insert.bindValue(2, pupil.seat ? QVariant(*pupil.seat) : QVariant(QMetaType(QMetaType::Int)));
    if (!insert.exec()) return failed(insert);
    if (insert.numRowsAffected() > 0) {
      ++added;
    } else if (pupil.seat) {
      seat.bindValue(0, *pupil.seat);
      seat.bindValue(1, pupil.name);
      if (!seat.exec()) return failed(seat);
    }
  }
  if (!commit()) return std::nullopt;
  return added;
}

// Exactly one row must change, so an unknown name fails. A `to` that is already in use makes the
// update itself fail, because pupil names are unique, which ON CONFLICT (name) above relies on.
bool Store::renamePupil(const QString &from, const QString &to) {
  if (readOnly_) return fail(QStringLiteral("the records are open for reading only"));
  QSqlQuery query(db());
  query.prepare(QStringLiteral("UPDATE pupils SET name = ? WHERE name = ?"));
  query.addBindValue(to);
  query.addBindValue(from);
  if (!query.exec()) return fail(query.lastError().text());
  if (query.numRowsAffected() != 1) return fail(QStringLiteral("no pupil named so"));
  return true;
}

bool Store::setPupilRetired(const QString &name, bool retired) {
  if (readOnly_) return fail(QStringLiteral("the records are open for reading only"));
  QSqlQuery query(db());
  query.prepare(QStringLiteral("UPDATE pupils SET retired = ? WHERE name = ?"));
  query.addBindValue(retired ? 1 : 0);
  query.addBindValue(name);
  if (!query.exec()) return fail(query.lastError().text());
  if (query.numRowsAffected() != 1) return fail(QStringLiteral("no pupil named so"));
  return true;
}

// A missing key reads as an empty text, not as a failure. nullopt is returned only when the query
// fails.
std::optional<QString> Store::setting(const QString &key) {
  QSqlQuery query(db());
  query.prepare(QStringLiteral("SELECT value FROM settings WHERE key = ?"));
  query.addBindValue(key);
  if (!query.exec()) return fail(query.lastError().text()), std::nullopt;
  if (!query.next()) return QString();
  return query.value(0).toString();
}

// The upsert uses excluded.value, which both SQLite and PostgreSQL accept, so a key is inserted or
// overwritten in one statement.
bool Store::setSetting(const QString &key, const QString &value) {
  if (readOnly_) return fail(QStringLiteral("the records are open for reading only"));
  QSqlQuery query(db());
  query.prepare(
      QStringLiteral("INSERT INTO settings (key, value) VALUES (?, ?) "
                     "ON CONFLICT (key) DO UPDATE SET value = excluded.value"));
  query.addBindValue(key);
  query.addBindValue(value.isNull() ? QStringLiteral("") : value);  // never NULL
  if (query.exec()) return true;
  return fail(query.lastError().text());
}

// All the pairs are written in one transaction, and the first failure rolls back the rest.
bool Store::setSettings(const QVector<QPair<QString, QString>> &settings) {
  if (readOnly_) return fail(QStringLiteral("the records are open for reading only"));
  if (!isOpen()) return fail(QStringLiteral("the records are not open"));
  if (!begin()) return false;
  QSqlQuery query(db());
  query.prepare(
      QStringLiteral("INSERT INTO settings (key, value) VALUES (?, ?) "
                     "ON CONFLICT (key) DO UPDATE SET value = excluded.value"));
  for (const auto &[key, value] : settings) {
    query.bindValue(0, key);
    query.bindValue(1, value.isNull() ? QStringLiteral("") : value);
    if (!query.exec()) {
      const QString error = query.lastError().text();
      rollback();
      return fail(error);
    }
  }
  return commit();
}

// All the statements run in one transaction. The first failure rolls back every one of them and
// records whether rights were lacking.
bool Store::runStatements(const QStringList &statements) {
  if (!isOpen()) return fail(QStringLiteral("the records are not open"));
  if (!begin()) return false;
  for (const QString &sql : statements) {
    QSqlQuery query(db());
    if (!query.exec(sql)) {
      const QSqlError error = query.lastError();
      rollback();
      return fail(error);
    }
  }
  return commit();
}

// The quoting comes from the current connection's driver, so the result fits the open dialect and
// needs an open connection.
QString Store::quotedName(const QString &name) const {
  return db().driver()->escapeIdentifier(name, QSqlDriver::TableName);
}

QString Store::quotedText(const QString &text) const {
  QSqlField field(QString(), QMetaType(QMetaType::QString));
  field.setValue(text);
  return db().driver()->formatValue(field);
}

// `visit` sees the query positioned on each row in turn and cannot stop early. Values are bound by
// position.
bool Store::select(const QString &sql, const QVariantList &values,
                   const std::function<void(const QSqlQuery &)> &visit) {
  QSqlQuery query(db());
  query.setForwardOnly(true);
  query.prepare(sql);
  for (const QVariant &value : values) query.addBindValue(value);
  if (!query.exec()) return fail(query.lastError().text());
  while (query.next()) visit(query);
  if (query.lastError().isValid()) return fail(query.lastError().text());
  return true;
}

}  // namespace records
