// What the script tests share: a temporary folder laid out as the program's bundle with a
// Scripts folder beside it, compiled script files written into it, the menu bar of the
// resource file, and a recorder in place of the desktop's opener.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "application/CAppleScript.h"
#include "framework/LMenuBar.h"
#include "tests/application/AppTestSupport.h"
#include "toolbox/files/Processes.h"
#include "toolbox/menus/Menus.h"
#include "toolbox/osa/Finder.h"
#include "toolbox/osa/ScriptData.h"

namespace scripts_test {

namespace fs = std::filesystem;

inline std::string MakeTempFolder() {
  std::string templ = (fs::temp_directory_path() / "zscriptsXXXXXX").string();
  return mkdtemp(templ.data());
}

inline void WriteFile(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

// A compiled script file as the script component stores it.
inline void WriteScript(const fs::path& path, const std::string& source) {
  WriteFile(path, toolbox::osa::EncodeScriptFile({source, ""}));
}

// The texts of a menu's items; an item that opens a sub-menu shows as "Name>[...]" with the
// sub-menu's items inside.
inline std::string Listing(MenuRef menu, int depth = 0) {
  std::string out;
  if (!menu || depth > 5) return out;
  const UInt16 count = CountMenuItems(menu);
  for (UInt16 i = 1; i <= count; ++i) {
    Str255 text;
    GetMenuItemText(menu, static_cast<short>(i), text);
    if (!out.empty()) out += ", ";
    out += std::string(reinterpret_cast<const char*>(text + 1), text[0]);
    MenuID sub = 0;
    if (GetMenuItemHierarchicalID(menu, static_cast<short>(i), &sub) == noErr && sub != 0)
      out += ">[" + Listing(GetMenuHandle(sub), depth + 1) + "]";
  }
  return out;
}

class ScriptsFolderTest : public app_test::AppTest {
 protected:
  void SetUp() override {
    app_test::AppTest::SetUp();
    toolbox::menus::ResetMenuManager();
    mRoot = MakeTempFolder();
    mProgram = mRoot / "Zidarereri.app" / "Contents" / "MacOS" / "zidarereri";
    WriteFile(mProgram, "");
    toolbox::files::SetApplicationFileForTesting(mProgram.string());
    mBar = new LMenuBar(128);
    toolbox::osa::SetOpenerLauncher([this](const std::vector<std::string>& argv) {
      mLaunched.push_back(argv);
      return noErr;
    });
    toolbox::sound::ResetBeepCount();
  }
  void TearDown() override {
    toolbox::osa::SetOpenerLauncher({});
    delete mBar;
    toolbox::files::SetApplicationFileForTesting("");
    std::error_code ec;
    fs::remove_all(mRoot, ec);
    app_test::AppTest::TearDown();
  }

  fs::path Scripts() const { return mRoot / "Scripts"; }

  fs::path mRoot;
  fs::path mProgram;
  LMenuBar* mBar = nullptr;
  std::vector<std::vector<std::string>> mLaunched;
};

}  // namespace scripts_test
