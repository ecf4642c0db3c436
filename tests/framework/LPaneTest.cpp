// Panes and views: reading the pane record, coordinates, bindings, states with their
// super-states, hit finding, clicks, refresh, scrolling and ownership of subpanes.
#include <gtest/gtest.h>

#include <vector>

#include "framework/LDataStream.h"
#include "framework/LPane.h"
#include "framework/LView.h"
#include "toolbox/cursors/Cursors.h"
#include "toolbox/cursors/ThemeCursors.h"

namespace {

// The top of a pane tree, as a window will be: it collects the refreshed rectangles.
class RootView : public LView {
 public:
  // The image is given the frame's own size and a zero scroll position, so this root's image and
  // port coordinates line up.
  RootView(SInt16 w, SInt16 h) : LView(Info(w, h), SViewInfo{{w, h}, {0, 0}, {1, 1}, false}) {}
  // Records each rectangle instead of invalidating anything, so tests can read back, in call
  // order, the port rectangles that a change refreshed.
  void InvalPortRect(const Rect* r) override { invalid.push_back(*r); }
  std::vector<Rect> invalid;

 private:
  // No superview is set, so a RootView is the top of its tree; location and ID keep the SPaneInfo
  // defaults.
  static SPaneInfo Info(SInt16 w, SInt16 h) {
    SPaneInfo info;
    info.width = w;
    info.height = h;
    return info;
  }
};

// Probe constructions minus destructions. DeletingAViewDeletesItsSubpanes resets it to zero and
// checks that it returns to zero once the root is deleted.
int gLivePanes = 0;

// Counts each hook call, so a test can tell which state changes and events actually reached this
// pane and how often.
class Probe : public LPane {
 public:
  explicit Probe(const SPaneInfo& info) : LPane(info) { ++gLivePanes; }
  explicit Probe(LStream* s) : LPane(s) { ++gLivePanes; }
  ~Probe() override { --gLivePanes; }
  int clicks = 0, draws = 0, shows = 0, hides = 0, activates = 0, deactivates = 0;
  // A copy of the last click, so its whereLocal can be checked after Click has returned.
  SMouseDownEvent lastClick{};

