// Drag tasks: the one-item drags their constructors make, the order in which DoDrag asks a
// subclass for flavours and region, and the Trash as a drop location.
#include <string>
#include <vector>

#include "framework/LDragTask.h"
#include "tests/toolbox/windows/WindowTestSupport.h"
#include "toolbox/drag/DragDesktop.h"
#include "toolbox/drag/DragFileURL.h"
#include "toolbox/quickdraw/QuickDraw.h"

namespace {

using windows_test::R;
using windows_test::ScriptedMouse;

// Point stores v before h, so the arguments are swapped into that order.
Point P(int h, int v) { return Point{SInt16(v), SInt16(h)}; }

class DragTaskTest : public windows_test::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    toolbox::drag::ResetDragManager();
    w = Make(kDocumentWindowClass, 0, R(100, 100, 500, 400));
    // Makes w the current port, which the task's local coordinates are read against.
    SetPortWindowPort(w);
  }
  void TearDown() override {
    toolbox::drag::ResetDragManager();
    WindowTest::TearDown();
  }
  // Scripts a press at `at`, then a move and a release 30 to the right and 20 down. For example,
  // P(150, 150) releases at (180, 170), inside the window.
  EventRecord Press(Point at) {
    ScriptedMouse::Get().Press(at);
    ScriptedMouse::Get().MoveTo(P(at.h + 30, at.v + 20));
    ScriptedMouse::Get().Release(P(at.h + 30, at.v + 20));
    EventRecord ev;
    ev.what = mouseDown;
    ev.where = at;
    return ev;
  }
  WindowRef w = nullptr;
};

TEST_F(DragTaskTest, TheItemRectangleBecomesAOnePixelOutlineInGlobalCoordinates) {
  // R is left, top, right, bottom. Local (10, 20, 60, 50) plus the window's (100, 100) content
  // origin gives global (110, 120, 160, 150).
  LDragTask task(Press(P(150, 150)), R(10, 20, 60, 50), 1, FourCC("TEXT"), "hello", 5, 0);
  Rect bounds{};
  ASSERT_EQ(GetDragItemBounds(task.GetDragReference(), 1, &bounds), noErr);
  const Rect global = R(110, 120, 160, 150);  // the window's content starts at (100, 100)
  EXPECT_TRUE(EqualRect(&bounds, &global));
  struct Case {
    Point p;
    bool inOutline;
  };
  // Points on the border are inside the outline: the corner (110, 120), the far corner (159, 149)
  // and the top edge (135, 120). A point one pixel in (111, 121), the centre, and the exclusive
  // corner (160, 150) are outside.
  const Case cases[] = {{P(110, 120), true},  {P(159, 149), true}, {P(135, 120), true},
                        {P(111, 121), false}, {P(135, 135), false}, {P(160, 150), false}};
  for (const Case& c : cases)
    EXPECT_EQ(bool(PtInRgn(c.p, task.GetDragRegion())), c.inOutline) << c.p.h << "," << c.p.v;
  char buf[8] = {};
  // size goes in as the buffer's 8 bytes and comes back as the 5 bytes of "hello".
  Size size = sizeof buf;
  ASSERT_EQ(GetFlavorData(task.GetDragReference(), 1, FourCC("TEXT"), buf, &size, 0), noErr);
  EXPECT_EQ(std::string(buf, std::size_t(size)), "hello");
  // The release at (180, 170) falls in w, which has no receive handler.
  EXPECT_EQ(task.DoDrag(), dragNotAcceptedErr);  // dropped in a window with no receiver
}

// A task whose subclass adds its flavour and outline when DoDrag asks.
class CountingTask : public LDragTask {
 public:
  using LDragTask::LDragTask;
  std::vector<std::string> calls;
  OSErr received = 1;

 protected:
  // Records whether DoDrag passed the task's own drag, then gives item 1 a 16-byte flavour.
  void AddFlavors(DragReference drag) override {
    calls.push_back(drag == GetDragReference() ? "flavours" : "flavours of another drag");
    AddDragItemFlavor(drag, 1, FourCC("2DVi"), "0123456789abcdef", 16, 0);
  }
  // The local rectangle (0, 0, 40, 40) becomes global (100, 100, 140, 140), which the test checks.
  void MakeDragRegion(DragReference drag, RgnHandle region) override {
    calls.push_back(region == GetDragRegion() ? "region" : "another region");
    AddRectDragItem(1, R(0, 0, 40, 40));
  }
};

// Stores the flavour-size lookup result through refCon, and accepts the drop only if the item
// carries exactly the 16 bytes AddFlavors gave it.
OSErr CountingReceiver(WindowRef, void* refCon, DragRef drag) {
  Size size = 0;
  *static_cast<OSErr*>(refCon) = GetFlavorDataSize(drag, 1, FourCC("2DVi"), &size);
  return size == 16 ? noErr : dragNotAcceptedErr;
}

