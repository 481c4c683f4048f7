// The clock-reading exercise: one window, one process.
#include "entry/Program.h"

int main(int argc, char *argv[]) {
  return runProgram(argc, argv);
}
