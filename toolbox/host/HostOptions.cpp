/*
 * Parses the command line into HostOptions. Words not starting with two dashes, and every word
 * after a bare "--", are kept as arguments; the rest are options, whose values come after '=' or
 * in the next word. The first bad option stops parsing and returns the options read so far, with
 * its message in `error`.
 */
#include "toolbox/host/HostOptions.h"

#include <charconv>
#include <string_view>

namespace toolbox::host {
namespace {

bool ParseSide(std::string_view text, int& value) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // A side must be the whole text as a decimal int, so "12a", "" and numbers too big for an int
  // fail; a leading minus parses and is rejected later by the range check.
  return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

bool ParseScreen(std::string_view text, int& width, int& height) {
  // The first x or X splits the text: "1280x800" gives 1280 and 800, while "1280x800x2" fails
  // because "800x2" is not a whole number.
  const std::size_t x = text.find_first_of("xX");
  if (x == std::string_view::npos) return false;
  return ParseSide(text.substr(0, x), width) && ParseSide(text.substr(x + 1), height);
}

}  // namespace

HostOptions ParseHostOptions(int argc, const char* const argv[]) {
  HostOptions options;
  auto fail = [&](std::string message) {
    options.error = std::move(message);
    return options;
  };
  for (int i = 1; i < argc; ++i) {
    std::string_view word = argv[i] ? argv[i] : "";
    // A single dash such as "-v", or a lone "-", counts as an argument, not an option.
    if (word.size() < 2 || word.substr(0, 2) != "--") {
      options.arguments.emplace_back(word);
      continue;
    }
    if (word == "--") {
      for (++i; i < argc; ++i) options.arguments.emplace_back(argv[i] ? argv[i] : "");
      break;
    }
    std::string_view name = word;
    std::string_view value;
    bool hasValue = false;
    if (std::size_t eq = word.find('='); eq != std::string_view::npos) {
      name = word.substr(0, eq);
      value = word.substr(eq + 1);
      hasValue = true;
    }
    const bool takesValue = name == "--script" || name == "--screen" || name == "--resources";
    // An option that takes a value and has no '=' consumes the next word even when it starts with
    // dashes, so "--script --headless" names a file "--headless".
    if (takesValue && !hasValue) {
      if (i + 1 >= argc) return fail(std::string(name) + " needs a value");
      value = argv[++i];
      hasValue = true;
    }
    if (!takesValue && hasValue) return fail(std::string(name) + " takes no value");
    if (name == "--headless") {
      options.headless = true;
    } else if (name == "--help") {
      options.help = true;
    } else if (name == "--script") {
      if (value.empty()) return fail("--script needs a file name");
      options.scriptPath = std::string(value);
      // A script implies headless whatever order the options come in.
      options.headless = true;
    } else if (name == "--resources") {
      if (value.empty()) return fail("--resources needs a file name");
      options.resourcesPath = std::string(value);
    } else if (name == "--screen") {
      int w = 0, h = 0;
      if (!ParseScreen(value, w, h))
        return fail("--screen wants WIDTHxHEIGHT, such as 1280x800, not '" +
                    std::string(value) + "'");
      if (w < kMinScreenSide || h < kMinScreenSide || w > kMaxScreenSide ||
          h > kMaxScreenSide)
        return fail("--screen " + std::string(value) + ": each side must lie between " +
                    std::to_string(kMinScreenSide) + " and " + std::to_string(kMaxScreenSide));
      options.screenWidth = w;
      options.screenHeight = h;
    } else {
      return fail("unknown option " + std::string(name));
    }
  }
  return options;
}

std::string HostUsage(const std::string& program) {
  return "usage: " + program +
         " [--headless] [--script FILE] [--screen WIDTHxHEIGHT] [--resources FILE]\n"
         "  --headless          run without a window; the screen is saved by the script's\n"
         "                      screenshot command\n"
         "  --script FILE       drive the program from FILE (implies --headless)\n"
         "  --screen WxH        size of the screen, default 1280x800\n"
         "  --resources FILE    read the resources from FILE\n";
}

}  // namespace toolbox::host
