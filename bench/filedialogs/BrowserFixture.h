// The file browser of the benchmarks in a window of its own over folders of many files
// (each size and kind of name made once, on a volume of its own, removed at exit).
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "filedialogs/LAMNAVDataBrowserimp.h"
#include "framework/LApplication.h"
#include "framework/LControlPane.h"
#include "framework/LWindow.h"
#include "framework/UControlRegistry.h"
#include "framework/URegistrar.h"
#include "toolbox/controls/Controls.h"
#include "toolbox/events/Events.h"
#include "toolbox/files/FileCatalog.h"
#include "toolbox/files/VolumeList.h"
#include "toolbox/resources/ResourceFile.h"
#include "toolbox/resources/Resources.h"
#include "toolbox/windows/WindowScreen.h"
#include "tools/rezc/RezCompiler.h"

namespace browser_bench {

// A pane built from a layout stream that passes the data browser's class ID to LControlPane, so
// that a 'bnav' entry in kLayout yields the browser control; Browser's constructor registers it
// under that code before the window is made.
class BenchNavPane : public LControlPane {
 public:
  explicit BenchNavPane(LStream* stream) : LControlPane(stream, LAMNAVDataBrowserimp::class_ID) {}
};

// Layout source that rezc compiles in Browser's constructor: record types, then window template
// 300 and pane layout 300. Pane 1, the 'bnav' entry, is the 780 x 460 browser that Browser finds
// by ID inside an 800 x 560 view.
inline const char* kLayout = R"(
record Pane {
  paneID: SInt32 = 0  width: SInt16  height: SInt16  visible: Boolean = true  enabled: Boolean = true
  bindLeft: Boolean = false  bindTop: Boolean = false  bindRight: Boolean = false  bindBottom: Boolean = false
  left: SInt32 = 0  top: SInt32 = 0  userCon: SInt32 = 0  superView: SInt32 = -1
}
record View : Pane {
  imageWidth: SInt32 = 0  imageHeight: SInt32 = 0  scrollPosH: SInt32 = 0  scrollPosV: SInt32 = 0
  scrollUnitH: SInt32 = 1  scrollUnitV: SInt32 = 1  reconcileOverhang: Boolean = false
}
record Window {
  templateID: SInt16  layer: SInt16 = 2  attributes: UInt32 = 0
  minWidth: SInt16 = 50  minHeight: SInt16 = 50  maxWidth: SInt16 = -1  maxHeight: SInt16 = -1
  standardWidth: SInt16 = -1  standardHeight: SInt16 = -1  userCon: SInt32 = 0
}
record WindowTemplate {
  bounds: Rect  procID: SInt16 = 0  visible: Boolean16 = false  goAway: Boolean16 = true
  refCon: SInt32 = 0  title: PString = ""  pad: align(2)  position: UInt16 = 0
}
record Control : Pane { valueMessage: SInt32 = 0 value: SInt32 = 0 minValue: SInt32 = 0 maxValue: SInt32 = 0 }
record ControlImp : Control { controlKind: SInt16 = 0 textTraitsID: SInt16 = 0 title: PString = "" }
record PushButton : ControlImp { isDefault: Boolean = false isCancel: Boolean = false }
record PopupButton : ControlImp { menuID: SInt16 = 0 }
record NavBrowser : Control { filesEnabled: Boolean = true showInvisibles: Boolean = false
  creator: OSType = 0 types: list(SInt16) OSType
  controlKind: SInt16 = 0 textTraitsID: SInt16 = 0 title: PString = "" }
type 'WIND' WindowTemplate
class 'wind' Window
class 'view' View
class 'push' PushButton
class 'popb' PopupButton
class 'bnav' NavBrowser
resource 'WIND' 300 { bounds = [60, 40, 620, 840] title = "Ouvrir" }
resource 'PPob' 300 {
  'wind' {
    templateID = 300 attributes = 0x08400000
    'view' {
      paneID = 5004 width = 800 height = 560
      'push' { paneID = 6 width = 30 height = 20 left = 10 top = 8 title = "<" }
      'push' { paneID = 7 width = 30 height = 20 left = 44 top = 8 title = ">" }
      'popb' { paneID = 5 width = 200 height = 20 left = 90 top = 8 }
      'view' { paneID = 45 width = 10 height = 10 left = 780 top = 8 }
      'bnav' { paneID = 1 width = 780 height = 460 left = 10 top = 40 types = [ ] }
      'push' { paneID = 12 width = 90 height = 20 left = 690 top = 520 title = "Ouvrir" }
      'push' { paneID = 15 width = 90 height = 20 left = 590 top = 520 title = "Dossier" }
    }
  }
}
)";

