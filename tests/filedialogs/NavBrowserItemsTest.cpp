// The browser's items: the folder chain, the listing, the file filter and the sort order.
#include <gtest/gtest.h>

#include <utime.h>

#include <algorithm>
#include <string>
#include <vector>

#include "filedialogs/NavBrowserItems.h"
#include "tests/toolbox/files/FileTestSupport.h"
#include "toolbox/files/FileTypes.h"

using filedialogs::NavBrowserItems;
using namespace toolbox::files;
using namespace toolbox::files::testing;

namespace {

// The fixture builds A/B/C/D/deep.txt, A/note.txt, the dot file A/.profile and the empty A/Folder
// on a fresh temporary volume for each test; the item chain theItemTree and its size itemTreeSize
// are static, shared by every NavBrowserItems, so each test must leave them released.
class NavBrowserItemsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    vol.MakeFolder("A/B/C/D");
    vol.MakeFile("A/B/C/D/deep.txt", "x");
    vol.MakeFile("A/note.txt", "words");
    vol.MakeFile("A/.profile", "x");
    vol.MakeFolder("A/Folder");
  }
  void TearDown() override {
    // Records the test took over are disposed one by one, then ReleaseItemTree drops the shared
    // chain so the next test starts without one.
    for (FSSpec* row : owned) NavBrowserItems::DisposeItem(row);
    NavBrowserItems::ReleaseItemTree();
  }
  // The rows a listing adds, by name, with the container they went under.
  struct Row {
    DataBrowserItemID container;
    FSSpec* record;
  };
  // The callback collects every row the listing adds, in order; columnView chooses between column
  // view, which reuses the chain's records down the path, and list view, which reuses only entry
  // 0.
  std::vector<Row> List(NavBrowserItems& items, FSSpec* opened, bool columnView) {
    std::vector<Row> rows;
    items.ListContainer(
        [&](DataBrowserItemID container, FSSpec* row) { rows.push_back({container, row}); },
        NavBrowserItems::IDOf(opened), columnView);
    return rows;  // new records belong to `items`, chain records to the test
  }
  static std::vector<std::string> Names(const std::vector<Row>& rows) {
    std::vector<std::string> names;
    for (const Row& r : rows) names.push_back(NameOf(*r.record));
    return names;
  }
  // Item allocates a record through NewItem and remembers it in owned, so TearDown frees it even
  // when an assertion ends the test early.
  FSSpec* Item(const std::string& relative) {
    FSSpec* item = NavBrowserItems::NewItem(vol.Spec(relative));
    owned.push_back(item);
    return item;
  }

  TempVolume vol;
  std::vector<FSSpec*> owned;
};

// The walk copies D, then each parent up to the root, and ends with a null: five records plus the
// terminator make a size of 6.
TEST_F(NavBrowserItemsTest, ChainOfAFolderFourLevelsDown) {
  FSSpec d = vol.Spec("A/B/C/D");
  // The size is static and is set to 0 so this walk does not count on a value left from elsewhere.
  NavBrowserItems::itemTreeSize = 0;
  EXPECT_EQ(NavBrowserItems::FSSpecToparIDS(d), noErr);
  ASSERT_EQ(NavBrowserItems::itemTreeSize, 6);
  FSSpec** tree = NavBrowserItems::theItemTree;
  EXPECT_TRUE(EqualFSSpec(*tree[0], d));
  EXPECT_NE(tree[0], &d);  // a copy
  EXPECT_TRUE(EqualFSSpec(*tree[1], vol.Spec("A/B/C")));
  EXPECT_TRUE(EqualFSSpec(*tree[2], vol.Spec("A/B")));
  EXPECT_TRUE(EqualFSSpec(*tree[3], vol.Spec("A")));
  EXPECT_TRUE(EqualFSSpec(*tree[4], vol.Spec("")));
  EXPECT_EQ(SInt32(tree[4]->parID), fsRtParID);
  EXPECT_EQ(tree[5], nullptr);
  // The five copies are handed to owned, since the chain does not free them here.
  for (int i = 0; i < 5; ++i) owned.push_back(tree[i]);
}

// For the root itself the walk reports an error and leaves a single null entry, a size of 1.
TEST_F(NavBrowserItemsTest, ChainOfARootIsTheEmptyEntry) {
  FSSpec root = vol.Spec("");
  NavBrowserItems::itemTreeSize = 0;
  EXPECT_NE(NavBrowserItems::FSSpecToparIDS(root), noErr);
  ASSERT_EQ(NavBrowserItems::itemTreeSize, 1);
  EXPECT_EQ(NavBrowserItems::theItemTree[0], nullptr);
}

