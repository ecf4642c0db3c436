// A popup made with a menu ID finds its menu by itself: the menu of that ID in the menu list,
// or else the 'MENU' resource of that ID, loaded into the list. It then counts the menu's items
// and shows the current item's text.
#include <fstream>
#include <sstream>

#include "tests/support/SourceRoot.h"
#include "tests/toolbox/controls/ControlTestSupport.h"
#include "toolbox/controls/ControlMenus.h"
#include "toolbox/menus/MenuRecord.h"
#include "toolbox/menus/Menus.h"
#include "toolbox/resources/ResourceFile.h"
#include "toolbox/resources/Resources.h"
#include "tools/rezc/RezCompiler.h"

namespace controls_test {
namespace {

using namespace toolbox::controls;

constexpr SInt16 kListedMenu = 1300;    // made in code and put in the menu list
constexpr SInt16 kResourceMenu = 1301;  // only a 'MENU' resource
constexpr SInt16 kMissingMenu = 1302;   // neither

constexpr const char* kMenus = R"(
resource 'MENU' 1301 {
  menuID = 1301
  title = "Sons"
  items = [ { text = "WWWWWW" }, { text = "Mi" }, { text = "Sol" }, { text = "Accord" } ]
}
)";

std::string ReadSource(const std::string& relative) {
  std::ifstream in(testsupport::SourceRoot() + "/" + relative);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class PopupMenuTest : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    toolbox::menus::ResetMenuManager();
    SetPopupMenuTracker(cm::MenuManagerPopUp);
    SetMenuItemCounter(cm::MenuManagerItemCount);
    SetMenuItemTextGetter(cm::MenuManagerItemText);
    SetMenuFinder(cm::MenuManagerFindMenu);
    rezc::Compiler compiler;
    compiler.CompileSource("00-types.zr", ReadSource("resources/00-types.zr"));
    compiler.CompileSource("menus.zr", kMenus);
    std::vector<unsigned char> bytes;
    std::string message;
    ASSERT_TRUE(toolbox::resources::BuildResourceFile(compiler.Resources(), bytes, message)) << message;
    resFile = OpenResFileFromMemory(bytes.data(), bytes.size());
    ASSERT_GT(resFile, 0);
    listed = NewMenu(kListedMenu, P("Panneaux").data());
    AppendMenuItemText(listed, P("WWWWWW").data());
    AppendMenuItemText(listed, P("Texte").data());
    InsertMenu(listed, hierMenu);
  }
  void TearDown() override {
    ResetControlManager();
    toolbox::menus::ResetMenuManager();
    if (resFile > 0) CloseResFile(resFile);
    ControlTest::TearDown();
  }

  ControlRef Popup(SInt16 menuID, bool groupBox) {
    Rect r = R(20, 40, 220, 60);
    ControlRef c = nullptr;
    if (groupBox) {
      r = R(20, 40, 220, 140);
      CreatePopupGroupBoxControl(window, &r, nullptr, true, menuID, false, 0, 0, 0, &c);
    } else {
      CreatePopupButtonControl(window, &r, nullptr, menuID, false, 0, 0, 0, &c);
    }
    return c;
  }
  // Dark pixels of the item's text, left of the popup's arrows.
  int TextInk(ControlRef c) {
    Rect r;
    GetControlBounds(c, &r);
    const Rect text = R(r.left + 4, r.top + 2, r.left + 120, r.top + 18);
    int dark = 0;
    const testsupport::PixelView view = Pixels();
    for (int v = text.top; v < text.bottom; ++v)
      for (int h = text.left; h < text.right; ++h) {
        const std::uint32_t p = testsupport::Pixel(view, h, v);
        if (((p >> 16) & 0xFF) < 0x60 && ((p >> 8) & 0xFF) < 0x60 && (p & 0xFF) < 0x60) ++dark;
      }
    return dark;
  }

  SInt16 resFile = 0;
  MenuRef listed = nullptr;
};

struct PopupCase {
  const char* name;
  SInt16 menuID;
  bool groupBox;
  SInt32 items;  // the popup's maximum, 0 where it finds no menu
};

class PopupFindsMenu : public PopupMenuTest, public ::testing::WithParamInterface<PopupCase> {};

TEST_P(PopupFindsMenu, CountsAndShowsTheMenuOfItsID) {
  const PopupCase& k = GetParam();
  ControlRef c = Popup(k.menuID, k.groupBox);
  ASSERT_NE(c, nullptr);
  MenuRef menu = nullptr;
  ASSERT_EQ(GetControlData(c, 0, kControlPopupButtonMenuRefTag, sizeof menu, &menu, nullptr), noErr);
  if (k.items == 0) {
    EXPECT_EQ(menu, nullptr);
    EXPECT_EQ(GetControl32BitMaximum(c), 1);
    EXPECT_EQ(TextInk(c), 0);
    return;
  }
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(GetMenuID(menu), k.menuID);
  EXPECT_EQ(GetMenuHandle(k.menuID), menu);  // a loaded menu joins the list
  EXPECT_EQ(GetControl32BitMaximum(c), k.items);
  // The first item's text, "WWWWWW", is drawn: plenty of dark pixels where it stands.
  EXPECT_GT(TextInk(c), 40);
}

