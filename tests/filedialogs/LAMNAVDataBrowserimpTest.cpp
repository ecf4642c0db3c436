// The file browser's implementation in a window of its own, over a folder tree made for
// each test: the listing and the file filter, the folder chain and who owns the records, the
// view switch, clicks, double-clicks and keys, the default button's rule, the preview and the
// help tags, and a folder changed by another program while it is shown.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>
#include <utime.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "filedialogs/LAMNAVDataBrowserimp.h"
#include "framework/LPeriodical.h"
#include "framework/LWindow.h"
#include "tests/framework/AMControlFixture.h"
#include "tests/toolbox/files/FileTestSupport.h"
#include "toolbox/appleevents/AppleEvents.h"
#include "toolbox/controls/DataBrowserState.h"
#include "toolbox/files/FileHelpers.h"
#include "toolbox/icons/IconServices.h"
#include "toolbox/host/Framebuffer.h"
#include "toolbox/quickdraw/QDPng.h"
#include "toolbox/quickdraw/SysBeep.h"
#include "toolbox/windows/WindowScreen.h"

using filedialogs::NavBrowserItems;
using namespace toolbox::files::testing;

namespace window_test {
namespace {

// The browser pane as the dialogs lay it out: a control pane over the 'inav' implementation
// with the filter fields between the control record and the implementation record.
class TestNavPane : public LControlPane {
 public:
  // The 'tnav' entries in the layout create this pane. It hands LAMNAVDataBrowserimp's class ID to
  // LControlPane, which is how GetControlImp later yields that implementation.
  static constexpr ClassIDT class_ID = FourCC("tnav");
  explicit TestNavPane(LStream* stream) : LControlPane(stream, LAMNAVDataBrowserimp::class_ID) {}
};

// Declares the NavBrowser fields with their defaults and binds 'tnav' to them, so a layout can set
// filesEnabled and the types list.
const char* kNavRecords = R"(
record NavBrowser : Control { filesEnabled: Boolean = false showInvisibles: Boolean = false
  creator: OSType = 0 types: list(SInt16) OSType
  controlKind: SInt16 = 0 textTraitsID: SInt16 = 0 title: PString = "" }
class 'tnav' NavBrowser
)";

// The top view gets windowID as its pane ID. Pane 1 is the browser, pane 3 the name field, and
// panes 12 and 15 are the buttons the tests check for files and folders. types is pasted inside
// the list brackets, for example "'PICT'".
std::string Layout(SInt32 windowID, bool filesEnabled, const char* types) {
  return std::string(R"(
resource 'WIND' 300 { bounds = [60, 40, 520, 760] title = "Ouvrir" }
resource 'PPob' 300 {
  'wind' {
    templateID = 300
    attributes = windAttr_CloseBox | windAttr_TitleBar | windAttr_Enabled | windAttr_Targetable
    'view' {
      paneID = )") + std::to_string(windowID) + R"( width = 720 height = 460
      'push' { paneID = 6 width = 30 height = 20 left = 10 top = 8 title = "<" }
      'push' { paneID = 7 width = 30 height = 20 left = 44 top = 8 title = ">" }
      'popb' { paneID = 5 width = 200 height = 20 left = 90 top = 8 }
      'push' { paneID = 3 width = 150 height = 20 left = 300 top = 8 title = "nom" }
      'view' { paneID = 45 width = 10 height = 10 left = 700 top = 8 }
      'tnav' { paneID = 1 width = 700 height = 360 left = 10 top = 40
               filesEnabled = )" + (filesEnabled ? "true" : "false") + R"( types = [ )" + types +
         R"( ] }
      'push' { paneID = 12 width = 90 height = 20 left = 610 top = 420 title = "Ouvrir" }
      'push' { paneID = 15 width = 90 height = 20 left = 510 top = 420 title = "Dossier" }
    }
  }
}
)";
}

class BrowserImpTest : public AMControlTest {
 protected:
  void SetUp() override {
    AMControlTest::SetUp();
    // Both classes are registered here because a layout can only create registered classes.
    URegistrar::RegisterClass<TestNavPane>(TestNavPane::class_ID);
    LAMNAVDataBrowserimp::RegisterClass(LAMNAVDataBrowserimp::class_ID);
    vol = std::make_unique<TempVolume>();
    // The tree: folders, files, a hidden file, links to a file and a folder, a dead link, a
    // locked folder, a name that is not UTF-8, a long name and a FIFO.
    vol->MakeFolder("T/Docs");
    vol->MakeFile("T/Docs/inner.txt", "inside");
    vol->MakeFile("T/note.txt", "words");
    vol->MakeFile("T/.hidden", "x");
    vol->MakeLink("T/linkToNote", vol->Path("T/note.txt"));
    vol->MakeLink("T/linkToDocs", vol->Path("T/Docs"));
    vol->MakeLink("T/dead", vol->Path("T/missing"));
    vol->MakeFolder("T/Locked");
    // 0555 removes write permission, so Locked is read-only for anyone but the superuser. The
    // default-button test relies on this.
    chmod(vol->Path("T/Locked").c_str(), 0555);
    vol->MakeFile("T/caf\xE9-latin1.txt", "x");
    // A long host name. The tests reach its row through ShortName instead of the host name.
    vol->MakeFile("T/" + std::string(90, 'L') + ".txt", "x");
    mkfifo(vol->Path("T/fifo").c_str(), 0644);
  }
  void TearDown() override {
    window = nullptr;
    AMControlTest::TearDown();
    vol.reset();
    // Releases the shared chain storage that FSSpecToparIDS fills, so no test leaves it behind for
    // the next one.
    NavBrowserItems::ReleaseItemTree();
  }

  // 5004 is the ID the default-button test calls the open window. That test passes 5000 for the
  // other case.
  void OpenBrowser(SInt32 windowID = 5004, bool filesEnabled = true, const char* types = "") {
    LoadLayout(std::string(kNavRecords) + Layout(windowID, filesEnabled, types));
    window = Open(300);
    ASSERT_NE(window, nullptr);
    // 0 keeps the pane ID the window was loaded with.
    if (windowID) window->SetPaneID(windowID);
    pane = dynamic_cast<LControlPane*>(window->FindPaneByID(1));
    ASSERT_NE(pane, nullptr);
    imp = dynamic_cast<LAMNAVDataBrowserimp*>(pane->GetControlImp());
    ASSERT_NE(imp, nullptr);
    control = imp->GetMacControl();
    ASSERT_NE(control, nullptr);
    pane->Activate();
  }

  // Every row under a container (all depths when asked).
  std::vector<DataBrowserItemID> Rows(DataBrowserItemID container = kDataBrowserNoItem,
                                      bool recurse = false) const {
    // The control fills the handle with item IDs. The handle size divided by the ID size gives the
    // count.
    Handle h = NewHandle(0);
    GetDataBrowserItems(control, container, recurse, kDataBrowserItemAnyState, h);
    std::vector<DataBrowserItemID> out(reinterpret_cast<DataBrowserItemID*>(*h),
                                       reinterpret_cast<DataBrowserItemID*>(*h) +
                                           GetHandleSize(h) / sizeof(DataBrowserItemID));
    DisposeHandle(h);
    return out;
  }
  std::vector<std::string> NamesUnder(DataBrowserItemID container) const {
    std::vector<std::string> names;
    for (DataBrowserItemID id : Rows(container)) names.push_back(NameOf(*NavBrowserItems::ItemOf(id)));
    // Sorted so that comparisons do not depend on the control's row order.
    std::sort(names.begin(), names.end());
    return names;
  }
  // The row of the shown folder's entry with that name (Mac Roman), or none.
  DataBrowserItemID Row(const std::string& name) const {
    // Searches every depth and returns the first row whose record has that name.
    for (DataBrowserItemID id : Rows(kDataBrowserNoItem, true))
      if (NameOf(*NavBrowserItems::ItemOf(id)) == name) return id;
    return kDataBrowserNoItem;
  }
  DataBrowserItemID TargetID() const {
    DataBrowserItemID t = kDataBrowserNoItem;
    GetDataBrowserTarget(control, &t);
    return t;
  }
  // Reads a boolean property through the same callback the control uses and expects noErr.
  bool Answer(DataBrowserItemID id, DataBrowserPropertyID property) {
    OpaqueDataBrowserItemDataRef data;
    EXPECT_EQ(imp->GetSetItemData(id, property, &data, false), noErr);
    return data.boolean;
  }
  LPane* P(PaneIDT id) const { return window->FindPaneByID(id); }
  // The name the browser's record holds for a host name, which is how long and non-UTF-8 names are
  // found.
  std::string ShortName(const std::string& hostName) const {
    return NameOf(vol->Spec("T/" + hostName));
  }

  std::unique_ptr<TempVolume> vol;
  LWindow* window = nullptr;
  LControlPane* pane = nullptr;
  LAMNAVDataBrowserimp* imp = nullptr;
  ControlRef control = nullptr;
};

// Only names starting with a dot are left out. Links, the dead link, the locked folder and the
// FIFO all get rows. The target is T's own record.
TEST_F(BrowserImpTest, ListingSkipsDotNamesAndKeepsEveryOtherKindOfEntry) {
  OpenBrowser();
  imp->SetFSSpec(vol->Spec("T"));
  const DataBrowserItemID target = TargetID();
  ASSERT_NE(target, kDataBrowserNoItem);
  EXPECT_EQ(NameOf(*NavBrowserItems::ItemOf(target)), "T");
  std::vector<std::string> expected = {"Docs",        "Locked", "dead", "fifo", "linkToDocs",
                                       "linkToNote",  "note.txt", ShortName("caf\xE9-latin1.txt"),
                                       ShortName(std::string(90, 'L') + ".txt")};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(NamesUnder(target), expected);
  EXPECT_EQ(Row(".hidden"), kDataBrowserNoItem);
}

// Folders, including the link to one and the locked one, are always active, selectable and
// containers. Other entries are active only when filesEnabled is set and the type list is empty.
// No entry is editable, and setting a property is refused.
TEST_F(BrowserImpTest, FilterAndContainerAnswers) {
  struct Case {
    const char* name;
    bool folder;  // active and selectable whatever the filter, and a container
    bool activeWithFilesOn;
  };
  const Case cases[] = {
      {"Docs", true, true},        {"linkToDocs", true, true}, {"Locked", true, true},
      {"note.txt", false, true},   {"linkToNote", false, true}, {"dead", false, true},
      {"fifo", false, true},
  };
  for (bool filesEnabled : {false, true}) {
    SCOPED_TRACE(filesEnabled ? "files enabled" : "files disabled");
    OpenBrowser(5004, filesEnabled);
    imp->SetFSSpec(vol->Spec("T"));
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      const DataBrowserItemID id = Row(c.name);
      ASSERT_NE(id, kDataBrowserNoItem);
      // For example, with files disabled note.txt is inactive while Docs stays active.
      const bool active = c.folder || (filesEnabled && c.activeWithFilesOn);
      EXPECT_EQ(Answer(id, kDataBrowserItemIsActiveProperty), active);
      EXPECT_EQ(Answer(id, kDataBrowserItemIsSelectableProperty), active);
      EXPECT_EQ(Answer(id, kDataBrowserItemIsContainerProperty), c.folder);
      EXPECT_FALSE(Answer(id, kDataBrowserItemIsEditableProperty));
      OpaqueDataBrowserItemDataRef data;
      EXPECT_EQ(imp->GetSetItemData(id, kDataBrowserItemIsActiveProperty, &data, true),
                errDataBrowserPropertyNotSupported);
    }
    window->DoClose();
  }
}

// With the type list 'PICT', the text file is filtered out while folders stay active.
TEST_F(BrowserImpTest, ATypeListKeepsOnlyMatchingFilesActive) {
  OpenBrowser(5004, true, "'PICT'");
  imp->SetFSSpec(vol->Spec("T"));
  EXPECT_FALSE(Answer(Row("note.txt"), kDataBrowserItemIsActiveProperty));
  EXPECT_TRUE(Answer(Row("Docs"), kDataBrowserItemIsActiveProperty));
  EXPECT_TRUE(Answer(Row("linkToDocs"), kDataBrowserItemIsSelectableProperty));
}

// The name and self-identity properties answer with UTF-8 text and an icon. The date property
// answers with a date. The parent container property always answers with no item.
TEST_F(BrowserImpTest, DisplayAnswersNamesIconsAndDates) {
  OpenBrowser();
  imp->SetFSSpec(vol->Spec("T"));
  struct Case {
    std::string row;
    std::string text;  // UTF-8
  };
  const Case cases[] = {
      {"note.txt", "note.txt"},
      {ShortName("caf\xE9-latin1.txt"), "caf\uFFFD-latin1.txt"},  // not UTF-8 on disk
      {ShortName(std::string(90, 'L') + ".txt"), std::string(90, 'L') + ".txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    const DataBrowserItemID id = Row(c.row);
    ASSERT_NE(id, kDataBrowserNoItem);
    for (DataBrowserPropertyID property :
         {LAMNAVDataBrowserimp::kNameProperty, kDataBrowserItemSelfIdentityProperty}) {
      OpaqueDataBrowserItemDataRef data;
      EXPECT_EQ(imp->GetSetItemData(id, property, &data, false), noErr);
      EXPECT_TRUE(data.hasText);
      if (!c.text.empty()) {
        EXPECT_EQ(data.text, c.text);
      } else {
        EXPECT_FALSE(data.text.empty());
      }
      EXPECT_TRUE(data.hasIcon);
      EXPECT_NE(data.icon, nullptr);
    }
    OpaqueDataBrowserItemDataRef date;
    EXPECT_EQ(imp->GetSetItemData(id, LAMNAVDataBrowserimp::kDateProperty, &date, false), noErr);
    EXPECT_TRUE(date.hasDate);
    EXPECT_GT(date.dateTime, 3'000'000'000u);  // after 1999
    OpaqueDataBrowserItemDataRef parent;
    // Preset so the test can see that the answer overwrites it.
    parent.itemID = 77;
    EXPECT_EQ(imp->GetSetItemData(id, kDataBrowserItemParentContainerProperty, &parent, false), noErr);
    EXPECT_EQ(parent.itemID, kDataBrowserNoItem);
  }
  // A record no file-system reference can be made for: its stored name and the document icon.
  FSSpec gone = vol->Spec("T/note.txt");
  // Points the record at a folder ID that does not exist, so the browser falls back to the name
  // and icon it stored.
  gone.parID = 987654;
  FSSpec* record = NavBrowserItems::NewItem(gone);
  OpaqueDataBrowserItemDataRef data;
  EXPECT_EQ(imp->GetSetItemData(NavBrowserItems::IDOf(record), LAMNAVDataBrowserimp::kNameProperty,
                                &data, false),
            noErr);
  EXPECT_EQ(data.text, "note.txt");
  EXPECT_NE(data.icon, nullptr);
  // Records made by NewItem are this test's to dispose of.
  NavBrowserItems::DisposeItem(record);
}

// Every folder, and the link to one, gets the same icon handle, so pointer equality is enough. A
// file's icon differs and renders at 32 pixels.
TEST_F(BrowserImpTest, FileIconsComeFromTheContentTypeAndFoldersShareOne) {
  OpenBrowser();
  imp->SetFSSpec(vol->Spec("T"));
  auto iconOf = [&](const std::string& row) {
    OpaqueDataBrowserItemDataRef data;
    imp->GetSetItemData(Row(row), kDataBrowserItemSelfIdentityProperty, &data, false);
    return data.icon;
  };
  EXPECT_EQ(iconOf("Docs"), iconOf("Locked"));
  EXPECT_EQ(iconOf("Docs"), iconOf("linkToDocs"));  // a link to a folder shows a folder
  EXPECT_NE(iconOf("Docs"), iconOf("note.txt"));
  toolbox::icons::Image image;
  EXPECT_TRUE(toolbox::icons::IconImageOf(iconOf("note.txt"), 32, image));
  EXPECT_EQ(image.width, 32);
}

// Shows places in mixed order, including repeats and the root. After each show, the shared chain
// is freed, the target matches the place, and the record count equals the rows plus one for the
// target when the target is not itself a row.
TEST_F(BrowserImpTest, ShowingPlacesOwnsEveryRecordOnceAndLeaksNone) {
  OpenBrowser();
  vol->MakeFolder("T/Docs/A/B");
  const std::string places[] = {"T/Docs/A/B", "T", "", "T/Docs", "", "T/Docs/A/B"};
  for (const std::string& place : places) {
    SCOPED_TRACE(place.empty() ? "the volume's root" : place);
    imp->SetFSSpec(vol->Spec(place));
    EXPECT_EQ(NavBrowserItems::theItemTree, nullptr);  // the chain is freed after a show
    const std::vector<DataBrowserItemID> rows = Rows(kDataBrowserNoItem, true);
    for (DataBrowserItemID id : rows) EXPECT_NE(id, kDataBrowserNoItem);
    const FSSpec* target = NavBrowserItems::ItemOf(TargetID());
    ASSERT_NE(target, nullptr);
    EXPECT_TRUE(EqualFSSpec(*target, vol->Spec(place)));
    // Every record the browser holds is a row or the target: nothing piles up.
    const bool targetIsRow = std::find(rows.begin(), rows.end(), TargetID()) != rows.end();
    EXPECT_EQ(imp->Items().RecordCount(), rows.size() + (targetIsRow ? 0 : 1));
  }
  // Rows the control removes are freed once; closing the window frees the rest (the
  // sanitizer build checks both).
  RemoveDataBrowserItems(control, kDataBrowserNoItem, 0, nullptr, kDataBrowserItemNoProperty);
  EXPECT_LE(imp->Items().RecordCount(), 1u);
}

// At the root, the target's parID is fsRtParID and the chain is not targeted. The root's entries,
// such as T, are rows at the top level rather than under the target.
TEST_F(BrowserImpTest, TheVolumeRootIsShownByItsOwnRecordWithItsEntriesAtTheTop) {
  OpenBrowser();
  imp->SetFSSpec(vol->Spec(""));
  EXPECT_FALSE(imp->Items().ChainTargeted());
  const FSSpec* target = imp->Target();
  ASSERT_NE(target, nullptr);
  EXPECT_EQ(SInt32(target->parID), fsRtParID);
  EXPECT_NE(Row("T"), kDataBrowserNoItem);
  EXPECT_TRUE(NamesUnder(TargetID()).empty());  // the entries are at the top level
}

// Builds a chain 20 folders deeper than kMaxChainDepth. FSSpecToparIDS fails but stores at most
// kMaxChainDepth+1 records, which this test disposes of itself.
TEST_F(BrowserImpTest, TheChainStopsAtItsDepthGuard) {
  std::string deep = "T/D";
  for (int i = 0; i < NavBrowserItems::kMaxChainDepth + 20; ++i) deep += "/d";
  vol->MakeFolder(deep);
  // Reset so that the count reflects only this call.
  NavBrowserItems::itemTreeSize = 0;
  EXPECT_NE(NavBrowserItems::FSSpecToparIDS(vol->Spec(deep)), noErr);
  EXPECT_LE(NavBrowserItems::itemTreeSize, NavBrowserItems::kMaxChainDepth + 1);
  for (SInt16 i = 0; i < NavBrowserItems::itemTreeSize; ++i)
    NavBrowserItems::DisposeItem(NavBrowserItems::theItemTree[i]);
  NavBrowserItems::ReleaseItemTree();
  // Shown anyway, by its own record.
  OpenBrowser();
  imp->SetFSSpec(vol->Spec(deep));
  EXPECT_TRUE(EqualFSSpec(*imp->Target(), vol->Spec(deep)));
}

// Selecting a folder or a link to one shows button 15. Selecting anything else, including the dead
// link, shows button 12.
TEST_F(BrowserImpTest, SelectionShowsTheButtonOfWhatIsSelected) {
  OpenBrowser();
  imp->SetFSSpec(vol->Spec("T"));
  struct Case {
    const char* row;
    bool folder;
  };
  const Case cases[] = {{"Docs", true},  {"note.txt", false}, {"linkToDocs", true},
                        {"dead", false}, {"linkToNote", false}, {"Locked", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    LAMNAVDataBrowserimp::DBCallbackItemNotification(control, Row(c.row), kDataBrowserItemSelected);
    EXPECT_EQ(P(12)->IsVisible(), !c.folder);
    EXPECT_EQ(P(15)->IsVisible(), c.folder);
  }
}

// A file, or a link that leads to one, goes to the sender, and the window hides only when the
// sender succeeds. A folder in list view is shown and added to the history, while column view
// leaves the history at one entry. The dead link sends and shows nothing.
TEST_F(BrowserImpTest, DoubleClicksOpenFilesAndShowFolders) {
  struct Case {
    const char* row;
    bool listView;
    bool senderSucceeds;
    const char* sentFile;  // "" when nothing is sent
    bool windowVisibleAfter;
    SInt32 historyAfter;  // one entry to begin with
  };
  const Case cases[] = {
      {"note.txt", false, true, "T/note.txt", false, 1},
      {"linkToNote", false, true, "T/note.txt", false, 1},  // the file the alias leads to
      {"note.txt", false, false, "T/note.txt", true, 1},    // not sent: the window stays
      {"Docs", true, true, "", true, 2},                    // list view shows and records it
      {"linkToDocs", true, true, "", true, 2},
      {"Docs", false, true, "", true, 1},                   // column view opens it itself
      {"dead", true, true, "", true, 1},                    // no folder to show
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.row) + (c.listView ? " in list view" : " in column view") +
                 (c.senderSucceeds ? "" : ", not sent"));
    OpenBrowser();
    imp->SetFSSpec(vol->Spec("T"));
    // The browser opens in column view, so one Toogle switches it to list view.
    if (c.listView) imp->Toogle();
    std::vector<FSSpec> sent;
    // Replaces the default sender so the test records what is sent and decides whether it
    // succeeds.
    imp->SetOpenDocumentsSender([&](const FSSpec& file) {
      sent.push_back(file);
      return c.senderSucceeds;
    });
    const DataBrowserItemID row = Row(c.row);
    ASSERT_NE(row, kDataBrowserNoItem);
    LAMNAVDataBrowserimp::DBCallbackItemNotification(control, row, kDataBrowserItemDoubleClicked);
    if (*c.sentFile) {
      ASSERT_EQ(sent.size(), 1u);
      EXPECT_TRUE(EqualFSSpec(sent[0], vol->Spec(c.sentFile)));
    } else {
      EXPECT_TRUE(sent.empty());
      EXPECT_TRUE(P(12)->IsVisible());
      EXPECT_FALSE(P(15)->IsVisible());
    }
    EXPECT_EQ(window->IsVisible(), c.windowVisibleAfter);
    EXPECT_EQ(imp->History().Count(), c.historyAfter);
    for (const FSSpec& entry : imp->History().Entries()) {
      SInt32 dirID;
      Boolean isFolder = false;
      FSpGetDirectoryID(&entry, &dirID, &isFolder);
      EXPECT_TRUE(isFolder);  // a file never enters the history
    }
    window->DoClose();
  }
}

// With no sender set, double-clicking a file posts an open-documents Apple event. The loop pumps
// high-level events up to ten times until the handler has seen the event.
TEST_F(BrowserImpTest, TheOpenDocumentsEventGoesToTheProgramItself) {
  OpenBrowser();
  imp->SetFSSpec(vol->Spec("T"));
  // Static because the handler is a lambda without captures, turned into a function pointer.
  static std::vector<FSSpec> received;
  received.clear();
  auto handler = [](const AppleEvent* event, AppleEvent*, SRefCon) -> OSErr {
    FSSpec spec;
    DescType type;
    Size size = 0;
    OSErr err = AEGetParamPtr(event, keyDirectObject, typeFSS, &type, &spec, sizeof spec, &size);
    // Only a parameter of exactly FSSpec size is recorded.
    if (err == noErr && size == Size(sizeof spec)) received.push_back(spec);
    return err;
  };
  AEInstallEventHandler(kCoreEventClass, kAEOpenDocuments, handler, nullptr, false);
  LAMNAVDataBrowserimp::DBCallbackItemNotification(control, Row("note.txt"),
                                                   kDataBrowserItemDoubleClicked);
  EXPECT_FALSE(window->IsVisible());
  EventRecord ev;
  for (int i = 0; i < 10 && received.empty(); ++i)
    if (GetNextEvent(highLevelEventMask, &ev)) AEProcessAppleEvent(&ev);
  // Removed before the assertions, so a failing one cannot leave the handler installed.
  AERemoveEventHandler(kCoreEventClass, kAEOpenDocuments, handler, false);
  ASSERT_EQ(received.size(), 1u);
  EXPECT_TRUE(EqualFSSpec(received[0], vol->Spec("T/note.txt")));
}

TEST_F(BrowserImpTest, KeysTheWindowHandlesAreDeclinedAndTheRestMoveTheSelection) {
  OpenBrowser();
  imp->SetFSSpec(vol->Spec("T"));
  // Typing selects by name; an arrow moves on from there.
  EventRecord ev{};
  ev.what = keyDown;
  // message holds the character code in its low byte and the key code in the next byte. Typing 'D'
  // selects Docs.
  ev.message = 'D' | (0x02 << 8);
  EXPECT_TRUE(imp->HandleKeyPress(ev));
  const DataBrowserItemID typed = imp->FirstSelectedItem();
  ASSERT_NE(typed, kDataBrowserNoItem);
  EXPECT_EQ(NameOf(*NavBrowserItems::ItemOf(typed)), "Docs");
  ev.message = 31 | (0x7D << 8);
  EXPECT_TRUE(imp->HandleKeyPress(ev));
  EXPECT_NE(imp->FirstSelectedItem(), typed);
  EXPECT_NE(imp->FirstSelectedItem(), kDataBrowserNoItem);
  struct Case {
    UInt8 charCode;
    UInt8 keyCode;
    EventModifiers modifiers;
    bool handled;
  };
  // Character codes 9, 13, 3 and 27, and any key with cmdKey, are declined so the window can
  // handle them. Arrow codes and plain letters move the selection.
  const Case cases[] = {
      {9, 0x30, 0, false},  {13, 0x24, 0, false}, {3, 0x4C, 0, false}, {27, 0x35, 0, false},
      {'a', 0x00, cmdKey, false}, {31, 0x7D, 0, true},  {30, 0x7E, 0, true}, {'n', 0x2D, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.charCode));
    ev.message = UInt32(c.charCode) | (UInt32(c.keyCode) << 8);
    ev.modifiers = c.modifiers;
    EXPECT_EQ(imp->HandleKeyPress(ev), c.handled);
  }
}

// Button 12 is enabled only when the window is 5000, the name field is not empty and the opened
// folder is writable. The Locked case is skipped when the modes do not hold.
TEST_F(BrowserImpTest, TheDefaultButtonFollowsTheOpenedFolder) {
  // Modes do not stop the superuser: the read-only rows only hold for other users.
  const bool modesHold = access(vol->Path("T/Locked").c_str(), W_OK) != 0;
  vol->MakeFolder("T/Gone");
  struct Case {
    SInt32 windowID;
    const char* folder;
    const char* name;  // pane 3's text
    bool enabled;
    bool needsModes;
  };
  const Case cases[] = {
      {5000, "T/Docs", "doc", true, false},
      {5000, "T/Docs", "", false, false},
      {5000, "T/Locked", "doc", false, true},
      {5004, "T/Docs", "doc", false, false},  // the open window: Open waits for a file
      {5000, "T/Gone", "doc", false, false},  // rights that cannot be read: not writable
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.folder) + " in window " + std::to_string(c.windowID));
    if (c.needsModes && !modesHold) continue;
    OpenBrowser(c.windowID);
    imp->SetFSSpec(vol->Spec("T"));
    Str255 text;
    text[0] = UInt8(std::strlen(c.name));
    std::memcpy(text + 1, c.name, text[0]);
    dynamic_cast<LControl*>(P(3))->SetDescriptor(text);
    FSSpec* folder = NavBrowserItems::NewItem(vol->Spec(c.folder));
    // Removed after its record is made, so the record names a folder that is no longer on disk.
    if (std::string(c.folder) == "T/Gone") rmdir(vol->Path("T/Gone").c_str());
    // Enabled first, so a disabled button can only come from ContainerOpened.
    P(12)->Enable();
    imp->ContainerOpened(NavBrowserItems::IDOf(folder));
    EXPECT_EQ(P(12)->IsEnabled(), c.enabled);
    NavBrowserItems::DisposeItem(folder);
    window->DoClose();
    if (std::string(c.folder) == "T/Gone") vol->MakeFolder("T/Gone");
  }
}

