// Menus for the framework's tests: a resource file with a menu bar (File with a sub-menu,
// Edit, a menu that starts disabled), and an application that answers command status from
// a table and logs the commands it obeys.
#pragma once

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>

#include "framework/LApplication.h"
#include "framework/LMenuBar.h"
#include "tests/support/SourceRoot.h"
#include "tests/toolbox/menus/MenuTestSupport.h"
#include "toolbox/menus/MenuDrawing.h"
#include "toolbox/resources/ResourceFile.h"
#include "tools/rezc/RezCompiler.h"

namespace menus_test {

// MBAR 128 installs File and Edit. MBAR 140 names menu 999, which has no resource in this source.
// MENU 200 holds the Recent items with commands 32 and 33.
inline constexpr const char* kFrameworkMenus = R"(
resource 'MENU' 128 {
  menuID = 128
  title = "File"
  items = [
    { text = "New" key = "N" command = 2 },
    { text = "Open…" key = "O" command = 3 },
    { text = "-" },
    { text = "Recent" key = 0x1B mark = 200 },
    { text = "Tool" command = 0x546F6F6C },
    { text = "Plain" },
    { text = "Quit" key = "Q" command = 10 }
  ]
}
resource 'MENU' 129 {
  menuID = 129
  title = "Edit"
  items = [
    { text = "Undo" key = "Z" command = 11 },
    { text = "Copy" key = "C" command = 13 }
  ]
}
resource 'MENU' 200 {
  menuID = 200
  title = "Recent"
  items = [ { text = "First" command = 32 }, { text = "Second" command = 33 } ]
}
resource 'MBAR' 128 { menus = [128, 129] }
resource 'MBAR' 140 { menus = [128, 999] }
)";

// The shared type definitions are compiled first so that the menu source can use them. The
// resources are then built into an in-memory file and opened. A failed ASSERT returns early from
// this function.
inline void OpenFrameworkMenus() {
  std::ifstream in(testsupport::SourceRoot() + "/resources/00-types.zr");
  std::stringstream types;
  types << in.rdbuf();
  rezc::Compiler compiler;
  compiler.CompileSource("00-types.zr", types.str());
  compiler.CompileSource("menus.zr", kFrameworkMenus);
  std::vector<unsigned char> bytes;
  std::string message;
  ASSERT_TRUE(toolbox::resources::BuildResourceFile(compiler.Resources(), bytes, message))
      << message;
  ASSERT_GT(OpenResFileFromMemory(bytes.data(), bytes.size()), 0);
}

// One row of the status table. A default row is disabled, with no mark and no name.
struct Status {
  Status(Boolean e = false, Boolean u = false, UInt16 m = 0, std::string n = {})
      : enabled(e), usesMark(u), mark(m), name(std::move(n)) {}
  Boolean enabled = false;
  Boolean usesMark = false;
  UInt16 mark = 0;
  std::string name;
};

class MenuApp : public LApplication {
 public:
  // Commands that are absent from this table report as disabled.
  std::map<CommandT, Status> statuses;
  // Each obeyed command is logged in order with its parameter, or 0 when no parameter was passed.
  std::vector<std::pair<CommandT, SInt32>> obeyed;

  Boolean ObeyCommand(CommandT command, void* param) override {
    // A parameter, when present, is read as an SInt32.
    obeyed.push_back({command, param ? *static_cast<SInt32*>(param) : 0});
    return true;
  }
  void FindCommandStatus(CommandT command, Boolean& enabled, Boolean& usesMark, UInt16& mark,
                         Str255 name) override {
    auto it = statuses.find(command);
    // For an unknown command only enabled is written; usesMark, mark and name keep whatever the
    // caller passed in.
    if (it == statuses.end()) {
      enabled = false;
      return;
    }
    enabled = it->second.enabled;
    usesMark = it->second.usesMark;
    mark = it->second.mark;
    // An empty name leaves the caller's name as it was. Otherwise the name is written as a Pascal
    // string with its length in name[0].
    if (!it->second.name.empty()) {
      name[0] = static_cast<unsigned char>(it->second.name.size());
      std::memcpy(name + 1, it->second.name.data(), it->second.name.size());
    }
  }
  using LApplication::MakeMenuBar;
  using LApplication::UpdateMenus;
  using LEventDispatcher::FindKeyCommand;
};

}  // namespace menus_test
