// A class's practice kept, tried as a teacher and her pupils would, in the real program on a
// real X display: a class list imported with --import-class, the program started on that records
// file, a name picked from the keyboard, three questions answered (one hour wrong), the other
// pupils one answer each after "換人" (Alt+N), the program killed with SIGKILL, and the answers
// read back with --export-csv. Names that look like SQL, a spreadsheet formula, twenty Chinese
// characters and a character beyond the Basic Multilingual Plane come back unchanged.
//
// Usage: e2e_class_practice PATH/TO/P2_Vantor
#include <QFile>
#include <QTemporaryDir>

#include "E2eDriver.h"

using namespace e2e;

namespace {

Session *session = nullptr;

const QStringList names = {
    QStringLiteral("'); DROP TABLE x;--"),
    QStringLiteral("王小明"),
    QStringLiteral("=1+2"),
    QStringLiteral("一二三四五六七八九十甲乙丙丁戊己庚辛壬癸"),
    QStringLiteral("𠮷野家"),
};

// Runs the program for a command-line action; its exit code, its output in `output`.
int runAction(const QString &path, const QStringList &arguments, QString *output) {
  QProcess p;
  p.start(path, arguments);
  if (!p.waitForFinished(60000)) return -1;
  *output = QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
  return p.exitCode();
}

bool noMarks(const Shot &s) {
  return s.count(mark1Area, blue) + s.count(mark2Area, blue, portrait) + s.count(mark1Area, red) +
             s.count(mark2Area, red, portrait) ==
         0;
}

// The question on the face: the same time read twice, some time apart, so that a question still
// being drawn is not read.
std::optional<ShownTime> steadyQuestion() {
  std::optional<ShownTime> last;
  for (QDeadlineTimer deadline(patienceMs); !deadline.hasExpired();) {
    const Shot s = grab();
    const auto now = noMarks(s) ? readTime(s) : std::nullopt;
    if (now && now == last) return now;
    last = now;
    QThread::msleep(250);
  }
  return std::nullopt;
}

// Answers the question on the face; with `wrongHour` the hour typed is one more. Waits for the
// marks of the check.
bool answer(bool wrongHour, const QString &who) {
  const auto time = steadyQuestion();
  if (!session->check(time.has_value(), QStringLiteral("%1: a question is shown").arg(who)))
    return false;
  const int hour = wrongHour ? time->hour % 12 + 1 : time->hour;
  type(QString::number(hour));
  pressKey(QStringLiteral("Tab"));
  type(QString::number(time->minute));
  pressKey(QStringLiteral("Return"));
  const auto marked = session->waitFor([&](const Shot &s) {
    return wrongHour ? s.count(mark1Area, red) > 100 : s.count(mark1Area, blue) > 100;
  });
  return session->check(
      marked.has_value(),
      QStringLiteral("%1: the hour is marked %2").arg(who, wrongHour ? "wrong" : "right"));
}

// Picks the name at `index` in the picker, whose first button has the focus.
void pick(int index) {
  for (int i = 0; i < index; ++i) pressKey(QStringLiteral("Tab"));
  pressKey(QStringLiteral("Return"));
}

// One CSV record's cells (RFC 4180: quoted cells may hold commas, quotes and line breaks).
QList<QStringList> parseCsv(QString text) {
  if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
  QList<QStringList> rows;
  QStringList row;
  QString cell;
  bool quoted = false;
  for (int i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (quoted) {
      if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
        cell += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        cell += c;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      row << cell;
      cell.clear();
    } else if (c == '\n' || c == '\r') {
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      row << cell;
      rows << row;
      row.clear();
      cell.clear();
    } else {
      cell += c;
    }
  }
  if (!cell.isEmpty() || !row.isEmpty()) rows << (row << cell);
  return rows;
}

// The name as the teacher reads it in a spreadsheet: the formula guard (a leading ') shown as
// text is not part of it.
QString asShown(const QString &cell, const QString &expected) {
  return expected.startsWith('=') && cell.startsWith('\'') ? cell.mid(1) : cell;
}

}  // namespace

