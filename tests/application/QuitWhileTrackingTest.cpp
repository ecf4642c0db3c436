// A headless run whose script quits while the button is held (or a menu is open) ends the
// program with status 0 from every loop that follows the mouse: menus, the window's title
// bar and grow box, the graph panes and a drag out of a 3D pane.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Outcome {
  int status = -1;  // -1: killed after the limit, or ended by a signal
  std::string err;
};

Outcome RunScript(const std::string& script) {
  std::string templ = (fs::temp_directory_path() / "zquitXXXXXX").string();
  const fs::path dir = mkdtemp(templ.data());
  const fs::path scriptFile = dir / "quit.script";
  std::ofstream(scriptFile) << script;
  const fs::path errFile = dir / "stderr.txt";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  std::string program = Z_PROGRAM_PATH, headless = "--headless", flag = "--script",
              path = scriptFile.string();
  char* argv[] = {program.data(), headless.data(), flag.data(), path.data(), nullptr};
  pid_t pid = -1;
  Outcome o;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv, environ) == 0) {
    int status = 0;
    bool ended = false;
    // A run that spins for ever is stopped: a few seconds are plenty for these scripts.
    for (int i = 0; i < 600 && !ended; ++i) {
      ended = waitpid(pid, &status, WNOHANG) == pid;
      if (!ended) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (!ended) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
    } else if (WIFEXITED(status)) {
      o.status = WEXITSTATUS(status);
    }
  }
  posix_spawn_file_actions_destroy(&actions);
  std::ifstream in(errFile);
  std::stringstream s;
  s << in.rdbuf();
  o.err = s.str();
  std::error_code ec;
  fs::remove_all(dir, ec);
  return o;
}

TEST(QuitWhileTracking, EndsTheProgramFromEveryLoop) {
  struct Case {
    const char* what;
    const char* gesture;  // after the graph window has opened
  } cases[] = {
      {"the File menu held open", "move 143 10\ndown\nwait 10\n"},
      {"the File menu open after a click", "click 143 10\nwait 10\n"},
      {"the window's title bar held", "move 600 40\ndown\nwait 5\nmove 650 80\nwait 5\n"},
      {"the grow box held", "move 1226 662\ndown\nwait 5\nmove 1200 640\nwait 5\n"},
      {"a 2D pane held", "move 160 200\ndown\nwait 5\nmove 200 240\nwait 5\n"},
      {"a 3D pane held", "move 700 500\ndown\nwait 5\nmove 720 500\nwait 5\n"},
      {"a 3D pane held still until its drag out", "move 700 500\ndown\nwait 120\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Outcome o =
        RunScript(std::string("wait 30\ncommand 3234\nwait 30\n") + c.gesture + "quit\n");
    EXPECT_EQ(o.status, 0) << o.err;
  }
}

}  // namespace
