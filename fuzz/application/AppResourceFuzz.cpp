// One resource of the program's own resource file replaced by the fuzzer's bytes, then used
// the way the program uses that kind: the menu bars built and drawn, the alerts run (a few
// passes, Return pressed), the windows and layouts made, shown and drawn, the pictures and
// icons drawn, the cursors set and animated, the strings read.
//
// Input: resource type (4 bytes), ID (2 bytes, big-endian), then the resource's bytes. A type
// and ID the file lacks is added, so cursors and new IDs are reached too.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "application/CZidarereriRizeApp.h"
#include "framework/LMenu.h"
#include "framework/LMenuBar.h"
#include "framework/LWindow.h"
#include "framework/PictureResource.h"
#include "framework/UDebugging.h"
#include "framework/UReanimator.h"
#include "fuzz/application/FuzzSupport.h"
#include "toolbox/cursors/AnimatedCursors.h"
#include "toolbox/cursors/Cursors.h"
#include "toolbox/dialogs/Dialogs.h"
#include "toolbox/menus/MenuDrawing.h"
#include "toolbox/menus/Menus.h"
#include "toolbox/quickdraw/QDPictures.h"
#include "toolbox/quickdraw/QDPorts.h"
#include "toolbox/quickdraw/QDRegions.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/windows/WindowScreen.h"
#include "toolkit/DialSupport.h"
#include "toolkit/ToolkitIcons.h"

