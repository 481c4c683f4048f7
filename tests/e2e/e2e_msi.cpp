// The Windows installer under Wine, in a fresh prefix, with the room's server: msiexec installs
// the MSI silently for the whole machine with the server's properties; the program's own
// --server-setup makes the pupils' and the teacher's roles on a real PostgreSQL server started
// here, and --set-room-server-password seals the pupils' password from standard input; the
// program starts from the Start menu entry's target and shows its first question (the window's
// colour and both hands, from the pixels); its answers reach the server, survive the server's
// restart and are there exactly once; the window closes in its usual time although Windows'
// speech engine never answers under Wine; a silent uninstall leaves no installed file behind
// and the records alone.
//
// Usage: e2e_msi PACKAGE.msi PACKAGE.zip   (WINEPREFIX an empty folder; tests/wine/wine_msi.sh)
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QtEndian>

#include "E2eDriver.h"
#include "PgServer.h"
#include "records/Store.h"

using namespace e2e;

namespace {

const QString pupilsRole = QStringLiteral("p2_vantor_pupils");
const QString teacherRole = QStringLiteral("p2_vantor_teacher");
const QString pupilsPassword = QStringLiteral("pupils-Pw-2468");
const QString teacherPassword = QStringLiteral("teacher-Pw-1357");
const QString pupil = QStringLiteral("王小明");

QString prefix() {
  return qEnvironmentVariable("WINEPREFIX");
}

// A Windows path of drive C: in the prefix.
QString unixPath(QString windows) {
  windows.replace(QLatin1Char('\\'), QLatin1Char('/'));
  if (windows.startsWith(QLatin1String("C:"), Qt::CaseInsensitive)) windows = windows.mid(2);
  return prefix() + QStringLiteral("/drive_c") + windows;
}

struct Ran {
  int code = -1;
  QByteArray out;
};

// A Windows program under Wine, with `input` on its standard input.
Ran wine(const QStringList &arguments, const QByteArray &input = {},
         const QString &folder = QString()) {
  QProcess process;
  process.setProcessChannelMode(QProcess::MergedChannels);
  if (!folder.isEmpty()) process.setWorkingDirectory(folder);
  process.start(QStringLiteral("/usr/lib/wine/wine64"), arguments);
  Ran ran;
  if (!process.waitForStarted()) return ran;
  process.write(input);
  process.closeWriteChannel();
  if (!process.waitForFinished(300000)) {
    process.kill();
    process.waitForFinished();
    return ran;
  }
  ran.out = process.readAll();
  ran.code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  return ran;
}

// Ends the prefix's Wine server, which writes the registry to its files.
void settleWine() {
  QProcess::execute(QStringLiteral("/usr/lib/wine/wineserver"), {QStringLiteral("-w")});
}

// The files of a folder, as paths relative to it.
QSet<QString> filesIn(const QString &folder) {
  QSet<QString> files;
  QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) files.insert(QDir(folder).relativeFilePath(it.next()));
  return files;
}

// The zip's files (unzip -Z1 lists them, folders end in /).
QSet<QString> filesInZip(const QString &zip) {
  QProcess unzip;
  unzip.start(QStringLiteral("unzip"), {QStringLiteral("-Z1"), zip});
  unzip.waitForFinished();
  QSet<QString> files;
  for (const QString &line : QString::fromUtf8(unzip.readAll()).split(QLatin1Char('\n'))) {
    if (!line.isEmpty() && !line.endsWith(QLatin1Char('/'))) files.insert(line);
  }
  return files;
}

