// The program's file dialogs as its commands build them: the open window (command 2135) and
// the save sheet over window 140 (command 2134) with its two forms, its places popup, its
// saving with and without a document behind the parent window (over a fixture volume whose
// Home, Desktop and Documents are the test's), the replace window, the close and quit chain,
// and the ask-save and ask-revert sheets.
#include <gtest/gtest.h>

#include <sys/mount.h>

#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "filedialogs/LAMNAVDataBrowserimp.h"
#include "filedialogs/LDataNAVBrowser.h"
#include "filedialogs/LWindowNavAskRevert.h"
#include "filedialogs/LWindowNavAskSave.h"
#include "filedialogs/LWindowNavChoose.h"
#include "filedialogs/LWindowNavSave.h"
#include "filedialogs/LWindowNavSupport.h"
#include "framework/LControl.h"
#include "framework/LControlPane.h"
#include "framework/LSingleDoc.h"
#include "tests/application/AppTestSupport.h"
#include "tests/toolbox/files/FileTestSupport.h"
#include "toolbox/controls/Controls.h"
#include "toolbox/controls/DataBrowser.h"
#include "toolbox/memory/MacMemory.h"
#include "toolbox/files/FileForks.h"
#include "toolbox/quickdraw/QDPorts.h"
#include "toolbox/menus/Menus.h"

namespace {

using app_test::RecordingApp;
using namespace toolbox::files;
using namespace toolbox::files::testing;

// Reads the whole file in binary, 256 bytes at a time, and returns an empty string when the file
// cannot be opened. A file that is missing therefore compares unequal to any non-empty text that a
// test expects.
std::string ReadFile(const std::string& path) {
  std::string out;
  if (FILE* f = std::fopen(path.c_str(), "rb")) {
    char buf[256];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
    std::fclose(f);
  }
  return out;
}

// Checks only that the path exists, with access and F_OK. A folder counts as well as a file.
bool Exists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

// Returns the names that ListFolder finds in the folder. Tests use it to prove that a save or a
// replace left exactly the expected entries, with no extra file beside them.
std::vector<std::string> Entries(const std::string& folder) {
  std::vector<std::string> names;
  ListFolder(folder, names);
  return names;
}

// A document of the tests: it writes a text into the file it is given and notes what it is
// asked.
class TestDocument : public LSingleDoc {
 public:
  // The document takes the window as its document window and does not own the log. Every override
  // except the destructor writes to the log without checking it, so the log pointer must be
  // non-null for those calls.
  explicit TestDocument(LWindow* window, std::vector<std::string>* log) : mLog(log) {
    mDocumentWindow = window;
  }
  // Logs the value of mSavedInPlace at the moment the object is destroyed. This lets a test see
  // whether the flag was already set when a close deleted the document.
  ~TestDocument() override {
    if (mLog) mLog->push_back(std::string("deleted, saved in place ") + (mSavedInPlace ? "1" : "0"));
  }
  // Only when deleteOnClose is set does the document delete itself, and its window too if
  // closeWindowToo is set. The window pointer is read before delete this. A document that deletes
  // itself must not still be owned by the fixture's documents vector, so tests release it first.
  void CloseDocument() override {
    mLog->push_back("CloseDocument");
    if (deleteOnClose) {
      LWindow* window = mDocumentWindow;
      if (closeWindowToo) delete window;
      delete this;
    }
  }
  // The ask-save sheet picks its path from this value: true leads to SaveInPlace, and false leads
  // to AskForFile with a cleared spec.
  Boolean HasFile() const override { return hasFile; }
  // Logs "cleared" when the spec's volume, parent and name length are all zero, and "set"
  // otherwise. It then logs recordIt. Nothing is written.
  void AskForFile(FSSpec& spec, Boolean recordIt) override {
    bool zero = spec.vRefNum == 0 && spec.parID == 0 && spec.name[0] == 0;
    mLog->push_back(std::string("AskForFile ") + (zero ? "cleared" : "set") +
                    (recordIt ? " true" : " false"));
  }
  // Opens the data fork of the spec for read and write rather than creating it, so the file must
  // already exist when the document is handed it. A type equal to the four-character code "****"
  // adds " ****" to the log. The text is written before failWrite is checked, so a failing
  // document has already written into the file when it throws.
  void SaveIntoFile(FSSpec& spec, OSType fileType) override {
    mLog->push_back("SaveIntoFile " + NameOf(spec) + (fileType == FourCC("****") ? " ****" : ""));
    SInt16 ref = 0;
    if (FSpOpenDF(&spec, fsRdWrPerm, &ref) != noErr) throw std::runtime_error("open");
    SInt32 count = SInt32(text.size());
    const OSErr err = FSWrite(ref, &count, text.data());
    FSClose(ref);
    if (err != noErr || failWrite) throw std::runtime_error("write");
  }
  // Only logs the call, and throws when failWrite is set. No file is touched, so in-place saves
  // are observed only through the log.
  void SaveInPlace() override {
    mLog->push_back("SaveInPlace");
    if (failWrite) throw std::runtime_error("write");
  }
  void RevertToSaved() override { mLog->push_back("RevertToSaved"); }
  // Logs whether the option is the four-character code "ask ", and always agrees to quit. This
  // lets the close-and-quit chain go on to the next document.
  Boolean AttemptQuitSelf(SInt32 saveOption) override {
    mLog->push_back(saveOption == FourCC("ask ") ? "AttemptQuitSelf ask" : "AttemptQuitSelf");
    return true;
  }

  // These public fields are set by each test before the document is used. The text is what
  // SaveIntoFile writes, so the tests compare saved files against it.
  std::string text = "document text";
  Boolean hasFile = false;
  // When set, SaveIntoFile throws after writing and SaveInPlace throws without writing.
  bool failWrite = false;
  // CloseDocument deletes the document only when this flag is set.
  bool deleteOnClose = false;
  // Read only when deleteOnClose is set. It makes the close delete the document's window as well.
  bool closeWindowToo = false;