// Going to list view with a file selected targets the folder that holds it and shows button 12.
// The list has two columns, with the disclosure on the name column and rows that do not expand.
// With nothing selected, the target stays.
TEST_F(BrowserImpTest, SwitchingViewsShowsTheFolderOfTheSelectionWithTwoColumns) {
  OpenBrowser();
  imp->SetFSSpec(vol->Spec("T/Docs"));
  const DataBrowserItemID inner = Row("inner.txt");
  ASSERT_NE(inner, kDataBrowserNoItem);
  SetDataBrowserSelectedItems(control, 1, &inner, kDataBrowserItemsAssign);
  imp->Toogle();
  EXPECT_FALSE(imp->IsColumnView());
  EXPECT_TRUE(EqualFSSpec(*imp->Target(), vol->Spec("T/Docs")));
  EXPECT_TRUE(P(12)->IsVisible());
  EXPECT_FALSE(P(15)->IsVisible());
  imp->Toogle();
  EXPECT_TRUE(imp->IsColumnView());
  // Back to list view for inspecting the columns.
  imp->Toogle();
  UInt32 count = 0;
  GetDataBrowserTableViewColumnCount(control, &count);
  ASSERT_EQ(count, 2u);
  auto* b = toolbox::controls::db::BrowserOf(control);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->columns[0].desc.headerBtnDesc.titleString, "Nom");
  EXPECT_EQ(b->columns[1].desc.headerBtnDesc.titleString, "Date de modification");
  // The column flags are compared as exact values.
  EXPECT_EQ(b->columns[0].desc.propertyDesc.propertyFlags, 0x00050001u);
  EXPECT_EQ(b->columns[1].desc.propertyDesc.propertyFlags, 0x00040100u);
  EXPECT_EQ(b->disclosureColumn, LAMNAVDataBrowserimp::kNameProperty);
  EXPECT_FALSE(b->expandableRows);
  // With nothing selected, the current target.
  SetDataBrowserSelectedItems(control, 0, nullptr, kDataBrowserItemsAssign);
  imp->Toogle();
  EXPECT_TRUE(EqualFSSpec(*imp->Target(), vol->Spec("T/Docs")));
}