namespace {

// The program's application object, with the menu update its run loop makes before a menu
// is pulled down.
class FuzzApp : public CZidarereriRizeApp {
 public:
  using CZidarereriRizeApp::UpdateMenus;
};

FuzzApp& App() {
  static FuzzApp* app = [] {
    toolbox::events::UseVirtualClock(true);
    toolbox::windows::SetScreenSize(fuzz_support::kFuzzScreenWidth,
                                    fuzz_support::kFuzzScreenHeight);
    // Alerts end after a few passes even when nothing in them answers a key.
    toolbox::dialogs::SetAlertPassLimit(4);
    // The registrations and the commander chain of the program; they outlive every input.
    const SInt16 ref = OpenResFileAtPath(Z_RESOURCE_FILE_PATH);
    auto* a = new FuzzApp;
    CloseResFile(ref);
    return a;
  }();
  return *app;
}

// The bar as the application makes it: drawn, its menus updated for the target and pulled
// down (painted open), every item's command found, choices by text and by key.
void UseMenuBar(SInt16 id) {
  try {
    auto bar = std::make_unique<LMenuBar>(id);
    DrawMenuBar();
    App().UpdateMenus();
    SInt16 index = 0;
    MenuHandle handle = nullptr;
    LMenu* menu = nullptr;
    CommandT command = 0;
    while (bar->FindNextCommand(index, handle, menu, command)) {
    }
    for (MenuID m : {128, 129, 130, 131, 200}) {
      MenuRef ref = GetMenuHandle(m);
      if (!ref) continue;
      toolbox::menus::PaintPanel(toolbox::menus::LayoutPanel(ref, Point{22, 10}));
      for (SInt16 item = 0, n = SInt16(CountMenuItems(ref)); item <= n + 1; ++item)
        bar->FindCommand(m, item);
    }
    std::string why;
    bar->FindCommandByTexts({"File", "New"}, &why);
    bar->FindCommandByTexts({"Windows"}, &why);
    for (char key : {'N', 'W', 'Q', 'A', 'Z'}) MenuKey(key);
    toolbox::windows::CompositeScreen();
  } catch (const LException&) {
  }
}

// Presses Return every other pass, so that alerts with a default button end by it.
Boolean PressReturn(DialogRef, EventRecord*, DialogItemIndex*) {
  static int pass = 0;
  if (++pass % 2 == 1) PostEvent(keyDown, 0x240D);  // Return: key code 0x24, character 13
  return false;
}

void UseAlert(SInt16 id) {
  StopAlert(id, NewModalFilterUPP(PressReturn));
  Alert(id, nullptr);
}

void UseWindow(SInt16 layoutID) {
  LWindow* window = nullptr;
  try {
    window = LWindow::CreateWindow(layoutID, &App());
    if (window) {
      window->Show();
      window->UpdatePort();
      toolbox::windows::CompositeScreen();
    }
  } catch (const LException&) {
  }
  delete window;
}

// The sample layout's link list names the sample window's two controls.
void UseLinks(SInt16 id) {
  LWindow* window = nullptr;
  try {
    window = LWindow::CreateWindow(1000, &App());
    if (window) UReanimator::LinkListenerToControls(&App(), window, id);
  } catch (const LException&) {
  }
  delete window;
}

void UsePicture(SInt16 id) {
  GWorldPtr world = nullptr;
  const Rect bounds{0, 0, 64, 64};
  if (NewGWorld(&world, 32, &bounds, nullptr, nullptr, 0) != noErr) return;
  CGrafPtr savedPort;
  GDHandle savedDevice;
  GetGWorld(&savedPort, &savedDevice);
  SetGWorld(world, nullptr);
  if (PicHandle pic = framework::NewPictureFromResource(id)) {
    DrawPicture(pic, &bounds);
    KillPicture(pic);
  }
  if (GWorldPtr image = toolkit::MakePictureImage(id)) {
    toolkit::CopyThroughMask(image, bounds, bounds, id);
    DisposeGWorld(image);
  }
  RgnHandle rgn = NewRgn();
  toolkit::MakeStructureRegion(rgn, bounds, id);
  DisposeRgn(rgn);
  SetGWorld(savedPort, savedDevice);
  DisposeGWorld(world);
}

void UseIcon(SInt16 id) {
  GWorldPtr world = nullptr;
  const Rect bounds{0, 0, 48, 48};
  if (NewGWorld(&world, 32, &bounds, nullptr, nullptr, 0) != noErr) return;
  CGrafPtr savedPort;
  GDHandle savedDevice;
  GetGWorld(&savedPort, &savedDevice);
  SetGWorld(world, nullptr);
  toolkit::PlotIconFamilyID(id, Rect{0, 0, 16, 16}, false);
  toolkit::PlotIconFamilyID(id, bounds, true);
  SetGWorld(savedPort, savedDevice);
  DisposeGWorld(world);
}

void UseCursor(ResType type, SInt16 id) {
  if (type == kCursorResourceType) {
    if (CursHandle c = GetCursor(id)) {
      SetCursor(*c);
      DisposeCursor(c);
    }
  } else if (Handle list = GetResource(kAnimatedCursorResourceType, id)) {
    InitCursorCtl(list);
    for (SInt32 step = 0; step < 8; ++step) RotateCursor(step * 32);
    SpinCursor(32);
    toolbox::cursors::ResetSpinCursor();
  }
  InitCursor();
}

void UseStrings(ResType type, SInt16 id) {
  Str255 s;
  if (type == FourCC("STR ")) {
    if (StringHandle h = GetString(id)) (void)**h;
  } else {
    for (SInt16 i = 0; i <= 40; ++i) GetIndString(s, id, i);
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz_support::PreferLeakCheckAtExit(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 6) return 0;
  const ResType type = fuzz_support::BigEndian32(data);
  const SInt16 id = SInt16((data[4] << 8) | data[5]);
  App();
  const SInt16 ref = fuzz_support::OpenWithResource(type, id, data + 6, size - 6);
  switch (type) {
    case FourCC("MENU"):
    case FourCC("MBAR"):
      UseMenuBar(128);
      UseMenuBar(129);
      break;
    case FourCC("ALRT"):
    case FourCC("DITL"):
      UseAlert(id);
      break;
    case FourCC("WIND"):
    case FourCC("PPob"):
      UseWindow(id);
      break;
    case FourCC("wctb"):
    case FourCC("Txtr"):
      // Colour tables and text traits, as the sample window uses them (the graph window,
      // whose 3D pane takes seconds to draw under the sanitizers, is left to its own IDs).
      UseWindow(1000);
      break;
    case FourCC("RidL"):
      UseLinks(id);
      break;
    case FourCC("PICT"):
      UsePicture(id);
      break;
    case FourCC("icns"):
      UseIcon(id);
      break;
    case FourCC("CURS"):
    case FourCC("acur"):
      UseCursor(type, id);
      break;
    case FourCC("STR "):
    case FourCC("STR#"):
      UseStrings(type, id);
      break;
    default:
      break;
  }
  CloseResFile(ref);
  toolbox::events::ResetEventState();
  return 0;
}
