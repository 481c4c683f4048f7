/*
 * Counts wrong PIN tries and keeps a lock deadline, both mutable so the const queries can first
 * settle a lock that is over or reaches too far ahead. attempt counts tries and starts a lock,
 * settle ends or shortens it, and settings and load carry the two values to and from the records.
 */
#include "records/PinLock.h"

#include <utility>

#include "records/Pin.h"

namespace teacher {

const QString PinLock::failuresKey = QStringLiteral("teacher.pin.failures");
const QString PinLock::lockedUntilKey = QStringLiteral("teacher.pin.lockedUntil");

PinLock::PinLock(Clock now) : now_(std::move(now)) {}

void PinLock::settle() const {
  if (lockedUntil_ == 0) return;
  const qint64 t = now_();
  if (t >= lockedUntil_) {
    lockedUntil_ = 0;
    failures_ = 0;
  } else if (lockedUntil_ - t > lockMilliseconds) {
    lockedUntil_ = t + lockMilliseconds;
  }
}

bool PinLock::locked() const {
  settle();
  return lockedUntil_ != 0;
}

int PinLock::secondsLeft() const {
  if (!locked()) return 0;
  // Rounded up: 1001 ms left shows 2 seconds, 1000 ms shows 1.
  return static_cast<int>((lockedUntil_ - now_() + 999) / 1000);
}

int PinLock::triesLeft() const {
  settle();
  return allowedTries - failures_;
}

PinLock::Attempt PinLock::attempt(const QString &typed, const QString &storedHash) {
  if (locked()) return Attempt::Locked;
  // Text that is no PIN, or an empty stored hash, fails here and so counts as a wrong try.
  if (pinMatches(typed, storedHash)) {
    failures_ = 0;
    return Attempt::Opened;
  }
  ++failures_;
  if (failures_ >= allowedTries) lockedUntil_ = now_() + lockMilliseconds;
  return Attempt::Wrong;
}

QString PinLock::message() const {
  if (locked()) {
    return QStringLiteral("密碼錯了太多次，請 %1 秒後再試。").arg(secondsLeft());
  }
  if (failures_ > 0) {
    return QStringLiteral("密碼不對，還可以再試 %1 次。").arg(triesLeft());
  }
  return QString();
}

QHash<QString, QString> PinLock::settings() const {
  // Settled first, so a lock already over is saved as none with no wrong tries.
  settle();
  return {{failuresKey, QString::number(failures_)},
          {lockedUntilKey, QString::number(lockedUntil_)}};
}

void PinLock::load(const QHash<QString, QString> &settings) {
  bool ok = false;
  const int failures = settings.value(failuresKey).toInt(&ok);
  failures_ = ok && failures > 0 ? qMin(failures, allowedTries) : 0;
  const qint64 until = settings.value(lockedUntilKey).toLongLong(&ok);
  lockedUntil_ = ok && until > 0 ? until : 0;
  // Five failures without a lock cannot be stored by this class; keep the count below the lock.
  if (lockedUntil_ == 0 && failures_ >= allowedTries) failures_ = allowedTries - 1;
  settle();
}

}  // namespace teacher