 private:
  std::vector<std::string>* mLog;
};

class FileDialogs : public app_test::AppTest {
 protected:
  // Creates Desktop and Documents in the fixture volume's Home, which the places popup then lists.
  // It switches throws to the alert action, so that thrown errors show up in RecordedThrowAlerts
  // for the tests to read. The recent-items hooks are replaced with lambdas that record names in
  // the fixture. Finally it builds the app and obeys cmd_ToolbarWindow; the save sheet and its
  // parent window come from the result.
  void SetUp() override {
    app_test::AppTest::SetUp();
    vol = std::make_unique<TempVolume>();
    // A failing ASSERT here only returns from SetUp. The test body still runs, but gtest reports
    // the failure.
    for (const char* f : {"/Desktop", "/Documents"})
      ASSERT_EQ(mkdir((vol->Home() + f).c_str(), 0755), 0);
    // The current throw action is kept so that TearDown can restore it for the next test.
    mSavedThrow = UDebugging::gDebugThrow;
    UDebugging::gDebugThrow = UDebugging::debugAction_Alert;
    // The bool argument is ignored. The popup gets whatever recentFolders holds when it is built,
    // so tests fill recentFolders before they collapse the sheet.
    filedialogs::NavRecent().recentFolders = [this](bool) { return recentFolders; };
    filedialogs::NavRecent().recordFolder = [this](const FSSpec& s) {
      recordedFolders.push_back(NameOf(s));
      return Boolean(true);
    };
    filedialogs::NavRecent().recordFile = [this](const FSSpec& s) {
      recordedFiles.push_back(NameOf(s));
      return Boolean(true);
    };
    filedialogs::NavRecent().sendOpenDocuments = [this](const FSSpec& s) {
      opened.push_back(NameOf(s));
      return true;
    };
    app = std::make_unique<RecordingApp>();
    ASSERT_TRUE(app->ObeyCommand(cmd_ToolbarWindow, nullptr));
    sheet = dynamic_cast<LWindowNavSave*>(app->GetSaveSheet());
    ASSERT_NE(sheet, nullptr);
    parent = sheet->GetParent();
    ASSERT_NE(parent, nullptr);
  }
  // Documents are destroyed first, while the windows they name still exist. The recent-items hooks
  // capture this fixture, so they are reset only after the app that may call them is gone. The
  // volume goes last, because the app's windows may still refer to its folders.
  void TearDown() override {
    documents.clear();
    app.reset();
    filedialogs::ResetNavRecent();
    UDebugging::gDebugThrow = mSavedThrow;
    app_test::AppTest::TearDown();
    vol.reset();
  }

  // The fixture owns the document unless a test releases it. Every document logs into the shared
  // log vector.
  TestDocument* MakeDocument(LWindow* window) {
    documents.push_back(std::make_unique<TestDocument>(window, &log));
    return documents.back().get();
  }
  // Returns null when the pane is missing or is not an LControl. Callers dereference the result
  // directly.
  LControl* Control(LWindow* w, PaneIDT id) { return dynamic_cast<LControl*>(w->FindPaneByID(id)); }
  // Fills pane 3 of the sheet, its name field, with a Pascal string. The length byte limits a name
  // to 255 bytes, the size the long-name test uses.
  void Type(const std::string& name) {
    Str255 p;
    toolbox::text::StringToPascal(name, p);
    sheet->FindPaneByID(3)->SetDescriptor(p);
  }
  // Pane 8's value switches the sheet's form: 0 collapses it and 1 expands it.
  void Collapse() { Control(sheet, 8)->SetValue(0); }
  void Expand() { Control(sheet, 8)->SetValue(1); }
  // Reads the popup's menu from its control data. It stays null when pane 13 is not an
  // LControlPane or has no Mac control, and then PlacesItems returns an empty list.
  MenuRef PlacesMenu() {
    auto* popup = dynamic_cast<LControlPane*>(sheet->FindPaneByID(13));
    MenuRef menu = nullptr;
    if (popup && popup->GetMacControl())
      GetControlData(popup->GetMacControl(), 0, kControlPopupButtonMenuRefTag, sizeof menu, &menu,
                     nullptr);
    return menu;
  }
  // Menu items are numbered from 1, so element i of the result is item i+1. A disabled item gets "
  // (off)" appended; tests use that suffix to tell separators and titles apart from places.
  std::vector<std::string> PlacesItems() {
    std::vector<std::string> items;
    MenuRef menu = PlacesMenu();
    for (UInt16 i = 1; menu && i <= CountMenuItems(menu); ++i) {
      Str255 t;
      GetMenuItemText(menu, i, t);
      items.push_back(std::string(reinterpret_cast<char*>(t + 1), t[0]) +
                      (IsMenuItemEnabled(menu, i) ? "" : " (off)"));
    }
    return items;
  }
  // Chooses the popup item of that text (compact form).
  void Choose(const std::string& text) {
    // Setting the popup's value to the 1-based index is what choosing the item does. A missing
    // text adds a failure and leaves the popup as it was.
    const std::vector<std::string> items = PlacesItems();
    for (size_t i = 0; i < items.size(); ++i)
      if (items[i] == text) {
        Control(sheet, 13)->SetValue(SInt32(i + 1));
        return;
      }
    ADD_FAILURE() << "no popup item " << text;
  }
  // Clicks the control's hot spot 1 as a mouse click would, so that the control sends its message
  // to its listeners.
  void Click(LWindow* w, PaneIDT id) { Control(w, id)->SimulateHotSpotClick(1); }
  // Returns 0 when no throw has been recorded, so a test that expected a throw fails on the line
  // comparison rather than crashing.
  long LastThrowLine() {
    const auto& alerts = UDebugging::RecordedThrowAlerts();
    return alerts.empty() ? 0 : alerts.back().line;
  }
  // Uses the structure region, which includes the frame. Sizes compared between the two forms are
  // therefore whole window sizes.
  static Rect Structure(LWindow* w) {
    Rect r;
    GetWindowBounds(w->GetMacWindow(), kWindowStructureRgn, &r);
    return r;
  }
  // Only the event's kind and character code are set. The handlers here read only the character
  // code; tests pass 27 for Escape and 13 for Return.
  void Key(LCommander* target, char c) {
    EventRecord e;
    e.what = keyDown;
    e.message = UInt8(c);
    target->HandleKeyPress(e);
  }

