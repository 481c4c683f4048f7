/*
 * Runs a throwaway PostgreSQL server for tests. start() must come first: it picks the port, writes
 * the password file, creates the cluster with initdb and then calls startAgain(). After that,
 * settings() and createDatabase() reach it on 127.0.0.1. The data folder, password file, log and
 * socket all live in dir_, so they disappear with the object. running_ records whether the
 * destructor still has to stop the server, and port_ stays fixed, so stop() followed by
 * startAgain() serves the same settings().
 */
#pragma once

// A real PostgreSQL server for tests: made in a temporary folder with Debian's initdb, started
// and stopped with pg_ctl on a free port of 127.0.0.1, and removed with the object. Run as
// `nobody` when the tests run as root (PostgreSQL refuses to run as root). The Windows test
// programs have no server (they run under Wine, without PostgreSQL for Windows): there
// available() is false and missing() says why.
#ifndef _WIN32
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include "records/ServerSettings.h"

class PgServer {
 public:
  // Every tool that run() launches and that available() checks is looked for in this fixed folder.
  // On another install layout available() is false, and the server rows skip.
  static QString binDir() { return QStringLiteral("/usr/lib/postgresql/15/bin"); }
#ifdef _WIN32
  static bool available() {
    return false;
  }
  static QString missing() {
    return QStringLiteral("no PostgreSQL server on Windows: its rows run on Linux");
  }
#else
  static bool available() {
    return QFileInfo::exists(binDir() + QStringLiteral("/pg_ctl"));
  }
  static QString missing() {
    return QStringLiteral("PostgreSQL 15 is not installed (scripts/setup.sh installs it)");
  }
#endif

  PgServer() = default;
  PgServer(const PgServer &) = delete;
  PgServer &operator=(const PgServer &) = delete;
  ~PgServer() {
    if (running_) stop();
  }

  // Makes the cluster (user "vantor", a password) and starts it. `error` says what failed.
  bool start(QString *error) {
#ifdef _WIN32
    return fail(error, missing());
#else
    if (!dir_.isValid()) return fail(error, QStringLiteral("no temporary folder"));
    // The port is chosen once, here. startAgain() reuses it rather than picking a new one.
    port_ = freePort();
    const QString data = dir_.filePath(QStringLiteral("data"));
    QFile pw(dir_.filePath(QStringLiteral("pw")));
    if (!pw.open(QIODevice::WriteOnly) || pw.write(password().toUtf8()) < 0) return false;
    pw.close();
    // As root, the folder and password file are handed over before initdb, because run() starts
    // the tools as another user who must write the data folder and read the password file. A
    // nonzero chown result means failure, and || stops at the first one.
    if (geteuid() == 0 && (chownToNobody(dir_.path()) || chownToNobody(pw.fileName())))
      return fail(error, QStringLiteral("cannot give the folder to nobody"));
    if (!run(QStringLiteral("initdb"),
             {QStringLiteral("-D"), data, QStringLiteral("-U"), QStringLiteral("vantor"),
              QStringLiteral("-A"), QStringLiteral("scram-sha-256"),
              QStringLiteral("--pwfile=") + pw.fileName(), QStringLiteral("-E"),
              QStringLiteral("UTF8"), QStringLiteral("--locale=C"), QStringLiteral("--no-sync")},
             error))
      return false;
    return startAgain(error);
#endif
  }

  bool startAgain(QString *error = nullptr) {
    // The -k option puts the Unix socket in the test's own folder. Turning fsync and
    // full_page_writes off gives up crash safety for speed, which is acceptable for a cluster that
    // is thrown away.
    const QString options = QStringLiteral(
                                "-c listen_addresses=127.0.0.1 -p %1 -k %2 -c fsync=off "
                                "-c full_page_writes=off")
                                .arg(port_)
                                .arg(dir_.path());
    // With -w, pg_ctl waits until the server accepts connections, so createDatabase() can connect
    // as soon as this returns true.
    running_ = run(QStringLiteral("pg_ctl"),
                   {QStringLiteral("-D"), dir_.filePath(QStringLiteral("data")),
                    QStringLiteral("-l"), dir_.filePath(QStringLiteral("log")),
                    QStringLiteral("-o"), options, QStringLiteral("-w"), QStringLiteral("start")},
                   error);
    return running_;
  }