// A folder of `count` files on a volume of its own, made once per size and kind of name.
struct Folder {
  // Empty until FolderOf or Empty fills it; an empty path marks a map entry not made yet.
  std::string path;
  // Filled from path by SpecOfPath once the folder exists on disk.
  FSSpec spec{};
};

inline const std::string& BaseDir() {
  // Kept until the very end: the clean-up at exit still reads it.
  static const std::string& base = *new std::string([] {
    // mkdtemp rewrites the XXXXXX in place, so the pattern has to be a writable array, not a
    // literal.
    char pattern[] = "/tmp/zbrowserbenchXXXXXX";
    std::string made = mkdtemp(pattern);
    toolbox::files::AddVolume(made, "Bench", false);
    std::atexit([] {
      std::string cmd = "rm -rf '" + BaseDir() + "'";
      // The exit status is read only to be consumed; a failed removal is not reported.
      if (std::system(cmd.c_str()) != 0) {
      }
    });
    return made;
  }());
  return base;
}

// Cache keyed on (count, longNames): operator[] default-constructs a missing entry with an empty
// path, and the files are written only then. References stay valid because std::map nodes never
// move.
inline const Folder& FolderOf(int count, bool longNames) {
  static std::map<std::pair<int, bool>, Folder> folders;
  auto& f = folders[{count, longNames}];
  if (!f.path.empty()) return f;
  f.path = BaseDir() + "/" + std::to_string(count) + (longNames ? "-long" : "-short");
  mkdir(f.path.c_str(), 0755);
  // A long stem is 100 characters before the number and ".txt"; a short one is a single letter.
  const std::string stem = longNames ? std::string(80, 'n') + " rapport trimestriel " : "f";
  for (int i = 0; i < count; ++i) {
    // The name number is (i * 7919) % count, so files are not created in name order. For count
    // 10000, i = 1 gives 7919 and i = 2 gives 5838. 7919 shares no factor with 10000 or 100000, so
    // each number below count is used once. Each file holds its index i as text.
    std::ofstream(f.path + "/" + stem + std::to_string((i * 7919) % count) + ".txt") << i;
  }
  toolbox::files::SpecOfPath(f.path, f.spec);
  return f;
}

// A folder with no files; BM_Open switches to it, untimed, so that every timed open starts from an
// empty listing.
inline const Folder& Empty() {
  static Folder f = [] {
    Folder e;
    e.path = BaseDir() + "/empty";
    mkdir(e.path.c_str(), 0755);
    toolbox::files::SpecOfPath(e.path, e.spec);
    return e;
  }();
  return f;
}

class BenchApp : public LApplication {};

// The browser in its window, showing the folder.
struct Browser {
  // Destroyed first in ~Browser, before the managers are reset.
  std::unique_ptr<BenchApp> app;
  // Compiled resource image; its pointer and size are passed to OpenResFileFromMemory.
  std::vector<unsigned char> bytes;
  LWindow* window = nullptr;
  LAMNAVDataBrowserimp* imp = nullptr;
  ControlRef control = nullptr;

  // Registration of 'bnav' and the browser class comes before CreateWindow(300), so that the
  // layout's pane 1 becomes the data browser. A listView of true calls Toogle once; false keeps
  // the default view, which the benchmarks label column.
  Browser(bool listView) {
    toolbox::windows::ResetWindowManager();
    toolbox::events::UseVirtualClock(true);
    framework::RegisterFrameworkWindowClasses();
    UControlRegistry::RegisterClasses();
    URegistrar::RegisterClass<BenchNavPane>(FourCC("bnav"));
    LAMNAVDataBrowserimp::RegisterClass(LAMNAVDataBrowserimp::class_ID);
    rezc::Compiler compiler;
    compiler.CompileSource("bench.zr", kLayout);
    std::string message;
    toolbox::resources::BuildResourceFile(compiler.Resources(), bytes, message);
    OpenResFileFromMemory(bytes.data(), bytes.size(), "bench");
    app = std::make_unique<BenchApp>();
    window = LWindow::CreateWindow(300, app.get());
    window->Show();
    window->Select();
    // Pane 1 is the 'bnav' entry; its control imp is the data browser, and control is the handle
    // that the sort setters and Draw use.
    auto* pane = dynamic_cast<LControlPane*>(window->FindPaneByID(1));
    imp = dynamic_cast<LAMNAVDataBrowserimp*>(pane->GetControlImp());
    control = imp->GetMacControl();
    pane->Activate();
    if (listView) imp->Toogle();
  }
  // Resets the window and resource managers and unregisters all classes, so the next Browser's
  // constructor registers and compiles everything again from scratch.
  ~Browser() {
    app.reset();
    toolbox::windows::ResetWindowManager();
    toolbox::resources::ResetResourceManager();
    URegistrar::UnregisterAll();
  }
  // Draws only the browser control, not the whole window.
  void Draw() { Draw1Control(control); }
};

}  // namespace browser_bench
