// A window with the file browser and the panes it works with (the path popup 5, back and
// forward 6 and 7, the name field 3, the default button 12, the folder button 15 and a
// stand-in for the places list 45), built from a layout compiled with the program's record
// file, over a fixture tree on a volume of its own; a second window to drag from; and the
// scripted mouse for gestures.
#pragma once

#include <sys/stat.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "filedialogs/CNavDataBrowser.h"
#include "filedialogs/LAMNAVDataBrowserimp.h"
#include "filedialogs/LDataNAVBrowser.h"
#include "filedialogs/LEditTextNav.h"
#include "framework/LView.h"
#include "framework/UControlRegistry.h"
#include "framework/UEnvironment.h"
#include "tests/framework/WindowFrameworkFixture.h"
#include "tests/support/SourceRoot.h"
#include "tests/toolbox/files/FileTestSupport.h"
#include "tests/toolbox/windows/WindowTestSupport.h"
#include "toolbox/controls/Controls.h"
#include "toolbox/controls/DataBrowser.h"
#include "toolbox/drag/Drag.h"

namespace nav_pane_test {

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Window 400: the browser as the dialogs have it ('dnav' or, for layout 402, 'DBRN');
// window 401: another window of the program, to drag from; window 403: the browser without
// the name field's button 12.
inline std::string NavLayouts() {
  auto window = [](int id, const char* browserClass, bool withDefault) {
    std::string s = "resource 'WIND' " + std::to_string(id) +
                    " { bounds = [40, 40, 460, 740] title = \"Nav\" }\n"
                    "resource 'PPob' " + std::to_string(id) + " { 'wind' {\n"
                    "  templateID = " + std::to_string(id) + "\n"
                    "  attributes = windAttr_CloseBox | windAttr_TitleBar | windAttr_Enabled"
                    " | windAttr_Targetable\n"
                    "  'bbut' { paneID = 6 width = 28 height = 22 left = 10 top = 10"
                    " valueMessage = 6 controlKind = 32 title = \"<\" }\n"
                    "  'bbut' { paneID = 7 width = 28 height = 22 left = 40 top = 10"
                    " valueMessage = 7 controlKind = 32 title = \">\" }\n"
                    "  'popb' { paneID = 5 width = 240 height = 20 left = 230 top = 11"
                    " valueMessage = 5 value = 1 minValue = 1 maxValue = 1 controlKind = 400 }\n"
                    "  'tpan' { paneID = 45 width = 170 height = 300 left = 10 top = 42 }\n"
                    "  '" + std::string(browserClass) + "' { paneID = 'BRON' width = 500 height = 300"
                    " left = 190 top = 42 filesEnabled = 1 types = [] }\n"
                    "  'stxt' { paneID = 'NMLB' width = 50 height = 16 left = 10 top = 356"
                    " controlKind = 288 title = \"Nom :\" }\n"
                    "  'edtN' { paneID = 3 width = 220 height = 22 left = 64 top = 352"
                    " controlKind = 272 }\n"
                    "  'push' { paneID = 15 width = 90 height = 20 left = 410 top = 388"
                    " valueMessage = 15 visible = false controlKind = 368 title = \"Choisir\" }\n";
    if (withDefault)
      s += "  'push' { paneID = 12 width = 90 height = 20 left = 600 top = 388"
           " valueMessage = 12 controlKind = 368 title = \"Ouvrir\" isDefault = true }\n";
    return s + "} }\n";
  };
  return window(400, "dnav", true) + window(402, "DBRN", true) + window(403, "dnav", false) +
         "resource 'WIND' 401 { bounds = [500, 40, 700, 340] title = \"Other\" }\n"
         "resource 'PPob' 401 { 'wind' { templateID = 401\n"
         "  attributes = windAttr_CloseBox | windAttr_TitleBar | windAttr_Enabled"
         " | windAttr_Targetable\n"
         "  'tpan' { paneID = 1 width = 300 height = 200 } } }\n";
}

class NavPaneTest : public window_test::WindowFrameworkTest {
 protected:
  void SetUp() override {
    WindowFrameworkTest::SetUp();
    windows_test::ScriptedMouse::Get().Clear();
    toolbox::events::SetHostPump(&windows_test::ScriptedMouse::Pump, nullptr);
    toolbox::controls::ResetControlManager();
    toolbox::drag::ResetDragManager();
    UEnvironment::ResetFeatures();
    UControlRegistry::RegisterClasses();
    URegistrar::RegisterClass<LPane>(FourCC("tpan"));
    LDataNAVBrowser::RegisterClass();
    CNavDataBrowser::RegisterClass();
    URegistrar::RegisterClass<LAMNAVDataBrowserimp>(LAMNAVDataBrowserimp::class_ID);
    LEditTextNav::RegisterClass();
    MakeTree();
    Compile();
  }
  void TearDown() override {
    WindowFrameworkTest::TearDown();
    toolbox::drag::ResetDragManager();
    toolbox::controls::ResetControlManager();
    UEnvironment::ResetFeatures();
  }

