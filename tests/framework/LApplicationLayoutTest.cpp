// A window's content built from a compiled layout: the layout reader makes the pane tree,
// the link list ties the application to the controls, and scripted clicks and keys reach
// them through the run loop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/LApplication.h"
#include "framework/LBroadcaster.h"
#include "framework/LListener.h"
#include "framework/LStream.h"
#include "framework/LView.h"
#include "framework/UReanimator.h"
#include "framework/URegistrar.h"
#include "toolbox/events/CarbonEvents.h"
#include "toolbox/events/Events.h"
#include "toolbox/resources/ResourceFile.h"
#include "toolbox/resources/Resources.h"
#include "tools/rezc/RezCompiler.h"

using namespace toolbox::events;

namespace {

// Shared log that the panes and the application append to; the test clears it before the run and
// checks the order of its entries.
std::vector<std::string> gLog;

// A button: pane and control records; a click broadcasts its value message.
class Button : public LPane, public LBroadcaster {
 public:
  // Reads the four control fields after LPane's own fields, in the order the Control record
  // declares them; if fewer or more are read, every later pane in the stream is read shifted.
  explicit Button(LStream* s) : LPane(s) { *s >> valueMessage >> value >> minValue >> maxValue; }
  SInt32 valueMessage = 0, value = 0, minValue = 0, maxValue = 0;

 protected:
  // Only listeners linked to this button hear the broadcast, so button 3 (message 3) reaches
  // nobody.
  void ClickSelf(const SMouseDownEvent&) override { BroadcastMessage(valueMessage, this); }
};

// A graph pane: a view and a commander below the default commander.
class Graph : public LView, public LCommander {
 public:
  explicit Graph(LStream* s) : LView(s) {}
  // Only keyDown is logged and consumed; the keyUp from the same script step goes to the default
  // commander handling.
  Boolean HandleKeyPress(const EventRecord& ev) override {
    if (ev.what == keyDown) {
      gLog.push_back(std::string("graph key ") + char(ev.message & charCodeMask));
      return true;
    }
    return LCommander::HandleKeyPress(ev);
  }

 protected:
  void ClickSelf(const SMouseDownEvent&) override {
    // Making the graph the target is what sends the later 'i' key to this pane rather than to the
    // application.
    SwitchTarget(this);
    gLog.push_back("graph clicked");
  }
};

class LayoutApp : public LApplication, public LListener {
 public:
  LView* content = nullptr;
  // The application owns the pane tree returned by the layout reader and frees it here.
  ~LayoutApp() override { delete content; }
  void ListenToMessage(MessageT message, void* param) override {
    gLog.push_back("heard " + std::to_string(message));
    if (message == 2) DoQuit();
  }

 protected:
  void Initialize() override {
    // The reader builds the whole tree from 'PPob' 200. FinishCreate runs before linking. The link
    // list 'RidL' 200 names panes 1 and 2, so only those buttons get this listener.
    content = UReanimator::ReadObjects<LView>(FourCC("PPob"), 200);
    content->FinishCreate();
    UReanimator::LinkListenerToControls(this, content, 200);
  }
  // The content sits at the origin, so the event's global point is used directly as the port
  // point.
  void ClickInWindows(const EventRecord& ev) override {
    SMouseDownEvent md{};
    md.wherePort = ev.where;
    md.macEvent = ev;
    content->Click(md);
  }
};

// Button 2 spans h 300..380 and v 40..60, so the script's click at (310, 45) lands on it; the
// graph spans h 10..210 and v 10..160, holding (50, 50).
const char* kSource = R"(
record Pane {
  paneID: SInt32 = 0  width: SInt16 = 10  height: SInt16 = 10
  visible: Boolean = true  enabled: Boolean = true
  bindLeft: Boolean = false  bindTop: Boolean = false  bindRight: Boolean = false  bindBottom: Boolean = false
  left: SInt32 = 0  top: SInt32 = 0  userCon: SInt32 = 0  superView: SInt32 = -1
}
record View : Pane {
  imageWidth: SInt32 = 0  imageHeight: SInt32 = 0  scrollPosH: SInt32 = 0  scrollPosV: SInt32 = 0
  scrollUnitH: SInt32 = 1  scrollUnitV: SInt32 = 1  reconcileOverhang: Boolean = false
}
record Control : Pane {
  valueMessage: SInt32 = 0  value: SInt32 = 0  minValue: SInt32 = 0  maxValue: SInt32 = 0
}
record LinkList { paneIDs: list(SInt16) SInt32 }
type 'RidL' LinkList
class 'view' View
class 'Gr2D' View
class 'butn' Control

resource 'PPob' 200 {
  'view' {
    paneID = 'CONT' width = 400 height = 300 imageWidth = 400 imageHeight = 300
    'Gr2D' { paneID = 'GRAF' left = 10 top = 10 width = 200 height = 150
             imageWidth = 200 imageHeight = 150 }
    'butn' { paneID = 1 left = 300 top = 10 width = 80 height = 20 valueMessage = 1 }
    'butn' { paneID = 2 left = 300 top = 40 width = 80 height = 20 valueMessage = 2 }
    'butn' { paneID = 3 left = 300 top = 70 width = 80 height = 20 valueMessage = 3 }
  }
}
resource 'RidL' 200 { paneIDs = [1, 2] }
)";

