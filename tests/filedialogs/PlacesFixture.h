// A window with the places list as the dialogs have it (list 45 in view 44, the browser
// 'BRON', the default button 12), built from a layout compiled with the program's records
// and icons, over a fixture tree on a volume of its own, a second, ejectable volume, and
// Home, the XDG folders, Favorites and the Trash inside the test's temporary folder.
#pragma once

#include <sys/stat.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "filedialogs/LAMNAVDataBrowserimp.h"
#include "filedialogs/LDataNAVBrowser.h"
#include "filedialogs/LVolumeTable.h"
#include "filedialogs/PlacesFavourites.h"
#include "framework/LView.h"
#include "tests/filedialogs/NavPaneFixture.h"
#include "framework/UControlRegistry.h"
#include "framework/UEnvironment.h"
#include "tests/framework/WindowFrameworkFixture.h"
#include "tests/support/PixelTestUtil.h"
#include "tests/support/SourceRoot.h"
#include "tests/toolbox/files/FileTestSupport.h"
#include "tests/toolbox/windows/WindowTestSupport.h"
#include "toolbox/controls/Controls.h"
#include "toolbox/controls/DataBrowser.h"
#include "toolbox/drag/Drag.h"
#include "toolbox/files/VolumeList.h"
#include "toolbox/gestalt/Gestalt.h"
#include "toolbox/icons/IconServices.h"

namespace places_test {

using nav_pane_test::ReadFile;

// Window 500: the list in view 44 (W = 170), the browser and button 12; window 501 the
// same without button 12, window 502 without the browser.
inline std::string PlacesLayouts() {
  auto window = [](int id, bool withDefault, bool withBrowser = true) {
    std::string s = "resource 'WIND' " + std::to_string(id) +
                    " { bounds = [40, 40, 460, 740] title = \"Places\" }\n"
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
                    "  'view' { paneID = 44 width = 170 height = 300 left = 10 top = 42\n"
                    "    'volT' { paneID = 45 width = 170 height = 300 }\n"
                    "  }\n";
    if (withBrowser)
      s += "  'dnav' { paneID = 'BRON' width = 500 height = 300 left = 190 top = 42"
           " filesEnabled = 1 types = [] }\n";
    if (withDefault)
      s += "  'push' { paneID = 12 width = 90 height = 20 left = 600 top = 388"
           " valueMessage = 12 controlKind = 368 title = \"Ouvrir\" isDefault = true }\n";
    return s + "} }\n";
  };
  return window(500, true) + window(501, false) + window(502, true, false);
}

class PlacesTest : public window_test::WindowFrameworkTest {
 protected:
  void SetUp() override {
    WindowFrameworkTest::SetUp();
    windows_test::ScriptedMouse::Get().Clear();
    toolbox::events::SetHostPump(&windows_test::ScriptedMouse::Pump, nullptr);
    toolbox::controls::ResetControlManager();
    toolbox::drag::ResetDragManager();
    toolbox::gestalt::ResetGestalt();
    UEnvironment::ResetFeatures();
    UControlRegistry::RegisterClasses();
    LDataNAVBrowser::RegisterClass();
    URegistrar::RegisterClass<LAMNAVDataBrowserimp>(LAMNAVDataBrowserimp::class_ID);
    RegisterList();
    MakeTree();
    Compile();
  }
  void TearDown() override {
    WindowFrameworkTest::TearDown();
    toolbox::files::RemoveVolume(usb);
    filedialogs::places::SetReplaceQuestion({});
    toolbox::drag::ResetDragManager();
    toolbox::controls::ResetControlManager();
    toolbox::gestalt::ResetGestalt();
    UEnvironment::ResetFeatures();
  }
  // The class the layouts build under 'volT'.
  virtual void RegisterList() { LVolumeTable::RegisterClass(); }

  // The fixture tree: folders, a read-only folder, aliases (symbolic links) to a folder, to
  // a file and to a folder that is gone, and a folder on the ejectable volume.
  void MakeTree() {
    vol.MakeFolder("Projets/Projet1");
    vol.MakeFolder("Applications");
    vol.MakeFolder("Favorites");
    vol.MakeFile("Projets/plan.txt", "plan");
    vol.MakeFolder("ReadOnly");
    chmod(vol.Path("ReadOnly").c_str(), 0555);
    vol.MakeFolder("Gone");
    vol.MakeLink("toProjet1", vol.Path("Projets/Projet1"));
    vol.MakeLink("toPlan", vol.Path("Projets/plan.txt"));
    vol.MakeLink("toGone", vol.Path("Gone"));
    rmdir(vol.Path("Gone").c_str());
    vol.MakeFolder("Long " + std::string(60, 'n'));
    usbRoot = vol.Base() + "/usb";
    mkdir(usbRoot.c_str(), 0755);
    mkdir((usbRoot + "/Photos").c_str(), 0755);
    usb = toolbox::files::AddVolume(usbRoot, "Clef", true);
  }