// A target change with a folder selected adds it to the history once, and the same place again
// adds nothing. With a file selected, the folder that holds it is added and button 12 is enabled.
TEST_F(BrowserImpTest, TargetChangesRecordFoldersOnce) {
  OpenBrowser();
  imp->SetFSSpec(vol->Spec("T"));
  ASSERT_EQ(imp->History().Count(), 1);
  const DataBrowserItemID docs = Row("Docs");
  SetDataBrowserSelectedItems(control, 1, &docs, kDataBrowserItemsAssign);
  LAMNAVDataBrowserimp::DBCallbackItemNotification(control, docs, kDataBrowserTargetChanged);
  EXPECT_EQ(imp->History().Count(), 2);
  LAMNAVDataBrowserimp::DBCallbackItemNotification(control, docs, kDataBrowserTargetChanged);
  EXPECT_EQ(imp->History().Count(), 2);  // the same place again is not recorded twice
  // A selected file records the folder that holds it, not the file.
  const DataBrowserItemID note = Row("note.txt");
  SetDataBrowserSelectedItems(control, 1, &note, kDataBrowserItemsAssign);
  LAMNAVDataBrowserimp::DBCallbackItemNotification(control, note, kDataBrowserTargetChanged);
  EXPECT_TRUE(EqualFSSpec(imp->History().Entries().back(), vol->Spec("T")));
  EXPECT_TRUE(P(12)->IsEnabled());
}