// Each idle wait with a nonzero timeout plays the next step; zero-wait polls and waits after the
// last step play nothing.
struct Script {
  std::vector<void (*)()> steps;
  std::size_t next = 0;
  static void Pump(UInt32 maxWaitTicks, void* context) {
    auto* s = static_cast<Script*>(context);
    if (maxWaitTicks > 0 && s->next < s->steps.size()) s->steps[s->next++]();
  }
};

void ClickAt(SInt16 h, SInt16 v) {
  // Point is written vertical first, so h and v are swapped into it.
  HostMouseDown(Point{v, h});
  HostMouseUp(Point{v, h});
}

TEST(LApplicationLayoutTest, LayoutBuiltWindowContentAnswersTheScript) {
  ResetEventState();
  ResetCarbonEvents();
  UseVirtualClock(true);
  toolbox::resources::ResetResourceManager();
  URegistrar::UnregisterAll();
  // The class IDs registered here must match those in the layout source, or the reader cannot
  // build those panes.
  URegistrar::RegisterClass<LView>(FourCC("view"));
  URegistrar::RegisterClass<Graph>(FourCC("Gr2D"));
  URegistrar::RegisterClass<Button>(FourCC("butn"));
  rezc::Compiler compiler;
  compiler.CompileSource("layout.zr", kSource);
  std::vector<unsigned char> bytes;
  std::string message;
  ASSERT_TRUE(toolbox::resources::BuildResourceFile(compiler.Resources(), bytes, message)) << message;
  // The compiled resources must be open before Run, since Initialize reads the layout and link
  // list from them.
  ASSERT_GT(OpenResFileFromMemory(bytes.data(), bytes.size()), 0);
  gLog.clear();
  {
    // The application lives in this block so it is destroyed before the check that no target
    // remains.
    LayoutApp app;
    Script script;
    script.steps = {
        [] { ClickAt(50, 50); },    // in the graph: it becomes the target
        [] {
          HostKeyDown(0, 'i');
          HostKeyUp(0, 'i');
        },
        [] { ClickAt(310, 15); },   // button 1: linked
        [] { ClickAt(310, 75); },   // button 3: not in the link list
        [] { ClickAt(310, 45); },   // button 2: linked, quits
    };
    SetHostPump(Script::Pump, &script);
    app.Run();
    // The pump is cleared while the script is still alive, since it holds the script's address.
    SetHostPump(nullptr, nullptr);
    ASSERT_NE(app.content, nullptr);
    EXPECT_EQ(app.content->GetPaneID(), FourCC("CONT"));
    auto* graph = dynamic_cast<Graph*>(app.content->FindPaneByID(FourCC("GRAF")));
    ASSERT_NE(graph, nullptr);
    // The reader places the graph's commander under the application, the default commander.
    EXPECT_EQ(graph->GetSuperCommander(), &app);
    EXPECT_TRUE(graph->IsTarget());
    // No "heard 3": button 3 is not linked; "heard 2" is last because message 2 quits.
    const std::vector<std::string> expected{"graph clicked", "graph key i", "heard 1", "heard 2"};
    EXPECT_EQ(gLog, expected);
    EXPECT_EQ(app.GetState(), programState_Quitting);
  }
  // After the application and its panes are gone, no commander is left as target.
  EXPECT_EQ(LCommander::GetTarget(), nullptr);
  URegistrar::UnregisterAll();
  toolbox::resources::ResetResourceManager();
  ResetEventState();
}

}  // namespace