INSTANTIATE_TEST_SUITE_P(
    Popups, PopupFindsMenu,
    ::testing::Values(PopupCase{"ListedMenu", kListedMenu, false, 2},
                      PopupCase{"ResourceMenu", kResourceMenu, false, 4},
                      PopupCase{"MissingMenu", kMissingMenu, false, 0},
                      PopupCase{"GroupBoxListedMenu", kListedMenu, true, 2},
                      PopupCase{"GroupBoxResourceMenu", kResourceMenu, true, 4}),
    [](const ::testing::TestParamInfo<PopupCase>& info) { return info.param.name; });

TEST_F(PopupMenuTest, TwoPopupsOfOneIDShareTheLoadedMenu) {
  ControlRef a = Popup(kResourceMenu, false);
  ControlRef b = Popup(kResourceMenu, false);
  MenuRef ma = nullptr, mb = nullptr;
  GetControlData(a, 0, kControlPopupButtonMenuRefTag, sizeof ma, &ma, nullptr);
  GetControlData(b, 0, kControlPopupButtonMenuRefTag, sizeof mb, &mb, nullptr);
  EXPECT_NE(ma, nullptr);
  EXPECT_EQ(ma, mb);
}

// A menu handed over with the owned tag goes with the popup, or when another menu takes its
// place; one handed over plainly stays its maker's. Handing the owned menu over again, as a
// popup's filler does after changing its items, keeps it owned.
TEST_F(PopupMenuTest, AnOwnedMenuGoesWithThePopup) {
  struct Case {
    const char* what;
    ResType tag;
    bool replaced;  // another menu is handed over before the popup goes
    bool disposed;
  } const cases[] = {
      {"owned, popup disposed", kControlPopupButtonOwnedMenuRefTag, false, true},
      {"owned, replaced", kControlPopupButtonOwnedMenuRefTag, true, true},
      {"plain, popup disposed", kControlPopupButtonMenuRefTag, false, false},
  };
  for (const Case& c : cases) {
    ControlRef popup = Popup(kMissingMenu, false);
    MenuRef menu = NewMenu(1400, P("Chemin").data());
    AppendMenuItemText(menu, P("Dossier").data());
    ASSERT_EQ(noErr, SetControlData(popup, 0, c.tag, sizeof menu, &menu)) << c.what;
    // Handed over again plainly, as after refilling: still the popup's to dispose of.
    ASSERT_EQ(noErr, SetControlData(popup, 0, kControlPopupButtonMenuRefTag, sizeof menu, &menu));
    EXPECT_EQ(1, GetControlMaximum(popup)) << c.what;
    if (c.replaced) {
      SetControlData(popup, 0, kControlPopupButtonMenuRefTag, sizeof listed, &listed);
      EXPECT_EQ(c.disposed, !toolbox::menus::IsLiveMenu(menu)) << c.what;
    }
    DisposeControl(popup);
    EXPECT_EQ(c.disposed, !toolbox::menus::IsLiveMenu(menu)) << c.what;
    EXPECT_TRUE(toolbox::menus::IsLiveMenu(listed)) << c.what;
    if (!c.disposed) DisposeMenu(menu);
  }
}

TEST_F(PopupMenuTest, GroupBoxPopupWidensToItsWidestItem) {
  MenuRef wide = NewMenu(1303, P("Larges").data());
  AppendMenuItemText(wide, P("Cases à cocher, toutes").data());
  AppendMenuItemText(wide, P("Un").data());
  InsertMenu(wide, hierMenu);
  auto titleWidth = [&](SInt16 menuID) {
    ControlRef c = Popup(menuID, true);
    Rect title{};
    GetControlData(c, 0, kControlGroupBoxTitleRectTag, sizeof title, &title, nullptr);
    DisposeControl(c);
    return title.right - title.left;
  };
  const int bare = titleWidth(kMissingMenu);
  const int widened = titleWidth(1303);
  EXPECT_GT(widened, bare + 60) << "the long item needs room beside the arrow";
  EXPECT_LE(widened, 200 - 8) << "within the group box";
  EXPECT_GE(titleWidth(kListedMenu), bare);
}

TEST_F(PopupMenuTest, ValueChoosesTheItemShown) {
  ControlRef c = Popup(kResourceMenu, false);
  SetControl32BitValue(c, 4);
  EXPECT_EQ(GetControl32BitValue(c), 4);
  SetControl32BitValue(c, 9);  // beyond the menu: the last item
  EXPECT_EQ(GetControl32BitValue(c), 4);
}

}  // namespace
}  // namespace controls_test