  bool stop(QString *error = nullptr) {
    // running_ is cleared before stopping, so a failed stop is not tried again by the destructor.
    running_ = false;
    return run(QStringLiteral("pg_ctl"),
               {QStringLiteral("-D"), dir_.filePath(QStringLiteral("data")), QStringLiteral("-m"),
                QStringLiteral("fast"), QStringLiteral("-w"), QStringLiteral("stop")},
               error);
  }

  static QString password() {
    return QStringLiteral("s3cret-Pw");
  }

  records::ServerSettings settings(const QString &database) const {
    records::ServerSettings s;
    s.host = QStringLiteral("127.0.0.1");
    s.port = port_;
    s.database = database;
    s.user = QStringLiteral("vantor");
    s.password = password();
    return s;
  }

  // A fresh, empty database on the server (the name is the test's own, never outside input).
  bool createDatabase(const QString &name, QString *error) {
    // The braces below destroy db and query before removeDatabase(), because Qt warns when a
    // connection still in use is removed.
    const QString connection = QStringLiteral("pgserver-admin");
    bool ok = false;
    {
      QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connection);
      // CREATE DATABASE needs an open connection, so this connects to the "postgres" database that
      // initdb creates.
      const records::ServerSettings s = settings(QStringLiteral("postgres"));
      db.setHostName(s.host);
      db.setPort(s.port);
      db.setDatabaseName(s.database);
      db.setUserName(s.user);
      db.setPassword(s.password);
      ok = db.open();
      QSqlQuery query(db);
      // Quoting the name as an identifier keeps its case exactly, so a name such as "older1pg" is
      // found again by settings(name).
      ok = ok && query.exec(QStringLiteral("CREATE DATABASE \"%1\"").arg(name));
      // Only one of the two texts is normally set, depending on whether open or exec failed.
      if (!ok && error) *error = db.lastError().text() + query.lastError().text();
      db.close();
    }
    QSqlDatabase::removeDatabase(connection);
    return ok;
  }

  // Reads the file that pg_ctl's -l option writes, and returns an empty string before the first
  // start.
  QString log() const {
    QFile file(dir_.filePath(QStringLiteral("log")));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
  }

 private:
  static bool fail(QString *error, const QString &text) {
    if (error) *error = text;
    return false;
  }

#ifdef _WIN32
  static bool asRoot() {
    return false;
  }
#else
  static bool asRoot() {
    return geteuid() == 0;
  }

  static int chownToNobody(const QString &path) {
    return ::chown(qPrintable(path), 65534, 65534);
  }

  // Binding to port 0 lets the kernel pick an unused loopback port, which getsockname() reads
  // back. The socket is closed before the server binds that port.
  static int freePort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address);
    ::getsockname(fd, reinterpret_cast<sockaddr *>(&address), &length);
    const int port = ntohs(address.sin_port);
    ::close(fd);
    return port;
  }
#endif

  // Runs a PostgreSQL program, as nobody when we are root.
  static bool run(const QString &tool, const QStringList &args, QString *error) {
    QProcess process;
    QStringList command{binDir() + QLatin1Char('/') + tool};
    command += args;
    // As root, the command becomes runuser -u nobody -- followed by the tool, and takeFirst()
    // below splits the program from its arguments.
    if (asRoot())
      command = QStringList{QStringLiteral("runuser"), QStringLiteral("-u"),
                            QStringLiteral("nobody"), QStringLiteral("--")} +
                command;
    process.setWorkingDirectory(QDir::tempPath());
    process.start(command.takeFirst(), command);
    // A timeout after 60 seconds, a crash or a nonzero exit all count as failure, and the tool's
    // stderr goes into the error text.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
      return fail(error, tool + QStringLiteral(" failed: ") +
                             QString::fromLocal8Bit(process.readAllStandardError()));
    return true;
  }

  QTemporaryDir dir_;
  int port_ = 0;
  bool running_ = false;
};
