// Finding an item by the texts shown (the headless script's menu command).
#include "tests/toolbox/menus/MenuTestSupport.h"

namespace menus_test {
namespace {

// A path of shown texts, from a title down through items and sub-menu items, and what the lookup
// should give. errorHas is a piece of text the error must contain when nothing is found.
struct LookupCase {
  const char* name;
  std::vector<std::string> path;
  bool found;
  MenuID menu;
  int item;
  std::string errorHas;
};

class MenuLookupTest : public MenuTest, public ::testing::WithParamInterface<LookupCase> {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    MenuRef file = NewMenu(128, P("File"));
    // Item 2 is a separator, and item 5 leads to menu 300. Menu 300 in turn leads to 301 through
    // its item 2, so Deep lies three levels down.
    AppendMenu(file, P("New;-;Open\xC9;Save As...;Recent"));
    SetMenuItemHierarchicalID(file, 5, 300);
    MenuRef recent = NewMenu(300, P("Recent"));
    AppendMenu(recent, P("Clear Menu;More"));
    SetMenuItemHierarchicalID(recent, 2, 301);
    MenuRef more = NewMenu(301, P("More"));
    AppendMenu(more, P("Deep"));
    InsertMenu(file, 0);
    // The title holds a non-ASCII Mac Roman byte, and the MacRomanTitle case spells it with the
    // same byte.
    InsertMenu(NewMenu(129, P("Fen\x88tre")), 0);
    AppendMenu(GetMenuHandle(129), P("Tout"));
    // Both sub-menus go in as hierarchical menus, so only titles 128 and 129 are on the bar.
    InsertMenu(recent, hierMenu);
    InsertMenu(more, hierMenu);
  }
};

TEST_P(MenuLookupTest, Resolves) {
  const LookupCase& c = GetParam();
  const toolbox::menus::MenuPathMatch m = toolbox::menus::FindMenuItemByTexts(c.path);
  EXPECT_EQ(m.found, c.found) << m.error;
  if (c.found) {
    EXPECT_EQ(m.menuID, c.menu);
    EXPECT_EQ(m.item, c.item);
    // A hit carries no error text.
    EXPECT_TRUE(m.error.empty());
  } else {
    // A miss must name in its error what failed, such as "View" for an unknown title, "Print" for
    // an unknown item, or "no sub-menu" when New has none to descend into.
    EXPECT_NE(m.error.find(c.errorHas), std::string::npos) << m.error;
  }
}

// Case and trailing dots are loose: "Open..." and "Open\xC9" both reach item 3, and "Save As" and
// "Save As\xC9" both reach item 4. A separator is no item, and a path must end on an item, so a
// title alone or an empty path fails with "item".
INSTANTIATE_TEST_SUITE_P(
    Cases, MenuLookupTest,
    ::testing::Values(
        LookupCase{"Plain", {"File", "New"}, true, 128, 1, ""},
        LookupCase{"CaseIgnored", {"file", "NEW"}, true, 128, 1, ""},
        LookupCase{"DotsForEllipsis", {"File", "Open..."}, true, 128, 3, ""},
        LookupCase{"EllipsisAsShown", {"File", "Open\xC9"}, true, 128, 3, ""},
        LookupCase{"NoEllipsisAtAll", {"File", "Save As"}, true, 128, 4, ""},
        LookupCase{"EllipsisForDots", {"File", "Save As\xC9"}, true, 128, 4, ""},
        LookupCase{"SubMenu", {"File", "Recent", "Clear Menu"}, true, 300, 1, ""},
        LookupCase{"TwoLevels", {"File", "Recent", "More", "Deep"}, true, 301, 1, ""},
        LookupCase{"MacRomanTitle", {"Fen\x88tre", "Tout"}, true, 129, 1, ""},
        LookupCase{"NoSuchTitle", {"View", "Zoom"}, false, 0, 0, "View"},
        LookupCase{"NoSuchItem", {"File", "Print"}, false, 0, 0, "Print"},
        LookupCase{"SeparatorIsNoItem", {"File", "-"}, false, 0, 0, "-"},
        LookupCase{"NotASubMenu", {"File", "New", "Deep"}, false, 0, 0, "no sub-menu"},
        LookupCase{"TitleOnly", {"File"}, false, 0, 0, "item"},
        LookupCase{"Empty", {}, false, 0, 0, "item"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace menus_test
