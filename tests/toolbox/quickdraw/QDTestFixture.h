// A white offscreen world made the current port for each test, and given back afterwards.
#pragma once

#include <gtest/gtest.h>

#include "tests/support/PixelTestUtil.h"
#include "toolbox/quickdraw/QuickDraw.h"

// Each test starts with a 16 x 16, 32-bit world as the current port. MakeWorld may be called again
// to swap in a world of other bounds, and TearDown restores the port saved on the first call
// before disposing the world.
class QDTest : public ::testing::Test {
 protected:
  void SetUp() override { MakeWorld(Rect{0, 0, 16, 16}); }
  void TearDown() override {
    SetGWorld(mSaved, nullptr);
    if (mWorld) DisposeGWorld(mWorld);
  }
  void MakeWorld(const Rect& bounds) {
    // Only the first call records the saved port, so a second MakeWorld never saves the fixture's
    // own world.
    if (!mSaved) GetGWorld(&mSaved, nullptr);
    if (mWorld) {
      SetGWorld(mSaved, nullptr);
      DisposeGWorld(mWorld);
    }
    ASSERT_EQ(noErr, NewGWorld(&mWorld, 32, &bounds, nullptr, nullptr, 0));
    SetGWorld(mWorld, nullptr);
  }
  testsupport::PixelView View() const { return testsupport::ViewOf(mWorld); }
  std::uint32_t At(int h, int v) const { return testsupport::Pixel(View(), h, v) & 0xFFFFFF; }
  ::testing::AssertionResult Art(const Rect& area, const std::vector<std::string>& rows,
                                 std::uint32_t ink = testsupport::kBlack) const {
    return testsupport::MatchesMask(View(), area, rows, ink);
  }

  GWorldPtr mWorld = nullptr;
  CGrafPtr mSaved = nullptr;
};
