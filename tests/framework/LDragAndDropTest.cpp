// Panes as drop areas: which pane of a window a drag is over, whether it takes the drag,
// its hilite on the screen, and the drop handed to it item by item.
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/LDragAndDrop.h"
#include "framework/LPane.h"
#include "framework/LView.h"
#include "tests/toolbox/windows/WindowTestSupport.h"
#include "toolbox/drag/Drag.h"

namespace {

using windows_test::R;
using windows_test::ScriptedMouse;

// Point stores v before h, so the arguments are swapped into that order; P(450, 150) is h 450, v
// 150.
Point P(int h, int v) { return Point{SInt16(v), SInt16(h)}; }

// The content of a window as the root of a pane tree.
class WindowRoot : public LView {
 public:
  // The view's frame and its image are both width by height.
  WindowRoot(WindowRef w, SInt16 width, SInt16 height)
      : LView(Info(width, height), SViewInfo{{width, height}, {0, 0}, {1, 1}, false}), mWindow(w) {}
  // Panes in this tree use the target window's port.
  GrafPtr GetMacPort() const override { return GetWindowPort(mWindow); }

 private:
  // Only the size is set; the rest of SPaneInfo keeps its defaults.
  static SPaneInfo Info(SInt16 w, SInt16 h) {
    SPaneInfo info;
    info.width = w;
    info.height = h;
    return info;
  }
  WindowRef mWindow;
};

// A pane that takes items carrying one flavour, and notes what happens to it.
class DropPane : public LPane, public LDragAndDrop {
 public:
  // LDragAndDrop(w, this) makes the pane a drop area of window w.
  // TheWindowKeepsItsHandlersWhileItHasADropArea shows the window takes drops only while such an
  // area remains.
  DropPane(LView* super, WindowRef w, SInt32 left, SInt32 top, FlavorType wanted)
      : LPane(Info(super, left, top)), LDragAndDrop(w, this), mWanted(wanted) {}
  // An item is acceptable when it carries the wanted flavour at all. The text-and-picture case
  // shows that extra flavours on an item do not matter.
  Boolean ItemIsAcceptable(DragReference drag, ItemReference item) override {
    FlavorFlags flags;
    return GetFlavorFlags(drag, item, mWanted, &flags) == noErr;
  }
  // left records whether the drag has left its sender area. The base call runs first, so
  // hiliteSeen reflects whether the base class hilited the pane.
  void EnterDropArea(DragReference drag, Boolean left) override {
    log.push_back(left ? "enter(left)" : "enter");
    LDragAndDrop::EnterDropArea(drag, left);
    hiliteSeen = hiliteSeen || IsHilited();
  }
  void LeaveDropArea(DragReference drag) override {
    log.push_back("leave");
    LDragAndDrop::LeaveDropArea(drag);
  }
  // Counts tracking calls made while the drag is inside the pane.
  void InsideDropArea(DragReference) override { ++insides; }
  void ReceiveDragItem(DragReference drag, DragAttributes, ItemReference item, Rect&) override {
    // Throws before anything is logged, so a failed receive leaves no "receive" entry and the
    // whole drop is refused.
    if (throwOnReceive) throw std::runtime_error("cannot take it");
    received.push_back(item);
    // Records whether the pane is still hilited while receiving; the tests expect "receive" after
    // "leave", with the hilite gone.
    log.push_back(IsHilited() ? "receive(hilited)" : "receive");
  }
  std::vector<std::string> log;
  std::vector<ItemReference> received;
  int insides = 0;
  bool hiliteSeen = false;
  bool throwOnReceive = false;