int main(int argc, char *argv[]) {
  const DriverApp driver(argc, argv);
  if (driver.programPath().isEmpty()) return 2;
  const QString path = driver.programPath();
  Session run;
  session = &run;
  QTemporaryDir dir;
  const QString recordsFile = dir.filePath(QStringLiteral("class.sqlite"));
  const QString listFile = dir.filePath(QStringLiteral("class.txt"));
  const QString csvFile = dir.filePath(QStringLiteral("answers.csv"));
  {
    QFile list(listFile);
    list.open(QIODevice::WriteOnly);
    list.write(names.join('\n').toUtf8() + '\n');
  }

  QString said;
  const int imported =
      runAction(path, {"--records", recordsFile, "--import-class", listFile}, &said);
  session->check(imported == 0, QStringLiteral("the class list is imported: ") + said.trimmed());

  const QString window = run.startProgram(path, {}, {QStringLiteral("--records"), recordsFile});
  if (window.isEmpty()) return run.finish();
  QProcess &vantor = run.program();
  xdotool({"mousemove", "--sync", "0", "0"});

  // The picker covers the face until a name is picked: no hands, no question yet.
  const auto picker = run.waitForSteady(clockFace);
  run.check(picker && !readTime(*picker).has_value(),
            QStringLiteral("no question behind the name picker"));
  session->check(xdotool({"getwindowname", window}).endsWith(QStringLiteral("時鐘")),
                 QStringLiteral("the title names nobody before the pick"));

  pick(0);
  const auto titled = session->waitFor([&](const Shot &) {
    return xdotool({"getwindowname", window}).endsWith(QStringLiteral(" — ") + names[0]);
  });
  session->check(titled.has_value(), QStringLiteral("the title names the pupil"));
  answer(false, names[0]);
  answer(true, names[0]);
  answer(false, names[0]);
  for (int i = 1; i < names.size(); ++i) {
    // The next question's marks clear before the picker comes; then the next pupil.
    steadyQuestion();
    xdotool({"key", "alt+n"});
    // The picker covers the face again before the next name is picked.
    session->check(
        session->waitFor([](const Shot &s) { return !readTime(s).has_value(); }).has_value(),
        QStringLiteral("換人 brings the picker back"));
    pick(i);
    answer(false, names[i]);
  }
  // Every checked answer reaches the file while the program runs (the writer works beside the
  // window); then the program is killed, with its log of writes never folded into the file.
  const int expectedRows = 1 + 3 + int(names.size()) - 1;
  int keptRows = 0;
  for (QDeadlineTimer deadline(patienceMs); keptRows < expectedRows && !deadline.hasExpired();) {
    QString ignored;
    if (runAction(path, {"--records", recordsFile, "--export-csv", csvFile}, &ignored) == 0) {
      QFile sofar(csvFile);
      if (sofar.open(QIODevice::ReadOnly))
        keptRows = int(parseCsv(QString::fromUtf8(sofar.readAll())).size());
    }
  }
  session->check(keptRows == expectedRows,
                 QStringLiteral("every checked answer is kept while the program runs"));
  vantor.kill();
  vantor.waitForFinished();

  const int exported = runAction(path, {"--records", recordsFile, "--export-csv", csvFile}, &said);
  session->check(exported == 0, QStringLiteral("the answers are exported: ") + said.trimmed());
  QFile csv(csvFile);
  csv.open(QIODevice::ReadOnly);
  const QList<QStringList> rows = parseCsv(QString::fromUtf8(csv.readAll()));
  session->check(!rows.isEmpty() && rows[0].value(0) == QStringLiteral("姓名") &&
                     rows[0].value(6) == QStringLiteral("時針") &&
                     rows[0].value(7) == QStringLiteral("分針"),
                 QStringLiteral("the export's header"));
  QMap<QString, QStringList> marks;  // name -> 時針分針 per answer, in order
  for (int r = 1; r < rows.size(); ++r) {
    const QString name = rows[r].value(0);
    QString matched = name;
    for (const QString &n : names) {
      if (asShown(name, n) == n) matched = n;
    }
    marks[matched] << rows[r].value(6) + rows[r].value(7);
  }
  session->check(rows.size() == 1 + 3 + names.size() - 1,
                 QStringLiteral("one row for each checked answer (%1 rows)").arg(rows.size() - 1));
  session->check(marks.value(names[0]) == QStringList{"對對", "錯對", "對對"},
                 QStringLiteral("the first pupil's three answers with 對/錯 per hand: ") +
                     marks.value(names[0]).join(' '));
  for (int i = 1; i < names.size(); ++i) {
    session->check(marks.value(names[i]) == QStringList{"對對"},
                   QStringLiteral("%1 comes back unchanged with its answer").arg(names[i]));
  }
  bool guarded = false;
  for (int r = 1; r < rows.size(); ++r) guarded |= rows[r].value(0) == QStringLiteral("'=1+2");
  session->check(guarded,
                 QStringLiteral("the name starting with = is kept as text, not a formula"));

  // The program was killed on purpose above; the totals are printed here.
  return run.report();
}