// A holds B, Folder, note.txt and .profile; only the dot name is left out, whether or not
// invisibles are shown, and every row goes under A's id.
TEST_F(NavBrowserItemsTest, ListingSkipsDotNamesAndInvisiblesUnlessAsked) {
  for (bool show : {false, true}) {
    SCOPED_TRACE(show);
    // The arguments are files enabled, show invisibles, the creator and the list of types, as
    // FileFilter uses them.
    NavBrowserItems items(true, show, 0, {});
    FSSpec* a = Item("A");
    std::vector<Row> rows = List(items, a, true);
    // Names beginning with '.' are never listed, whatever the setting.
    EXPECT_EQ(Names(rows), (std::vector<std::string>{"B", "Folder", "note.txt"}));
    for (const Row& r : rows) EXPECT_EQ(r.container, NavBrowserItems::IDOf(a));
  }
  // Invisible by its Finder flags (set in this run): listed with show-invisibles only.
  FSSpec note = vol.Spec("A/note.txt");
  // The invisible flag is set on the file itself, so every listing after it sees the change.
  FInfo info;
  FSpGetFInfo(&note, &info);
  info.fdFlags |= kIsInvisible;
  FSpSetFInfo(&note, &info);
  for (bool show : {false, true}) {
    SCOPED_TRACE(show);
    NavBrowserItems items(true, show, 0, {});
    std::vector<std::string> names = Names(List(items, Item("A"), true));
    EXPECT_EQ(std::count(names.begin(), names.end(), "note.txt"), show ? 1 : 0);
  }
}

// Rows listed for the root go under kDataBrowserNoItem, the top level of the browser, rather than
// under the root's own id.
TEST_F(NavBrowserItemsTest, ListingARootAddsAtTheTopLevel) {
  NavBrowserItems items(true, false, 0, {});
  std::vector<Row> rows = List(items, Item(""), true);
  ASSERT_EQ(Names(rows), (std::vector<std::string>{"A"}));
  EXPECT_EQ(rows[0].container, kDataBrowserNoItem);
}

// Opening an alias of D lists D's contents, yet the rows go under the alias's own id.
TEST_F(NavBrowserItemsTest, ListingAnAliasOfAFolderListsItsTarget) {
  vol.MakeLink("A/toD", vol.Path("A/B/C/D"));
  NavBrowserItems items(true, false, 0, {});
  FSSpec* alias = Item("A/toD");
  std::vector<Row> rows = List(items, alias, true);
  EXPECT_EQ(Names(rows), (std::vector<std::string>{"deep.txt"}));
  EXPECT_EQ(rows[0].container, NavBrowserItems::IDOf(alias));
}

// The chain for A/B/C holds C, B, A, the root and a null; listing from the root down hands back
// the chain's record for A, then B, then C instead of allocating fresh ones.
TEST_F(NavBrowserItemsTest, ColumnViewListsThePathUnderTheChainsRecords) {
  NavBrowserItems items(true, false, 0, {});
  FSSpec shown = vol.Spec("A/B/C");
  NavBrowserItems::itemTreeSize = 0;
  NavBrowserItems::FSSpecToparIDS(shown);
  // 5 becomes 3, the number of chain records the three listings below reuse, each taking one until
  // the count reaches 0.
  NavBrowserItems::itemTreeSize = SInt16(NavBrowserItems::itemTreeSize - 2);  // as a show does
  FSSpec** tree = NavBrowserItems::theItemTree;
  // Listing from the root down meets the chain's records one after another.
  std::vector<Row> top = List(items, tree[3], true);
  ASSERT_EQ(top.size(), 1u);
  EXPECT_EQ(top[0].record, tree[2]);  // "A"
  std::vector<Row> inA = List(items, tree[2], true);
  FSSpec* b = nullptr;
  for (const Row& r : inA) if (NameOf(*r.record) == "B") b = r.record;
  EXPECT_EQ(b, tree[1]);
  std::vector<Row> inB = List(items, tree[1], true);
  ASSERT_EQ(inB.size(), 1u);
  EXPECT_EQ(inB[0].record, tree[0]);  // the shown folder's own record
  EXPECT_EQ(NavBrowserItems::itemTreeSize, 0);
  // In list view only entry 0 is reused.
  std::vector<Row> list = List(items, tree[1], false);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].record, tree[0]);
  // tree[0] to tree[3] are handed to owned, the null end aside.
  for (int i = 0; i < 4; ++i) owned.push_back(tree[i]);
}