  // The fixture tree: folders with files, a hidden file, links to a file and a folder, a
  // dead link, a folder nobody may write to, a FIFO and a long name.
  void MakeTree() {
    vol.MakeFolder("Projets/Projet1/Notes");
    vol.MakeFolder("Projets/Projet2");
    vol.MakeFile("Projets/Projet1/plan.txt", "plan");
    vol.MakeFile("Projets/Projet1/.cache", "x");
    vol.MakeFile("Projets/readme.txt", "r");
    vol.MakeLink("Projets/toPlan", vol.Path("Projets/Projet1/plan.txt"));
    vol.MakeLink("Projets/toProjet2", vol.Path("Projets/Projet2"));
    vol.MakeLink("Projets/dead", vol.Path("Projets/nowhere"));
    vol.MakeFolder("ReadOnly");
    vol.MakeFile("ReadOnly/inside.txt", "i");
    chmod(vol.Path("ReadOnly").c_str(), 0555);
    mkfifo(vol.Path("Projets/pipe").c_str(), 0644);
    vol.MakeFile("Projets/" + std::string(80, 'n') + ".txt", "long");
  }

  void Compile() {
    rezc::Compiler compiler;
    const std::string root = testsupport::SourceRoot() + "/resources/";
    compiler.CompileSource(root + "00-types.zr", ReadFile(root + "00-types.zr"));
    compiler.CompileSource(root + "04-toolkit-controls.zr",
                           ReadFile(root + "04-toolkit-controls.zr"));
    compiler.CompileSource("nav.zr", "class 'tpan' Pane\n" + NavLayouts());
    std::string message;
    ASSERT_TRUE(toolbox::resources::BuildResourceFile(compiler.Resources(), mFile, message))
        << message;
    ASSERT_GT(OpenResFileFromMemory(mFile.data(), mFile.size(), "nav"), 0);
  }

  LWindow* Open(ResIDT layoutID) {
    LWindow* w = LWindow::CreateWindow(layoutID, app.get());
    if (!w) return nullptr;
    w->Show();
    w->Select();
    DrainEvents();
    w->UpdatePort();
    return w;
  }
  // The browser window with the browser showing `place`.
  LDataNAVBrowser* OpenBrowser(const std::string& place = "Projets", ResIDT layoutID = 400) {
    window = Open(layoutID);
    if (!window) return nullptr;
    browser = dynamic_cast<LDataNAVBrowser*>(window->FindPaneByID(LDataNAVBrowser::kPaneID));
    if (browser && !place.empty()) browser->SetFSSpec(vol.Spec(place));
    DrainEvents();
    return browser;
  }
  template <class T>
  T* Find(PaneIDT id) const {
    return dynamic_cast<T*>(window->FindPaneByID(id));
  }

  // The record of the control's target, or null.
  const FSSpec* Target() const {
    DataBrowserItemID target = kDataBrowserNoItem;
    GetDataBrowserTarget(browser->GetMacControl(), &target);
    return reinterpret_cast<const FSSpec*>(target);
  }
  std::string TargetName() const {
    const FSSpec* t = Target();
    return t ? std::string(reinterpret_cast<const char*>(t->name + 1), t->name[0]) : "";
  }

  // A pane-local point to a global one.
  static Point Global(LPane* pane, Point local) {
    pane->LocalToPortPoint(local);
    Rect content;
    GetWindowBounds(GetWindowFromPort(pane->GetMacPort()), kWindowContentRgn, &content);
    return Point{SInt16(local.v + content.top), SInt16(local.h + content.left)};
  }
  static Point Pt(int h, int v) { return Point{SInt16(v), SInt16(h)}; }

  // A key event as the event loop gives it to the target.
  static EventRecord Key(UInt8 charCode, UInt8 keyCode = 0, EventModifiers modifiers = 0) {
    EventRecord ev{};
    ev.what = keyDown;
    ev.message = (UInt32(keyCode) << 8) | charCode;
    ev.modifiers = modifiers;
    ev.when = TickCount();
    return ev;
  }

  // The 80-byte 'hfs ' flavour of an item.
  static std::vector<unsigned char> HFSFlavor(const FSSpec& spec) {
    std::vector<unsigned char> data(LDataNAVBrowser::kHFSFlavorSize, 0);
    std::memcpy(data.data() + LDataNAVBrowser::kHFSFlavorSpecOffset, &spec, sizeof spec);
    return data;
  }

  // Drags from a global point over the browser's middle and drops there.
  OSErr DragOntoBrowser(DragRef drag, Point from) {
    Rect frame;
    browser->CalcLocalFrameRect(frame);
    const Point over = Global(browser, Pt((frame.left + frame.right) / 2, (frame.top + frame.bottom) / 2));
    auto& mouse = windows_test::ScriptedMouse::Get();
    mouse.Press(from);
    EventRecord down{};
    down.what = mouseDown;
    down.where = from;
    mouse.MoveTo(Point{SInt16(from.v + 10), SInt16(from.h + 10)});
    mouse.MoveTo(over);
    mouse.MoveTo(Point{SInt16(over.v + 2), SInt16(over.h + 2)});
    mouse.Release(Point{SInt16(over.v + 2), SInt16(over.h + 2)});
    return TrackDrag(drag, &down, nullptr);
  }

  toolbox::files::testing::TempVolume vol;
  LWindow* window = nullptr;
  LDataNAVBrowser* browser = nullptr;

 private:
  std::vector<unsigned char> mFile;
};

}  // namespace nav_pane_test
