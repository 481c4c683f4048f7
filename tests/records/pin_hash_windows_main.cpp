// Links the Windows PIN hash (system PBKDF2) with a MinGW compiler, so that the branch this
// machine never runs at least keeps compiling and finds its system functions.
#include "records/PinHash.h"

int main() {
  const std::string stored = teacher::makePinHash("2468");
  return teacher::pinHashMatches("2468", stored) ? 0 : 1;
}
