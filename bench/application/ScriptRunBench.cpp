// The built program run headless from a script of 10 000 lines: after opening the graph
// window, typing ("type abc", six key records a line) or one long wait. Each iteration is a
// whole run, start-up and quit included, so the figure is the time of a run of that script.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr int kLines = 10000;

fs::path WriteScript(const std::string& name, const std::string& body) {
  const fs::path path = fs::temp_directory_path() / name;
  std::ofstream out(path);
  out << body;
  return path;
}

// Runs the program on the script; false when it did not exit with status 0.
bool RunProgram(const fs::path& script) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  std::string program = Z_PROGRAM_PATH, headless = "--headless", flag = "--script",
              file = script.string();
  char* argv[] = {program.data(), headless.data(), flag.data(), file.data(), nullptr};
  pid_t pid = -1;
  const int err = posix_spawn(&pid, argv[0], &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (err != 0) return false;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void Run(benchmark::State& state, const fs::path& script) {
  for (auto _ : state) {
    if (!RunProgram(script)) {
      state.SkipWithError("the program failed");
      return;
    }
  }
  state.counters["lines"] = kLines;
}

void BM_TypingScript(benchmark::State& state) {
  std::string body = "wait 30\ncommand 3234\nwait 30\n";
  for (int i = 3; i < kLines - 1; ++i) body += "type abc\n";
  body += "quit\n";
  Run(state, WriteScript("bench-typing.script", body));
}
BENCHMARK(BM_TypingScript)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

void BM_LongWaitScript(benchmark::State& state) {
  std::string body = "wait 30\ncommand 3234\n";
  for (int i = 2; i < kLines - 1; ++i) body += "wait 10000\n";
  body += "quit\n";
  Run(state, WriteScript("bench-waits.script", body));
}
BENCHMARK(BM_LongWaitScript)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

}  // namespace
