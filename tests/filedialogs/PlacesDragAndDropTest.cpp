// The places list's drag and drop, over the test's own Home, Favorites folder and Trash: a
// favourite dragged to the Trash, or anywhere else; the renaming helper; which drops the list
// takes; and what a dropped folder, file or alias makes in the Favorites folder.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "tests/filedialogs/PlacesFixture.h"
#include "toolbox/appleevents/AEDataModel.h"
#include "toolbox/drag/DragDesktop.h"
#include "toolbox/drag/DragFileURL.h"
#include "toolbox/files/FileHelpers.h"
#include "toolbox/files/Folders.h"

namespace places_test {
namespace {

using filedialogs::places::DropResult;
using filedialogs::places::PlaceFlavor;

// Uses lstat, so a dead link still counts as existing and a link is never followed.
bool Exists(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0;
}
bool IsLink(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}
std::string LinkTarget(const std::string& path) {
  char buffer[4096];
  // readlink writes no terminating zero, so the returned length bounds the string; an error gives
  // the empty string.
  const ssize_t n = readlink(path.c_str(), buffer, sizeof buffer);
  return n > 0 ? std::string(buffer, std::size_t(n)) : "";
}

// A list that counts the times it asks its window to fill it again.
class RecordingTable : public LVolumeTable {
 public:
  using LVolumeTable::LVolumeTable;
  // Counts the requests instead of rebuilding, so a test can tell whether a drop asked for a new
  // list; the count is static so tests read and reset it without the list instance.
  void RebuildList() override { ++rebuilds; }
  static inline int rebuilds = 0;
};

class PlacesDragAndDropTest : public PlacesTest {
 protected:
  void SetUp() override {
    PlacesTest::SetUp();
    RecordingTable::rebuilds = 0;
    // A version under which the list both takes drops and drags its rows; the tests that need
    // other behaviour set their own.
    toolbox::gestalt::SetSystemVersion(0x1020);
    std::string path;
    ASSERT_TRUE(toolbox::files::SpecialFolderPath(kFavoritesFolderType, path));
    favourites = path;
    // Made here since nothing else makes the Favorites folder before a test;
    // TheFavoritesFolderIsMadeWhenMissing removes it again.
    ASSERT_EQ(std::system(("mkdir -p '" + favourites + "'").c_str()), 0);
    // Where the tests expect trashed items to land, under the test volume's own Trash.
    trashFiles = vol.Base() + "/trash/files";
  }
  void TearDown() override {
    // Clears any desktop receiver a test set, so a later test's drop to the desktop is taken by
    // nothing.
    toolbox::drag::ResetDesktop();
    PlacesTest::TearDown();
  }
  void RegisterList() override {
    // Puts the recording list under the list's own class ID, so the layout the fixture opens
    // builds it in place of the plain one.
    URegistrar::RegisterClass<RecordingTable>(LVolumeTable::class_ID);
  }

  // A favourite: an alias file (symbolic link) in the Favorites folder.
  FSSpec Favourite(const std::string& name, const std::string& target) {
    EXPECT_EQ(symlink(target.c_str(), (favourites + "/" + name).c_str()), 0);
    FSSpec spec;
    toolbox::files::SpecOfPath(favourites + "/" + name, spec);
    return spec;
  }
  static PlaceFlavor FlavorOf(const FSSpec& spec, UInt16 finderFlags = 0) {
    PlaceFlavor flavor;
    flavor.fdFlags = finderFlags;
    flavor.fileSpec = spec;
    return flavor;
  }
  // A drag with items of the given flavours (each item a list of flavour types).
  static DragRef MakeDrag(const std::vector<std::vector<FlavorType>>& items, const FSSpec& spec) {
    // Drag items are numbered from 1; an HFS flavour carries the flavour record of the given spec,
    // a promise fourteen zero bytes, any other type one byte, and an empty list gives a drag with
    // no items.
    DragRef drag = nullptr;
    NewDrag(&drag);
    const PlaceFlavor flavor = FlavorOf(spec);
    const unsigned char promise[14] = {};
    for (std::size_t i = 0; i < items.size(); ++i)
      for (FlavorType type : items[i]) {
        if (type == flavorTypeHFS)
          AddDragItemFlavor(drag, i + 1, type, &flavor, sizeof flavor, 0);
        else if (type == flavorTypePromiseHFS)
          AddDragItemFlavor(drag, i + 1, type, promise, sizeof promise, 0);
        else
          AddDragItemFlavor(drag, i + 1, type, "x", 1, 0);
      }
    return drag;
  }

