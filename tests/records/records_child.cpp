// A second program on the records, started by the tests:
//   records_child write-until-killed FILE  hands answers to the writer one after the other and
//                                          prints each one's id once it is written, until killed
//   records_child write-n FILE N PUPIL     writes N answers through a store of its own
//   records_child write-retry FILE         writes an answer, reports, waits for a line on
//                                          standard input, writes a second, reports again
#include <QCoreApplication>
#include <QTextStream>
#include <cstdio>

#include "records/AnswerWriter.h"
#include "records/Store.h"

using namespace records;

namespace {

AnswerRecord answer(const QString &pupil, int index) {
  AnswerRecord r;
  r.id = QUuid::createUuid();
  r.pupil = pupil;
  r.answeredAt = QDateTime::currentDateTime();
  r.level = QStringLiteral("整點");
  r.askedHour = 1 + index % 12;
  r.answerHour = QString::number(r.askedHour);
  r.answerMinute = QStringLiteral("0");
  r.hourRight = r.minuteRight = true;
  r.seconds = 2.5;
  return r;
}

void report(QTextStream &out, const AnswerWriter &writer) {
  const StoreStatus status = writer.status();
  out << "state " << int(status.state) << " held " << writer.heldInMemory() << " " << status.message
      << Qt::endl;
}

}  // namespace

int main(int argc, char *argv[]) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  QTextStream out(stdout);
  if (args.size() < 3) return 2;
  const QString mode = args[1];
  RecordsTarget target;
  target.sqlitePath = args[2];

  if (mode == QLatin1String("write-until-killed")) {
    AnswerWriter writer(target);
    for (int i = 0;; ++i) {
      const AnswerRecord r = answer(QStringLiteral("小明"), i);
      writer.submit(r);
      writer.flush();
      if (writer.heldInMemory() != 0) return 1;
      out << r.id.toString(QUuid::WithoutBraces) << Qt::endl;
    }
  }
  if (mode == QLatin1String("write-n") && args.size() == 5) {
    Store store;
    const StoreStatus status = store.openSqlite(target.sqlitePath);
    if (!status.canWrite()) {
      out << status.detail << Qt::endl;
      return 1;
    }
    for (int i = 0; i < args[3].toInt(); ++i) {
      if (!store.writeAnswer(answer(args[4], i))) {
        out << store.lastError() << Qt::endl;
        return 1;
      }
    }
    return 0;
  }
  if (mode == QLatin1String("write-retry")) {
    AnswerWriter writer(target);
    writer.submit(answer(QStringLiteral("小明"), 1));
    writer.flush();
    report(out, writer);
    QTextStream in(stdin);
    in.readLine();
    writer.submit(answer(QStringLiteral("小明"), 2));
    writer.flush();
    report(out, writer);
    return 0;
  }
  return 2;
}