 protected:
  void ClickSelf(const SMouseDownEvent& md) override {
    ++clicks;
    lastClick = md;
  }
  void DrawSelf() override { ++draws; }
  void ShowSelf() override { ++shows; }
  void HideSelf() override { ++hides; }
  void ActivateSelf() override { ++activates; }
  void DeactivateSelf() override { ++deactivates; }
};

// left and top are in the superview's image coordinates. The bindings default to all false, so the
// pane stays put when the superview is resized.
SPaneInfo PaneAt(LView* super, PaneIDT id, SInt32 left, SInt32 top, SInt16 w, SInt16 h,
                 SBooleanRect bindings = {}) {
  SPaneInfo info;
  info.paneID = id;
  info.left = left;
  info.top = top;
  info.width = w;
  info.height = h;
  info.bindings = bindings;
  info.superView = super;
  return info;
}

// Takes h before v, but Point is built {v, h}. The same point goes into wherePort and the event's
// where, as port coordinates of the root; when is the tick used for click counting.
SMouseDownEvent MouseAt(SInt16 h, SInt16 v, UInt32 when = 0) {
  SMouseDownEvent md{};
  md.wherePort = Point{v, h};
  md.macEvent.what = mouseDown;
  md.macEvent.where = Point{v, h};
  md.macEvent.when = when;
  return md;
}

TEST(LPaneTest, StreamConstructorReadsThePaneRecordIntoTheDefaultView) {
  RootView root(200, 100);
  LPane::SetDefaultView(&root);
  // The frame check below follows from these fields. The location (10, 5) and the size 40 x 20
  // give the Rect {top 5, left 10, bottom 25, right 50}.
  const unsigned char data[30] = {
      0,    0,    0,    77,          // ID 77
      0,    40,   0,    20,          // 40 x 20
      1,    0,                       // visible, disabled
      1,    0,    1,    0,           // bound left and right
      0,    0,    0,    10,          // left 10
      0,    0,    0,    5,           // top 5
      0,    0,    0x01, 0x00,        // user constant 256
      0xFF, 0xFF, 0xFF, 0xFF};       // superview -1: the default view
  LDataStream stream(data, sizeof data);
  auto* pane = new Probe(&stream);
  // Cleared at once, so that panes built later in the process are not attached to this
  // stack-allocated root.
  LPane::SetDefaultView(nullptr);
  // A marker of 30 shows that the whole record was read, with nothing left over or read past.
  EXPECT_EQ(stream.GetMarker(), 30);
  EXPECT_EQ(pane->GetPaneID(), 77);
  EXPECT_EQ(pane->GetSuperView(), &root);
  EXPECT_EQ(pane->GetUserCon(), 256);
  EXPECT_TRUE(pane->IsVisible());
  EXPECT_FALSE(pane->IsEnabled());
  SBooleanRect b;
  pane->GetFrameBinding(b);
  EXPECT_TRUE(b.left && b.right && !b.top && !b.bottom);
  Rect frame;
  pane->CalcPortFrameRect(frame);
  EXPECT_EQ(frame, (Rect{5, 10, 25, 50}));
  EXPECT_EQ(root.FindPaneByID(77), pane);
}

// A corrupt layout may hold any 32-bit coordinates: they are kept within the layout range,
// so that frames, images and port origins are computed without overflow.
TEST(LPaneTest, ExtremeLayoutCoordinatesAreClamped) {
  RootView root(200, 100);
  LPane::SetDefaultView(&root);
  // A 30-byte pane record followed by a view record: image size, scroll position, scroll unit (1,
  // 1) and a final byte. INT32_MIN comes back as -kMaxLayoutCoordinate, not one below it, so the
  // kept range is symmetric.
  const unsigned char data[55] = {
      0,    0,    0,    9,    0,    40,   0,    20,   1,    1,    0,    0,    0,    0,
      0x7F, 0xFF, 0xFF, 0xFF,                          // left INT32_MAX
      0x80, 0x00, 0x00, 0x00,                          // top INT32_MIN
      0,    0,    0,    0,    0xFF, 0xFF, 0xFF, 0xFF,  // user constant, default view
      0x7F, 0xFF, 0xFF, 0xFF, 0x7F, 0xFF, 0xFF, 0xFF,  // image size
      0x80, 0x00, 0x00, 0x00, 0x7F, 0xFF, 0xFF, 0xFF,  // scroll position
      0,    0,    0,    1,    0,    0,    0,    1,    0};
  LDataStream stream(data, sizeof data);
  auto* view = new LView(&stream);
  LPane::SetDefaultView(nullptr);
  SPoint32 location, scroll;
  view->GetFrameLocation(location);
  view->GetScrollPosition(scroll);
  EXPECT_EQ(location, (SPoint32{kMaxLayoutCoordinate, -kMaxLayoutCoordinate}));
  EXPECT_EQ(scroll, (SPoint32{-kMaxLayoutCoordinate, kMaxLayoutCoordinate}));
  SDimension32 image;
  view->GetImageSize(image);
  EXPECT_EQ(image.width, kMaxLayoutCoordinate);
}

TEST(LPaneTest, TruncatedPaneRecordIsAnError) {
  // The record stops after the first two binding bytes; the constructor is expected to throw
  // rather than build a pane from partial data.
  const unsigned char data[12] = {0, 0, 0, 1, 0, 10, 0, 10, 1, 1, 0, 0};
  LDataStream stream(data, sizeof data);
  EXPECT_ANY_THROW(Probe p(&stream));
}

struct BindingCase {
  SBooleanRect bindings;
  Rect expected;  // after the superview grows by 30 wide and 20 high
};

// SBooleanRect is {left, top, right, bottom}. The pane starts at Rect {10, 10, 30, 50}. Example:
// bound right only, a 30-wide growth moves both sides, giving left 40 and right 80; bound left and
// right, only the right side moves.
TEST(LPaneTest, BindingsOnResize) {
  const BindingCase cases[] = {
      {{false, false, false, false}, {10, 10, 30, 50}},  // stays
      {{true, true, false, false}, {10, 10, 30, 50}},    // stays
      {{false, false, true, false}, {10, 40, 30, 80}},   // follows the right edge
      {{true, false, true, false}, {10, 10, 30, 80}},    // stretches wide
      {{false, false, false, true}, {30, 10, 50, 50}},   // follows the bottom
      {{false, true, false, true}, {10, 10, 50, 50}},    // stretches high
      {{true, true, true, true}, {10, 10, 50, 80}},      // stretches both ways
  };
  for (const auto& c : cases) {
    RootView root(200, 100);
    auto* pane = new Probe(PaneAt(&root, 1, 10, 10, 40, 20, c.bindings));
    // With false, no refresh is recorded; only the frames change.
    root.ResizeFrameBy(30, 20, false);
    Rect frame;
    pane->CalcPortFrameRect(frame);
    EXPECT_EQ(frame, c.expected) << int(c.bindings.left) << int(c.bindings.top)
                                 << int(c.bindings.right) << int(c.bindings.bottom);
  }
}

// Bindings act at each level. inner grows with the root from 200 x 100 to 250 x 140, and corner,
// bound right and bottom, moves by the same 50 and 40: left 180 + 50 = 230, top 80 + 40 = 120.
TEST(LPaneTest, BindingsReachNestedViews) {
  RootView root(200, 100);
  auto* inner = new LView(PaneAt(&root, 2, 0, 0, 200, 100, {true, true, true, true}),
                          SViewInfo{{200, 100}, {0, 0}, {1, 1}, false});
  auto* corner = new Probe(PaneAt(inner, 3, 180, 80, 20, 20, {false, false, true, true}));
  root.ResizeFrameBy(50, 40, false);
  Rect frame;
  corner->CalcPortFrameRect(frame);
  EXPECT_EQ(frame, (Rect{120, 230, 140, 250}));
}

TEST(LPaneTest, ResizeAndMoveRefreshOldAndNewPlaces) {
  RootView root(200, 100);
  auto* pane = new Probe(PaneAt(&root, 1, 10, 10, 40, 20));
  // With true, the old place is refreshed first and then the new one, as the two recorded
  // rectangles show.
  pane->MoveBy(5, 0, true);
  ASSERT_EQ(root.invalid.size(), 2u);
  EXPECT_EQ(root.invalid[0], (Rect{10, 10, 30, 50}));
  EXPECT_EQ(root.invalid[1], (Rect{10, 15, 30, 55}));
  root.invalid.clear();
  // The size is clamped at zero. With refresh false, nothing is invalidated.
  pane->ResizeFrameBy(-100, -100, false);  // never negative
  SDimension16 size;
  pane->GetFrameSize(size);
  EXPECT_EQ(size.width, 0);
  EXPECT_EQ(size.height, 0);
  EXPECT_TRUE(root.invalid.empty());
}

// Tri-state visibility: a pane whose superview hides becomes latent and gets one HideSelf. Its own
// Hide or Show while the superview is hidden decides whether it comes back (latent) or stays off
// when the superview shows.
TEST(LPaneTest, VisibleStateFollowsTheSuperview) {
  RootView root(200, 100);
  auto* view = new LView(PaneAt(&root, 2, 0, 0, 100, 100), SViewInfo{});
  auto* pane = new Probe(PaneAt(view, 3, 0, 0, 10, 10));
  EXPECT_TRUE(pane->IsVisible());
  view->Hide();
  EXPECT_FALSE(pane->IsVisible());
  EXPECT_EQ(pane->GetVisibleState(), triState_Latent);
  EXPECT_EQ(pane->hides, 1);
  pane->Hide();  // hidden while its superview is hidden: stays off
  view->Show();
  EXPECT_EQ(pane->GetVisibleState(), triState_Off);
  pane->Show();
  EXPECT_TRUE(pane->IsVisible());
  view->Hide();
  pane->Hide();
  pane->Show();  // shown while the superview is hidden: latent until it shows
  EXPECT_EQ(pane->GetVisibleState(), triState_Latent);
  view->Show();
  EXPECT_TRUE(pane->IsVisible());
}

TEST(LPaneTest, ActiveAndEnabledStatesFollowTheSuperview) {
  RootView root(200, 100);
  auto* view = new LView(PaneAt(&root, 2, 0, 0, 100, 100), SViewInfo{});
  auto* pane = new Probe(PaneAt(view, 3, 0, 0, 10, 10));
  // Deactivation passes through the intermediate view down to the pane. It becomes latent and gets
  // exactly one DeactivateSelf; Activate then gives exactly one ActivateSelf.
  root.Deactivate();
  EXPECT_FALSE(pane->IsActive());
  EXPECT_EQ(pane->GetActiveState(), triState_Latent);
  EXPECT_EQ(pane->deactivates, 1);
  root.Activate();
  EXPECT_TRUE(pane->IsActive());
  EXPECT_EQ(pane->activates, 1);
  view->Disable();
  EXPECT_EQ(pane->GetEnabledState(), triState_Latent);
  view->Enable();
  EXPECT_TRUE(pane->IsEnabled());
}

// Port frame = the view's port location plus the pane's image location minus the scroll: left 50 +
// 10 = 60, top 40 + 20 = 60. Local frame = the pane's place in the image, here {top 20, left 10}.
TEST(LPaneTest, LocalCoordinatesAreTheSuperviewsImage) {
  RootView root(300, 300);
  auto* view = new LView(PaneAt(&root, 2, 50, 40, 100, 100),
                         SViewInfo{{400, 400}, {0, 0}, {1, 1}, false});
  auto* pane = new Probe(PaneAt(view, 3, 10, 20, 30, 30));
  Rect port, local;
  pane->CalcPortFrameRect(port);
  pane->CalcLocalFrameRect(local);
  EXPECT_EQ(port, (Rect{60, 60, 90, 90}));
  EXPECT_EQ(local, (Rect{20, 10, 50, 40}));
  // Scrolling by (5, 15) moves the port frame up and left by the same amounts (top 60 - 15 = 45,
  // left 60 - 5 = 55). The local frame does not change.
  view->ScrollImageBy(5, 15, false);  // the pane moves with the image
  pane->CalcPortFrameRect(port);
  pane->CalcLocalFrameRect(local);
  EXPECT_EQ(port, (Rect{45, 55, 75, 85}));
  EXPECT_EQ(local, (Rect{20, 10, 50, 40}));
  SPoint32 pos;
  view->GetScrollPosition(pos);
  EXPECT_EQ(pos, (SPoint32{5, 15}));
  // Point is {v, h}: the port point v 45, h 55 is the pane's top left and maps to local {20, 10};
  // the round trip returns the same point.
  Point p{45, 55};
  pane->PortToLocalPoint(p);
  EXPECT_EQ(p, (Point{20, 10}));
  pane->LocalToPortPoint(p);
  EXPECT_EQ(p, (Point{45, 55}));
}

TEST(LPaneTest, PlaceInSuperImageAtIsRelativeToTheImage) {
  RootView root(300, 300);
  auto* view = new LView(PaneAt(&root, 2, 50, 40, 100, 100),
                         SViewInfo{{400, 400}, {10, 10}, {1, 1}, false});
  auto* pane = new Probe(PaneAt(view, 3, 0, 0, 30, 30));
  // An image position is turned into a port location by subtracting the superview's scroll (10,
  // 10). PlaceInSuperFrameAt(0, 0) below puts the pane at the view frame's top left, whatever the
  // scroll.
  pane->PlaceInSuperImageAt(20, 30, false);
  SPoint32 loc;
  pane->GetFrameLocation(loc);
  EXPECT_EQ(loc, (SPoint32{50 - 10 + 20, 40 - 10 + 30}));
  pane->PlaceInSuperFrameAt(0, 0, false);
  pane->GetFrameLocation(loc);
  EXPECT_EQ(loc, (SPoint32{50, 40}));
}

TEST(LPaneTest, ReconcileScrollsBackAShrunkImage) {
  RootView root(300, 300);
  auto* view = new LView(PaneAt(&root, 2, 0, 0, 100, 100),
                         SViewInfo{{400, 400}, {250, 0}, {1, 1}, true});
  // The image shrinks to 300 wide behind a 100-wide frame, so the largest scroll is 300 - 100 =
  // 200, and the scroll of 250 is pulled back to it.
  view->ResizeImageTo(300, 400, false);  // frame now overhangs by 50
  SPoint32 pos;
  view->GetScrollPosition(pos);
  EXPECT_EQ(pos, (SPoint32{200, 0}));
  // Pinned scrolling limits the move to the image and returns whether anything moved. Here +10
  // past the limit gives false, and -500 stops at 0 and gives true.
  EXPECT_FALSE(view->ScrollPinnedImageBy(10, 0, false));  // at the right edge already
  EXPECT_TRUE(view->ScrollPinnedImageBy(-500, 0, false));
  view->GetScrollPosition(pos);
  EXPECT_EQ(pos.h, 0);
}

// back and front overlap at (60, 60). The pane added later is the one found, until it is hidden.
TEST(LPaneTest, HitFindingTakesTheFrontmostVisibleSubpane) {
  RootView root(200, 200);
  auto* back = new Probe(PaneAt(&root, 1, 0, 0, 100, 100));
  auto* front = new Probe(PaneAt(&root, 2, 50, 50, 100, 100));
  auto* view = new LView(PaneAt(&root, 3, 150, 150, 50, 50), SViewInfo{{50, 50}, {}, {1, 1}, false});
  auto* deep = new Probe(PaneAt(view, 4, 10, 10, 10, 10));
  EXPECT_EQ(root.FindSubPaneHitBy(60, 60), front);
  EXPECT_EQ(root.FindSubPaneHitBy(10, 10), back);
  front->Hide();
  EXPECT_EQ(root.FindSubPaneHitBy(60, 60), back);
  // The deep search goes down into view: (165, 165) lies in deep, which spans 160..170. (190, 190)
  // is in view but in none of its subpanes, so the view itself is returned. No pane holds (120,
  // 5), and the root is not returned for it.
  EXPECT_EQ(root.FindDeepSubPaneContaining(165, 165), deep);
  EXPECT_EQ(root.FindDeepSubPaneContaining(190, 190), view);
  EXPECT_EQ(root.FindDeepSubPaneContaining(120, 5), nullptr);
  // The frame's right and bottom edges are outside.
  EXPECT_EQ(root.FindSubPaneHitBy(100, 10), nullptr);
}

TEST(LPaneTest, ClickGoesToTheHitPaneWithLocalPointAndCount) {
  RootView root(200, 200);
  auto* view = new LView(PaneAt(&root, 3, 100, 100, 100, 100), SViewInfo{{100, 100}, {}, {1, 1}, false});
  auto* pane = new Probe(PaneAt(view, 4, 10, 20, 30, 30));
  // The pane spans port h 110..140 and v 120..150. The click at h 115, v 125 lands at image h 15,
  // v 25 in the view, which is Point {25, 15}.
  auto md = MouseAt(115, 125, 100);
  root.Click(md);
  ASSERT_EQ(pane->clicks, 1);
  EXPECT_EQ(pane->lastClick.whereLocal, (Point{25, 15}));
  EXPECT_EQ(LPane::GetLastPaneClicked(), pane);
  EXPECT_EQ(LPane::GetClickCount(), 1);
  // Ten ticks after the first click and one pixel away, the count rises to 2; 390 ticks later it
  // starts again at 1.
  auto again = MouseAt(116, 125, 110);
  root.Click(again);
  EXPECT_EQ(LPane::GetClickCount(), 2);
  auto late = MouseAt(116, 125, 500);
  root.Click(late);
  EXPECT_EQ(LPane::GetClickCount(), 1);
  pane->Disable();
  root.Click(md);
  // Three clicks came before the Disable; the fourth does not reach ClickSelf.
  EXPECT_EQ(pane->clicks, 3);  // a disabled pane takes no click
}

TEST(LPaneTest, DrawVisitsVisiblePanesInOrder) {
  RootView root(200, 200);
  auto* a = new Probe(PaneAt(&root, 1, 0, 0, 10, 10));
  auto* b = new Probe(PaneAt(&root, 2, 0, 0, 10, 10));
  b->Hide();
  // a and b cover the same rectangle; only the visible one has DrawSelf called.
  root.Draw(nullptr);
  EXPECT_EQ(a->draws, 1);
  EXPECT_EQ(b->draws, 0);
  root.invalid.clear();
  a->Refresh();
  ASSERT_EQ(root.invalid.size(), 1u);
  EXPECT_EQ(root.invalid[0], (Rect{0, 0, 10, 10}));
  b->Refresh();  // hidden panes refresh nothing
  EXPECT_EQ(root.invalid.size(), 1u);
}

TEST(LPaneTest, DeletingAViewDeletesItsSubpanes) {
  gLivePanes = 0;
  auto* root = new RootView(100, 100);
  auto* view = new LView(PaneAt(root, 2, 0, 0, 50, 50), SViewInfo{});
  new Probe(PaneAt(view, 3, 0, 0, 5, 5));
  auto* loose = new Probe(PaneAt(root, 4, 0, 0, 5, 5));
  EXPECT_EQ(gLivePanes, 2);
  // Deleting a pane removes it from its superview's list, so only the view is left in root.
  delete loose;  // a deleted pane leaves its superview
  EXPECT_EQ(root->CountPanes(), 1);
  auto md = MouseAt(1, 1);
  // The click at (1, 1) reaches the Probe nested in view, which becomes the last pane clicked.
  root->Click(md);
  EXPECT_EQ(LPane::GetLastPaneClicked(), view->GetSubPanes().front());
  delete root;
  // Deleting the root deletes the whole tree, nested subpanes included. The last-clicked pointer
  // is cleared rather than left pointing at a freed pane.
  EXPECT_EQ(gLivePanes, 0);
  EXPECT_EQ(LPane::GetLastPaneClicked(), nullptr);
}

TEST(LPaneTest, PutInsideKeepsThePlaceInTheImage) {
  RootView root(300, 300);
  auto* left = new LView(PaneAt(&root, 1, 0, 0, 100, 100), SViewInfo{{100, 100}, {}, {1, 1}, false});
  auto* right = new LView(PaneAt(&root, 2, 100, 0, 100, 100), SViewInfo{{100, 100}, {}, {1, 1}, false});
  auto* pane = new Probe(PaneAt(left, 3, 10, 10, 5, 5));
  // The pane keeps its image position (10, 10) in the new superview, so its port location becomes
  // right's 100 plus 10.
  pane->PutInside(right);
  EXPECT_EQ(pane->GetSuperView(), right);
  EXPECT_EQ(left->CountPanes(), 0);
  SPoint32 loc;
  pane->GetFrameLocation(loc);
  EXPECT_EQ(loc, (SPoint32{110, 10}));
}

}  // namespace

