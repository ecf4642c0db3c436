// The path popup: the shown place and every folder above it up to the volume.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "filedialogs/NavPathPopup.h"
#include "framework/LPopupButton.h"
#include "framework/UDebugging.h"
#include "tests/filedialogs/NavPaneFixture.h"
#include "toolbox/icons/IconServices.h"
#include "tests/toolbox/files/FileTestSupport.h"

using namespace filedialogs;
using namespace toolbox::files;
using namespace toolbox::files::testing;

namespace {

// Each test starts from a fresh volume holding a three-deep folder chain with a file at its
// bottom, a file at the volume's root, and a folder whose name is made of menu metacharacters.
class NavPathPopupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    vol.MakeFolder("One/Two/Three");
    vol.MakeFile("One/Two/Three/file.txt", "x");
    vol.MakeFile("atroot.txt", "x");
    vol.MakeFolder("Odd");
    vol.MakeFolder("Odd/(A;B<C");
  }
  TempVolume vol;
};

TEST_F(NavPathPopupTest, EntriesFromThePlaceUpToTheVolume) {
  // A link to Three, made only for this test: the walk is expected to show it under its own name
  // and go up through its own parent, not through Three's.
  vol.MakeLink("One/toThree", vol.Path("One/Two/Three"));
  struct Case {
    const char* place;
    std::vector<std::string> names;
  };
  // A file's walk starts at its parent, so "file.txt" gives the same names as its folder; the
  // empty place is the volume itself and gives one entry.
  const Case cases[] = {
      {"One/Two/Three", {"Three", "Two", "One", "TestVol"}},
      {"One/Two/Three/file.txt", {"Three", "Two", "One", "TestVol"}},
      {"One", {"One", "TestVol"}},
      {"atroot.txt", {"TestVol"}},
      {"", {"TestVol"}},
      {"One/toThree", {"toThree", "One", "TestVol"}},  // an alias of a folder is a folder
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.place);
    std::vector<PathPopupEntry> entries = PathPopupEntries(vol.Spec(c.place));
    std::vector<std::string> names;
    for (auto& e : entries) names.push_back(NameOf(e.place));
    EXPECT_EQ(names, c.names);
    ASSERT_FALSE(entries.empty());
    EXPECT_TRUE(entries.back().isVolume);
    EXPECT_EQ(SInt32(entries.back().place.parID), fsRtParID);
    // Only the last entry may be marked as the volume; for the one-entry cases this loop does
    // nothing.
    for (size_t i = 0; i + 1 < entries.size(); ++i) EXPECT_FALSE(entries[i].isVolume);
  }
}

TEST_F(NavPathPopupTest, AFolderThatIsGoneEndsTheWalk) {
  FSSpec gone = vol.Spec("One/Two/Three");
  // Points the spec at a parent ID the test expects to name no folder, so the walk stops at once,
  // without even the volume entry.
  gone.parID = 999999;
  EXPECT_TRUE(PathPopupEntries(gone).empty());
}