TEST_F(DragTaskTest, DoDragAsksForFlavoursThenTheRegionThenTracks) {
  // Starts at 1, so noErr afterwards shows the receiver ran and found the flavour.
  OSErr seen = 1;
  InstallReceiveHandler(&CountingReceiver, w, &seen);
  CountingTask task(Press(P(150, 150)));
  EXPECT_TRUE(task.calls.empty()) << "nothing before DoDrag";
  EXPECT_EQ(task.DoDrag(), noErr);
  EXPECT_EQ(task.calls, (std::vector<std::string>{"flavours", "region"}));
  EXPECT_EQ(seen, noErr);
  Rect bounds{};
  GetDragItemBounds(task.GetDragReference(), 1, &bounds);
  const Rect global = R(100, 100, 140, 140);
  EXPECT_TRUE(EqualRect(&bounds, &global));
}

TEST_F(DragTaskTest, TheImageConstructorSetsTheImageAndTheOutlineBounds) {
  GWorldPtr image = nullptr;
  const Rect ib{0, 0, 20, 20};
  // A 20 by 20, 32-bit image, painted black below.
  ASSERT_EQ(NewGWorld(&image, 32, &ib, nullptr, nullptr, 0), noErr);
  CGrafPtr savedPort;
  GDHandle savedDevice;
  GetGWorld(&savedPort, &savedDevice);
  SetGWorld(image, nullptr);
  PaintRect(&ib);  // black
  SetGWorld(savedPort, savedDevice);
  RgnHandle outline = NewRgn();
  SetRectRgn(outline, 140, 140, 160, 160);
  UInt32 midDrag = 0;
  InstallTrackingHandler(
      [](DragTrackingMessage m, WindowRef, void* refCon, DragRef drag) -> OSErr {
        Point mouse;
        GetDragMouse(drag, &mouse, nullptr);
        // The first look there: the release looks once more, with the image gone.
        if (m == kDragTrackingInWindow && mouse == P(180, 170) && !*static_cast<UInt32*>(refCon)) {
          toolbox::windows::CompositeScreen();
          *static_cast<UInt32*>(refCon) = toolbox::windows::ScreenPixel(175, 165) | 0xFF000000u;
        }
        return noErr;
      },
      w, &midDrag);
  {
    // The image is black; where it starts (140, 140) moves with the mouse by (30, 20).
    LDragTask task(Press(P(150, 150)), outline, GetGWorldPixMap(image), nullptr, P(140, 140), 1,
                   flavorTypeHFS, "spec", 4, flavorSenderOnly);
    // The region is disposed of right after construction, and the drag still works.
    DisposeRgn(outline);
    Rect bounds{};
    GetDragItemBounds(task.GetDragReference(), 1, &bounds);
    const Rect expected = R(140, 140, 160, 160);
    EXPECT_TRUE(EqualRect(&bounds, &expected));
    FlavorFlags flags = 0;
    GetFlavorFlags(task.GetDragReference(), 1, flavorTypeHFS, &flags);
    EXPECT_EQ(flags, flavorSenderOnly);
    task.DoDrag();
  }
  // Dark translucency: black at half over the window's white.
  EXPECT_EQ(midDrag, 0xFF7F7F7Fu);
  // Checked after the block, once the task's destructor has run.
  EXPECT_EQ(toolbox::drag::LiveDragCount(), 0) << "the task disposes of its drag";
  DisposeGWorld(image);
}

TEST_F(DragTaskTest, OnlyTheTrashIsTheTrash) {
  const std::string trash = toolbox::drag::TrashFolderPath();
  struct Case {
    DescType type;
    std::string data;
    bool isTrash;
  };
  // The Trash folder counts with or without a trailing slash, and so does its "files/" folder. A
  // file inside it, another folder, a typeChar path and a null descriptor do not.
  const Case cases[] = {
      {typeFileURL, toolbox::drag::FileURLFromPath(trash), true},
      {typeFileURL, toolbox::drag::FileURLFromPath(trash + "/"), true},
      {typeFileURL, toolbox::drag::FileURLFromPath(trash + "/files/"), true},
      {typeFileURL, toolbox::drag::FileURLFromPath(trash + "/files/x"), false},
      {typeFileURL, toolbox::drag::FileURLFromPath("/home/tester/Desktop/"), false},
      {typeChar, trash, false},
      {typeNull, "", false},
  };
  for (const Case& c : cases) {
    AEDesc d;
    AEInitializeDesc(&d);
    // A typeNull case keeps the empty descriptor AEInitializeDesc made.
    if (c.type != typeNull) AECreateDesc(c.type, c.data.data(), Size(c.data.size()), &d);
    EXPECT_EQ(bool(LDragTask::DropLocationIsFinderTrash(d)), c.isTrash) << c.data;
    AEDisposeDesc(&d);
  }
  // A drag dropped on the desktop is not on the Trash.
  toolbox::drag::SetDesktopFolderPath("/home/tester/Desktop");
  LDragTask task(Press(P(150, 150)), R(0, 0, 10, 10), 1, FourCC("TEXT"), "t", 1, 0);
  // Replaces the path queued by Press, so the drag ends at (700, 600). That point is outside w,
  // which spans (100, 100) to (500, 400), and lands on the desktop.
  ScriptedMouse::Get().Clear();
  ScriptedMouse::Get().MoveTo(P(700, 600));
  ScriptedMouse::Get().Release(P(700, 600));
  EXPECT_EQ(task.DoDrag(), userCanceledErr);
  EXPECT_FALSE(task.DropLocationIsFinderTrash());
}

}  // namespace