namespace {

TEST(LPaneTest, AViewsLocalCoordinatesAreItsOwnImage) {
  RootView root(300, 300);
  auto* view = new LView(PaneAt(&root, 2, 50, 40, 100, 80),
                         SViewInfo{{400, 400}, {10, 20}, {1, 1}, false});
  Rect local;
  view->CalcLocalFrameRect(local);
  // A view's own local frame is the part of its image it shows: top 20 and left 10 are its scroll
  // position, and bottom and right add the frame's 80 height and 100 width.
  EXPECT_EQ(local, (Rect{20, 10, 100, 110}));  // the frame shows the image from (10, 20)
  Point p{40, 50};  // the frame's top left in port coordinates
  view->PortToLocalPoint(p);
  EXPECT_EQ(p, (Point{20, 10}));
  root.invalid.clear();
  // Local to port: subtract the scroll (10, 20) and add the frame's port location (50, 40). So
  // local {20, 10, 30, 20} becomes port {40, 50, 50, 60}.
  view->RefreshRect(Rect{20, 10, 30, 20});
  ASSERT_EQ(root.invalid.size(), 1u);
  EXPECT_EQ(root.invalid[0], (Rect{40, 50, 50, 60}));
}

}  // namespace

namespace {

// A pane that shows the hand over itself, as a splitter does.
class HandPane : public LPane {
 public:
  using LPane::LPane;

