// The program's command line, as far as the host is concerned:
//   --headless          no window: the screen goes to PNG files, input comes from a script
//   --script FILE       the headless input script (implies --headless)
//   --screen WxH        the virtual screen's size (default 1280x800)
//   --resources FILE    the resource file to read instead of the built one
// Options may also be written --option=VALUE. Other words are left for the program
// (documents to open).
#pragma once

#include <string>
#include <vector>

namespace toolbox::host {

inline constexpr int kDefaultScreenWidth = 1280;
inline constexpr int kDefaultScreenHeight = 800;
// Screen sizes accepted: coordinates stay well inside 16 bits, and the menu bar and a
// window fit.
inline constexpr int kMinScreenSide = 200;
inline constexpr int kMaxScreenSide = 8192;

struct HostOptions {
  bool headless = false;
  std::string scriptPath;
  int screenWidth = kDefaultScreenWidth;
  int screenHeight = kDefaultScreenHeight;
  std::string resourcesPath;
  std::vector<std::string> arguments;  // the words that are not host options
  bool help = false;                   // --help: print HostUsage and stop
  std::string error;                   // empty when the command line is good
};

HostOptions ParseHostOptions(int argc, const char* const argv[]);
// The options' description for --help and for errors, naming the program as `program`.
std::string HostUsage(const std::string& program);

}  // namespace toolbox::host
