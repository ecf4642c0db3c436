/*
 * Checks that each SysBeep call raises the beep count and, while a hook is set, passes that hook
 * the duration it was given.
 */
#include <gtest/gtest.h>

#include "toolbox/quickdraw/SysBeep.h"

namespace {

SInt16 gLastDuration = -1;

TEST(SysBeepTest, CountsBeepsAndCallsTheHook) {
  toolbox::sound::ResetBeepCount();
  SysBeep(1);
  EXPECT_EQ(1, toolbox::sound::BeepCount());
  toolbox::sound::SetBeepHook([](SInt16 d) { gLastDuration = d; });
  SysBeep(30);
  toolbox::sound::SetBeepHook(nullptr);
  EXPECT_EQ(30, gLastDuration);
  EXPECT_EQ(2, toolbox::sound::BeepCount());
}

}  // namespace