 protected:
  // Sets the cursor only while the mouse is over this pane; Probe has no such override.
  void AdjustMouseSelf(Point, const EventRecord&, RgnHandle) override {
    SetThemeCursor(kThemePointingHandCursor);
  }
};

TEST(LPaneTest, APaneWithoutACursorOfItsOwnShowsTheArrow) {
  RootView root(200, 100);
  auto* hand = new HandPane(PaneAt(&root, 1, 0, 0, 50, 50));
  auto* plain = new Probe(PaneAt(&root, 2, 100, 0, 50, 50));
  const EventRecord event{};
  root.AdjustMouse(Point{10, 10}, event, nullptr);
  EXPECT_EQ(toolbox::cursors::CurrentThemeCursor(), kThemePointingHandCursor);
  // Point is {v, h}: h 110 lies in the plain pane's 100..150, and the cursor goes back to the
  // arrow.
  root.AdjustMouse(Point{10, 110}, event, nullptr);  // over the plain pane
  EXPECT_EQ(toolbox::cursors::CurrentThemeCursor(), kThemeArrowCursor);
  // The hand is set again by hand, so that the next check shows the arrow is set for the root
  // alone and is not left over from the previous step.
  SetThemeCursor(kThemePointingHandCursor);
  root.AdjustMouse(Point{80, 180}, event, nullptr);  // over the root view alone
  EXPECT_EQ(toolbox::cursors::CurrentThemeCursor(), kThemeArrowCursor);
  (void)hand;
  (void)plain;
}

}  // namespace