TEST_F(BrowserImpTest, SortingByDateAndName) {
  OpenBrowser();
  imp->SetFSSpec(vol->Spec("T"));
  // The times are set after the show, so only a fresh read of the dates sees them. note.txt is
  // older than Docs, and Docs and fifo are equal.
  struct utimbuf older{1'000'000'000, 1'000'000'000}, newer{1'500'000'000, 1'500'000'000};
  utime(vol->Path("T/note.txt").c_str(), &older);
  utime(vol->Path("T/Docs").c_str(), &newer);
  utime(vol->Path("T/fifo").c_str(), &newer);
  const DataBrowserItemID note = Row("note.txt"), docs = Row("Docs"), fifo = Row("fifo");
  const DataBrowserPropertyID date = LAMNAVDataBrowserimp::kDateProperty;
  // Each sort the control announces reads the dates afresh.
  LAMNAVDataBrowserimp::DBCallbackItemNotification(control, kDataBrowserNoItem,
                                                   kDataBrowserContainerSorting);
  // The compare answers true when the first item sorts before the second. Equal dates answer false
  // both ways, and a missing item answers false.
  EXPECT_TRUE(LAMNAVDataBrowserimp::DBCallbackCompare(control, note, docs, date));
  EXPECT_FALSE(LAMNAVDataBrowserimp::DBCallbackCompare(control, docs, note, date));
  EXPECT_FALSE(LAMNAVDataBrowserimp::DBCallbackCompare(control, docs, fifo, date));
  EXPECT_FALSE(LAMNAVDataBrowserimp::DBCallbackCompare(control, fifo, docs, date));
  EXPECT_TRUE(LAMNAVDataBrowserimp::DBCallbackCompare(control, docs, note, LAMNAVDataBrowserimp::kNameProperty));
  EXPECT_FALSE(LAMNAVDataBrowserimp::DBCallbackCompare(control, note, kDataBrowserNoItem, date));
}