  std::unique_ptr<TempVolume> vol;
  std::unique_ptr<RecordingApp> app;
  LWindowNavSave* sheet = nullptr;
  LWindow* parent = nullptr;
  std::vector<std::unique_ptr<TestDocument>> documents;
  std::vector<std::string> log;
  // Returned by the recent-folders hook whenever the places popup is rebuilt.
  std::vector<FSSpec> recentFolders;
  // Names collected by the hooks. Tests compare them against single-element vectors, so any
  // duplicate recording fails.
  std::vector<std::string> recordedFolders, recordedFiles, opened;
  int mSavedThrow = 0;
};

// ---- The classes the commands build --------------------------------------------------------

TEST_F(FileDialogs, TheCommandsBuildTheProgramsOwnDialogClasses) {
  // Each of the four dialog classes must be registered under its class ID; otherwise the windows
  // built from resources would not get these classes.
  EXPECT_TRUE(URegistrar::IsRegistered(FourCC("NavS")));
  EXPECT_TRUE(URegistrar::IsRegistered(FourCC("NavC")));
  EXPECT_TRUE(URegistrar::IsRegistered(FourCC("NavA")));
  EXPECT_TRUE(URegistrar::IsRegistered(FourCC("NavR")));
  // The open window must be of the program's choose class and must also be the one that
  // LWindow::theChooseWindow points to.
  app->ObeyCommand(cmd_OpenFileWindow, nullptr);
  auto* choose = dynamic_cast<LWindowNavChoose*>(app->GetChooseWindow());
  ASSERT_NE(choose, nullptr);
  EXPECT_EQ(LWindow::theChooseWindow, choose);
  EXPECT_TRUE(choose->HasAttribute(windAttr_Resizable));
  EXPECT_TRUE(choose->HasAttribute(windAttr_SizeBox));
  // The sheet already exists from SetUp, so the command only has to show it.
  app->ObeyCommand(cmd_ShowSaveSheet, nullptr);
  EXPECT_TRUE(sheet->IsVisible());
}

TEST_F(FileDialogs, TheOpenWindowEnablesOnlyQuitAndEscapeHidesIt) {
  app->ObeyCommand(cmd_OpenFileWindow, nullptr);
  LWindow* choose = app->GetChooseWindow();
  ASSERT_NE(choose, nullptr);
  for (CommandT command : {cmd_Quit, cmd_ShowSaveSheet, cmd_OpenFileWindow, CommandT(32)}) {
    // enabled starts as the opposite of the expected answer, so the test passes only if
    // FindCommandStatus sets it for each command.
    Boolean enabled = !(command == cmd_Quit), usesMark = true;
    UInt16 mark = 0;
    Str255 name = {0};
    choose->FindCommandStatus(command, enabled, usesMark, mark, name);
    EXPECT_EQ(enabled, command == cmd_Quit) << command;
  }
  ASSERT_TRUE(choose->IsVisible());
  // Escape hides the window rather than destroying it. Obeying the command again shows the same
  // object, which the last check proves.
  Key(choose, 27);
  EXPECT_FALSE(choose->IsVisible());
  app->ObeyCommand(cmd_OpenFileWindow, nullptr);
  EXPECT_TRUE(choose->IsVisible());
  EXPECT_EQ(app->GetChooseWindow(), choose);
}

// ---- Opening -------------------------------------------------------------------------------

class OpenWindow : public FileDialogs {
 protected:
  // Builds Top/Inner holding the folder Deep, the file note.txt, and one link to each of them. The
  // browser is then pointed at Top/Inner, so every test starts with those four rows.
  void SetUp() override {
    FileDialogs::SetUp();
    vol->MakeFolder("Top/Inner/Deep");
    vol->MakeFile("Top/Inner/note.txt", "n");
    vol->MakeLink("Top/Inner/to-note", vol->Path("Top/Inner/note.txt"));
    vol->MakeLink("Top/Inner/to-deep", vol->Path("Top/Inner/Deep"));
    app->ObeyCommand(cmd_OpenFileWindow, nullptr);
    choose = dynamic_cast<LWindowNavChoose*>(app->GetChooseWindow());
    ASSERT_NE(choose, nullptr);
    browser = filedialogs::NavBrowserOf(choose);
    ASSERT_NE(browser, nullptr);
    browser->SetFSSpec(vol->Spec("Top/Inner"));
  }
  // Selects the browser's row of that name (nothing for an empty name).
  void Select(const std::string& name) {
    // The browser's item IDs are FSSpec pointers, so names are compared through a cast. The IDs
    // are copied out of the handle before it is disposed, and each pass fetches them afresh.
    ControlRef control = browser->GetMacControl();
    Handle items = NewHandle(0);
    GetDataBrowserItems(control, kDataBrowserNoItem, true, kDataBrowserItemAnyState, items);
    const size_t n = size_t(GetHandleSize(items)) / sizeof(DataBrowserItemID);
    std::vector<DataBrowserItemID> ids(n);
    if (n) std::memcpy(ids.data(), *items, n * sizeof(DataBrowserItemID));
    DisposeHandle(items);
    for (DataBrowserItemID id : ids)
      if (NameOf(*reinterpret_cast<const FSSpec*>(id)) == name) {
        SetDataBrowserSelectedItems(control, 1, &id, kDataBrowserItemsAssign);
        return;
      }
    // No row matched: the selection is cleared. Only a non-empty name counts as a failure, which
    // lets the empty case stand for "nothing selected".
    SetDataBrowserSelectedItems(control, 0, nullptr, kDataBrowserItemsAssign);
    if (!name.empty()) ADD_FAILURE() << "no row " << name;
  }
  LWindowNavChoose* choose = nullptr;
  LDataNAVBrowser* browser = nullptr;
};

TEST_F(OpenWindow, OpenOpensFilesAndTheTargetsOfAliasesButNoFolder) {
  struct Case {
    const char* selected;
    const char* opened;  // nothing opened when null
  };
  // Selecting the file or the link to it opens note.txt. The link to the folder, the folder itself
  // and an empty selection open nothing.
  const Case cases[] = {{"note.txt", "note.txt"}, {"to-note", "note.txt"},
                        {"to-deep", nullptr},     {"Deep", nullptr},
                        {"", nullptr}};
  for (const Case& c : cases) {
    opened.clear();
    recordedFiles.clear();
    choose->Show();
    Select(c.selected);
    // Message 12 is the one the Open button sends. It is sent directly here, so the test works
    // whatever the button's state.
    choose->ListenToMessage(12, nullptr);
    // A successful open also records the file as recent and hides the window. When nothing opens,
    // the window stays up and nothing is recorded.
    if (c.opened) {
      EXPECT_EQ(opened, std::vector<std::string>{c.opened}) << c.selected;
      EXPECT_EQ(recordedFiles, std::vector<std::string>{c.opened}) << c.selected;
      EXPECT_FALSE(choose->IsVisible()) << c.selected;
    } else {
      EXPECT_TRUE(opened.empty()) << c.selected;
      EXPECT_TRUE(recordedFiles.empty()) << c.selected;
      EXPECT_TRUE(choose->IsVisible()) << c.selected;
    }
  }
}

TEST_F(OpenWindow, SelectingAFileMakesOpenUsableInEitherViewAndAFolderShowsTheOtherButton) {
  // Each round first switches the view and then moves to Top and back to Inner. Entering a folder
  // clears the selection, which is why Open starts disabled.
  for (bool listView : {false, true}) {
    SCOPED_TRACE(listView ? "list view" : "column view");
    if (listView) Click(choose, 1);
    browser->SetFSSpec(vol->Spec("Top"));
    browser->SetFSSpec(vol->Spec("Top/Inner"));
    LPane* open = choose->FindPaneByID(12);
    LPane* enter = choose->FindPaneByID(15);
    EXPECT_FALSE(open->IsEnabled());  // a folder was opened: nothing to open yet
    // A selected folder hides Open and shows pane 15 in its place; a selected file swaps them
    // back.
    Select("Deep");
    EXPECT_FALSE(open->IsVisible());
    EXPECT_TRUE(enter->IsVisible());
    Select("note.txt");
    EXPECT_TRUE(open->IsVisible());
    EXPECT_TRUE(open->IsEnabled());
    EXPECT_FALSE(enter->IsVisible());
    opened.clear();
    Click(choose, 12);
    EXPECT_EQ(opened, std::vector<std::string>{"note.txt"});
    EXPECT_FALSE(choose->IsVisible());
    choose->Show();
  }
}

TEST_F(OpenWindow, ReturnOpensAsTheOpenButtonDoes) {
  Select("note.txt");
  Key(choose, 13);
  EXPECT_EQ(opened, std::vector<std::string>{"note.txt"});
  EXPECT_FALSE(choose->IsVisible());
}

TEST_F(OpenWindow, ThePathPopupShowsTheChosenAncestor) {
  auto* popup = Control(choose, 5);
  FSSpec shown;
  // Choosing an item as the popup's tracking does: its value is set and message 5 goes out.
  struct Case {
    SInt32 item;
    const char* shown;
  };
  for (const Case& c : {Case{1, "Deep"}, Case{2, "Inner"}, Case{3, "Top"}}) {
    // The browser goes back to Deep every round, so the popup lists Deep, Inner, Top and the
    // volume. Item n then names the folder n-1 levels above Deep; for example, item 3 moves the
    // browser to Top.
    browser->SetFSSpec(vol->Spec("Top/Inner/Deep"));
    EXPECT_EQ(popup->GetMaxValue(), 4);  // Deep, Inner, Top, the volume
    popup->SetValue(c.item);
    ASSERT_TRUE(filedialogs::NavBrowserShownFolder(browser, shown));
    EXPECT_EQ(NameOf(shown), c.shown) << c.item;
    // The popup now lists from the folder shown, which is its current item.
    EXPECT_EQ(popup->GetValue(), 1) << c.item;
  }
  // A folder was selected: once the browser moves, nothing is, and Open is back.
  browser->SetFSSpec(vol->Spec("Top/Inner"));
  Select("Deep");
  ASSERT_TRUE(choose->FindPaneByID(15)->IsVisible());
  // Item 2 here moves the browser from Inner up to Top. The move drops the selected folder, so
  // pane 12 returns and pane 15 goes.
  popup->SetValue(2);
  EXPECT_TRUE(choose->FindPaneByID(12)->IsVisible());
  EXPECT_FALSE(choose->FindPaneByID(15)->IsVisible());
}

TEST_F(OpenWindow, TheViewButtonsAreARadioPairThatSwitchesTheView) {
  LAMNAVDataBrowserimp* imp = browser->GetNavImp();
  ASSERT_NE(imp, nullptr);
  ASSERT_TRUE(imp->IsColumnView());
  struct Step {
    PaneIDT pressed;
    bool columnView;  // afterwards
  };
  // List, list again (stays), column, column again (stays), list.
  const Step steps[] = {{1, false}, {1, false}, {2, true}, {2, true}, {1, false}};
  for (const Step& step : steps) {
    Click(choose, step.pressed);
    EXPECT_EQ(bool(imp->IsColumnView()), step.columnView) << step.pressed;
    // The button pressed reads 1 even when it is pressed twice in a row, and its partner reads 0.
    EXPECT_EQ(Control(choose, step.pressed)->GetValue(), 1);
    EXPECT_EQ(Control(choose, step.pressed == 1 ? 2 : 1)->GetValue(), 0);
  }
}

TEST_F(OpenWindow, VolumesThatComeAndGoChangeTheVolumeRows) {
  // InsertVolume and deleleVolume are static and find the dialog through its Mac window.
  const SInt32 before = choose->GetVolumeCount();
  TempVolume extra("Extra");
  // Inserting a volume adds its row and moves the browser to it. The second insert of the same
  // volume adds nothing, and the second delete does not go below the first count.
  LWindowNavChoose::InsertVolume(extra.VRefNum(), choose->GetMacWindow());
  EXPECT_EQ(choose->GetVolumeCount(), before + 1);
  FSSpec shown;
  ASSERT_TRUE(filedialogs::NavBrowserShownFolder(browser, shown));
  EXPECT_EQ(shown.vRefNum, extra.VRefNum());
  LWindowNavChoose::InsertVolume(extra.VRefNum(), choose->GetMacWindow());
  EXPECT_EQ(choose->GetVolumeCount(), before + 1);
  LWindowNavChoose::deleleVolume(extra.VRefNum(), choose->GetMacWindow());
  EXPECT_EQ(choose->GetVolumeCount(), before);
  LWindowNavChoose::deleleVolume(extra.VRefNum(), choose->GetMacWindow());
  EXPECT_EQ(choose->GetVolumeCount(), before);
}

// The places list drawn after a volume came and went looks as it did before: no row of the
// volume is left, no name drawn over another.
TEST_F(OpenWindow, APlacesListThatFollowedAVolumeIsDrawnAsBefore) {
  // Reads the 32-bit pixels of the places list from the window's pixmap, one row of rowBytes at a
  // time. The top byte is masked off, so only the colour is compared.
  auto listPixels = [&] {
    choose->UpdatePort();
    PixMapHandle pm = GetPortPixMap(GetWindowPort(choose->GetMacWindow()));
    const auto* base = reinterpret_cast<const std::uint8_t*>(GetPixBaseAddr(pm));
    const SInt32 rowBytes = GetPixRowBytes(pm);
    // View 44 at (10, 42) of the content, 170 by 300.
    std::vector<std::uint32_t> out;
    for (int v = 42; v < 342; ++v)
      for (int h = 10; h < 180; ++h)
        out.push_back(reinterpret_cast<const std::uint32_t*>(base + v * rowBytes)[h] & 0xFFFFFF);
    return out;
  };
  const std::vector<std::uint32_t> before = listPixels();
  TempVolume extra("Extra");
  LWindowNavChoose::InsertVolume(extra.VRefNum(), choose->GetMacWindow());
  // The inserted volume must change the picture. Otherwise the equality after the removal would
  // prove nothing.
  EXPECT_NE(listPixels(), before) << "the volume's row is not drawn";
  LWindowNavChoose::deleleVolume(extra.VRefNum(), choose->GetMacWindow());
  EXPECT_EQ(listPixels(), before);
}

// ---- The two forms -------------------------------------------------------------------------

TEST_F(FileDialogs, TheExpandedSizeIsKnownBeforeTheFirstCollapse) {
  // Even before any collapse, the expanded bounds must equal the sheet's own structure size, and
  // they must be wider than the compact form.
  const Rect e = sheet->GetExpandedBounds();
  EXPECT_EQ(e.right - e.left, Structure(sheet).right - Structure(sheet).left);
  EXPECT_EQ(e.bottom - e.top, Structure(sheet).bottom - Structure(sheet).top);
  EXPECT_GT(e.right - e.left, LWindowNavSave::kCompactWidth);
}

TEST_F(FileDialogs, CollapsingMakesACompactSheetCentredOnTheParentAndExpandingRestoresIt) {
  app->ObeyCommand(cmd_ShowSaveSheet, nullptr);
  const Rect expanded = Structure(sheet);
  Rect p;
  parent->GetGlobalBounds(p);
  Collapse();
  const Rect compact = Structure(sheet);
  // The compact form is 500 by 150 and centred under the parent. For a parent from 100 to 900, the
  // centre is 500 and the left edge is 250. The top stays where it was.
  EXPECT_EQ(compact.left, (p.left + p.right) / 2 - 250);
  EXPECT_EQ(compact.right - compact.left, 500);
  EXPECT_EQ(compact.bottom - compact.top, 150);
  EXPECT_EQ(compact.top, expanded.top);
  // The compact form loses its size box and shows only the places popup (pane 13). The browser and
  // the other panes listed are hidden until the sheet is expanded.
  EXPECT_FALSE(sheet->HasAttribute(windAttr_SizeBox));
  EXPECT_TRUE(sheet->FindPaneByID(13)->IsVisible());
  for (PaneIDT id : {4, 6, 7, 9, 10, 44})
    EXPECT_FALSE(sheet->FindPaneByID(id)->IsVisible()) << id;
  Expand();
  const Rect back = Structure(sheet);
  EXPECT_EQ(back.right - back.left, expanded.right - expanded.left);
  EXPECT_EQ(back.bottom - back.top, expanded.bottom - expanded.top);
  // Expanding restores the earlier size and centres it again. The left edge is the parent's centre
  // minus half the expanded width.
  EXPECT_EQ(back.left, (p.left + p.right) / 2 - (expanded.right - expanded.left) / 2);
  EXPECT_TRUE(sheet->HasAttribute(windAttr_SizeBox));
  EXPECT_FALSE(sheet->FindPaneByID(13)->IsVisible());
  for (PaneIDT id : {4, 6, 7, 9, 10, 44})
    EXPECT_TRUE(sheet->FindPaneByID(id)->IsVisible()) << id;
}

TEST_F(FileDialogs, ThePathPopupComesBackOnlyIfItWasVisible) {
  app->ObeyCommand(cmd_ShowSaveSheet, nullptr);
  // Pane 5 is hidden in the compact form whatever its state. After expanding, it is shown only if
  // it was shown before collapsing.
  for (bool visible : {false, true}) {
    if (visible) sheet->FindPaneByID(5)->Show();
    else sheet->FindPaneByID(5)->Hide();
    Collapse();
    EXPECT_FALSE(sheet->FindPaneByID(5)->IsVisible());
    Expand();
    EXPECT_EQ(bool(sheet->FindPaneByID(5)->IsVisible()), visible);
  }
}

TEST_F(FileDialogs, BoundsChangingOutsideTheSwitchIsLeftToOthers) {
  EventRef event = nullptr;
  ASSERT_EQ(CreateEvent(nullptr, kEventClassWindow, kEventWindowBoundsChanging, 0, 0, &event), noErr);
  const UInt32 attributes = kWindowBoundsChangeSizeChanged;
  SetEventParameter(event, kEventParamAttributes, typeUInt32, sizeof attributes, &attributes);
  // A bounds change that comes without a form switch must return eventNotHandledErr, so the usual
  // resize handling still takes place.
  EXPECT_EQ(sheet->HandleResize(nullptr, event), eventNotHandledErr);
  ReleaseEvent(event);
}

// ---- The places popup ----------------------------------------------------------------------

TEST_F(FileDialogs, ThePlacesPopupListsTheUsersFoldersFavouritesAndTenRecentFolders) {
  // Twelve recent folders are given, so the check that only the first ten are listed is
  // meaningful.
  for (int i = 0; i < 12; ++i) {
    vol->MakeFolder("R" + std::to_string(i));
    recentFolders.push_back(vol->Spec("R" + std::to_string(i)));
  }
  Collapse();
  const std::vector<std::string> items = PlacesItems();
  ASSERT_GE(items.size(), 16u);
  // The folder the browser shows comes first, then the user's folders.
  FSSpec shown;
  ASSERT_TRUE(filedialogs::NavBrowserShownFolder(filedialogs::NavBrowserOf(sheet), shown));
  // Item 0 is the folder the browser shows, item 1 is a separator, item 2 is Desktop and item 4 is
  // Documents.
  EXPECT_EQ(items[0], NameOf(shown));
  EXPECT_EQ(items[1], "- (off)");
  EXPECT_EQ(items[2], "Desktop");
  EXPECT_EQ(items[4], "Documents");
  // The last 13 items are taken; after two are skipped, they must be a disabled title followed by
  // R0 to R9. R10 and R11 are dropped.
  std::vector<std::string> tail(items.end() - 13, items.end());
  std::vector<std::string> expected = {"Emplacements R\x8E" "cents (off)"};
  for (int i = 0; i < 10; ++i) expected.push_back("R" + std::to_string(i));
  EXPECT_EQ(std::vector<std::string>(tail.begin() + 2, tail.end()), expected);
  EXPECT_NE(std::find(items.begin(), items.end(), "Emplacements Favoris (off)"), items.end());
  // Separators and titles are no places; the current item is one.
  for (size_t i = 0; i < items.size(); ++i) {
    FSSpec place;
    const bool isPlace = sheet->GetPopupPlace(SInt16(i + 1), place);
    EXPECT_EQ(isPlace, items[i].find("(off)") == std::string::npos) << items[i];
  }
  FSSpec current;
  EXPECT_TRUE(sheet->GetPopupPlace(SInt16(Control(sheet, 13)->GetValue()), current));
}

TEST_F(FileDialogs, ExpandingShowsThePlaceChosenInThePopup) {
  app->ObeyCommand(cmd_ShowSaveSheet, nullptr);
  Collapse();
  // A place chosen in the compact form becomes the browser's folder once the sheet is expanded.
  Choose("Documents");
  Expand();
  FSSpec shown;
  ASSERT_TRUE(filedialogs::NavBrowserShownFolder(filedialogs::NavBrowserOf(sheet), shown));
  EXPECT_EQ(NameOf(shown), "Documents");
}

TEST_F(FileDialogs, ASectionTitleOrSeparatorOfThePopupIsNeverADestination) {
  TestDocument* doc = MakeDocument(parent);
  vol->MakeFolder("Here");
  app->ObeyCommand(cmd_ShowSaveSheet, nullptr);
  filedialogs::NavBrowserOf(sheet)->SetFSSpec(vol->Spec("Here"));
  Collapse();
  const std::vector<std::string> items = PlacesItems();
  for (const char* notAPlace : {"Emplacements Favoris (off)", "- (off)"}) {
    const auto it = std::find(items.begin(), items.end(), notAPlace);
    ASSERT_NE(it, items.end()) << notAPlace;
    // The index is converted to the popup's 1-based item number. Each round collapses the sheet
    // again, so the popup is rebuilt before the next choice.
    Control(sheet, 13)->SetValue(SInt32(it - items.begin() + 1));
    Expand();  // the browser stays where it was
    FSSpec shown;
    ASSERT_TRUE(filedialogs::NavBrowserShownFolder(filedialogs::NavBrowserOf(sheet), shown));
    EXPECT_EQ(NameOf(shown), "Here") << notAPlace;
    Collapse();
  }
  // Saving with such an item goes to the folder the browser shows.
  const auto title = std::find(items.begin(), items.end(), "Emplacements Favoris (off)");
  Control(sheet, 13)->SetValue(SInt32(title - items.begin() + 1));
  Type("ici.txt");
  // Message 12 is the save. With a title item chosen, the file goes into Here, the folder the
  // browser still shows.
  sheet->ListenToMessage(12, nullptr);
  EXPECT_EQ(ReadFile(vol->Path("Here/ici.txt")), doc->text);
}

// ---- Saving --------------------------------------------------------------------------------

TEST_F(FileDialogs, SaveWithoutADocumentFailsWithNilPAndMakesNothing) {
  app->ObeyCommand(cmd_ShowSaveSheet, nullptr);
  Collapse();
  Choose("Documents");
  Type("rien.txt");
  // With no document behind the parent, the save throws; the alert records the sheet's source
  // file. No file is created, but the chosen folder has already been recorded as recent.
  EXPECT_ANY_THROW(sheet->ListenToMessage(12, nullptr));
  EXPECT_EQ(LastThrowLine(), 1118);
  EXPECT_EQ(UDebugging::RecordedThrowAlerts().back().file, "LWindowNavSave.cp");
  EXPECT_FALSE(Exists(vol->Home() + "/Documents/rien.txt"));
  // The folder the user saved into is a recent one before the document is asked; no file is.
  EXPECT_EQ(recordedFolders, std::vector<std::string>{"Documents"});
  EXPECT_TRUE(recordedFiles.empty());
  EXPECT_TRUE(sheet->IsVisible());
}

TEST_F(FileDialogs, SaveInTheCompactFormMakesTheFileInTheChosenPlaceAndRecordsIt) {
  TestDocument* doc = MakeDocument(parent);
  app->ObeyCommand(cmd_ShowSaveSheet, nullptr);
  Collapse();
  Choose("Desktop");
  Type("graphe.txt");
  // Return acts as the save button. The document is handed the new file with the "****" type. Both
  // the file and its folder are recorded, and the sheet hides.
  Key(sheet, 13);  // Return saves
  EXPECT_EQ(ReadFile(vol->Home() + "/Desktop/graphe.txt"), doc->text);
  EXPECT_EQ(log, std::vector<std::string>{"SaveIntoFile graphe.txt ****"});
  EXPECT_EQ(recordedFiles, std::vector<std::string>{"graphe.txt"});
  EXPECT_EQ(recordedFolders, std::vector<std::string>{"Desktop"});
  EXPECT_FALSE(sheet->IsVisible());
}

TEST_F(FileDialogs, SaveInTheExpandedFormMakesTheFileInTheFolderTheBrowserShows) {
  TestDocument* doc = MakeDocument(parent);
  vol->MakeFolder("Work");
  app->ObeyCommand(cmd_ShowSaveSheet, nullptr);
  // In the expanded form, the destination is the browser's folder and not the popup.
  filedialogs::NavBrowserOf(sheet)->SetFSSpec(vol->Spec("Work"));
  Type("plan.txt");
  Click(sheet, 12);
  EXPECT_EQ(ReadFile(vol->Path("Work/plan.txt")), doc->text);
  EXPECT_EQ(recordedFolders, std::vector<std::string>{"Work"});
  EXPECT_FALSE(sheet->IsVisible());
}

TEST_F(FileDialogs, AHiddenExtensionLeavesTheFieldButNotTheSavedName) {
  TestDocument* doc = MakeDocument(parent);
  vol->MakeFolder("Work");
  app->ObeyCommand(cmd_ShowSaveSheet, nullptr);
  filedialogs::NavBrowserOf(sheet)->SetFSSpec(vol->Spec("Work"));
  auto fieldText = [&] {
    Str255 t;
    sheet->FindPaneByID(3)->GetDescriptor(t);
    return std::string(reinterpret_cast<char*>(t + 1), t[0]);
  };
  // A name without an extension, or one that is all extension, keeps its text.
  for (const char* name : {"notes", ".profile", "fin."}) {
    Type(name);
    Control(sheet, 9)->SetValue(1);
    EXPECT_EQ(fieldText(), name);
    Control(sheet, 9)->SetValue(0);
    EXPECT_EQ(fieldText(), name);
  }
  // Only the last extension is hidden: "plan.v2.txt" shows as "plan.v2", while the file keeps its
  // full name.
  Type("plan.v2.txt");
  Control(sheet, 9)->SetValue(1);
  EXPECT_EQ(fieldText(), "plan.v2");
  Click(sheet, 12);
  EXPECT_EQ(ReadFile(vol->Path("Work/plan.v2.txt")), doc->text);
  EXPECT_EQ(recordedFiles, std::vector<std::string>{"plan.v2.txt"});
  // Shown again, the extension comes back into the field.
  Control(sheet, 9)->SetValue(0);
  EXPECT_EQ(fieldText(), "plan.v2.txt");
}

TEST_F(FileDialogs, ADocumentThatFailsToWriteLeavesTheSheetUpAndNothingRecorded) {
  TestDocument* doc = MakeDocument(parent);
  doc->failWrite = true;
  app->ObeyCommand(cmd_ShowSaveSheet, nullptr);
  Collapse();
  Choose("Documents");
  Type("raté.txt");
  // The write throws, so the file is not recorded and the sheet stays up. The folder was recorded
  // before the document was asked.
  EXPECT_ANY_THROW(sheet->ListenToMessage(12, nullptr));
  EXPECT_TRUE(recordedFiles.empty());
  EXPECT_EQ(recordedFolders, std::vector<std::string>{"Documents"});
  EXPECT_TRUE(sheet->IsVisible());
}

TEST_F(FileDialogs, AFolderThatCannotTakeTheFileSaysSoInsteadOfAskingToReplace) {
  MakeDocument(parent);
  vol->MakeFolder("Locked");
  const std::string locked = vol->Path("Locked");
  // Mounts a read-only tmpfs over Locked, so the folder cannot take a new file. The test is
  // skipped where mounting is not allowed.
  if (mount("tmpfs", locked.c_str(), "tmpfs", MS_RDONLY, "size=64k") != 0)
    GTEST_SKIP() << "cannot mount a read-only tmpfs here";
  app->ObeyCommand(cmd_ShowSaveSheet, nullptr);
  filedialogs::NavBrowserOf(sheet)->SetFSSpec(vol->Spec("Locked"));
  Type("nouveau.txt");
  sheet->ListenToMessage(12, nullptr);
  // The folder is unmounted right after the save, before any ASSERT could return early. MNT_DETACH
  // detaches it even while it is still in use.
  umount2(locked.c_str(), MNT_DETACH);
  // A folder that cannot take the file gets one message naming it, instead of the replace window.
  // The document is never asked.
  EXPECT_EQ(sheet->GetReplaceWindow(), nullptr);
  ASSERT_EQ(UDebugging::RecordedMessageAlerts().size(), 1u);
  EXPECT_NE(UDebugging::RecordedMessageAlerts()[0].find("nouveau.txt"), std::string::npos);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(recordedFolders, std::vector<std::string>{"Locked"});
  EXPECT_TRUE(sheet->IsVisible());
}

TEST_F(FileDialogs, AVisibleSaveSheetFollowsVolumes) {
  app->ObeyCommand(cmd_ShowSaveSheet, nullptr);
  const SInt32 before = sheet->GetVolumeCount();
  TempVolume extra("Extra");
  LWindowNavSave::InsertVolume(extra.VRefNum(), sheet->GetMacWindow());
  // An inserted volume adds one row while the sheet is visible, and deleting it brings the count
  // back.
  EXPECT_EQ(sheet->GetVolumeCount(), before + 1);
  LWindowNavSave::deleleVolume(extra.VRefNum(), sheet->GetMacWindow());
  EXPECT_EQ(sheet->GetVolumeCount(), before);
}

TEST_F(FileDialogs, TypedNamesThatCannotBeFilesAreRefusedWithAMessage) {
  MakeDocument(parent);
  app->ObeyCommand(cmd_ShowSaveSheet, nullptr);
  Collapse();
  Choose("Documents");
  for (const char* name : {"", ".", "..", "a/b"}) {
    // The alerts are cleared each round, so each name must produce exactly one message on its own.
    UDebugging::ClearRecordedMessageAlerts();
    Type(name);
    // An empty name, ".", ".." and a name containing "/" are each refused. The document is not
    // asked, no replace window opens, and Documents stays empty.
    sheet->ListenToMessage(12, nullptr);
    EXPECT_EQ(UDebugging::RecordedMessageAlerts().size(), 1u) << name;
    EXPECT_TRUE(log.empty()) << name;
    EXPECT_EQ(sheet->GetReplaceWindow(), nullptr) << name;
    EXPECT_TRUE(sheet->IsVisible());
  }
  EXPECT_TRUE(Entries(vol->Home() + "/Documents").empty());
}

TEST_F(FileDialogs, ATakenNameAsksFirstAndCancelKeepsTheSheetAndTheOldFile) {
  MakeDocument(parent);
  // The path is relative to the volume's root; the checks read the file from Home's Documents
  // folder.
  vol->MakeFile("../home/Documents/old.txt", "old");
  app->ObeyCommand(cmd_ShowSaveSheet, nullptr);
  Collapse();
  Choose("Documents");
  Type("old.txt");
  sheet->ListenToMessage(12, nullptr);
  LWindow* replace = sheet->GetReplaceWindow();
  ASSERT_NE(replace, nullptr);
  EXPECT_TRUE(replace->IsVisible());
  Str255 shown;
  // Pane 22 of the replace window shows the name that is taken. Pane 20 dismisses the window and
  // leaves both the sheet and the old file untouched.
  replace->FindPaneByID(22)->GetDescriptor(shown);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(shown + 1), shown[0]), "old.txt");
  Click(replace, 20);
  EXPECT_FALSE(replace->IsVisible());
  EXPECT_TRUE(sheet->IsVisible());
  EXPECT_EQ(ReadFile(vol->Home() + "/Documents/old.txt"), "old");
  EXPECT_TRUE(log.empty());
}

