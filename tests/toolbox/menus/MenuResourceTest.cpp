// Menus and menu bars from resources: 'MENU' records (enable flags, keys, marks, styles,
// command numbers, sub-menus through key 0x1B, icons by 'icns' ID) and 'MBAR' lists.
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "tests/support/SourceRoot.h"
#include "tests/toolbox/menus/MenuTestSupport.h"
#include "toolbox/resources/ResourceFile.h"
#include "tools/rezc/RezCompiler.h"

namespace menus_test {
namespace {

// Reads a file under the source root into one string; here it supplies 00-types.zr, compiled
// before the menus.
std::string ReadSource(const std::string& relative) {
  std::ifstream in(testsupport::SourceRoot() + "/" + relative);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// enableFlags 0xFFFFFFFB clears only bit 2, disabling item 2. Item 5 pairs key 0x1B with mark 200,
// making it lead to menu 200. Item 6 names 'icns' 300, and 'MBAR' 130 lists menu 999, which no
// resource defines.
constexpr const char* kMenus = R"(
resource 'MENU' 128 {
  menuID = 128
  enableFlags = 0xFFFFFFFB
  title = "Fichier"
  items = [
    { text = "Nouveau" key = "N" command = 2 },
    { text = "Ouvrir…" key = "O" mark = 0x12 command = 3 },
    { text = "Fermer" key = "W" command = 4 },
    { text = "-" },
    { text = "Récents" key = 0x1B mark = 200 },
    { text = "Gras" style = 1 iconID = 300 }
  ]
}
resource 'MENU' 129 {
  menuID = 129
  enableFlags = 0xFFFFFFFE
  title = "Off"
  items = [ { text = "X" } ]
}
resource 'MENU' 200 {
  menuID = 200
  title = "Récents"
  items = [ { text = "Effacer" } ]
}
resource 'MBAR' 128 { menus = [128, 129] }
resource 'MBAR' 130 { menus = [128, 999] }
)";

class MenuResourceTest : public MenuTest {
 protected:
  // Compiles both sources, adds the icon and a truncated 'MENU' by hand, then builds one resource
  // file in memory and opens it, so GetMenu and GetNewMBar read from it.
  void SetUp() override {
    MenuTest::SetUp();
    rezc::Compiler compiler;
    compiler.CompileSource("00-types.zr", ReadSource("resources/00-types.zr"));
    compiler.CompileSource("menus.zr", kMenus);
    std::vector<toolbox::resources::ResourceEntry> entries = compiler.Resources();
    toolbox::resources::ResourceEntry icon;
    // Added by hand with ID 300 to match item 6's iconID.
    icon.type = FourCC("icns");
    icon.id = 300;
    icon.data = IconSuiteBytes(0xFFCC2020);
    entries.push_back(icon);
    toolbox::resources::ResourceEntry truncated;  // a 'MENU' cut inside its first item
    truncated.type = FourCC("MENU");
    truncated.id = 131;
    truncated.data = {0, 131, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1, 'T', 0, 1, 5, 'A'};
    entries.push_back(truncated);
    std::vector<unsigned char> bytes;
    std::string message;
    // A failed build stops the test with the builder's own message.
    ASSERT_TRUE(toolbox::resources::BuildResourceFile(entries, bytes, message)) << message;
    ASSERT_GT(OpenResFileFromMemory(bytes.data(), bytes.size()), 0);
  }
};

TEST_F(MenuResourceTest, MenuRecordBecomesItems) {
  MenuRef m = GetMenu(128);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(GetMenuID(m), 128);
  Str255 title;
  EXPECT_EQ(Text(GetMenuTitle(m, title)), "Fichier");
  ASSERT_EQ(CountMenuItems(m), 6);
  EXPECT_EQ(ItemText(m, 2), "Ouvrir\xC9") << "texts are Mac Roman";
  struct Want {
    int item;
    bool enabled;
    CharParameter key;
    CharParameter mark;
    MenuCommand command;
    MenuID hier;
  };
  // Item 2 is disabled by bit 2 and reads back checkMark from mark 0x12, and the separator reads
  // back disabled. Item 5's key 0x1B reads back as hMenuCmd with hierarchical ID 200 and no mark,
  // so the record's mark field carried the sub-menu ID.
  const Want wants[] = {{1, true, 'N', noMark, 2, 0},     {2, false, 'O', checkMark, 3, 0},
                        {3, true, 'W', noMark, 4, 0},     {4, false, 0, noMark, 0, 0},
                        {5, true, hMenuCmd, noMark, 0, 200}, {6, true, 0, noMark, 0, 0}};
  for (const Want& w : wants) {
    SCOPED_TRACE(w.item);
    EXPECT_EQ(bool(IsMenuItemEnabled(m, MenuItemIndex(w.item))), w.enabled);
    // Each getter's output starts at -1 or 99, so a getter that writes nothing fails the
    // comparison.
    CharParameter key = -1, mark = -1;
    GetItemCmd(m, short(w.item), &key);
    GetItemMark(m, short(w.item), &mark);
    EXPECT_EQ(key, w.key);
    EXPECT_EQ(mark, w.mark);
    MenuCommand command = 99;
    GetMenuItemCommandID(m, SInt16(w.item), &command);
    EXPECT_EQ(command, w.command);
    MenuID hier = -1;
    GetMenuItemHierarchicalID(m, SInt16(w.item), &hier);
    EXPECT_EQ(hier, w.hier);
  }
  Style style = 0;
  GetItemStyle(m, 6, &style);
  EXPECT_EQ(style, bold);
  UInt8 iconType = 0;
  Handle icon = nullptr;
  GetMenuItemIconHandle(m, 6, &iconType, &icon);
  EXPECT_EQ(iconType, kMenuIconSuiteType);
  ASSERT_NE(icon, nullptr);
  // The item holds an icon-suite handle of its own, distinct from the loaded resource.
  EXPECT_NE(icon, GetResource(FourCC("icns"), 300)) << "the item keeps its own copy";
  // Item 0 is the menu itself, enabled because bit 0 of 0xFFFFFFFB is set.
  EXPECT_TRUE(IsMenuItemEnabled(m, 0));
}

TEST_F(MenuResourceTest, EnableFlagBitZeroIsTheMenu) {
  MenuRef m = GetMenu(129);
  ASSERT_NE(m, nullptr);
  // 0xFFFFFFFE clears only bit 0, disabling the menu while its item 1 stays enabled.
  EXPECT_FALSE(IsMenuItemEnabled(m, 0));
  EXPECT_TRUE(IsMenuItemEnabled(m, 1));
}

TEST_F(MenuResourceTest, MissingOrTruncatedMenusAreNull) {
  // 999 has no resource; 131 is the hand-made record that ends inside its first item.
  EXPECT_EQ(GetMenu(999), nullptr);
  EXPECT_EQ(GetMenu(131), nullptr);
}

TEST_F(MenuResourceTest, MenuBarFromItsResource) {
  MenuBarHandle list = GetNewMBar(128);
  ASSERT_NE(list, nullptr);
  // GetNewMBar only builds the list; the bar stays empty until SetMenuBar.
  EXPECT_TRUE(toolbox::menus::MenuBarMenus().empty()) << "GetNewMBar leaves the bar alone";
  SetMenuBar(list);
  // The list is disposed after SetMenuBar, yet the bar still holds both menus, in the 'MBAR'
  // order.
  DisposeMenuBar(list);
  std::vector<MenuID> ids;
  for (MenuRef m : toolbox::menus::MenuBarMenus()) ids.push_back(GetMenuID(m));
  EXPECT_EQ(ids, (std::vector<MenuID>{128, 129}));
  // Bar 130 lists 999, so the whole bar fails to load; 5 has no 'MBAR' resource at all.
  EXPECT_EQ(GetNewMBar(130), nullptr) << "a list naming a missing menu";
  EXPECT_EQ(GetNewMBar(5), nullptr);
}

}  // namespace
}  // namespace menus_test