// What a Windows shortcut (.lnk, MS-SHLLINK) points at: the target's local path (its link
// information) and its working folder and icon (its strings).
struct Shortcut {
  QString target;
  QString workingFolder;
  QString icon;
};
std::optional<Shortcut> readShortcut(const QString &path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  const QByteArray data = file.readAll();
  auto u16 = [&](int at) {
    return at + 2 <= data.size() ? qFromLittleEndian<quint16>(data.constData() + at) : 0;
  };
  auto u32 = [&](int at) {
    return at + 4 <= data.size() ? qFromLittleEndian<quint32>(data.constData() + at) : 0u;
  };
  if (data.size() < 0x4c || u32(0) != 0x4c) return std::nullopt;
  const quint32 flags = u32(0x14);
  int at = 0x4c;
  if (flags & 0x1) at += 2 + u16(at);  // the target's item list
  Shortcut link;
  if (flags & 0x2) {  // the link information: the local base path
    const int info = at;
    const quint32 size = u32(info);
    const quint32 headerSize = u32(info + 4);
    const quint32 localOffset = u32(info + 16);
    if (headerSize >= 0x24 && u32(info + 28)) {
      const int p = info + int(u32(info + 28));
      QString path;
      for (int i = p; i + 1 < data.size() && u16(i); i += 2) path += QChar(u16(i));
      link.target = path;
    } else if (localOffset) {
      link.target = QString::fromLatin1(data.constData() + info + localOffset);
    }
    at += int(size);
  }
  // The counted strings: name, relative path, working folder, arguments, icon.
  const bool unicode = flags & 0x80;
  QString strings[5];
  const quint32 present[5] = {0x4, 0x8, 0x10, 0x20, 0x40};
  for (int s = 0; s < 5; ++s) {
    if (!(flags & present[s])) continue;
    const int count = u16(at);
    at += 2;
    for (int i = 0; i < count; ++i) {
      strings[s] += unicode ? QChar(u16(at + 2 * i)) : QChar(data.at(at + i));
    }
    at += unicode ? 2 * count : count;
  }
  // Wine counts the closing NUL in a string's length.
  link.workingFolder = strings[2].section(QChar(0), 0, 0);
  link.icon = strings[4].section(QChar(0), 0, 0);
  return link;
}

// The values of the entries in Windows' list of installed programs, read from the prefix's
// registry file (Wine escapes characters beyond ASCII as \x....).
QList<QMap<QString, QString>> installedPrograms() {
  QFile file(prefix() + QStringLiteral("/system.reg"));
  QList<QMap<QString, QString>> entries;
  if (!file.open(QIODevice::ReadOnly)) return entries;
  const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
  static const QRegularExpression escape(QStringLiteral("\\\\x([0-9a-fA-F]{1,4})"));
  bool inEntry = false;
  for (const QString &line : lines) {
    if (line.startsWith(QLatin1Char('['))) {
      inEntry = line.contains(
          QLatin1String("Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\Uninstall\\\\"),
          Qt::CaseInsensitive);
      if (inEntry) entries.append(QMap<QString, QString>());
      continue;
    }
    if (!inEntry || !line.startsWith(QLatin1Char('"'))) continue;
    const QString name = line.section(QLatin1Char('"'), 1, 1);
    QString value = line.section(QStringLiteral("\"="), 1);
    if (value.startsWith(QLatin1Char('"'))) value = value.mid(1, value.size() - 2);
    QString decoded;
    int last = 0;
    for (auto m = escape.globalMatch(value); m.hasNext();) {
      const auto match = m.next();
      decoded += value.mid(last, match.capturedStart() - last);
      decoded += QChar(match.captured(1).toUShort(nullptr, 16));
      last = match.capturedEnd();
    }
    decoded += value.mid(last);
    entries.last().insert(name, decoded);
  }
  return entries;
}

// The answers on the server, read as its owner: how many, and how many different ones.
struct ServerCount {
  qint64 all = -1;
  qint64 distinct = -1;
};
ServerCount serverAnswers(const PgServer &server) {
  ServerCount count;
  records::Store store;
  if (!store.openServer(server.settings(QStringLiteral("room"))).canWrite()) return count;
  store.select(QStringLiteral("SELECT count(*), count(DISTINCT id) FROM answers"), {},
               [&](const QSqlQuery &q) {
                 count.all = q.value(0).toLongLong();
                 count.distinct = q.value(1).toLongLong();
               });
  return count;
}