TEST_F(FileDialogs, ReplaceWritesTheNameAndFolderItAskedAbout) {
  TestDocument* doc = MakeDocument(parent);
  vol->MakeFile("../home/Documents/old.txt", "old");
  app->ObeyCommand(cmd_ShowSaveSheet, nullptr);
  Collapse();
  Choose("Documents");
  Type("old.txt");
  sheet->ListenToMessage(12, nullptr);
  // What the user does meanwhile does not change what Replace acts on.
  Type("other.txt");
  Choose("Desktop");
  Click(sheet->GetReplaceWindow(), 21);
  EXPECT_EQ(ReadFile(vol->Home() + "/Documents/old.txt"), doc->text);
  // Documents must hold only old.txt afterwards, so no other file is left beside it.
  EXPECT_EQ(Entries(vol->Home() + "/Documents"), std::vector<std::string>{"old.txt"});
  // The document was handed the file it now has, not a temporary one gone since.
  EXPECT_EQ(log, std::vector<std::string>{"SaveIntoFile old.txt ****"});
  EXPECT_FALSE(Exists(vol->Home() + "/Desktop/other.txt"));
  EXPECT_EQ(recordedFiles, std::vector<std::string>{"old.txt"});
  EXPECT_EQ(recordedFolders, std::vector<std::string>{"Documents"});
  EXPECT_FALSE(sheet->GetReplaceWindow()->IsVisible());
  EXPECT_FALSE(sheet->IsVisible());
}

