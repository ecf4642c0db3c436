// The system version answer: the default, a changed one, and an unreadable one that leaves
// the response alone.
#include <gtest/gtest.h>

#include <optional>

#include "toolbox/gestalt/Gestalt.h"

namespace {

struct Case {
  OSType selector;
  std::optional<SInt32> version;
  OSErr expected;
  SInt32 response;
};

TEST(Gestalt, SystemVersionAnswers) {
  const Case cases[] = {
      {gestaltSystemVersion, toolbox::gestalt::kDefaultSystemVersion, noErr, 0x1040},
      {gestaltSystemVersion, 0x0922, noErr, 0x0922},
      {gestaltSystemVersion, std::nullopt, gestaltUndefSelectorErr, -7},
      {FourCC("zzzz"), 0x1040, gestaltUndefSelectorErr, -7},
  };
  for (const Case& c : cases) {
    toolbox::gestalt::SetSystemVersion(c.version);
    SInt32 response = -7;
    EXPECT_EQ(Gestalt(c.selector, &response), c.expected);
    EXPECT_EQ(response, c.response);
  }
  toolbox::gestalt::ResetGestalt();
  EXPECT_EQ(Gestalt(gestaltSystemVersion, nullptr), gestaltUndefSelectorErr);
}

}  // namespace
