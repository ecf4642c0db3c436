// The commands that build windows other than the gallery: the toolbar window set and its
// failures, the sheets' commands, the open-file window made once, the floating window, the
// demonstration dialog (released whatever happens), Copy URL, About, and the enabling of
// them all over the Appearance Manager's presence and the windows that exist.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "application/CURLCaption.h"
#include "framework/LDialogBox.h"
#include "framework/LPeriodical.h"
#include "framework/UDesktop.h"
#include "framework/UScrap.h"
#include "framework/UWindows.h"
#include "tests/application/AppTestSupport.h"
#include "tools/rezc/RezCompiler.h"
#include "toolbox/memory/MacMemory.h"
#include "toolbox/resources/ResourceFile.h"
#include "toolbox/scrap/Scrap.h"
#include "toolkit/LWindowDrawer.h"
#include "toolkit/LWindowSheet.h"

namespace {

using app_test::RecordingApp;

// Reads a whole resource source file from the source directory; a file that cannot be opened gives
// an empty string.
std::string ReadSource(const std::string& name) {
  std::ifstream in(std::string(Z_RESOURCE_SOURCE_DIR) + "/" + name);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class AppWindowCommands : public app_test::AppTest {
 protected:
  // Throws are set to show and record an alert, so tests can count throw alerts; TearDown restores
  // the saved setting.
  void SetUp() override {
    app_test::AppTest::SetUp();
    mSavedThrow = UDebugging::gDebugThrow;
    UDebugging::gDebugThrow = UDebugging::debugAction_Alert;
    // A new app on each SetUp, so tests that loop TearDown and SetUp get a fresh app for each
    // case.
    mApp = std::make_unique<RecordingApp>();
  }
  void TearDown() override {
    // The app is destroyed before the base TearDown resets the toolbox and framework.
    mApp.reset();
    UDebugging::gDebugThrow = mSavedThrow;
    app_test::AppTest::TearDown();
  }
  // Resources that take the place of the program's own of the same type and ID.
  void Override(const std::string& source) {
    // 00-types.zr is compiled first, so that the override source can use the resource types it
    // declares.
    rezc::Compiler compiler;
    compiler.CompileSource("00-types.zr", ReadSource("00-types.zr"));
    compiler.CompileSource("override.zr", source);
    std::string message;
    // The compiled resources become a resource file image held in mOverride for the rest of the
    // test.
    ASSERT_TRUE(toolbox::resources::BuildResourceFile(compiler.Resources(), mOverride, message))
        << message;
    // Opened after the program's file, this file is searched first, so its resources take the
    // place of those with the same type and ID.
    ASSERT_GT(OpenResFileFromMemory(mOverride.data(), mOverride.size(), "override"), 0);
  }
  static std::string Title(LWindow* w) {
    Str255 t{};
    w->GetDescriptor(t);
    return std::string(reinterpret_cast<char*>(t + 1), t[0]);
  }
  std::unique_ptr<RecordingApp> mApp;
  std::vector<unsigned char> mOverride;
  int mSavedThrow = 0;
};

TEST_F(AppWindowCommands, TheSheetCommandsActOnTheToolbarWindowsSheets) {
  // Building the toolbar window set is what makes the sheets; before that, GetSheet returns null.
  ASSERT_TRUE(mApp->ObeyCommand(cmd_ToolbarWindow, nullptr));
  LWindow* sheet = mApp->GetSheet();
  ASSERT_NE(sheet, nullptr);
  // Two toggles in a row show the same sheet, then hide it again.
  mApp->ObeyCommand(cmd_ToggleSheet, nullptr);
  EXPECT_TRUE(sheet->IsVisible());
  mApp->ObeyCommand(cmd_ToggleSheet, nullptr);
  EXPECT_FALSE(sheet->IsVisible());
  mApp->ObeyCommand(cmd_ShowSaveSheet, nullptr);
  EXPECT_TRUE(mApp->GetSaveSheet()->IsVisible());
  // The graph sheet holds the range and export fields its graph pane uses.
  for (PaneIDT id : {221, 222, 242, 243, 240, 241})
    EXPECT_NE(sheet->FindPaneByID(id), nullptr) << id;
  EXPECT_NE(dynamic_cast<LWindowDrawer*>(mApp->GetDrawer()), nullptr);
}

// windowsLeft and the two kept flags show how far the command got before the overridden layout
// made it throw.
struct ToolFailure {
  const char* name;
  const char* source;       // resources taking the place of the program's
  size_t windowsLeft;       // what the command leaves
  bool drawerKept;
  bool sheetKept;
};

TEST_F(AppWindowCommands, AToolbarWindowSetThatFailsIsReportedOnceAndKeepsWhatWasBuilt) {
  // Each case breaks one step further along: layout 140 for the toolbar window itself, 130 for the
  // drawer, 135 for the sheet, and 5000 for the save sheet.
  const ToolFailure cases[] = {
      {"toolbar window is no window", "resource 'PPob' 140 { 'view' { width = 10 height = 10 } }",
       0, false, false},
      {"drawer layout is a plain window", "resource 'PPob' 130 { 'wind' { templateID = 128 } }",
       1, false, false},
      {"sheet layout is a drawer", "resource 'PPob' 135 { 'winD' { templateID = 130 } }", 2,
       true, false},
      {"save sheet names a class nobody registered",
       "class 'zzzz' Pane\n"
       "resource 'PPob' 5000 { 'winS' { templateID = 5000 'zzzz' { width = 1 height = 1 } } }", 3,
       true, true},
  };
  for (const ToolFailure& c : cases) {
    SCOPED_TRACE(c.name);
    // TearDown then SetUp gives each case a fresh toolbox, resource file and app, and drops the
    // previous case's override.
    TearDown();
    SetUp();
    Override(c.source);
    // The error is shown once as an alert and still reaches the caller.
    EXPECT_ANY_THROW(mApp->ObeyCommand(cmd_ToolbarWindow, nullptr));
    EXPECT_EQ(UDebugging::RecordedThrowAlerts().size(), 1u);
    EXPECT_EQ(WindowCount(), c.windowsLeft);
    EXPECT_EQ(mApp->GetDrawer() != nullptr, c.drawerKept);
    EXPECT_EQ(mApp->GetSheet() != nullptr, c.sheetKept);
    // The save sheet comes last in every case, so it is never kept.
    EXPECT_EQ(mApp->GetSaveSheet(), nullptr);
  }
}

TEST_F(AppWindowCommands, TheOpenFileWindowIsMadeOnceThenShownAgain) {
  mApp->ObeyCommand(cmd_OpenFileWindow, nullptr);
  LWindow* first = mApp->GetChooseWindow();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->IsVisible());
  // Hidden first, so that being visible after the second command shows the existing window was
  // shown again rather than a new one made.
  first->Hide();
  mApp->ObeyCommand(cmd_OpenFileWindow, nullptr);
  EXPECT_EQ(mApp->GetChooseWindow(), first);
  EXPECT_TRUE(first->IsVisible());
  // Both commands together leave exactly one window.
  EXPECT_EQ(WindowCount(), 1u);
}

TEST_F(AppWindowCommands, TheFloatingWindowFloats) {
  mApp->ObeyCommand(cmd_FloatingWindow, nullptr);
  // The palette is looked up among floating windows, not regular ones.
  LWindow* floater = UDesktop::FetchTopFloater();
  ASSERT_NE(floater, nullptr);
  EXPECT_TRUE(floater->IsVisible());
  EXPECT_EQ(Title(floater), "Palette");
}

TEST_F(AppWindowCommands, AMissingFloatingWindowIsSkipped) {
  // Layout 129 becomes a plain view, so no window can be built; the command still reports it
  // handled and leaves no window.
  Override("resource 'PPob' 129 { 'view' { width = 10 height = 10 } }");
  EXPECT_TRUE(mApp->ObeyCommand(cmd_FloatingWindow, nullptr));
  EXPECT_EQ(WindowCount(), 0u);
}

// Pushes a button of the front modal dialog after some passes of the modal loop, as the
// user would click it; gives up (and quits) if the dialog never came.
class PushLater : public LPeriodical {
 public:
  // Repeating, so SpendTime runs on each pass, including the passes the dialog's modal loop makes.
  PushLater(LApplication* app, PaneIDT button) : mApp(app), mButton(button) { StartRepeating(); }
  void SpendTime(const EventRecord&) override {
    // Passes one to four do nothing, giving the dialog time to appear; the fifth pass acts.
    if (++mPasses < 5) return;
    if (auto* dialog = dynamic_cast<LDialogBox*>(UDesktop::FetchTopModal())) {
      sawDialog = true;
      sawTabs = dialog->FindPaneByID(FourCC("PCTL")) != nullptr;
      dialog->PushButton(mButton);
    } else {
      // Without a dialog, quitting ends the run, so the test cannot wait forever.
      mApp->DoQuit();
    }
    // Acts only once; later passes no longer call SpendTime.
    StopRepeating();
  }
  bool sawDialog = false;
  bool sawTabs = false;

