#pragma once

#include <QString>

#include "records/RecordsTarget.h"

// Where the answers are kept, in one sentence for the teacher: the room's server (and, until
// they got there, this computer's outbox), or the records file on this computer.
namespace teacher {

QString recordsPlace(const records::RecordsTarget &target);

}  // namespace teacher
