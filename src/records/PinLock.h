#pragma once

#include <QHash>
#include <QString>
#include <functional>

// Five wrong PINs in a row lock the teacher's view for a minute, so that a pupil cannot try PINs
// one after another. The state is two settings values, kept with the records, so that closing
// and restarting the program does not lift a lock. The clock is passed in (milliseconds since the
// epoch, wall time, since the lock must outlive the process).
namespace teacher {

class PinLock {
 public:
  using Clock = std::function<qint64()>;
  static constexpr int allowedTries = 5;
  static constexpr qint64 lockMilliseconds = 60 * 1000;

  // Settings keys of the lock's state.
  static const QString failuresKey;
  static const QString lockedUntilKey;

  enum class Attempt { Opened, Wrong, Locked };

  explicit PinLock(Clock now);

  bool locked() const;
  // Whole seconds, rounded up, until the lock ends; 0 when not locked.
  int secondsLeft() const;
  // Wrong tries left before the lock.
  int triesLeft() const;

  // One try at the PIN against its stored hash. While locked the PIN is not even checked, and
  // the try does not count. The fifth wrong try in a row locks; a right one clears the count.
  Attempt attempt(const QString &typed, const QString &storedHash);

  // What the prompt says after a wrong try or while locked, in Chinese.
  QString message() const;

  // The state as settings values, and back. Values that are missing or not numbers read as no
  // wrong tries and no lock.
  QHash<QString, QString> settings() const;
  void load(const QHash<QString, QString> &settings);

 private:
  // Ends a lock whose minute is over, and shortens one that reaches more than a minute ahead
  // (the computer's clock was set back), so that no lock lasts longer than a minute.
  void settle() const;

  Clock now_;
  mutable int failures_ = 0;
  mutable qint64 lockedUntil_ = 0;  // 0: not locked
};

}  // namespace teacher
