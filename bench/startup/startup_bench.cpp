// Start-up time and peak memory of the program against a floor measured in the same run: a bare
// Qt Widgets program that opens one window of the same size showing one line of text in the
// default typeface, so that Qt's font start-up is in the floor too.
//
// Start-up is the time from starting the process to the first question on screen (for the floor:
// to its empty window on screen); peak memory is the peak resident set of the process, from
// wait4. The programs run the same number of times, interleaved, and the medians are compared.
// Targets: start-up at most 1.3 x the floor + 20 ms (the two 10 ms timers before the first
// question), peak memory at most the floor + 8 MiB. For comparison it also measures the empty
// window and the same window with a line in a Kai face found on the machine. Last, each program
// runs once more and sits idle for two seconds after its first frame, counting the timer events
// (wake-ups) that reach it.
//
// Usage: startup_bench [runs]   (default 10). The Qt platform is the environment's
// QT_QPA_PLATFORM, offscreen when unset. Linux only.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Program {
  const char *name;
  const char *path;
  const char *argument;  // or nullptr
  std::vector<double> startupMs, activatedMs, peakMiB;
};

struct Run {
  double startupMs = -1;
  double activatedMs = -1;  // to the window's first activation, where the program reports it
  double peakMiB = -1;
  std::string output;
};

long long stampOf(const std::string &output, const char *name) {
  const std::string key = std::string(name) + "-ns ";
  const size_t at = output.find(key);
  return at == std::string::npos ? -1 : std::atoll(output.c_str() + at + key.size());
}

Run runOnce(const Program &program, int idleMs) {
  int out[2];
  if (pipe(out) != 0) std::abort();
  std::fflush(stdout);
  const auto started = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(out[1], STDOUT_FILENO);
    close(out[0]);
    close(out[1]);
    if (idleMs > 0) setenv("VANTOR_PROBE_IDLE_MS", std::to_string(idleMs).c_str(), 1);
    execl(program.path, program.path, program.argument, static_cast<char *>(nullptr));
    _exit(127);
  }
  close(out[1]);
  Run run;
  char buffer[4096];
  for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) run.output.append(buffer, n);
  close(out[0]);
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  const long long frameNs = stampOf(run.output, "first-frame");
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || frameNs < 0) {
    std::fprintf(stderr, "%s failed (status %d) or reported no first frame\n", program.name,
                 status);
    std::exit(1);
  }
  const long long startNs =
      std::chrono::duration_cast<std::chrono::nanoseconds>(started.time_since_epoch()).count();
  run.startupMs = (frameNs - startNs) / 1e6;
  const long long activatedNs = stampOf(run.output, "window-activated");
  if (activatedNs >= 0) run.activatedMs = (activatedNs - startNs) / 1e6;
  run.peakMiB = usage.ru_maxrss / 1024.0;  // kilobytes on Linux
  return run;
}

double median(std::vector<double> v) {
  if (v.empty()) return -1;
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

void printIdle(const Program &program) {
  const Run run = runOnce(program, 2000);
  std::printf("  %s:\n", program.name);
  size_t at = 0;
  while ((at = run.output.find("idle-timer-events", at)) != std::string::npos) {
    const size_t end = run.output.find('\n', at);
    std::printf("    %s\n", run.output.substr(at, end - at).c_str());
    at = end;
  }
}

}  // namespace

int main(int argc, char *argv[]) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  // Qt wants a private runtime folder; without one every start prints a warning.
  char runtime[] = "/tmp/vantor-startup-XXXXXX";
  if (!std::getenv("XDG_RUNTIME_DIR") && mkdtemp(runtime)) setenv("XDG_RUNTIME_DIR", runtime, 1);

  Program floor{"floor: one line, default face", FLOOR_WINDOW_PATH, "line", {}, {}, {}};
  Program empty{"empty window", FLOOR_WINDOW_PATH, nullptr, {}, {}, {}};
  Program floorText{"one line in a system Kai face", FLOOR_WINDOW_PATH, "text", {}, {}, {}};
  Program vantor{"P2_Vantor: first question", VANTOR_PROBE_PATH, nullptr, {}, {}, {}};
  std::vector<Program *> programs{&floor, &empty, &floorText, &vantor};
  std::printf("platform %s, %d runs each, interleaved, after one warm-up run each\n",
              std::getenv("QT_QPA_PLATFORM"), runs);

  for (Program *p : programs) runOnce(*p, 0);
  for (int i = 0; i < runs; ++i) {
    // Rotate the order, so that no program always follows the same one.
    for (size_t k = 0; k < programs.size(); ++k) {
      Program &p = *programs[(i + k) % programs.size()];
      const Run r = runOnce(p, 0);
      p.startupMs.push_back(r.startupMs);
      p.peakMiB.push_back(r.peakMiB);
      if (r.activatedMs >= 0) p.activatedMs.push_back(r.activatedMs);
    }
  }

  std::printf("\n%-30s %12s %14s\n", "median of runs", "start-up ms", "peak RSS MiB");
  for (const Program *p : programs) {
    std::printf("%-30s %12.1f %14.1f\n", p->name, median(p->startupMs), median(p->peakMiB));
  }
  std::printf("%-30s %12.1f\n", "P2_Vantor: window activated", median(vantor.activatedMs));

  // The two 10 ms timers (redraw, next question) lie between activation and the first question.
  constexpr double timersMs = 20;
  const double floorMs = median(floor.startupMs);
  const double startup = median(vantor.startupMs);
  const double ratio = (startup - timersMs) / floorMs;
  const double delta = median(vantor.peakMiB) - median(floor.peakMiB);
  std::printf(
      "\nstart-up       %.1f ms = %.2f x floor + 20 ms  (target <= 1.30 x + 20 ms, "
      "%.1f ms): %s\n",
      startup, ratio, 1.3 * floorMs + timersMs, ratio <= 1.3 ? "met" : "NOT MET");
  std::printf("peak memory    floor %+.1f MiB (target <= +8 MiB): %s\n", delta,
              delta <= 8 ? "met" : "NOT MET");
  std::printf("against the empty window: start-up %.2f x, memory %+.1f MiB\n",
              startup / median(empty.startupMs), median(vantor.peakMiB) - median(empty.peakMiB));
  std::printf("against a line in a system Kai face: start-up %.2f x, memory %+.1f MiB\n",
              startup / median(floorText.startupMs),
              median(vantor.peakMiB) - median(floorText.peakMiB));

  std::printf("\nidle for 2 s after the first frame, timer events received:\n");
  printIdle(vantor);
  printIdle(floor);
  if (runtime[std::strlen(runtime) - 1] != 'X') rmdir(runtime);
  return 0;
}