bool waitForServerAnswers(const PgServer &server, qint64 expected) {
  for (QDeadlineTimer deadline(patienceMs * 2); !deadline.hasExpired(); QThread::msleep(250)) {
    const ServerCount count = serverAnswers(server);
    if (count.all == expected && count.distinct == expected) return true;
  }
  return false;
}

int marks(const Shot &s, QRgb colour) {
  return s.count(mark1Area, colour) + s.count(mark2Area, colour, portrait);
}

bool posed(const Shot &s) {
  return s.is(restingPlace, windowGreen) && s.is(handOrigin, blue) && s.handAngle(100, blue) &&
         s.handAngle(200, red) && marks(s, red) + marks(s, blue) == 0;
}

// The yellow banner over the window's lower right that tells the pupil what went wrong with the
// records; it covers the resting place while it shows.
const QRect bannerArea = formGeometry("recordsStatus");
bool bannerShown(const Shot &s) {
  return s.count(bannerArea, qRgb(0xff, 0xf3, 0xb0)) > bannerArea.width() * bannerArea.height() / 2;
}

// Types an answer into both boxes and presses Enter.
void answer(const QString &hour, const QString &minute) {
  click(ansHour.center());
  moveTo(restingPlace);
  type(hour);
  click(ansMinute.center());
  moveTo(restingPlace);
  type(minute);
  pressKey(QStringLiteral("Return"));
}

}  // namespace