// The longest name a file may have is saved, and saved again over itself.
TEST_F(FileDialogs, ANameOfTwoHundredAndFiftyFiveBytesIsSavedAndReplaced) {
  TestDocument* doc = MakeDocument(parent);
  // 251 letters plus ".txt" make 255 bytes, the most a Pascal string holds.
  const std::string longName = std::string(251, 'L') + ".txt";
  // The first round creates the file; the second finds it taken and must go through Replace.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round == 0 ? "save" : "replace");
    app->ObeyCommand(cmd_ShowSaveSheet, nullptr);
    Collapse();
    Choose("Documents");
    Type(longName);
    sheet->ListenToMessage(12, nullptr);
    if (round == 1) {
      ASSERT_NE(sheet->GetReplaceWindow(), nullptr);
      Click(sheet->GetReplaceWindow(), 21);
    }
    EXPECT_EQ(ReadFile(vol->Home() + "/Documents/" + longName), doc->text);
    EXPECT_FALSE(sheet->IsVisible());
  }
  // Both times the document is handed the file itself (its record holds the short form of
  // the long name), never a hidden temporary one.
  ASSERT_EQ(log.size(), 2u);
  // rfind with position 0 tests the prefix only. Each entry must name the long file, and no other.
  for (const std::string& entry : log) EXPECT_EQ(entry.rfind("SaveIntoFile LLL", 0), 0u) << entry;
}