  // Presses on a row, moves off the window to the desktop's left edge and lets go there.
  void DragRowToDesktop(TableIndexT row) {
    auto& mouse = windows_test::ScriptedMouse::Get();
    const Point from = Global(RowPoint(row));
    // The whole gesture is queued on the scripted mouse before the mouse-down is dispatched, so
    // the list's drag tracking reads it as the button held, moved and released.
    mouse.Press(from);
    mouse.MoveTo(from);
    mouse.MoveTo(Point{SInt16(from.v + 8), SInt16(from.h + 8)});
    const Point desktop{SInt16(from.v + 40), 4};
    mouse.MoveTo(desktop);
    mouse.Release(desktop);
    EventRecord down{};
    down.what = mouseDown;
    down.where = from;
    down.when = TickCount();
    app->DispatchEvent(down);
    DrainEvents();
  }
  // The desktop takes the next drop as a drop on the Trash.
  static void DesktopIsTheTrash() {
    toolbox::drag::SetDesktopReceiver([](DragRef drag) {
      // The trailing slash makes the drop location the Trash folder itself.
      const std::string url = toolbox::drag::FileURLFromPath(toolbox::drag::TrashFolderPath() + "/");
      AEDesc location;
      AECreateDesc(typeFileURL, url.data(), Size(url.size()), &location);
      SetDropLocation(drag, &location);
      AEDisposeDesc(&location);
      return noErr;
    });
  }

