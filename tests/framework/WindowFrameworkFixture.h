// A clean Window Manager, event queue, resource chain and class registry for each test of
// the framework's windows, an application to be their super commander, and resources
// compiled from a source text.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/LApplication.h"
#include "framework/LWindow.h"
#include "framework/UDebugging.h"
#include "framework/UDesktop.h"
#include "framework/URegistrar.h"
#include "toolbox/events/CarbonEvents.h"
#include "toolbox/events/Events.h"
#include "toolbox/quickdraw/SysBeep.h"
#include "toolbox/resources/ResourceFile.h"
#include "toolbox/resources/Resources.h"
#include "toolbox/windows/MacWindows.h"
#include "toolbox/windows/WindowScreen.h"
#include "tools/rezc/RezCompiler.h"

namespace window_test {

// The record layouts the test sources use (the bytes the program's own resources have).
inline const char* kRecords = R"(
record RGBColor { red: UInt16 green: UInt16 blue: UInt16 }
record WindowTemplate {
  bounds: Rect  procID: SInt16 = 0  visible: Boolean16 = false  goAway: Boolean16 = true
  refCon: SInt32 = 0  title: PString = ""  pad: align(2)  position: UInt16 = 0
}
type 'WIND' WindowTemplate
record ColorSpec { part: SInt16 color: RGBColor }
record WindowColorTable { seed: SInt32 = 0 flags: SInt16 = 0 entries: list(SInt16) ColorSpec }
type 'wctb' WindowColorTable
const windAttr_Modal = 0x80000000
const windAttr_Floating = 0x40000000
const windAttr_Regular = 0x20000000
const windAttr_CloseBox = 0x10000000
const windAttr_TitleBar = 0x08000000
const windAttr_Resizable = 0x04000000
const windAttr_SizeBox = 0x02000000
const windAttr_Zoomable = 0x01000000
const windAttr_ShowNew = 0x00800000
const windAttr_Enabled = 0x00400000
const windAttr_Targetable = 0x00200000
const windAttr_GetSelectClick = 0x00100000
const windAttr_HideOnSuspend = 0x00080000
const windAttr_DelaySelect = 0x00040000
const windAttr_EraseOnUpdate = 0x00020000
const windAttr_Metal = 0x00010000
record Pane {
  paneID: SInt32 = 0  width: SInt16  height: SInt16  visible: Boolean = true  enabled: Boolean = true
  bindLeft: Boolean = false  bindTop: Boolean = false  bindRight: Boolean = false  bindBottom: Boolean = false
  left: SInt32 = 0  top: SInt32 = 0  userCon: SInt32 = 0  superView: SInt32 = -1
}
record View : Pane {
  imageWidth: SInt32 = 0  imageHeight: SInt32 = 0  scrollPosH: SInt32 = 0  scrollPosV: SInt32 = 0
  scrollUnitH: SInt32 = 1  scrollUnitV: SInt32 = 1  reconcileOverhang: Boolean = false
}
record ColorPane : Pane { red: UInt16 = 0 green: UInt16 = 0 blue: UInt16 = 0 }
record Window {
  templateID: SInt16  layer: SInt16 = 2  attributes: UInt32 = 0
  minWidth: SInt16 = 50  minHeight: SInt16 = 50  maxWidth: SInt16 = -1  maxHeight: SInt16 = -1
  standardWidth: SInt16 = -1  standardHeight: SInt16 = -1  userCon: SInt32 = 0
}
class 'wind' Window
class 'view' View
class 'cpan' ColorPane
)";

// The application the windows hang below.
class TestApp : public LApplication {
 public:
  using LApplication::ClickInWindows;
};

// The common attribute words.
inline constexpr UInt32 kDocumentAttrs = windAttr_CloseBox | windAttr_TitleBar |
                                         windAttr_Resizable | windAttr_SizeBox |
                                         windAttr_Zoomable | windAttr_Enabled |
                                         windAttr_Targetable;