TEST_F(FileDialogs, AReplaceWhoseWriteFailsKeepsTheOldFile) {
  TestDocument* doc = MakeDocument(parent);
  doc->failWrite = true;
  vol->MakeFile("../home/Documents/old.txt", "old");
  app->ObeyCommand(cmd_ShowSaveSheet, nullptr);
  Collapse();
  Choose("Documents");
  Type("old.txt");
  sheet->ListenToMessage(12, nullptr);
  // Message 21 is Replace. The failing write throws, yet the old file keeps its contents and stays
  // the only entry.
  EXPECT_ANY_THROW(sheet->ListenToMessage(21, nullptr));
  EXPECT_EQ(ReadFile(vol->Home() + "/Documents/old.txt"), "old");
  EXPECT_EQ(Entries(vol->Home() + "/Documents"), std::vector<std::string>{"old.txt"});
  EXPECT_TRUE(recordedFiles.empty());
  // Recorded by the Save that asked, not again by Replace.
  EXPECT_EQ(recordedFolders, std::vector<std::string>{"Documents"});
  EXPECT_TRUE(sheet->IsVisible());
}

TEST_F(FileDialogs, ReplaceWithoutADocumentFailsWithNilP) {
  // Message 21 goes straight to the replace path with no document behind the parent. The check
  // compares the recorded line of the throw.
  EXPECT_ANY_THROW(sheet->ListenToMessage(21, nullptr));
  EXPECT_EQ(LastThrowLine(), 1278);
}