// Name and self-identity help tags carry the full host name at kHMMaximumContentIndex. The date
// property and a dispose request give no content.
TEST_F(BrowserImpTest, HelpTagsShowTheWholeName) {
  OpenBrowser();
  imp->SetFSSpec(vol->Spec("T"));
  const std::string longName = std::string(90, 'L') + ".txt";
  struct Case {
    DataBrowserPropertyID property;
    HMContentRequest request;
    bool provided;
  };
  const Case cases[] = {{LAMNAVDataBrowserimp::kNameProperty, kHMSupplyContent, true},
                        {kDataBrowserItemSelfIdentityProperty, kHMSupplyContent, true},
                        {LAMNAVDataBrowserimp::kDateProperty, kHMSupplyContent, false},
                        {LAMNAVDataBrowserimp::kNameProperty, kHMDisposeContent, false}};
  for (const Case& c : cases) {
    HMHelpContentRec content;
    HMContentProvidedType provided = kHMContentNotProvided;
    LAMNAVDataBrowserimp::DBCallbackGetHelpContent(control, Row(ShortName(longName)), c.property,
                                                   c.request, &provided, &content);
    EXPECT_EQ(provided == kHMContentProvided, c.provided);
    if (c.provided) {
      EXPECT_EQ(content.content[kHMMaximumContentIndex].text, longName);
    }
  }
}