// ShowPlace with no previous target makes an owned record equal to the spec, sets it as Target and
// releases the chain before it returns.
TEST_F(NavBrowserItemsTest, ShowingAPlaceTargetsTheChainsCopy) {
  struct Case {
    const char* place;
    bool targetIsChainCopy;
  };
  const Case cases[] = {{"A/B/C", true}, {"A", true}, {"", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.place);
    NavBrowserItems items(true, false, 0, {});
    FSSpec spec = vol.Spec(c.place);
    FSSpec* target = items.ShowPlace(nullptr, spec);
    ASSERT_TRUE(target);
    EXPECT_TRUE(EqualFSSpec(*target, spec));
    EXPECT_TRUE(items.Owns(target));
    EXPECT_EQ(items.Target(), target);
    // The chain is released once the show is over.
    EXPECT_EQ(NavBrowserItems::theItemTree, nullptr);
    EXPECT_EQ(NavBrowserItems::itemTreeSize, 0);
    // The target survives the removal of its row; other rows are freed with it.
    items.ItemRemoved(NavBrowserItems::IDOf(target));
    EXPECT_TRUE(items.Owns(target));
    std::vector<Row> rows = List(items, target, true);
    if (!rows.empty()) {
      FSSpec* row = rows[0].record;
      EXPECT_TRUE(items.Owns(row));
      items.ItemRemoved(NavBrowserItems::IDOf(row));
      EXPECT_FALSE(items.Owns(row));
    }
  }
}

// The filter is built with creator abcd: with no types every item passes, with files disabled only
// folders and aliases of folders pass, and with types a file passes only as the first type made by
// abcd, an alias being judged by its target and a dead alias failing.
TEST_F(NavBrowserItemsTest, FileFilter) {
  vol.MakeFile("F/text-abcd", "x");
  vol.MakeFile("F/text-other", "x");
  vol.MakeFile("F/pict-abcd", "x");
  vol.MakeFolder("F/sub");
  vol.MakeLink("F/alias-text-abcd", vol.Path("F/text-abcd"));
  vol.MakeLink("F/alias-sub", vol.Path("F/sub"));
  vol.MakeLink("F/broken", vol.Path("F/none"));
  auto set = [&](const char* name, OSType type, OSType creator) {
    FSSpec spec = vol.Spec(name);
    FInfo info;
    FSpGetFInfo(&spec, &info);
    info.fdType = type;
    info.fdCreator = creator;
    FSpSetFInfo(&spec, &info);
  };
  set("F/text-abcd", FourCC("TEXT"), FourCC("abcd"));
  set("F/text-other", FourCC("TEXT"), FourCC("xxxx"));
  set("F/pict-abcd", FourCC("PICT"), FourCC("abcd"));
  struct Case {
    const char* what;
    bool filesEnabled;
    std::vector<OSType> types;
    std::vector<std::pair<const char*, bool>> answers;
  };
  const std::vector<Case> cases = {
      {"no types, files enabled", true, {},
       {{"F/text-abcd", true}, {"F/pict-abcd", true}, {"F/sub", true}, {"F/broken", true}}},
      {"no types, files disabled", false, {},
       {{"F/text-abcd", false}, {"F/sub", true}, {"F/alias-sub", true}}},
      {"TEXT and PICT by abcd", true, {FourCC("TEXT"), FourCC("PICT")},
       {{"F/text-abcd", true},
        {"F/text-other", false},
        {"F/pict-abcd", false},  // only the first type counts
        {"F/alias-text-abcd", true},
        {"F/alias-sub", true},
        {"F/sub", true},
        {"F/broken", false}}},
      {"types but files disabled", false, {FourCC("TEXT")}, {{"F/text-abcd", false}, {"F/sub", true}}},
  };
  for (const Case& c : cases) {
    NavBrowserItems items(c.filesEnabled, false, FourCC("abcd"), c.types);
    for (auto& [name, expect] : c.answers) {
      SCOPED_TRACE(std::string(c.what) + ": " + name);
      FSSpec* item = Item(name);
      for (DataBrowserPropertyID p : {kDataBrowserItemIsActiveProperty, kDataBrowserItemIsSelectableProperty}) {
        // answer starts opposite to the expected value, so a call that never writes it fails the
        // check.
        Boolean answer = !expect;
        // The active and selectable properties are checked alike and must give the same answer.
        ASSERT_EQ(items.StateProperty(NavBrowserItems::IDOf(item), p, false, &answer), noErr);
        EXPECT_EQ(bool(answer), expect);
      }
    }
  }
}

