// Side-by-side rows timed in fresh processes: for each round, the program runs itself again
// (fork and exec of /proc/self/exe) once for every engine, each in a process of its own, the
// engines' order flipped every other round. The child does the row's set-up, one untimed
// pass (fonts, Mesa's start, what any program pays once), then times the passes that follow
// and writes the mean per pass to its standard output. What a redraw's speed owes to a heap
// or a cache left by earlier rows of the same process does not reach these figures.
//
// A program takes part by calling RunFreshChild first thing in main: it returns true (after
// running the engine) when the process is such a child.
#pragma once

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "bench/SideBySide.h"

namespace bench {

inline constexpr const char* kFreshFlag = "--fresh-row";

// Runs in the child: times `passes` calls of run() after `warmUps` untimed ones and prints
// the mean seconds per call. Z_BENCH_PASSES=n in the environment sets the timed passes, so
// that an instruction count of two runs (callgrind) gives the cost of a pass alone.
inline void ReportFreshPasses(const std::function<void()>& run, int passes, int warmUps = 1) {
  using Clock = std::chrono::steady_clock;
  if (const char* n = std::getenv("Z_BENCH_PASSES")) passes = std::max(0, std::atoi(n));
  for (int i = 0; i < warmUps; ++i) run();
  const auto start = Clock::now();
  for (int i = 0; i < passes; ++i) run();
  const double s = std::chrono::duration<double>(Clock::now() - start).count();
  std::printf("%.9g\n", passes > 0 ? s / passes : 0.0);
  std::fflush(stdout);
}

// The seconds a pass reported by one child run with `args` after the flag; a negative value
// when it failed.
inline double RunFreshChild(const std::vector<std::string>& args) {
  int fds[2];
  if (pipe(fds) != 0) return -1;
  std::fflush(stdout);
  const pid_t pid = fork();
  if (pid < 0) {
    close(fds[0]);
    close(fds[1]);
    return -1;
  }
  if (pid == 0) {
    dup2(fds[1], STDOUT_FILENO);
    close(fds[0]);
    close(fds[1]);
    std::vector<char*> argv;
    std::string self = "/proc/self/exe", flag = kFreshFlag;
    argv.push_back(self.data());
    argv.push_back(flag.data());
    std::vector<std::string> copies = args;
    for (std::string& a : copies) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv("/proc/self/exe", argv.data());
    _exit(127);
  }
  close(fds[1]);
  std::string out;
  char buf[256];
  ssize_t n;
  while ((n = read(fds[0], buf, sizeof buf)) > 0) out.append(buf, std::size_t(n));
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  // The last line holds the figure; whatever the engine printed comes before it.
  const std::size_t end = out.find_last_not_of('\n');
  if (end == std::string::npos) return -1;
  const std::size_t start = out.find_last_of('\n', end);
  return std::atof(out.c_str() + (start == std::string::npos ? 0 : start + 1));
}

// Each round runs every engine in a fresh child with (row..., engine index); the order
// flips every other round.
inline std::vector<Timing> FreshInterleaved(const std::vector<std::string>& row,
                                            std::size_t engines, int rounds) {
  std::vector<std::vector<double>> samples(engines);
  for (int r = 0; r < rounds; ++r)
    for (std::size_t k = 0; k < engines; ++k) {
      const std::size_t i = r % 2 ? engines - 1 - k : k;
      std::vector<std::string> args = row;
      args.push_back(std::to_string(i));
      const double s = RunFreshChild(args);
      if (s < 0) {
        std::fprintf(stderr, "fresh-process run failed:");
        for (const std::string& a : args) std::fprintf(stderr, " %s", a.c_str());
        std::fprintf(stderr, "\n");
        std::exit(1);
      }
      samples[i].push_back(s);
    }
  std::vector<Timing> out;
  for (auto& s : samples) {
    std::sort(s.begin(), s.end());
    out.push_back({s.front(), s[s.size() / 2]});
  }
  return out;
}

// The child's arguments after the flag, or none when this process is not a child.
inline std::vector<std::string> FreshChildArgs(int argc, char** argv) {
  if (argc < 2 || std::strcmp(argv[1], kFreshFlag) != 0) return {};
  return std::vector<std::string>(argv + 2, argv + argc);
}

}  // namespace bench
