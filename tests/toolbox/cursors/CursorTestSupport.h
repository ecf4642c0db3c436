// A clean cursor, screen and event state for each test, and a host that records whether it
// was asked to hide its own pointer.
#pragma once

#include <gtest/gtest.h>

#include "toolbox/cursors/AnimatedCursors.h"
#include "toolbox/cursors/Cursors.h"
#include "toolbox/events/Events.h"
#include "toolbox/host/HeadlessHost.h"
#include <string>
#include <vector>

#include "toolbox/resources/ResourceFile.h"
#include "toolbox/resources/Resources.h"
#include "toolbox/windows/WindowScreen.h"

namespace cursors_test {

class PointerHost : public toolbox::host::HeadlessHost {
 public:
  PointerHost() : HeadlessHost(1280, 800) {}
  void SetHostCursorVisible(bool visible) override { pointerVisible = visible; }
  bool pointerVisible = true;
};

class CursorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    toolbox::windows::ResetWindowManager();
    toolbox::events::ResetEventState();
    toolbox::cursors::ResetCursorState();
    toolbox::cursors::ResetSpinCursor();
    toolbox::resources::ResetResourceManager();
  }
  void TearDown() override {
    toolbox::cursors::ResetCursorState();
    toolbox::cursors::ResetSpinCursor();
    toolbox::host::SetActiveHost(nullptr);
    toolbox::windows::ResetWindowManager();
    toolbox::events::ResetEventState();
    toolbox::resources::ResetResourceManager();
  }
};

// A cursor from up to sixteen rows, each padded with transparent pixels to sixteen.
inline Cursor FromRows(std::initializer_list<const char*> rows, Point hot) {
  std::vector<std::string> padded;
  for (const char* row : rows) padded.push_back((std::string(row) + "................").substr(0, 16));
  padded.resize(16, "................");
  const char* r[16];
  for (int i = 0; i < 16; ++i) r[i] = padded[std::size_t(i)].c_str();
  Cursor c;
  EXPECT_TRUE(toolbox::cursors::CursorFromRows(r, hot, &c));
  return c;
}

// Opens a resource file in memory holding the given resources (type, ID, bytes).
struct Res {
  ResType type;
  SInt16 id;
  std::vector<unsigned char> data;
};
inline SInt16 OpenResources(const std::vector<Res>& list) {
  std::vector<toolbox::resources::ResourceEntry> entries;
  for (const Res& r : list) {
    toolbox::resources::ResourceEntry e;
    e.type = r.type;
    e.id = r.id;
    e.data = r.data;
    entries.push_back(e);
  }
  std::vector<unsigned char> bytes;
  std::string message;
  EXPECT_TRUE(toolbox::resources::BuildResourceFile(std::move(entries), bytes, message))
      << message;
  return OpenResFileFromMemory(bytes.data(), bytes.size());
}

inline std::vector<unsigned char> CursorBytes(const Cursor& c) {
  UInt8 b[68];
  toolbox::cursors::CursorToBytes(c, b);
  return std::vector<unsigned char>(b, b + 68);
}

}  // namespace cursors_test