 private:
  LApplication* mApp;
  PaneIDT mButton;
  int mPasses = 0;
};

TEST_F(AppWindowCommands, TheDialogRunsUntilOKOrCancelAndGoesAway) {
  for (PaneIDT button : {PaneIDT(900), PaneIDT(901)}) {
    SCOPED_TRACE(button);
    // Made before the command, because the command does not return until a button closes the
    // dialog.
    PushLater push(mApp.get(), button);
    ASSERT_TRUE(mApp->ObeyCommand(cmd_DemoDialog, nullptr));
    EXPECT_TRUE(push.sawDialog);
    EXPECT_TRUE(push.sawTabs);  // all panels were made
    // Whichever button is pushed, the dialog is gone and no window is left.
    EXPECT_EQ(WindowCount(), 0u);
    EXPECT_TRUE(UDebugging::RecordedSignals().empty());
  }
}

struct DialogFailure {
  const char* name;
  const char* source;
  // signal being true means the command returns normally and records one signal; false means it
  // throws.
  bool signal;  // reported as the missing dialog's assertion, else thrown
};

TEST_F(AppWindowCommands, ADialogThatFailsIsReleased) {
  const DialogFailure cases[] = {
      {"no dialog", "resource 'PPob' 2000 { 'view' { width = 10 height = 10 } }", true},
      {"no URL caption",
       "resource 'PPob' 2000 { 'dlog' { templateID = 2000 layer = 0 attributes = windAttr_Modal\n"
       "  'mpvw' { paneID = 'MPV2' width = 100 height = 100 panels = [2001, 2002, 2003] } } }",
       false},
      {"no page tabs in panel 3",
       "resource 'PPob' 2003 { 'view' { width = 10 height = 10 } }", false},
  };
  for (const DialogFailure& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    Override(c.source);
    // A missing dialog is reported as a signal and the command still returns true; the other
    // failures throw out of the command.
    if (c.signal) {
      EXPECT_TRUE(mApp->ObeyCommand(cmd_DemoDialog, nullptr));
      ASSERT_EQ(UDebugging::RecordedSignals().size(), 1u);
    } else {
      EXPECT_ANY_THROW(mApp->ObeyCommand(cmd_DemoDialog, nullptr));
    }
    // Whatever failed, everything built so far is released, so no window is left.
    EXPECT_EQ(WindowCount(), 0u);
  }
}

TEST_F(AppWindowCommands, CopyURLPutsTheFrontModalWindowsCaptionOnTheClipboard) {
  // The scrap is cleared, so the first check sees no text left over from earlier work.
  toolbox::scrap::ResetScrap();
  // No modal window: nothing happens.
  EXPECT_TRUE(mApp->ObeyCommand(cmd_CopyURL, nullptr));
  // A result of 0 means nothing of type 'TEXT' was put on the clipboard.
  EXPECT_EQ(UScrap::GetData(FourCC("TEXT"), nullptr), 0);
  // The demo dialog's layout is built and shown directly, so that it is the front modal window the
  // command reads.
  LWindow* dialog = LWindow::CreateWindow(PPob_DemoDialog, mApp.get());
  ASSERT_NE(dialog, nullptr);
  dialog->Show();
  ASSERT_EQ(UDesktop::FetchTopModal(), dialog);
  mApp->ObeyCommand(cmd_CopyURL, nullptr);
  // An empty handle for the scrap call to fill; the returned size limits how many bytes are read
  // from it.
  Handle h = NewHandle(0);
  const SInt32 size = UScrap::GetData(FourCC("TEXT"), h);
  EXPECT_EQ(std::string(*h, *h + size), "http://www.example.org/zidarereri/");
  DisposeHandle(h);
  // The caption gives the same text as its selection.
  auto* caption = dynamic_cast<CURLCaption*>(dialog->FindPaneByID(FourCC("URLc")));
  // Pane 'URLc' must exist and must be a CURLCaption.
  ASSERT_NE(caption, nullptr);
  AEDesc desc{};
  caption->GetSelection(desc);
  EXPECT_EQ(desc.descriptorType, FourCC("TEXT"));
  // The descriptor filled by GetSelection is disposed of here.
  AEDisposeDesc(&desc);
  delete dialog;
}

TEST_F(AppWindowCommands, AboutShowsTheProgramsNameAndVersion) {
  // enabled starts false, so a true value afterwards shows the status call set it.
  Boolean enabled = false, usesMark = false;
  UInt16 mark = 0;
  Str255 name{};
  mApp->ProcessCommandStatus(cmd_About, enabled, usesMark, mark, name);
  EXPECT_TRUE(enabled);
  mApp->ObeyCommand(cmd_About, nullptr);
  ASSERT_EQ(UDebugging::RecordedMessageAlerts().size(), 1u);
  const std::string text = UDebugging::RecordedMessageAlerts()[0];
  EXPECT_NE(text.find("ZidarereriRize"), std::string::npos) << text;
  EXPECT_NE(text.find(std::string("Version ") + kProgramVersion), std::string::npos) << text;
}

// enabled is indexed as [Appearance][gallery window][toolbar window], with 0 for absent and 1 for
// present.
struct StatusCase {
  CommandT command;
  // Enabled with: Appearance present; a window titled "Appearance Manager"; a window titled
  // "Toolbar Window".
  bool enabled[2][2][2];
};

TEST_F(AppWindowCommands, EnablingFollowsTheAppearanceManagerAndTheOpenWindows) {
  const bool T = true, F = false;
  // For example, cmd_ToolbarWindow under Appearance is {{T, F}, {T, F}}: enabled only while no
  // toolbar-titled window exists, with or without the gallery.
  const StatusCase cases[] = {
      //                       no AM: {gallery no/yes} x {toolbar no/yes}   AM
      {cmd_AppearanceGallery, {{{F, F}, {F, F}}, {{T, T}, {F, F}}}},
      {cmd_ToolbarWindow, {{{F, F}, {F, F}}, {{T, F}, {T, F}}}},
      {cmd_ToggleSheet, {{{F, F}, {F, F}}, {{F, T}, {F, T}}}},
      {cmd_ShowSaveSheet, {{{F, F}, {F, F}}, {{F, T}, {F, T}}}},
      {cmd_GrayscaleGallery, {{{F, F}, {F, F}}, {{F, F}, {F, F}}}},
      {cmd_OpenFileWindow, {{{T, T}, {T, T}}, {{T, T}, {T, T}}}},
      {cmd_NewGraphWindow, {{{T, T}, {T, T}}, {{T, T}, {T, T}}}},
      {cmd_Beep, {{{T, T}, {T, T}}, {{T, T}, {T, T}}}},
      {cmd_BeepTwice, {{{T, T}, {T, T}}, {{T, T}, {T, T}}}},
      {cmd_CopyURL, {{{T, T}, {T, T}}, {{T, T}, {T, T}}}},
      {cmd_DemoDialog, {{{T, T}, {T, T}}, {{T, T}, {T, T}}}},
      {cmd_FloatingWindow, {{{T, T}, {T, T}}, {{T, T}, {T, T}}}},
  };
  for (int am = 0; am < 2; ++am) {
    for (int gallery = 0; gallery < 2; ++gallery) {
      for (int toolbar = 0; toolbar < 2; ++toolbar) {
        // Each of the eight combinations starts from a fresh app with no windows.
        TearDown();
        SetUp();
        // Set before the windows are made and before any status is asked for.
        UEnvironment::SetFeature(env_HasAppearance, am == 1);
        // Windows of those titles, whatever they hold.
        if (gallery) {
          // Enabling goes by window title, so a graph window given the gallery's title counts as
          // the gallery here.
          mApp->ObeyCommand(cmd_NewGraphWindow, nullptr);
          UDesktop::FetchTopRegular()->SetDescriptor(str_AMWindowTitle);
        }
        if (toolbar) {
          mApp->ObeyCommand(cmd_NewGraphWindow, nullptr);
          UDesktop::FetchTopRegular()->SetDescriptor(str_ToolBarWindowTitle);
        }
        for (const StatusCase& c : cases) {
          // The trace names the command by its four-character code, together with the three
          // states.
          SCOPED_TRACE(ClassIDText(c.command) + " am " + std::to_string(am) +
                       " gallery " + std::to_string(gallery) + " toolbar " +
                       std::to_string(toolbar));
          // enabled starts as the opposite of the expected value, so a status call that leaves it
          // untouched fails the check.
          Boolean enabled = !c.enabled[am][gallery][toolbar];
          Boolean usesMark = false;
          UInt16 mark = 0;
          Str255 name{};
          mApp->ProcessCommandStatus(c.command, enabled, usesMark, mark, name);
          EXPECT_EQ(bool(enabled), c.enabled[am][gallery][toolbar]);
        }
      }
    }
  }
}

}  // namespace
