// 'TEXT' on the clipboard: Mac Roman and CR line ends in the program, UTF-8 and LF on the
// host, converted both ways at the boundary.
#include "toolbox/host/ClipboardText.h"

#include <gtest/gtest.h>

#include "toolbox/host/HeadlessHost.h"

namespace toolbox::host {
namespace {

TEST(ClipboardText, ProgramToHost) {
  struct Case {
    std::string macRoman;
    std::string utf8;
  } cases[] = {
      {"abc", "abc"},
      {"f(x)\xAD" "0", "f(x)\xE2\x89\xA0" "0"},  // ≠
      {"line 1\rline 2\r", "line 1\nline 2\n"},
      {"a\r\nb", "a\nb"},
      {"\xB6x \xB9", "\xE2\x88\x82x \xCF\x80"},  // ∂x π
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(ClipboardUTF8FromMacRoman(c.macRoman), c.utf8) << c.utf8;
}

TEST(ClipboardText, HostToProgram) {
  struct Case {
    std::string utf8;
    std::string macRoman;
  } cases[] = {
      {"abc", "abc"},
      {"x\ny\n", "x\ry\r"},
      {"x\r\ny", "x\ry"},
      {"x\ry", "x\ry"},
      {"caf\xC3\xA9", "caf\x8E"},
      {"\xE4\xB8\xAD!", "?!"},  // a character Mac Roman lacks
  };
  for (const auto& c : cases) EXPECT_EQ(ClipboardMacRomanFromUTF8(c.utf8), c.macRoman) << c.utf8;
}

TEST(ClipboardText, HeadlessClipboardIsInMemory) {
  HeadlessHost host(640, 480);
  EXPECT_FALSE(host.HasClipboardText());
  EXPECT_EQ(host.ClipboardText(), "");
  host.SetClipboardText("y = \xB9\rz");
  EXPECT_TRUE(host.HasClipboardText());
  EXPECT_EQ(host.ClipboardText(), "y = \xB9\rz");
  host.SetClipboardText("");
  EXPECT_FALSE(host.HasClipboardText());
}

}  // namespace
}  // namespace toolbox::host
