#pragma once

#include <QObject>
#include <QPointer>

class QCloseEvent;
class QMessageBox;
class QWidget;
namespace practice {
class Controller;
}

// Closing the window while answers still wait for the room's server (kept in this computer's
// outbox, which a restore card wipes at the next start): the window says how many ("還有 N 題答
// 案還沒送到伺服器"), tries the server once more, and then closes: at once when they all got
// there, else after saying how many stay on this computer and where. Without a server, or with
// nothing waiting, it closes as ever.
class AnswersAtClose : public QObject {
  Q_OBJECT

 public:
  AnswersAtClose(QWidget *window, practice::Controller &practice);

  // From the window's closeEvent: true when the close is held (the event is ignored) while the
  // server is tried once more.
  bool holdClose(QCloseEvent *event);
  // The box shown while and after trying; none before a close with answers waiting.
  QMessageBox *box() const;

 private:
  void tried(int waiting);
  void closeNow();

  QWidget *window_;
  practice::Controller &practice_;
  enum class Stage { Open, Trying, Closing } stage_ = Stage::Open;
  QPointer<QMessageBox> box_;
};
