// The program's command line and the host it asks for.
#include "toolbox/host/HostOptions.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "toolbox/host/HeadlessHost.h"
#include "toolbox/host/HostFactory.h"

namespace toolbox::host {
namespace {

// Prepends "prog" as argv[0] so that each case lists only the arguments; the vector is taken by
// value, so the insert never changes the caller's list.
HostOptions Parse(std::vector<const char*> words) {
  words.insert(words.begin(), "prog");
  return ParseHostOptions(int(words.size()), words.data());
}

// Each row gives the words and every option they must yield; 1280x800 is the screen when none is
// given, and "--script" makes the host headless by itself. "--" ends the options, so a later
// "--headless" is kept as an argument, 'X' is accepted as the separator, and 200x8192 shows that
// both limits are allowed.
TEST(HostOptions, GoodCommandLines) {
  struct Case {
    std::vector<const char*> words;
    bool headless;
    const char* script;
    int width, height;
    const char* resources;
    std::vector<std::string> arguments;
  } cases[] = {
      {{}, false, "", 1280, 800, "", {}},
      {{"--headless"}, true, "", 1280, 800, "", {}},
      {{"--script", "s.txt"}, true, "s.txt", 1280, 800, "", {}},
      {{"--script=s.txt", "--headless"}, true, "s.txt", 1280, 800, "", {}},
      {{"--screen", "1024x768"}, false, "", 1024, 768, "", {}},
      {{"--screen=640X480", "--headless"}, true, "", 640, 480, "", {}},
      {{"--resources", "r.rsrc", "doc.txt"}, false, "", 1280, 800, "r.rsrc", {"doc.txt"}},
      {{"a", "--", "--headless"}, false, "", 1280, 800, "", {"a", "--headless"}},
      {{"--screen", "200x8192"}, false, "", 200, 8192, "", {}},
  };
  // Each case's words are joined into one line so that a failed expectation names the command line
  // that caused it.
  for (const auto& c : cases) {
    HostOptions o = Parse(c.words);
    std::string line;
    for (auto w : c.words) line += std::string(w) + " ";
    EXPECT_EQ(o.error, "") << line;
    EXPECT_EQ(o.headless, c.headless) << line;
    EXPECT_EQ(o.scriptPath, c.script) << line;
    EXPECT_EQ(o.screenWidth, c.width) << line;
    EXPECT_EQ(o.screenHeight, c.height) << line;
    EXPECT_EQ(o.resourcesPath, c.resources) << line;
    EXPECT_EQ(o.arguments, c.arguments) << line;
  }
  EXPECT_TRUE(Parse({"--help"}).help);
}

// Each message is only part of the error, matched with find, so the rest of the wording can change
// freely.
TEST(HostOptions, BadCommandLines) {
  struct Case {
    std::vector<const char*> words;
    const char* message;
  } cases[] = {
      {{"--script"}, "--script needs a value"},
      {{"--script="}, "--script needs a file name"},
      {{"--screen", "1280"}, "WIDTHxHEIGHT"},
      {{"--screen", "1280x"}, "WIDTHxHEIGHT"},
      {{"--screen", "axb"}, "WIDTHxHEIGHT"},
      {{"--screen", "-640x480"}, "between 200 and 8192"},
      {{"--screen", "100x800"}, "between 200 and 8192"},
      {{"--screen", "1280x9000"}, "between 200 and 8192"},
      {{"--headless=yes"}, "takes no value"},
      {{"--fullscreen"}, "unknown option --fullscreen"},
      {{"--resources"}, "--resources needs a value"},
  };
  for (const auto& c : cases) {
    HostOptions o = Parse(c.words);
    EXPECT_NE(o.error.find(c.message), std::string::npos) << c.words[0] << " -> " << o.error;
  }
}

// The script goes to a temporary file; since "--script" implies headless, CreateHost must build a
// headless host of the given 320x240 size.
TEST(HostFactory, HeadlessHostRunsTheScript) {
  const auto file = std::filesystem::temp_directory_path() / "host-factory-script.txt";
  std::ofstream(file) << "# test\nclick 10 10\n";
  HostOptions o = Parse({"--script", file.c_str(), "--screen", "320x240"});
  std::string error;
  auto host = CreateHost(o, "prog", &error);
  ASSERT_TRUE(host) << error;
  EXPECT_TRUE(host->IsHeadless());
  EXPECT_EQ(host->ScreenWidth(), 320);
  EXPECT_EQ(host->ScreenHeight(), 240);
}

TEST(HostFactory, BadScriptLineFailsBeforeAnythingRuns) {
  const auto file = std::filesystem::temp_directory_path() / "host-factory-bad.txt";
  std::ofstream(file) << "click 10 10\nclick 400 10\n";  // off a 320-pixel screen
  HostOptions o = Parse({"--script", file.c_str(), "--screen", "320x240"});
  std::string error;
  EXPECT_FALSE(CreateHost(o, "prog", &error));
  EXPECT_NE(error.find(file.string() + ":2: "), std::string::npos) << error;
}

// Puts environment variables back when the test ends.
class SavedEnvironment {
 public:
  // A variable that is not set is saved as nullopt, so the destructor can tell it apart from one
  // that is set to an empty value.
  explicit SavedEnvironment(std::vector<std::string> names) {
    for (auto& n : names) {
      const char* v = std::getenv(n.c_str());
      saved_.push_back({n, v ? std::optional<std::string>(v) : std::nullopt});
    }
  }
  ~SavedEnvironment() {
    for (auto& [n, v] : saved_)
      v ? setenv(n.c_str(), v->c_str(), 1) : unsetenv(n.c_str());
  }

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// The saver is built first so that its destructor puts all three variables back after the test.
// With neither display variable set, the error must name them both and give the headless command
// line built from the program name passed in.
TEST(HostFactory, WithoutADisplayItSaysHowToRunHeadless) {
  SavedEnvironment saved({"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"});
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  setenv("SDL_VIDEODRIVER", "x11,wayland", 1);
  std::string error;
  auto host = CreateHost(Parse({}), "graphs", &error);
  EXPECT_FALSE(host);
  EXPECT_NE(error.find("no display: neither DISPLAY nor WAYLAND_DISPLAY is set"),
            std::string::npos) << error;
  EXPECT_NE(error.find("graphs --headless --script FILE"), std::string::npos) << error;
}

}  // namespace
}  // namespace toolbox::host