// ---- Closing and quitting after a save -------------------------------------------------------

TEST_F(FileDialogs, ASaveThatClosesAQuittingDocumentEndsTheProgramWhenNoWindowIsLeft) {
  TestDocument* doc = MakeDocument(parent);
  // The document deletes itself and its window when closed, so the fixture gives up ownership.
  documents.back().release();  // it deletes itself with its window
  doc->deleteOnClose = true;
  doc->closeWindowToo = true;
  // Both flags make the save close the document and then go on quitting. With no window left, the
  // app must end up in programState_Quitting.
  doc->mCloseAfterSave = true;
  doc->mQuitAfterSave = true;
  app->ObeyCommand(cmd_ShowSaveSheet, nullptr);
  Collapse();
  Choose("Documents");
  Type("fin.txt");
  sheet->ListenToMessage(12, nullptr);
  EXPECT_TRUE(Exists(vol->Home() + "/Documents/fin.txt"));
  ASSERT_GE(log.size(), 2u);
  // Entry 0 is the save and entry 1 the close. The destructor's entry may follow.
  EXPECT_EQ(log[1], "CloseDocument");
  // The quit goes through the program's own shutdown, not a sudden exit.
  EXPECT_EQ(app->GetState(), programState_Quitting);
}

TEST_F(FileDialogs, ASaveThatClosesAQuittingDocumentAsksTheFrontWindowsDocumentNext) {
  // This time the window survives the close. The chain asks the front window's document to quit
  // with "ask ", and the program does not quit.
  TestDocument* doc = MakeDocument(parent);
  doc->mCloseAfterSave = true;
  doc->mQuitAfterSave = true;
  app->ObeyCommand(cmd_ShowSaveSheet, nullptr);
  Collapse();
  Choose("Documents");
  Type("suite.txt");
  sheet->ListenToMessage(12, nullptr);
  // Window 140 is still the front window; its document is asked to quit in turn.
  EXPECT_EQ(log, (std::vector<std::string>{"SaveIntoFile suite.txt ****", "CloseDocument",
                                           "AttemptQuitSelf ask"}));
  EXPECT_NE(app->GetState(), programState_Quitting);
}