// Asking for the preview twenty times must not beep. DrawPreview draws nothing for a record whose
// folder is missing. For a file it draws a 128-pixel icon starting 12 pixels below the cell top
// and centred on x 550, halfway between 400 and 700, followed by three text lines.
TEST_F(BrowserImpTest, ThePreviewDrawsTheFileWithoutABeep) {
  OpenBrowser();
  imp->SetFSSpec(vol->Spec("T"));
  toolbox::sound::ResetBeepCount();
  const DataBrowserItemID note = Row("note.txt");
  for (int i = 0; i < 20; ++i) {
    OpaqueDataBrowserItemDataRef data;
    EXPECT_EQ(imp->GetSetItemData(note, kDataBrowserColumnViewPreviewProperty, &data, false), noErr);
  }
  EXPECT_EQ(toolbox::sound::BeepCount(), 0);
  // Drawn into the window: the icon and the three lines, or nothing for an item that is gone.
  pane->FocusDraw();
  const Rect cell{40, 400, 360, 700};
  // Counts pixels with any channel below the threshold. 0x8000 catches dark ink, and the 0xF000
  // used for the icon also catches light pixels.
  auto inkIn = [&](const Rect& r, UInt16 below = 0x8000) {
    int n = 0;
    for (SInt16 y = r.top; y < r.bottom; ++y)
      for (SInt16 x = r.left; x < r.right; ++x) {
        RGBColor c;
        GetCPixel(x, y, &c);
        if (c.red < below || c.green < below || c.blue < below) ++n;
      }
    return n;
  };
  const RGBColor white{0xFFFF, 0xFFFF, 0xFFFF};
  RGBBackColor(&white);
  EraseRect(&cell);
  FSSpec* gone = NavBrowserItems::NewItem(vol->Spec("T/note.txt"));
  gone->parID = 987654;
  imp->DrawPreview(NavBrowserItems::IDOf(gone), cell);
  EXPECT_EQ(inkIn(cell), 0);
  NavBrowserItems::DisposeItem(gone);
  imp->DrawPreview(note, cell);
  const SInt16 iconBottom = SInt16(cell.top + 12 + 128);
  EXPECT_GT(inkIn(Rect{SInt16(cell.top + 12), SInt16(550 - 64), iconBottom, SInt16(550 + 64)},
                  0xF000),
            500);
  for (int line : {35, 52, 70})
    EXPECT_GT(inkIn(Rect{SInt16(iconBottom + line - 10), SInt16(cell.left + 4),
                         SInt16(iconBottom + line + 1), SInt16(cell.left + 200)}),
              0)
        << line;
}

