// The built program run headless from a script in a fresh folder, with its own resource file,
// and the screenshots it saved read back as pixels.
#pragma once

#include <gtest/gtest.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "toolbox/quickdraw/QDPng.h"

namespace headless_test {

struct Shot {
  std::vector<std::uint32_t> pixels;
  int width = 0, height = 0;
  std::uint32_t At(int x, int y) const {
    return pixels[size_t(y) * size_t(width) + size_t(x)] & 0xFFFFFF;
  }
  // Pixels of [x1,x2) × [y1,y2) whose RGB differs from the other shot's.
  int DiffersFrom(const Shot& other, int x1, int y1, int x2, int y2) const {
    int n = 0;
    for (int y = y1; y < y2; ++y)
      for (int x = x1; x < x2; ++x) n += At(x, y) != other.At(x, y);
    return n;
  }
  // Pixels of the rectangle darker than `level` on every channel.
  int DarkPixels(int x1, int y1, int x2, int y2, int level = 0x60) const {
    int n = 0;
    for (int y = y1; y < y2; ++y)
      for (int x = x1; x < x2; ++x) {
        const std::uint32_t c = At(x, y);
        n += int((c >> 16) & 0xFF) < level && int((c >> 8) & 0xFF) < level && int(c & 0xFF) < level;
      }
    return n;
  }
};

// The PNG file's pixels; an empty shot when it cannot be read.
inline Shot LoadShot(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  const std::string b = bytes.str();
  Shot s;
  if (!toolbox::quickdraw::DecodePNG(b.data(), b.size(), s.pixels, s.width, s.height)) s = {};
  return s;
}

// Runs the program on the script, in `folder` and with the test's own environment; its
// standard error goes to stderr.txt there and into *err. The exit status, or -1 when the
// program did not start or did not exit.
inline int RunScriptIn(const std::filesystem::path& folder, const std::string& script,
                       std::string* err) {
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "run.script") << script;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, (folder / "stderr.txt").c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  std::vector<std::string> args = {Z_PROGRAM_PATH, "--script", "run.script"};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  std::ifstream in(folder / "stderr.txt");
  std::stringstream s;
  s << in.rdbuf();
  if (err) *err = s.str();
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class HeadlessProgram {
 public:
  HeadlessProgram() {
    dir_ = std::filesystem::temp_directory_path() /
           ("zhl-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  ~HeadlessProgram() {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  // Runs the script (its screenshot names are relative to the folder); true on exit status 0.
  // `environment` is put before the command ("NAME=value …").
  bool Run(const std::string& script, const std::string& environment = "") {
    std::ofstream(dir_ / "run.script") << script;
    std::ofstream(dir_ / "lsan.supp") << "leak:libdbus-1.so\n";
    // Headless runs need no display; without one the X libraries stay unloaded.
    const std::string command = "cd '" + dir_.string() +
                                "' && env -u DISPLAY LSAN_OPTIONS=suppressions=lsan.supp " +
                                environment + " '" +
                                std::string(Z_PROGRAM_PATH) + "' --headless --script run.script" +
                                " --resources '" + std::string(Z_RESOURCE_FILE_PATH) +
                                "' >/dev/null 2>stderr.txt";
    return std::system(command.c_str()) == 0;
  }
  std::string ErrorOutput() const {
    std::ifstream in(dir_ / "stderr.txt");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  Shot Load(const std::string& name) const {
    Shot s;
    std::ifstream in(dir_ / name, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    const std::string b = bytes.str();
    EXPECT_TRUE(toolbox::quickdraw::DecodePNG(b.data(), b.size(), s.pixels, s.width, s.height))
        << name;
    return s;
  }
  const std::filesystem::path& Dir() const { return dir_; }

 private:
  std::filesystem::path dir_;
};

}  // namespace headless_test