 private:
  // Every drop pane is 100 by 80 at (left, top) in its superview.
  static SPaneInfo Info(LView* super, SInt32 left, SInt32 top) {
    SPaneInfo info;
    info.left = left;
    info.top = top;
    info.width = 100;
    info.height = 80;
    info.superView = super;
    return info;
  }
  FlavorType mWanted;
};

class DragAndDropTest : public windows_test::WindowTest {
 protected:
  // R takes left, top, right, bottom. Drags start at (100, 200), inside the other window, so they
  // come from outside target.
  void SetUp() override {
    WindowTest::SetUp();
    // Reset here and again in TearDown, so drags and handlers from one test never reach the next.
    toolbox::drag::ResetDragManager();
    other = Make(kDocumentWindowClass, 0, R(20, 100, 220, 300));
    target = Make(kDocumentWindowClass, 0, R(400, 100, 800, 400));
    root = std::make_unique<WindowRoot>(target, 400, 300);
    // Window content at (400, 100): the text pane covers global (410..510, 110..190), the
    // picture pane (600..700, 110..190).
    text = new DropPane(root.get(), target, 10, 10, FourCC("TEXT"));
    pict = new DropPane(root.get(), target, 200, 10, FourCC("PICT"));
  }
  void TearDown() override {
    // The pane tree is destroyed before the drag manager is reset and the windows are torn down.
    root.reset();
    toolbox::drag::ResetDragManager();
    WindowTest::TearDown();
  }
  // Drags from `from` over `over` and drops at `to`.
  OSErr Drag(DragRef d, Point from, Point over, Point to) {
    // Queues the press, both moves and the release. TrackDrag then plays them back, and only what
    // and where of the mouse-down are filled in.
    ScriptedMouse::Get().Press(from);
    EventRecord down;
    down.what = mouseDown;
    down.where = from;
    ScriptedMouse::Get().MoveTo(over);
    ScriptedMouse::Get().MoveTo(to);
    ScriptedMouse::Get().Release(to);
    return TrackDrag(d, &down, nullptr);
  }
  // Items are numbered 1 to items, and each gets every flavour with the one-byte data "x". The
  // caller disposes of the drag.
  static DragRef DragOf(std::vector<FlavorType> flavours, int items = 1) {
    DragRef d = nullptr;
    NewDrag(&d);
    for (int i = 1; i <= items; ++i)
      for (FlavorType f : flavours) AddDragItemFlavor(d, ItemReference(i), f, "x", 1, 0);
    return d;
  }
  WindowRef other = nullptr, target = nullptr;
  std::unique_ptr<WindowRoot> root;
  DropPane* text = nullptr;
  DropPane* pict = nullptr;
};

TEST_F(DragAndDropTest, AnAcceptableDragFromElsewhereIsHilitedAndReceived) {
  struct Case {
    const char* what;
    std::vector<FlavorType> flavours;
    int items;
    Point to;
    OSErr expected;
    std::vector<std::string> textLog;
    std::vector<ItemReference> received;
  };
  // The text pane covers h 410 up to but not including 510, and the picture pane starts at 600. A
  // drop at (550, 150) is over neither pane and is refused. Two acceptable items are received in
  // order, 1 then 2, after a single enter and leave.
  const Case cases[] = {
      {"text on the text pane", {FourCC("TEXT")}, 2, P(450, 150), noErr,
       {"enter(left)", "leave", "receive", "receive"}, {1, 2}},
      {"picture on the text pane", {FourCC("PICT")}, 1, P(450, 150), dragNotAcceptedErr, {}, {}},
      {"text and picture: every item is acceptable", {FourCC("PICT"), FourCC("TEXT")}, 1,
       P(450, 150), noErr, {"enter(left)", "leave", "receive"}, {1}},
      {"between the panes", {FourCC("TEXT")}, 1, P(550, 150), dragNotAcceptedErr, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    text->log.clear();
    text->received.clear();
    DragRef d = DragOf(c.flavours, c.items);
    EXPECT_EQ(Drag(d, P(100, 200), P(150, 200), c.to), c.expected);
    EXPECT_EQ(text->log, c.textLog);
    EXPECT_EQ(text->received, c.received);
    // Whatever the outcome, the pane is left unhilited.
    EXPECT_FALSE(text->IsHilited());
    DisposeDrag(d);
  }
}

TEST_F(DragAndDropTest, TheHiliteShowsOnTheScreenWhileTheDragIsOverThePane) {
  DragRef d = DragOf({FourCC("TEXT")});
  bool checked = false;
  UInt32 checkedPixel = 0;
  // The handler samples the text pane's left edge at h 410 while the mouse is at (450, 150).
  // OR-ing in 0xFF000000 sets the top byte, so only the colour bytes are compared with
  // kDragHiliteColor.
  InstallTrackingHandler(
      [](DragTrackingMessage m, WindowRef, void* refCon, DragRef drag) -> OSErr {
        Point mouse;
        GetDragMouse(drag, &mouse, nullptr);
        if (m == kDragTrackingInWindow && mouse == P(450, 150)) {
          toolbox::windows::CompositeScreen();
          *static_cast<UInt32*>(refCon) = toolbox::windows::ScreenPixel(410, 150) | 0xFF000000u;
        }
        return noErr;
      },
      nullptr, &checkedPixel);
  // (300, 350) is in neither window, so the text pane is entered and left but never receives.
  Drag(d, P(100, 200), P(450, 150), P(300, 350));  // dropped on the desktop
  checked = checkedPixel == toolbox::drag::kDragHiliteColor;
  EXPECT_TRUE(checked) << std::hex << checkedPixel;
  EXPECT_EQ(text->log, (std::vector<std::string>{"enter(left)", "leave"}));
  // Composites again after the drag: the hilite colour must be gone from the screen.
  toolbox::windows::CompositeScreen();
  EXPECT_NE(toolbox::windows::ScreenPixel(410, 150) | 0xFF000000u, toolbox::drag::kDragHiliteColor);
  DisposeDrag(d);
}

TEST_F(DragAndDropTest, ADragStartedInTheWindowHilitesOnlyOnceItHasLeftItsSender) {
  struct Case {
    const char* what;
    bool textIsSender;
    std::vector<std::string> textLog;
    std::vector<std::string> pictLog;
  };
  const Case cases[] = {
      // From the picture pane (no sender area named) into the text pane of the same window.
      {"no sender area", false, {}, {}},
      // The text pane started it: the picture pane is somewhere else.
      {"sender area", true, {"enter", "leave"}, {"enter(left)", "leave", "receive"}},
  };
  // In the sender case the text pane is entered without "left", so it is not hilited, and it never
  // receives. The picture pane, reached after the drag leaves the text pane, is entered with left
  // true and gets the drop.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    text->log.clear();
    pict->log.clear();
    DragRef d = DragOf({FourCC("TEXT"), FourCC("PICT")});
    // The sender area is static state, so it is cleared again right after the drag to keep it out
    // of later cases and tests.
    LDropArea::SetSenderDropArea(c.textIsSender ? text : nullptr);
    const Point start = c.textIsSender ? P(450, 150) : P(650, 150);
    const Point end = c.textIsSender ? P(650, 150) : P(450, 150);
    // over equals start, so the first scripted move stays where the press was.
    Drag(d, start, start, end);
    LDropArea::SetSenderDropArea(nullptr);
    if (c.textIsSender) {
      EXPECT_EQ(text->log, c.textLog);
      EXPECT_EQ(pict->log, c.pictLog);
    } else {
      // The text pane is entered but not hilited: the drag never left its window.
      EXPECT_EQ(text->log, (std::vector<std::string>{"enter", "leave", "receive"}));
      EXPECT_FALSE(text->hiliteSeen);
      // The pane was still tracked while the drag was over it, even though it was not hilited.
      EXPECT_GT(text->insides, 0);
    }
    DisposeDrag(d);
  }
}

TEST_F(DragAndDropTest, HiddenOrDisabledPanesAreNoDropArea) {
  struct Case {
    const char* what;
    void (*change)(DropPane*);
    Boolean inside;
  };
  const Case cases[] = {
      {"shown and enabled", [](DropPane*) {}, true},
      {"hidden", [](DropPane* p) { p->Hide(); }, false},
      {"disabled", [](DropPane* p) { p->Disable(); }, false},
  };
  for (const Case& c : cases) {
    // Shown and enabled again each pass, since the previous case hid or disabled the pane.
    text->Show();
    text->Enable();
    c.change(text);
    EXPECT_EQ(text->PointInDropArea(P(450, 150)), c.inside) << c.what;
    EXPECT_EQ(LDropArea::CheckForDropArea(target, P(450, 150)) == text, bool(c.inside)) << c.what;
  }
  text->Enable();
  // The frame is half-open: the left edge 410 and the top 110 are inside, while 409 and the right
  // edge 510 are outside.
  EXPECT_FALSE(text->PointInDropArea(P(409, 150)));
  EXPECT_TRUE(text->PointInDropArea(P(410, 110)));
  EXPECT_FALSE(text->PointInDropArea(P(510, 150)));
}

TEST_F(DragAndDropTest, AReceiverThatFailsRefusesTheDrop) {
  // The exception from ReceiveDragItem makes TrackDrag return dragNotAcceptedErr.
  text->throwOnReceive = true;
  DragRef d = DragOf({FourCC("TEXT")});
  EXPECT_EQ(Drag(d, P(100, 200), P(150, 200), P(450, 150)), dragNotAcceptedErr);
  DisposeDrag(d);
}

TEST_F(DragAndDropTest, TheWindowKeepsItsHandlersWhileItHasADropArea) {
  // RemoveSubPane runs before delete, and the pointer is cleared so nothing else uses the freed
  // pane.
  root->RemoveSubPane(text);
  delete text;
  text = nullptr;
  DragRef d = DragOf({FourCC("PICT")});
  EXPECT_EQ(Drag(d, P(100, 200), P(150, 200), P(650, 150)), noErr) << "the picture pane stays";
  DisposeDrag(d);
  root->RemoveSubPane(pict);
  delete pict;
  pict = nullptr;
  d = DragOf({FourCC("PICT")});
  // With no drop area left in the window, the same picture drop onto the same point is refused.
  EXPECT_EQ(Drag(d, P(100, 200), P(150, 200), P(650, 150)), dragNotAcceptedErr);
  DisposeDrag(d);
}

}  // namespace