// The icon sits in the first 18 pixels and the name starts 10 pixels after it. The name is black
// for a folder and grey for a file the 'PICT' filter rejects. A selected cell's highlight reaches
// its corner pixel.
TEST_F(BrowserImpTest, TheNameCellDrawsIconAndNameDimmedForFilteredFiles) {
  OpenBrowser(5004, true, "'PICT'");
  imp->SetFSSpec(vol->Spec("T"));
  pane->FocusDraw();
  const RGBColor white{0xFFFF, 0xFFFF, 0xFFFF};
  auto countIn = [](const Rect& r, auto pred) {
    int n = 0;
    for (SInt16 y = r.top; y < r.bottom; ++y)
      for (SInt16 x = r.left; x < r.right; ++x) {
        RGBColor c;
        GetCPixel(x, y, &c);
        if (pred(c)) ++n;
      }
    return n;
  };
  auto black = [](const RGBColor& c) { return c.red < 0x3000 && c.green < 0x3000 && c.blue < 0x3000; };
  auto grey = [](const RGBColor& c) {  // the dimmed colour itself, where a glyph is solid
    // Equal channels with a high byte of 0xAF, where a glyph is solid.
    return (c.red >> 8) == 0xAF && c.red == c.green && c.green == c.blue;
  };
  struct Case {
    const char* row;
    DataBrowserItemState state;
    bool blackText;  // a folder, or a file that passes the filter
  };
  const Case cases[] = {{"Docs", 0, true}, {"note.txt", 0, false},
                        {"Docs", kDataBrowserItemIsSelected, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.row) + (c.state ? " selected" : ""));
    const Rect cell{60, 20, 78, 300};
    RGBBackColor(&white);
    EraseRect(&cell);
    LAMNAVDataBrowserimp::DBCustomDrawProc(control, Row(c.row), LAMNAVDataBrowserimp::kNameProperty,
                                           c.state, &cell, 32, true);
    const Rect icon{cell.top, cell.left, cell.bottom, SInt16(cell.left + 18)};
    const Rect text{cell.top, SInt16(icon.right + 10), cell.bottom, cell.right};
    EXPECT_GT(countIn(icon, [](const RGBColor& p) { return p.red != 0xFFFF || p.blue != 0xFFFF; }), 20);
    EXPECT_EQ(countIn(text, black) > 0, c.blackText);
    if (!c.blackText) {
      EXPECT_GT(countIn(text, grey), 0);
    }
    const RGBColor corner = [&] {
      RGBColor p;
      GetCPixel(SInt16(cell.right - 2), SInt16(cell.top + 1), &p);
      return p;
    }();
    EXPECT_EQ(corner.red == 0xFFFF && corner.green == 0xFFFF && corner.blue == 0xFFFF,
              c.state == 0);  // the highlight fills a selected cell
  }
  // The date column draws nothing itself.
  const Rect cell{100, 20, 118, 300};
  RGBBackColor(&white);
  EraseRect(&cell);
  LAMNAVDataBrowserimp::DBCustomDrawProc(control, Row("Docs"), LAMNAVDataBrowserimp::kDateProperty,
                                         0, &cell, 32, true);
  EXPECT_EQ(countIn(cell, [](const RGBColor& p) { return p.red != 0xFFFF; }), 0);
}

