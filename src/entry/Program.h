#pragma once
// The whole program from its command line: the application, the window and the event loop until
// the window closes. The entry calls it; so does the start-up probe, which installs its probes
// through Qt's start-up hooks and then runs the very same program.
int runProgram(int argc, char *argv[]);