  void Compile() {
    rezc::Compiler compiler;
    const std::string root = testsupport::SourceRoot() + "/resources/";
    for (const char* source : {"00-types.zr", "04-toolkit-controls.zr", "54-toolkit-pictures.zr"})
      compiler.CompileSource(root + source, ReadFile(root + source));
    compiler.CompileSource("places.zr", PlacesLayouts());
    std::string message;
    ASSERT_TRUE(toolbox::resources::BuildResourceFile(compiler.Resources(), mFile, message))
        << message;
    ASSERT_GT(OpenResFileFromMemory(mFile.data(), mFile.size(), "places"), 0);
  }

  // Opens the window, fills the list with rows and the separation counts, and draws it.
  LVolumeTable* OpenList(const std::vector<FSSpec>& rows, long volumes, long favourites,
                         ResIDT layoutID = 500) {
    window = LWindow::CreateWindow(layoutID, app.get());
    if (!window) return nullptr;
    window->Show();
    window->Select();
    DrainEvents();
    list = dynamic_cast<LVolumeTable*>(window->FindPaneByID(45));
    browser = dynamic_cast<LDataNAVBrowser*>(window->FindPaneByID(LDataNAVBrowser::kPaneID));
    if (!list) return nullptr;
    TableIndexT after = 0;
    for (const FSSpec& spec : rows) list->InsertSpec(after++, spec);
    list->SetSeparationLines(volumes, favourites);
    window->UpdatePort();
    list->Draw(nullptr);
    return list;
  }

  // The rows of the usual list: the two volumes, two favourites, one recent folder.
  std::vector<FSSpec> UsualRows() const {
    return {vol.Spec(""), UsbSpec(""), vol.Spec("toProjet1"), vol.Spec("Applications"),
            vol.Spec("Projets")};
  }
  FSSpec UsbSpec(const std::string& relative) const {
    FSSpec spec;
    toolbox::files::SpecOfPath(relative.empty() ? usbRoot : usbRoot + "/" + relative, spec);
    return spec;
  }

  // The list's pixels in its local coordinates (the port focused on the list).
  testsupport::PixelView ListPixels() const {
    list->FocusDraw();
    return testsupport::ViewOf(list->GetMacPort());
  }

  LPane* DefaultButton() const { return window->FindPaneByID(12); }
  // The name of the folder the browser shows ("" for none).
  std::string Shown() const {
    DataBrowserItemID target = kDataBrowserNoItem;
    if (!browser || GetDataBrowserTarget(browser->GetMacControl(), &target) != noErr) return "";
    const auto* spec = reinterpret_cast<const FSSpec*>(target);
    return spec ? std::string(reinterpret_cast<const char*>(spec->name + 1), spec->name[0]) : "";
  }

  // The local rectangle of a row.
  Rect RowRect(TableIndexT row) const {
    Rect r{};
    list->GetLocalCellRect(STableCell{row, 1}, r);
    return r;
  }
  // A global point for a point of the list's local coordinates.
  Point Global(Point local) const {
    list->LocalToPortPoint(local);
    Rect content;
    GetWindowBounds(GetWindowFromPort(list->GetMacPort()), kWindowContentRgn, &content);
    return Point{SInt16(local.v + content.top), SInt16(local.h + content.left)};
  }
  static Point Pt(int h, int v) { return Point{SInt16(v), SInt16(h)}; }

  // Clicks at a local point of the list (press and release there) through the window.
  void ClickAt(Point local) {
    auto& mouse = windows_test::ScriptedMouse::Get();
    const Point where = Global(local);
    mouse.Press(where);
    mouse.MoveTo(where);
    mouse.Release(where);
    EventRecord down{};
    down.what = mouseDown;
    down.where = where;
    down.when = TickCount();
    app->DispatchEvent(down);
    DrainEvents();
  }
  // The middle of a row, left of the eject icon.
  Point RowPoint(TableIndexT row) const {
    const Rect r = RowRect(row);
    return Pt(r.left + 60, (r.top + r.bottom) / 2);
  }
  // The middle of a row's eject icon.
  Point EjectPoint(TableIndexT row) const {
    const Rect r = RowRect(row);
    return Pt(r.left + 170 - 27, (r.top + r.bottom) / 2);
  }

  toolbox::files::testing::TempVolume vol;
  std::string usbRoot;
  SInt16 usb = 0;
  LWindow* window = nullptr;
  LVolumeTable* list = nullptr;
  LDataNAVBrowser* browser = nullptr;

 private:
  std::vector<unsigned char> mFile;
};

}  // namespace places_test