// Folders and aliases of folders are containers and nothing is editable; openable, sortable and
// alias id are refused, and so is any attempt to set a value or any query about no item.
TEST_F(NavBrowserItemsTest, OtherStateProperties) {
  vol.MakeLink("A/alias-folder", vol.Path("A/Folder"));
  vol.MakeLink("A/alias-file", vol.Path("A/note.txt"));
  NavBrowserItems items(true, false, 0, {});
  struct Case {
    const char* item;
    DataBrowserPropertyID property;
    Boolean setValue;
    OSStatus status;
    bool answer;
  };
  const Case cases[] = {
      {"A/Folder", kDataBrowserItemIsContainerProperty, false, noErr, true},
      {"A/alias-folder", kDataBrowserItemIsContainerProperty, false, noErr, true},
      {"A/alias-file", kDataBrowserItemIsContainerProperty, false, noErr, false},
      {"A/note.txt", kDataBrowserItemIsContainerProperty, false, noErr, false},
      {"A/Folder", kDataBrowserItemIsEditableProperty, false, noErr, false},
      {"A/Folder", kDataBrowserContainerIsOpenableProperty, false, errDataBrowserPropertyNotSupported, false},
      {"A/Folder", kDataBrowserContainerIsSortableProperty, false, errDataBrowserPropertyNotSupported, false},
      {"A/Folder", kDataBrowserContainerAliasIDProperty, false, errDataBrowserPropertyNotSupported, false},
      {"A/Folder", kDataBrowserItemIsActiveProperty, true, errDataBrowserPropertyNotSupported, false},
      {nullptr, kDataBrowserItemIsActiveProperty, false, errDataBrowserPropertyNotSupported, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.item ? c.item : "no item") + " " + std::to_string(c.property));
    Boolean answer = false;
    // kDataBrowserNoItem stands for the case with no item to ask about.
    DataBrowserItemID id = c.item ? NavBrowserItems::IDOf(Item(c.item)) : kDataBrowserNoItem;
    EXPECT_EQ(items.StateProperty(id, c.property, c.setValue, &answer), c.status);
    if (c.status == noErr) {
      EXPECT_EQ(bool(answer), c.answer);
    }
  }
}

// Times are seconds since the epoch; date order is strict, so equal dates put neither item first,
// flvr reverses it, and an unknown sort property puts same1 ahead of same2 despite their equal
// dates.
TEST_F(NavBrowserItemsTest, SortByNameAndDate) {
  vol.MakeFile("S/old", "x");
  vol.MakeFile("S/new", "x");
  vol.MakeFile("S/same1", "x");
  vol.MakeFile("S/same2", "x");
  auto stamp = [&](const char* name, time_t t) {
    struct utimbuf times = {t, t};
    utime(vol.Path(name).c_str(), &times);
  };
  stamp("S/old", 1000000000);
  stamp("S/new", 1600000000);
  stamp("S/same1", 1500000000);
  stamp("S/same2", 1500000000);
  struct Case {
    const char* one;
    const char* two;
    DataBrowserPropertyID sort;
    bool before;
  };
  const Case cases[] = {
      {"S/old", "S/new", FourCC("date"), true},
      {"S/new", "S/old", FourCC("date"), false},
      {"S/same1", "S/same2", FourCC("date"), false},
      {"S/same2", "S/same1", FourCC("date"), false},
      {"S/new", "S/old", FourCC("flvr"), true},
      {"S/old", "S/new", FourCC("flvr"), false},
      {"S/same1", "S/same2", FourCC("xxxx"), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.one) + " " + c.two);
    EXPECT_EQ(bool(NavBrowserItems::Compare(NavBrowserItems::IDOf(Item(c.one)),
                                            NavBrowserItems::IDOf(Item(c.two)), c.sort)),
              c.before);
  }
  // A missing item on either side never compares as first.
  EXPECT_FALSE(NavBrowserItems::Compare(kDataBrowserNoItem, NavBrowserItems::IDOf(Item("S/old")),
                                        FourCC("flvr")));
  EXPECT_FALSE(NavBrowserItems::Compare(NavBrowserItems::IDOf(Item("S/old")), kDataBrowserNoItem,
                                        FourCC("flvr")));
}

}  // namespace