// T's folder is watched and idlers are installed. pumpUntil runs them every 10 ms, for up to 20
// seconds, until the row appears. Deleting two files drops both rows and frees exactly two
// records. Dot names stay hidden after the refresh.
TEST_F(BrowserImpTest, AFileAnotherProgramMakesAppearsAndGoes) {
  OpenBrowser();
  imp->SetFSSpec(vol->Spec("T"));
  const DataBrowserItemID target = TargetID();
  EXPECT_TRUE(imp->IsWatching(target));
  EXPECT_TRUE(LPeriodical::CountIdlers() > 0);
  // The run loop's idlers take in what the folder monitor saw.
  auto pumpUntil = [&](auto done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    EventRecord ev{};
    while (!done() && std::chrono::steady_clock::now() < deadline) {
      LPeriodical::DevoteTimeToIdlers(ev);
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return done();
  };
  const std::string made = vol->Path("T/made-elsewhere.txt");
  // Made through sh, so the change comes from another process and not from this program.
  ASSERT_EQ(std::system(("sh -c 'echo hello > \"" + made + "\"'").c_str()), 0);
  EXPECT_TRUE(pumpUntil([&] { return Row("made-elsewhere.txt") != kDataBrowserNoItem; }));
  const size_t before = imp->Items().RecordCount();
  ASSERT_EQ(std::system(("sh -c 'rm \"" + made + "\" \"" + vol->Path("T/note.txt") + "\"'").c_str()), 0);
  EXPECT_TRUE(pumpUntil([&] {
    return Row("made-elsewhere.txt") == kDataBrowserNoItem && Row("note.txt") == kDataBrowserNoItem;
  }));
  EXPECT_EQ(imp->Items().RecordCount(), before - 2);  // the rows that went were freed
  EXPECT_EQ(Row(".hidden"), kDataBrowserNoItem);
}

TEST_F(BrowserImpTest, ScreenshotsOfBothViews) {
  OpenBrowser();
  imp->SetFSSpec(vol->Spec("T"));
  const DataBrowserItemID note = Row("note.txt");
  SetDataBrowserSelectedItems(control, 1, &note, kDataBrowserItemsAssign);
  // Refreshes, drains events, draws and composites the screen, then writes it to a PNG file.
  auto shoot = [&](const char* file) {
    window->Refresh();
    DrainEvents();
    window->Draw(nullptr);
    toolbox::windows::CompositeScreen();
    const auto fb = toolbox::windows::ScreenBuffer();
    EXPECT_TRUE(toolbox::quickdraw::WritePNG(file, fb.pixels, SInt32(fb.rowBytes), fb.width,
                                             fb.height));
  };
  shoot("filedialogs-browser-column.png");
  imp->Toogle();
  shoot("filedialogs-browser-list.png");
  EXPECT_FALSE(imp->IsColumnView());
}

}  // namespace
}  // namespace window_test