int main(int argc, char *argv[]) {
  const DriverApp driver(argc, argv);
  if (driver.programPath().isEmpty() || argc < 3) return 2;
  const QString msi = QFileInfo(driver.programPath()).absoluteFilePath();
  const QString zip = QFileInfo(QString::fromLocal8Bit(argv[2])).absoluteFilePath();
  Session run;

  // ---- the room's server, on this machine -----------------------------------------------------
  if (!PgServer::available()) {
    std::printf("SKIP: %s\n", qPrintable(PgServer::missing()));
    return 77;
  }
  PgServer server;
  QString error;
  if (!run.check(server.start(&error) && server.createDatabase(QStringLiteral("room"), &error),
                 QStringLiteral("a PostgreSQL server runs on this machine ") + error))
    return run.report();
  const QString port = QString::number(server.settings(QString()).port);

  // ---- a silent install for the whole machine ------------------------------------------------
  const Ran install =
      wine({QStringLiteral("msiexec"), QStringLiteral("/i"), msi, QStringLiteral("/qn"),
            QStringLiteral("SERVERHOST=127.0.0.1"), QStringLiteral("SERVERPORT=") + port,
            QStringLiteral("SERVERDATABASE=room"), QStringLiteral("SERVERUSER=") + pupilsRole,
            QStringLiteral("SERVERTEACHERUSER=") + teacherRole});
  if (!run.check(install.code == 0,
                 QStringLiteral("msiexec /i /qn installs without a question (exit %1) %2")
                     .arg(install.code)
                     .arg(QString::fromLocal8Bit(install.out))))
    return run.report();
  settleWine();
  const QString folder = unixPath(QStringLiteral("C:\\Program Files\\P2_Vantor"));
  const QSet<QString> zipped = filesInZip(zip);
  run.check(!zipped.isEmpty() && filesIn(folder) == zipped,
            QStringLiteral("Program Files\\P2_Vantor holds exactly the zip's %1 files, the speech "
                           "module and its SAPI plug-in and the PostgreSQL driver with libpq among "
                           "them")
                .arg(zipped.size()));
  run.check(zipped.contains(QStringLiteral("Qt6TextToSpeech.dll")) &&
                zipped.contains(QStringLiteral("texttospeech/qtexttospeech_sapi.dll")) &&
                zipped.contains(QStringLiteral("sqldrivers/qsqlpsql.dll")) &&
                zipped.contains(QStringLiteral("libpq.dll")),
            QStringLiteral("the zip (and so the MSI) carries Qt6TextToSpeech.dll, "
                           "texttospeech/qtexttospeech_sapi.dll, sqldrivers/qsqlpsql.dll and "
                           "libpq.dll"));

  // Windows' list of installed programs: name, version, publisher.
  bool listed = false;
  for (const auto &entry : installedPrograms()) {
    listed = listed || (entry.value(QStringLiteral("DisplayName")) == QStringLiteral("時鐘") &&
                        entry.value(QStringLiteral("DisplayVersion")) == QStringLiteral("1.0.0") &&
                        entry.value(QStringLiteral("Publisher")) == QStringLiteral("Teldo"));
  }
  run.check(listed, QStringLiteral("the installed programs list 時鐘, version 1.0.0, by Teldo"));

  // The Start menu entry 時鐘 with its icon: Windows puts a machine-wide package's entry in the
  // common Start menu; Wine 8's Windows Installer puts it in the installing user's.
  QStringList folders{QStringLiteral("C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs")};
  for (const QString &user :
       QDir(unixPath(QStringLiteral("C:\\users"))).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
    folders << QStringLiteral(
                   "C:\\users\\%1\\AppData\\Roaming\\Microsoft\\Windows\\Start Menu\\Programs")
                   .arg(user);
  QString menu;
  for (const QString &folder : folders) {
    menu = unixPath(folder + QStringLiteral("\\時鐘.lnk"));
    if (QFileInfo::exists(menu)) break;
  }
  const std::optional<Shortcut> entry = readShortcut(menu);
  const QString exe = QStringLiteral("C:\\Program Files\\P2_Vantor\\P2_Vantor.exe");
  if (!run.check(entry && entry->target.compare(exe, Qt::CaseInsensitive) == 0,
                 QStringLiteral("the Start menu entry 時鐘 points at %1 (it points at '%2')")
                     .arg(exe, entry ? entry->target : QStringLiteral("no entry"))))
    return run.report();
  run.check(!entry->icon.isEmpty() && QFileInfo::exists(unixPath(entry->icon)),
            QStringLiteral("the entry's icon is there (%1)").arg(entry->icon));

  // The server's properties, in the machine-wide settings.
  const QString settingsFile =
      unixPath(QStringLiteral("C:\\ProgramData\\P2_Vantor\\records-server.ini"));
  const auto settingsText = [&settingsFile] {
    QFile file(settingsFile);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
  };
  run.check(
      settingsText().contains(QStringLiteral("port=") + port) &&
          settingsText().contains(QStringLiteral("user=\"") + pupilsRole) &&
          settingsText().contains(QStringLiteral("teacher_user=\"") + teacherRole),
      QStringLiteral("the MSI's properties are in C:\\ProgramData\\P2_Vantor\\records-server.ini"));

  // ---- the server's roles, made by the installed program as the database's owner ------------
  const QString installed = unixPath(exe);
  const records::ServerSettings owner = server.settings(QStringLiteral("room"));
  const Ran setup =
      wine({installed, QStringLiteral("--server-setup"), QStringLiteral("--owner"), owner.user,
            QStringLiteral("--host"), owner.host, QStringLiteral("--port"), port,
            QStringLiteral("--database"), owner.database},
           (owner.password + QLatin1Char('\n') + pupilsPassword + QLatin1Char('\n') +
            teacherPassword + QLatin1Char('\n'))
               .toUtf8(),
           QFileInfo(installed).absolutePath());
  run.check(setup.code == 0, QStringLiteral("--server-setup makes the two roles (exit %1) %2")
                                 .arg(setup.code)
                                 .arg(QString::fromUtf8(setup.out)));
  {
    records::Store store;
    run.check(store.openServer(owner).canWrite() && store.addPupils({pupil}).has_value(),
              QStringLiteral("the class list holds %1").arg(pupil));
  }
  const Ran sealed = wine({installed, QStringLiteral("--set-room-server-password")},
                          (pupilsPassword + QLatin1Char('\n')).toUtf8());
  run.check(sealed.code == 0 && settingsText().contains(QStringLiteral("password_sealed=")) &&
                !settingsText().contains(pupilsPassword) &&
                !settingsText().contains(QStringLiteral("password=")),
            QStringLiteral("--set-room-server-password seals the password from standard input; "
                           "the file never holds it in the clear (exit %1)")
                .arg(sealed.code));
  settleWine();

  // ---- the program from the Start menu entry's target ----------------------------------------
  QProcess &vantor = run.program();
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.remove(QStringLiteral("WINEPATH"));
  vantor.setProcessEnvironment(environment);
  vantor.setWorkingDirectory(entry->workingFolder.isEmpty() ? QFileInfo(installed).absolutePath()
                                                            : unixPath(entry->workingFolder));
  vantor.setProcessChannelMode(QProcess::ForwardedChannels);
  vantor.start(QStringLiteral("/usr/lib/wine/wine64"), {entry->target});
  if (!run.check(vantor.waitForStarted(), QStringLiteral("Wine starts the entry's target")))
    return run.finish();
  QString window;
  for (QDeadlineTimer deadline(120000); window.isEmpty() && !deadline.hasExpired();) {
    window = xdotool({"search", "--onlyvisible", "--name", "Teldo"}).section('\n', 0, 0);
    if (window.isEmpty()) QThread::msleep(200);
  }
  if (!run.check(!window.isEmpty(), QStringLiteral("the window appears"))) return run.finish();
  windowOrigin = windowGeometry(window).topLeft();

  // The class list comes from the server: the pupil picks the first name with Enter (the picker
  // gives it the focus) and the title names the pupil.
  bool picked = false;
  for (QDeadlineTimer deadline(patienceMs); !picked && !deadline.hasExpired();) {
    picked = xdotool({"getwindowname", window}).contains(pupil);
    if (picked) break;
    const Shot shot = grab();
    if (shot.count(clockFace, blue) == 0 && shot.count(clockFace, red) == 0)
      pressKey(QStringLiteral("Return"));  // the picker covers the face
    QThread::msleep(300);
  }
  if (!run.check(picked, QStringLiteral("the name picker shows the server's class list; %1 is "
                                        "picked")
                             .arg(pupil)))
    return run.finish();

  const auto first = run.waitFor([](const Shot &s) { return posed(s); });
  if (!run.check(first.has_value(),
                 QStringLiteral("the first question is drawn: the window in RGB(128,255,128), a "
                                "blue hour hand on top at the centre and a red minute hand")))
    return run.finish();

  // Answers: a wrong one and a right one, read from the hands.
  int answered = 0;
  auto answerWrong = [&] {
    answer(QStringLiteral("99"), QStringLiteral("99"));
    const bool crossed = run.waitFor([](const Shot &s) { return marks(s, red) > 200; }).has_value();
    if (crossed) ++answered;
    // The next question: the marks gone and the hands drawn.
    return crossed && run.waitForSteady(clockFace, [](const Shot &s) { return posed(s); });
  };
  run.check(answerWrong(), QStringLiteral("a wrong answer (99, 99) is crossed"));
  const auto steady =
      run.waitForSteady(clockFace, [](const Shot &s) { return posed(s) && readTime(s); });
  if (steady) {
    const ShownTime shown = *readTime(*steady);
    answer(QString::number(shown.hour), QString::number(shown.minute));
    const bool checked =
        run.waitFor([](const Shot &s) { return marks(s, blue) > 200 || marks(s, red) > 200; })
            .has_value();
    if (checked) ++answered;
    run.check(checked,
              QStringLiteral("the answer read from the hands, %1, is checked").arg(shown.text()));
  }
  run.check(waitForServerAnswers(server, answered),
            QStringLiteral("the %1 answers reach the server").arg(answered));

  // ---- the server restarts while the pupil goes on -------------------------------------------
  run.check(server.stop(), QStringLiteral("the server stops"));
  run.waitForSteady(clockFace, [](const Shot &s) { return posed(s); });
  // The first answer finds the server gone: the banner says so once and the pupil clicks it away
  // (it covers the resting place the hands' check looks at).
  answer(QStringLiteral("99"), QStringLiteral("99"));
  const bool crossedWhileDown =
      run.waitFor([](const Shot &s) { return marks(s, red) > 200; }).has_value();
  if (crossedWhileDown) ++answered;
  const bool told = run.waitFor(bannerShown).has_value();
  run.check(told, QStringLiteral("with the server down, the banner tells the pupil"));
  if (told) {
    click(bannerArea.center());
    moveTo(restingPlace);
  }
  const bool onward =
      run.waitFor([](const Shot &s) { return !bannerShown(s); }).has_value() &&
      run.waitForSteady(clockFace, [](const Shot &s) { return posed(s); }).has_value();
  run.check(crossedWhileDown && onward && answerWrong(),
            QStringLiteral("two more answers while the server is down: the practice goes on"));
  run.check(server.startAgain(), QStringLiteral("the server starts again"));
  run.check(waitForServerAnswers(server, answered),
            QStringLiteral("all %1 answers are on the server, each exactly once").arg(answered));

  // ---- closing: nothing waits, and the speech engine stuck in its start holds nothing --------
  QElapsedTimer closing;
  closing.start();
  // As the pupil does it: the key goes to the window that has the focus (the one just typed in).
  pressKey(QStringLiteral("alt+F4"));
  const bool closed = vantor.waitForFinished(20000);
  run.check(closed && vantor.exitCode() == 0,
            QStringLiteral("Alt+F4 closes the program (in %1 ms, Windows' speech engine never "
                           "answering under Wine)")
                .arg(closing.elapsed()));
  if (!closed) {
    // Ends every program of the prefix, so that what follows does not wait for it.
    QProcess::execute(QStringLiteral("/usr/lib/wine/wineserver"), {QStringLiteral("-k")});
    vantor.waitForFinished();
  }
  settleWine();
  run.check(filesIn(folder) == zipped,
            QStringLiteral("nothing of the pupil's records was written under Program Files"));
  QStringList outboxes;
  QDirIterator users(prefix() + QStringLiteral("/drive_c/users"), {QStringLiteral("outbox.sqlite")},
                     QDir::Files, QDirIterator::Subdirectories);
  while (users.hasNext()) outboxes << users.next();
  run.check(outboxes.size() == 1 &&
                outboxes.first().contains(QStringLiteral("/AppData/Local/P2_Vantor/")),
            QStringLiteral("the outbox is in the user's AppData\\Local\\P2_Vantor"));

  // ---- a silent uninstall ---------------------------------------------------------------------
  const Ran removal =
      wine({QStringLiteral("msiexec"), QStringLiteral("/x"), msi, QStringLiteral("/qn")});
  settleWine();
  run.check(
      removal.code == 0 && !QFileInfo::exists(folder),
      QStringLiteral("msiexec /x /qn removes every installed file (exit %1)").arg(removal.code));
  run.check(!QFileInfo::exists(menu), QStringLiteral("the Start menu entry is gone"));
  bool stillListed = false;
  for (const auto &program : installedPrograms())
    stillListed =
        stillListed || program.value(QStringLiteral("DisplayName")) == QStringLiteral("時鐘");
  run.check(!stillListed, QStringLiteral("the installed programs no longer list 時鐘"));
  run.check(
      !outboxes.isEmpty() && QFileInfo::exists(outboxes.first()) && QFileInfo::exists(settingsFile),
      QStringLiteral("the records (the outbox) and the machine's server settings are left alone"));
  run.check(waitForServerAnswers(server, answered),
            QStringLiteral("the server still holds the %1 answers").arg(answered));
  return run.report();
}