  std::string favourites;
  std::string trashFiles;
};

// ---- Dragging a favourite ------------------------------------------------------------------

TEST_F(PlacesDragAndDropTest, FavouriteDraggedToTheTrashLeavesTheListAndGoesToTheTrash) {
  // The Trash already holds items of that name and of that name with " 1", with their
  // records.
  const std::string trashInfo = vol.Base() + "/trash/info";
  // Both the plain name and the name with " 1" are taken in the Trash, so the favourite has to go
  // in under a third name.
  ASSERT_EQ(std::system(("mkdir -p '" + trashFiles + "/Projet1' '" + trashFiles + "/Projet1 1' '" +
                         trashInfo + "'").c_str()),
            0);
  std::ofstream(trashInfo + "/Projet1.trashinfo") << "[Trash Info]\nPath=/x/Projet1\n";
  std::ofstream(trashInfo + "/Projet1 1.trashinfo") << "[Trash Info]\nPath=/x/Projet1 1\n";
  const FSSpec fav = Favourite("Projet1", vol.Path("Projets/Projet1"));
  ASSERT_NE(OpenList({vol.Spec(""), fav, vol.Spec("Projets")}, 1, 1), nullptr);
  DesktopIsTheTrash();
  DragRowToDesktop(2);
  // With the favourite gone the list keeps the volume and Projets, and no favourites section is
  // left for a separation line.
  EXPECT_EQ(list->CountRows(), 2u);
  EXPECT_EQ(list->GetSeparationLineFav(), 0u);
  FSSpec row;
  ASSERT_TRUE(list->GetRowSpec(2, row));
  EXPECT_TRUE(EqualFSSpec(row, vol.Spec("Projets")));
  // The favourite itself went; what it led to stays.
  EXPECT_FALSE(Exists(favourites + "/Projet1"));
  EXPECT_TRUE(Exists(vol.Path("Projets/Projet1")));
  // In the Trash under a free name, with its record of where it came from; nothing of the
  // Trash was replaced.
  EXPECT_TRUE(Exists(trashFiles + "/Projet1/"));
  EXPECT_TRUE(Exists(trashFiles + "/Projet1 1/"));
  std::vector<std::string> names;
  ASSERT_TRUE(toolbox::files::ListFolder(trashFiles, names));
  // Exactly one link in the Trash, pointing at the folder: the moved favourite under a name beside
  // the two that were there.
  int links = 0;
  for (const std::string& n : names)
    if (IsLink(trashFiles + "/" + n)) {
      ++links;
      EXPECT_EQ(LinkTarget(trashFiles + "/" + n), vol.Path("Projets/Projet1"));
    }
  EXPECT_EQ(links, 1);
}

// The favourite's link is put aside and a real folder of its name put in its place while
// the row is being dragged: the drop on the Trash moves nothing, the folder stays whole.
TEST_F(PlacesDragAndDropTest, ARealFolderThatTookTheFavouritesNameDuringTheDragStays) {
  const FSSpec fav = Favourite("Projet1", vol.Path("Projets/Projet1"));
  ASSERT_NE(OpenList({vol.Spec(""), fav, vol.Spec("Projets")}, 1, 1), nullptr);
  const std::string name = favourites + "/Projet1";
  toolbox::drag::SetDesktopReceiver([&](DragRef drag) {
    // Runs inside the drop, after the drag began, so the list last saw a link but the drop meets a
    // folder.
    EXPECT_EQ(std::system(("rm '" + name + "' && mkdir '" + name + "' && touch '" + name +
                           "/inside.txt'").c_str()),
              0);
    const std::string url = toolbox::drag::FileURLFromPath(toolbox::drag::TrashFolderPath() + "/");
    AEDesc location;
    AECreateDesc(typeFileURL, url.data(), Size(url.size()), &location);
    SetDropLocation(drag, &location);
    AEDisposeDesc(&location);
    return noErr;
  });
  DragRowToDesktop(2);
  EXPECT_FALSE(IsLink(name));
  EXPECT_TRUE(Exists(name + "/inside.txt"));
  std::vector<std::string> names;
  toolbox::files::ListFolder(trashFiles, names);
  EXPECT_TRUE(names.empty());
  // A favourite that is still its link goes, a name taken in the Trash or not.
  const FSSpec other = Favourite("Projet2", vol.Path("Projets"));
  const std::string trashInfo = vol.Base() + "/trash/info";
  ASSERT_EQ(std::system(("mkdir -p '" + trashFiles + "/Projet2' '" + trashInfo + "'").c_str()), 0);
  std::ofstream(trashInfo + "/Projet2.trashinfo") << "[Trash Info]\nPath=/x/Projet2\n";
  // Called directly, without a drag, with Projet2 already taken in the Trash.
  EXPECT_EQ(filedialogs::places::MoveFavouriteToTrash(
                other, filedialogs::places::IdentifyFavourite(other)),
            noErr);
  EXPECT_FALSE(Exists(favourites + "/Projet2"));
  names.clear();
  ASSERT_TRUE(toolbox::files::ListFolder(trashFiles, names));
  int links = 0;
  for (const std::string& n : names) links += IsLink(trashFiles + "/" + n) ? 1 : 0;
  EXPECT_EQ(links, 1);
}

TEST_F(PlacesDragAndDropTest, FavouriteDroppedElsewhereStays) {
  const FSSpec fav = Favourite("Projet1", vol.Path("Projets/Projet1"));
  ASSERT_NE(OpenList({vol.Spec(""), fav, vol.Spec("Projets")}, 1, 1), nullptr);
  // No receiver is set, so the drop lands nowhere; the list, its separation line and the link must
  // be as before, and no drag may be left alive.
  DragRowToDesktop(2);  // the desktop takes nothing
  EXPECT_EQ(list->CountRows(), 3u);
  EXPECT_EQ(list->GetSeparationLineFav(), 1u);
  EXPECT_TRUE(IsLink(favourites + "/Projet1"));
  EXPECT_EQ(toolbox::drag::LiveDragCount(), 0);
}

TEST_F(PlacesDragAndDropTest, FromTenThreeOnAMovingClickIsAPlainClick) {
  // Labelled 10.4 by the drop cases below: the same press, move and release that drags a row above
  // is taken as a click that shows the favourite.
  toolbox::gestalt::SetSystemVersion(0x1040);
  const FSSpec fav = Favourite("Projet1", vol.Path("Projets/Projet1"));
  ASSERT_NE(OpenList({vol.Spec(""), fav, vol.Spec("Projets")}, 1, 1), nullptr);
  DesktopIsTheTrash();
  DragRowToDesktop(2);
  EXPECT_EQ(list->CountRows(), 3u);
  EXPECT_TRUE(IsLink(favourites + "/Projet1"));
  EXPECT_EQ(Shown(), "Projet1");
}

TEST_F(PlacesDragAndDropTest, AFailedMoveToTheTrashKeepsTheItemsName) {
  const FSSpec fav = Favourite("Projet1", vol.Path("Projets/Projet1"));
  // A Trash whose folder of items cannot be made: a file stands in its place.
  ASSERT_EQ(std::system(("mkdir -p '" + vol.Base() + "/trash'").c_str()), 0);
  // A file at the path of the Trash's items folder, so the move cannot make that folder.
  std::ofstream(trashFiles) << "not a folder";
  EXPECT_NE(filedialogs::places::MoveFavouriteToTrash(fav, filedialogs::places::IdentifyFavourite(fav)),
            noErr);
  EXPECT_TRUE(IsLink(favourites + "/Projet1"));
  std::vector<std::string> names;
  ASSERT_TRUE(toolbox::files::ListFolder(favourites, names));
  // The failed move leaves no renamed copy behind: the Favorites folder still holds just the one
  // name.
  EXPECT_EQ(names, std::vector<std::string>{"Projet1"});
}

TEST_F(PlacesDragAndDropTest, CopyRenameAppendsASpaceAndTheNumber) {
  struct Case {
    std::string name;
    short n;
    std::string expected;
  };
  const std::string long250(250, 'a');
  // In the last case "bcd 123" would make 257 characters, so the whole name is cut at 255, number
  // included, leaving "bcd 1".
  const Case cases[] = {
      {"Notes", 1, "Notes 1"},
      {"Notes", 998, "Notes 998"},
      {long250, 12, long250 + " 12"},                 // 253 characters
      {long250 + "bcd", 123, long250 + "bcd 1"},      // cut to 255 characters
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    const std::string path = favourites + "/" + c.name;
    ASSERT_EQ(std::system(("mkdir -p '" + path + "'").c_str()), 0);
    FSRef ref;
    ASSERT_EQ(toolbox::files::RefOfPath(path, ref), noErr);
    EXPECT_EQ(CopyRename(&ref, c.n), noErr);
    EXPECT_TRUE(Exists(favourites + "/" + c.expected));
    EXPECT_FALSE(Exists(path));
    HFSUniStr255 name;
    ASSERT_EQ(FSGetFileDirName(&ref, &name), noErr);  // the reference follows the item
    EXPECT_EQ(name.length, c.expected.size());
    // Removes the renamed folder so the next case starts from an empty Favorites folder.
    rmdir((favourites + "/" + c.expected).c_str());
  }
  // A name already taken beside the item is the File Manager's duplicate-name error.
  ASSERT_EQ(std::system(("mkdir -p '" + favourites + "/A' '" + favourites + "/A 2'").c_str()), 0);
  FSRef a;
  ASSERT_EQ(toolbox::files::RefOfPath(favourites + "/A", a), noErr);
  // "A 2" already sits beside "A", so renaming with number 2 fails with the duplicate-name error
  // and "A" keeps its name.
  EXPECT_EQ(CopyRename(&a, 2), dupFNErr);
  EXPECT_TRUE(Exists(favourites + "/A"));
}

// ---- Drops on the list -----------------------------------------------------------------

TEST_F(PlacesDragAndDropTest, WhichDropsTheListTakes) {
  ASSERT_NE(OpenList(UsualRows(), 2, 2), nullptr);
  const FSSpec folder = vol.Spec("Projets/Projet1");
  const FlavorType hfs = flavorTypeHFS, phfs = flavorTypePromiseHFS, text = FourCC("TEXT");
  struct Case {
    const char* what;
    SInt32 system;
    std::vector<std::vector<FlavorType>> items;
    bool accepted;
  };
  // Only a drag of exactly one item carrying an HFS or promised-HFS flavour is taken, and only
  // under the first version; the two later versions and an empty drag are refused.
  const Case cases[] = {
      {"a file or folder", 0x1020, {{hfs}}, true},
      {"a promised file", 0x1020, {{phfs}}, true},
      {"both", 0x1020, {{text, hfs}}, true},
      {"text only", 0x1020, {{text}}, false},
      {"two items", 0x1020, {{hfs}, {hfs}}, false},
      {"no items", 0x1020, {}, false},
      {"10.3", 0x1030, {{hfs}}, false},
      {"10.4", 0x1040, {{hfs}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    toolbox::gestalt::SetSystemVersion(c.system);
    DragRef drag = MakeDrag(c.items, folder);
    EXPECT_EQ(bool(list->ItemIsAcceptable(drag, 1)), c.accepted);
    DisposeDrag(drag);
  }
  // With no version to read at all, the same one-item drag is refused as well.
  toolbox::gestalt::SetSystemVersion(std::nullopt);  // an unreadable version: refused too
  DragRef drag = MakeDrag({{hfs}}, folder);
  EXPECT_FALSE(list->ItemIsAcceptable(drag, 1));
  DisposeDrag(drag);
}

TEST_F(PlacesDragAndDropTest, ADragMovingInsideHilitesTheListOnce) {
  ASSERT_NE(OpenList(UsualRows(), 2, 2), nullptr);
  DragRef drag = MakeDrag({{flavorTypeHFS}}, vol.Spec("Projets"));
  EXPECT_FALSE(list->IsHilited());
  list->InsideDropArea(drag);
  EXPECT_TRUE(list->IsHilited());
  // A second call while already hilited must leave the hilite on, not flip it off.
  list->InsideDropArea(drag);
  EXPECT_TRUE(list->IsHilited());
  list->LeaveDropArea(drag);
  EXPECT_FALSE(list->IsHilited());
  DisposeDrag(drag);
}

TEST_F(PlacesDragAndDropTest, DroppedItemsAndWhatTheyMake) {
  ASSERT_NE(OpenList(UsualRows(), 2, 2), nullptr);
  struct Case {
    const char* what;
    std::string dropped;  // relative to the volume
    std::vector<FlavorType> flavours;
    std::string made;     // the new favourite's name, "" for none
  };
  // Only a folder and the volume make a favourite, named after what was dropped; the cases that
  // make none must also leave the list without a rebuild.
  const Case cases[] = {
      {"a folder", "Projets/Projet1", {flavorTypeHFS}, "Projet1"},
      {"a file", "Projets/plan.txt", {flavorTypeHFS}, ""},
      {"an alias of a folder", "toProjet1", {flavorTypeHFS}, ""},
      {"a dead alias", "toGone", {flavorTypeHFS}, ""},
      {"a promised file", "Projets", {flavorTypePromiseHFS}, ""},
      {"the volume", "", {flavorTypeHFS}, "TestVol"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RecordingTable::rebuilds = 0;
    DragRef drag = MakeDrag({c.flavours}, vol.Spec(c.dropped));
    list->DoDragReceive(drag);
    DisposeDrag(drag);
    std::vector<std::string> names;
    toolbox::files::ListFolder(favourites, names);
    if (c.made.empty()) {
      EXPECT_TRUE(names.empty());
      EXPECT_EQ(RecordingTable::rebuilds, 0);
      continue;
    }
    ASSERT_EQ(names, std::vector<std::string>{c.made});
    EXPECT_TRUE(IsLink(favourites + "/" + c.made));
    // The volume's favourite points at the volume's root, not at an empty relative path.
    EXPECT_EQ(LinkTarget(favourites + "/" + c.made), c.dropped.empty() ? vol.Root() : vol.Path(c.dropped));
    EXPECT_EQ(RecordingTable::rebuilds, 1);
    // Removes the new favourite so the next case again expects an empty folder.
    unlink((favourites + "/" + c.made).c_str());
  }
}

TEST_F(PlacesDragAndDropTest, AnHFSFlavourOfAnotherSizeIsIgnored) {
  ASSERT_NE(OpenList(UsualRows(), 2, 2), nullptr);
  const PlaceFlavor flavor = FlavorOf(vol.Spec("Projets/Projet1"));
  // The bytes are the real flavour, cut or padded with zeros, so only the size is wrong, and each
  // such drop must make no favourite.
  for (Size size : {Size(70), Size(79), Size(81), Size(160)}) {
    SCOPED_TRACE(size);
    std::vector<unsigned char> bytes(std::size_t(size), 0);
    std::memcpy(bytes.data(), &flavor, std::min<std::size_t>(sizeof flavor, bytes.size()));
    DragRef drag = nullptr;
    ASSERT_EQ(NewDrag(&drag), noErr);
    AddDragItemFlavor(drag, 1, flavorTypeHFS, bytes.data(), size, 0);
    list->DoDragReceive(drag);
    DisposeDrag(drag);
    std::vector<std::string> names;
    toolbox::files::ListFolder(favourites, names);
    EXPECT_TRUE(names.empty());
  }
}

TEST_F(PlacesDragAndDropTest, ATakenNameIsReplacedOnlyWhenTheUserAgrees) {
  const std::string taken = favourites + "/Projet1";
  struct Case {
    const char* what;
    std::string existing;  // "file", "folder", "same" (a favourite of the same folder), "other"
    bool answer;
    DropResult result;
    bool asked;
  };
  // A taken name is asked about once, with the existing item's name, and replaced only on yes; a
  // link already leading to the same folder is left as it is and no question is asked.
  const Case cases[] = {
      {"a file, kept", "file", false, DropResult::Declined, true},
      {"a file, replaced", "file", true, DropResult::Made, true},
      {"an empty folder, replaced", "folder", true, DropResult::Made, true},
      {"another favourite, kept", "other", false, DropResult::Declined, true},
      {"another favourite, replaced", "other", true, DropResult::Made, true},
      {"the same favourite", "same", true, DropResult::AlreadyThere, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts with the name free, then puts the kind of item the case wants under it.
    std::system(("rm -rf '" + taken + "'").c_str());
    if (c.existing == "file") std::ofstream(taken) << "mine";
    if (c.existing == "folder") mkdir(taken.c_str(), 0755);
    if (c.existing == "other") symlink(vol.Path("Projets").c_str(), taken.c_str());
    if (c.existing == "same") symlink(vol.Path("Projets/Projet1").c_str(), taken.c_str());
    ASSERT_TRUE(Exists(taken));
    int asked = 0;
    std::string askedAbout;
    filedialogs::places::SetReplaceQuestion([&](const FSSpec& existing) {
      ++asked;
      askedAbout = std::string(reinterpret_cast<const char*>(existing.name + 1), existing.name[0]);
      return c.answer;
    });
    EXPECT_EQ(filedialogs::places::MakeFavouriteForFolder(FlavorOf(vol.Spec("Projets/Projet1"))),
              c.result);
    EXPECT_EQ(asked, c.asked ? 1 : 0);
    if (c.asked) {
      EXPECT_EQ(askedAbout, "Projet1");
    }
    // Every result but Declined leaves a link to Projet1 under the name; a declined file keeps its
    // own contents.
    const bool nowOurs = c.result != DropResult::Declined;
    EXPECT_EQ(IsLink(taken) && LinkTarget(taken) == vol.Path("Projets/Projet1"), nowOurs);
    if (c.existing == "file" && !nowOurs) {
      std::ifstream in(taken);
      std::string content;
      in >> content;
      EXPECT_EQ(content, "mine");
    }
  }
}

TEST_F(PlacesDragAndDropTest, TheFavoritesFolderIsMadeWhenMissing) {
  std::system(("rm -rf '" + favourites + "'").c_str());
  // The Favorites folder was removed, yet the favourite is still made, so making one has to make
  // the folder first.
  EXPECT_EQ(filedialogs::places::MakeFavouriteForFolder(FlavorOf(vol.Spec("Projets"))),
            DropResult::Made);
  EXPECT_TRUE(IsLink(favourites + "/Projets"));
}

}  // namespace
}  // namespace places_test