// ---- Ask-save and ask-revert ---------------------------------------------------------------

class AskSheets : public FileDialogs {
 protected:
  template <class T>
  T* Build(ResIDT id) {
    // Builds the window from the resource ID with the app as its super commander, then makes it a
    // sheet of window 140. The result is null when the resource does not build a T, and the caller
    // owns it.
    auto* s = dynamic_cast<T*>(LWindow::CreateWindow(id, app.get()));
    if (s) {
      s->SetParent(parent);
      s->Show();
    }
    return s;
  }
};

TEST_F(AskSheets, EveryAnswerWithoutADocumentFailsWithNilPAndTheSheetStays) {
  auto* ask = Build<LWindowNavAskSave>(5002);
  ASSERT_NE(ask, nullptr);
  // Messages 1, 2 and 3 all need a document. With none behind the parent, each throws; the
  // recorded file name shows which sheet threw, and the sheet stays up.
  for (MessageT m : {1, 2, 3}) {
    EXPECT_ANY_THROW(ask->ListenToMessage(m, nullptr));
    EXPECT_EQ(UDebugging::RecordedThrowAlerts().back().file, "LWindowNavAskSave");
  }
  EXPECT_TRUE(ask->IsVisible());
  delete ask;
  auto* revert = Build<LWindowNavAskRevert>(5003);
  ASSERT_NE(revert, nullptr);
  for (MessageT m : {1, 2}) {
    EXPECT_ANY_THROW(revert->ListenToMessage(m, nullptr));
    EXPECT_EQ(UDebugging::RecordedThrowAlerts().back().file, "LWindowNavAskRevert");
  }
  EXPECT_TRUE(revert->IsVisible());
}

TEST_F(AskSheets, AskSaveAnswersTheDocument) {
  struct Case {
    const char* name;
    MessageT message;
    bool hasFile;
    std::vector<std::string> log;
    bool savedInPlace;
  };
  // Message 3 saves in place when a file exists, and otherwise asks for a file with a cleared
  // spec. Message 1 closes without saving, and message 2 only hides the sheet.
  const Case cases[] = {
      {"save with a file", 3, true, {"SaveInPlace", "CloseDocument"}, true},
      {"save a new document", 3, false, {"AskForFile cleared false"}, false},
      {"don't save", 1, true, {"CloseDocument"}, false},
      {"cancel", 2, true, {}, false},
  };
  for (const Case& c : cases) {
    log.clear();
    TestDocument* doc = MakeDocument(parent);
    doc->hasFile = c.hasFile;
    auto* ask = Build<LWindowNavAskSave>(5002);
    ASSERT_NE(ask, nullptr);
    ask->ListenToMessage(c.message, nullptr);
    EXPECT_EQ(log, c.log) << c.name;
    EXPECT_FALSE(ask->IsVisible()) << c.name;
    EXPECT_EQ(bool(doc->mSavedInPlace), c.savedInPlace) << c.name;
    // mCloseAfterSave is set only by message 3, the save answer.
    EXPECT_EQ(bool(doc->mCloseAfterSave), c.message == 3) << c.name;
    delete ask;
    // The document is destroyed at the end of each case, so every case starts with a fresh one.
    documents.clear();
  }
}

TEST_F(AskSheets, SavedInPlaceIsSetBeforeTheDocumentGoesAndAFailedSaveKeepsItOpen) {
  TestDocument* doc = MakeDocument(parent);
  documents.back().release();
  doc->hasFile = true;
  doc->deleteOnClose = true;
  auto* ask = Build<LWindowNavAskSave>(5002);
  ask->ListenToMessage(3, nullptr);
  EXPECT_EQ(log, (std::vector<std::string>{"SaveInPlace", "CloseDocument",
                                           "deleted, saved in place 1"}));
  log.clear();
  TestDocument* failing = MakeDocument(parent);
  failing->hasFile = true;
  failing->failWrite = true;
  // The sheet hid after its first answer, so it is shown again. The failing SaveInPlace throws
  // before any close, and the document stays open.
  ask->Show();
  EXPECT_ANY_THROW(ask->ListenToMessage(3, nullptr));
  EXPECT_EQ(log, std::vector<std::string>{"SaveInPlace"});
}

TEST_F(AskSheets, TheKeysClickTheButtons) {
  TestDocument* doc = MakeDocument(parent);
  doc->hasFile = true;
  auto* ask = Build<LWindowNavAskSave>(5002);
  // Escape answers as Cancel: nothing is logged, the sheet hides and the parent becomes active.
  Key(ask, 27);  // Escape: Cancel, and the parent is active again
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(ask->IsVisible());
  EXPECT_TRUE(parent->IsActive());
  auto* revert = Build<LWindowNavAskRevert>(5003);
  // On the revert sheet, Return answers as Revert and hides the sheet.
  Key(revert, 13);  // Return: Revert
  EXPECT_EQ(log, std::vector<std::string>{"RevertToSaved"});
  EXPECT_FALSE(revert->IsVisible());
  log.clear();
  revert->Show();
  Key(revert, 'x');  // other keys do nothing, and go no further
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(revert->IsVisible());
}

}  // namespace