TEST_F(NavPathPopupTest, MenuItemsKeepTheirNamesAsTyped) {
  // Two nested folders both named "-", the text a menu would otherwise take as a separator line.
  vol.MakeFolder("Odd/-/-");
  struct Case {
    const char* place;
    std::vector<std::string> texts;
  };
  // Metacharacters and the separator's "-" are a folder's name like any other: every item
  // is a folder to choose, none is a line.
  const Case cases[] = {
      {"Odd/(A;B<C", {"(A;B<C", "Odd", "TestVol"}},
      {"Odd/-/-", {"-", "-", "Odd", "TestVol"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.place);
    MenuRef menu = NewMenu(300, PStr("path"));
    // The menu starts with a stale item, and the count must still equal the path's length, so
    // FillPathMenu has to empty the menu before filling it.
    InsertMenuItemText(menu, PStr("stale"), 0);
    std::vector<SInt16> iconItems;
    FillPathMenu(menu, vol.Spec(c.place),
                 [&](MenuRef, SInt16 item, const PathPopupEntry&) { iconItems.push_back(item); });
    const SInt16 count = SInt16(c.texts.size());
    ASSERT_EQ(CountMenuItems(menu), count);
    std::vector<std::string> texts;
    std::vector<SInt16> expectedIcons;
    for (SInt16 i = 1; i <= count; ++i) {
      Str255 text;
      GetMenuItemText(menu, i, text);
      // Menu items count from 1 and their texts are Pascal strings: byte 0 is the length.
      texts.push_back(std::string(reinterpret_cast<char*>(text + 1), text[0]));
      EXPECT_TRUE(IsMenuItemEnabled(menu, MenuItemIndex(i))) << i;
      expectedIcons.push_back(i);
    }
    EXPECT_EQ(texts, c.texts);
    EXPECT_EQ(iconItems, expectedIcons);
    DisposeMenu(menu);
  }
}

TEST_F(NavPathPopupTest, AMissingPopupIsALayoutError) {
  EXPECT_THROW(SetupPopup(nullptr, vol.Spec("One")), LException);
}

TEST_F(NavPathPopupTest, FoldersShowTheFolderIconAndTheVolumeItsOwn) {
  // A second volume made with its flag set, whose root the walk is expected to show with the
  // removable-media icon instead of the hard disk one.
  TempVolume removable("Clef", true);
  removable.MakeFolder("Photos");
  struct Case {
    FSSpec place;
    std::vector<OSType> icons;
  };
  const Case cases[] = {
      {vol.Spec("One/Two"), {kGenericFolderIcon, kGenericFolderIcon, kGenericHardDiskIcon}},
      {removable.Spec("Photos"), {kGenericFolderIcon, kGenericRemovableMediaIcon}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(NameOf(c.place));
    std::vector<OSType> icons;
    for (const PathPopupEntry& e : PathPopupEntries(c.place)) icons.push_back(PathPopupIconType(e));
    EXPECT_EQ(icons, c.icons);
  }
}

TEST_F(NavPathPopupTest, TheRootOfAVolume) {
  FSSpec root;
  ASSERT_EQ(VolumeRootSpec(vol.VRefNum(), root), noErr);
  EXPECT_EQ(NameOf(root), "TestVol");
  EXPECT_EQ(SInt32(root.parID), fsRtParID);
  EXPECT_EQ(root.vRefNum, vol.VRefNum());
  // Volume numbers no mounted test volume has must give an error rather than a spec.
  EXPECT_NE(VolumeRootSpec(-32000, root), noErr);
  EXPECT_NE(VolumeRootSpec(70000, root), noErr);
}

}  // namespace

namespace nav_pane_test {
namespace {

using PathPopupWindowTest = NavPaneTest;

// The popup of the browser's window, refilled at the end of a show with its icons.
TEST_F(PathPopupWindowTest, TheEndOfAShowFillsThePopupAndNeedsThePlacesList) {
  ASSERT_NE(OpenBrowser("Projets"), nullptr);
  auto* popup = Find<LPopupButton>(5);
  ASSERT_NE(popup, nullptr);
  // Hidden first so the check below proves the show makes the popup visible again.
  popup->Hide();
  filedialogs::FinishShow(browser, vol.Spec("Projets/Projet1/Notes"));
  EXPECT_TRUE(popup->IsVisible());
  MenuRef menu = nullptr;
  // The popup's menu is read straight from its control, by the menu-ref data tag.
  GetControlData(popup->GetMacControl(), 0, kControlPopupButtonMenuRefTag, sizeof menu, &menu,
                 nullptr);
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(CountMenuItems(menu), 4);  // Notes, Projet1, Projets, the volume
  for (SInt16 i = 1; i <= 4; ++i) {
    UInt8 type = 0;
    Handle icon = nullptr;
    GetMenuItemIconHandle(menu, i, &type, &icon);
    EXPECT_EQ(type, kMenuIconSuiteType) << i;
    EXPECT_NE(icon, nullptr) << i;
  }
  // Without the places list the show ends with 'nilP', the popup filled all the same.
  delete window->FindPaneByID(45);
  // The popup is refilled for Projets (Projets and the volume, two items) before the show throws,
  // so the menu read earlier already holds the new items.
  EXPECT_THROW(filedialogs::FinishShow(browser, vol.Spec("Projets")), LException);
  EXPECT_EQ(CountMenuItems(menu), 2);
  // Without the popup, 'nilP' too.
  delete popup;
  EXPECT_THROW(filedialogs::SetupBrowserPopup(browser, vol.Spec("Projets")), LException);
}

}  // namespace
}  // namespace nav_pane_test