// Fixture that gives each test fresh Window Manager, event, resource, registry and debugging
// state, and a new application built by MakeApp; TearDown destroys that application before
// resetting the same state again, so no window outlives its test.
class WindowFrameworkTest : public ::testing::Test {
 protected:
  // Every global is reset before the framework window classes are registered and before the
  // application is made, so none of them sees state left by an earlier test.
  void SetUp() override {
    toolbox::windows::ResetWindowManager();
    toolbox::events::ResetEventState();
    toolbox::events::ResetCarbonEvents();
    toolbox::events::UseVirtualClock(true);
    toolbox::events::SetHostPump(nullptr, nullptr);
    toolbox::resources::ResetResourceManager();
    toolbox::sound::ResetBeepCount();
    URegistrar::UnregisterAll();
    framework::RegisterFrameworkWindowClasses();
    UDebugging::ClearRecordedSignals();
    // A handler that does nothing replaces the current one, so debugging signals are only
    // recorded; the old handler is kept and restored in TearDown.
    mPreviousHandler = UDebugging::SetSignalHandler([](const char*, const char*, const char*, long) {});
    UDesktop::SetInForeground(true);
    // MakeApp is virtual and called here rather than in a constructor, so a derived fixture's
    // override (for example one returning a subclass of TestApp) is the one that runs.
    app = MakeApp();
  }
  // Each fixture instance owns the application it returns; app holds it until TearDown.
  virtual std::unique_ptr<TestApp> MakeApp() { return std::make_unique<TestApp>(); }

  void TearDown() override {
    // This must come before ResetWindowManager: the windows are deleted while their Mac windows
    // still exist, and the empty-list check then shows that none was left registered.
    app.reset();  // deletes the windows, its sub commanders
    EXPECT_TRUE(LWindow::GetWindowList().empty());
    toolbox::windows::ResetWindowManager();
    toolbox::events::SetHostPump(nullptr, nullptr);
    toolbox::events::ResetEventState();
    toolbox::events::ResetCarbonEvents();
    toolbox::resources::ResetResourceManager();
    URegistrar::UnregisterAll();
    UDebugging::SetSignalHandler(mPreviousHandler);
    UDesktop::SetInForeground(true);
  }

  // Compiles the records and `source` and opens the result as the current resource file.
  void Load(const std::string& source) {
    // The record file is compiled first so that the test source can use its record types, classes
    // and windAttr_ constants.
    rezc::Compiler compiler;
    compiler.CompileSource("records.zr", kRecords);
    compiler.CompileSource("test.zr", source);
    std::string message;
    // On failure the compiler's message is printed; being an ASSERT inside a void helper, it
    // returns from Load only.
    ASSERT_TRUE(toolbox::resources::BuildResourceFile(compiler.Resources(), mBytes, message))
        << message;
    // A reference number above zero means the file opened and became the current resource file.
    ASSERT_GT(OpenResFileFromMemory(mBytes.data(), mBytes.size(), "test"), 0);
  }

  // A window of template `WINDid` made in code (no layout).
  LWindow* Make(ResIDT WINDid, SInt16 layer, UInt32 attributes) {
    // The minimum size of 50 × 50 matches the Window record's defaults, so windows made here and
    // from layouts share the same limits.
    SWindowInfo info;
    info.WINDid = WINDid;
    info.layer = layer;
    info.attributes = attributes;
    info.minimumWidth = 50;
    info.minimumHeight = 50;
    // The window takes the application as its super commander, which deletes it when the
    // application goes.
    return new LWindow(info, app.get());
  }

  // Hands every queued event to the application, as its loop would.
  void DrainEvents() {
    EventRecord ev;
    // The guard stops after 1000 events, so a handler that keeps posting events cannot hang the
    // test; the loop also ends as soon as the queue is empty.
    for (int guard = 0; guard < 1000 && GetNextEvent(everyEvent, &ev); ++guard)
      app->DispatchEvent(ev);
  }

  static Rect Bounds(const LWindow* w) {
    Rect r;
    w->GetGlobalBounds(r);
    return r;
  }

  std::unique_ptr<TestApp> app;

 private:
  std::vector<unsigned char> mBytes;
  UDebugging::SignalHandler mPreviousHandler = nullptr;
};

// Arguments come in left, top, right, bottom order while Rect stores top, left, bottom, right:
// R(60, 80, 460, 380) gives top 80, left 60, bottom 380, right 460.
inline Rect R(int left, int top, int right, int bottom) {
  return Rect{SInt16(top), SInt16(left), SInt16(bottom), SInt16(right)};
}

inline std::string Title(WindowRef w) {
  Str255 t;
  GetWTitle(w, t);
  // Str255 is a Pascal string: t[0] holds the length and the characters follow, so t[0] bytes are
  // copied from t + 1.
  return std::string(reinterpret_cast<const char*>(t + 1), t[0]);
}

}  // namespace window_test
