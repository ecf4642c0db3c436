/*
 * Runs a drawer window that hangs off a parent window. It adopts the front regular window as
 * parent when built, and installs a content-drawing Carbon handler that routes through a static
 * procedure to HandleDrawerEvent. Show sizes the drawer to the parent and places it behind the
 * parent's right edge, then slides it out and groups the two windows. Hide releases the group,
 * slides it back and reselects the parent. GetParent checks the stored parent against the window
 * registry each time, so a parent destroyed since reads as null.
 */
#include "toolkit/LWindowDrawer.h"

#include <algorithm>

#include "framework/LCommander.h"
#include "framework/LStream.h"
#include "framework/UDesktop.h"
#include "toolbox/quickdraw/QDPen.h"
#include "toolbox/quickdraw/QDPorts.h"
#include "toolbox/quickdraw/QDRects.h"
#include "toolbox/quickdraw/QDShapes.h"

namespace {

SInt16 Width(const Rect& r) { return SInt16(r.right - r.left); }
SInt16 Height(const Rect& r) { return SInt16(r.bottom - r.top); }

}  // namespace

// ---- Creation ----------------------------------------------------------------------------

LWindowDrawer::LWindowDrawer(LStream* inStream) : LWindow(inStream) {
  // The parent is whatever regular window is frontmost at construction. When that is null,
  // ShowSelf just shows the drawer where it is.
  SetParent(UDesktop::FetchTopRegular());
  InitWithPlatformWindow(mMacWindowP);
}

void LWindowDrawer::InitWithPlatformWindow(WindowRef window) {
  mPlatformWindow = window;
  mPlatformPort = window ? GetWindowPort(window) : nullptr;
  if (!window) return;
  // Whatever the template says.
  SetWindowKind(window, kFrameworkWindowKind);
  static const EventTypeSpec kEvents[] = {{kEventClassWindow, kEventWindowDrawContent}};
  // One handler UPP is created on first use and shared by every drawer. Each install passes its
  // own drawer as user data.
  static const EventHandlerUPP sHandlerUPP = NewEventHandlerUPP(DrawerEventHandlerProc);
  InstallEventHandler(GetWindowEventTarget(window), sHandlerUPP, 1, kEvents, this,
                      &mEventHandler);
}

LWindowDrawer::~LWindowDrawer() {
  // Removing the handler first stops draw events from reaching a drawer that is being destroyed.
  if (mEventHandler) {
    RemoveEventHandler(mEventHandler);
    mEventHandler = nullptr;
  }
  if (mWindowGroup) {
    ::ReleaseWindowGroup(mWindowGroup);
    mWindowGroup = nullptr;
  }
  mParent = nullptr;
  mParentWindow = nullptr;
}

// ---- Parent ------------------------------------------------------------------------------

void LWindowDrawer::SetParent(LWindow* parent) {
  mParent = parent;
  mParentWindow = parent ? parent->GetMacWindow() : nullptr;
}

LWindow* LWindowDrawer::GetParent() const {
  // The Mac window stored at SetParent must still map to the same object. After the parent is
  // destroyed, that lookup no longer yields mParent, so nullptr is returned.
  if (!mParent || LWindow::FetchWindowObject(mParentWindow) != mParent) return nullptr;
  return mParent;
}

WindowRef LWindowDrawer::GetParentWindowRef() const {
  LWindow* parent = GetParent();
  return parent ? parent->GetMacWindow() : nullptr;
}

// ---- Groups ------------------------------------------------------------------------------

void LWindowDrawer::ReleaseWindowGroup() {
  if (!mWindowGroup) return;
  ::ReleaseWindowGroup(mWindowGroup);
  mWindowGroup = nullptr;
}

void LWindowDrawer::ParentWindowGoes() {
  // The group is dropped and the parent forgotten before hiding. LView::Deactivate and LView::Hide
  // are used instead of this class's Hide, which would run a slide transition and select the
  // parent.
  ReleaseWindowGroup();
  mParent = nullptr;
  mParentWindow = nullptr;
  if (!IsVisible()) return;
  // Keyboard focus moves up the command chain before the drawer hides.
  if (IsOnDuty()) ForceTargetSwitch(GetSuperCommander());
  LView::Deactivate();
  LView::Hide();
}

void LWindowDrawer::CreateWindowGroup() {
  WindowRef parentWindow = GetParentWindowRef();
  if (!parentWindow || !mMacWindowP) return;
  // Only one group is held at a time. If CreateWindowGroup then fails, the drawer is left with
  // none.
  ReleaseWindowGroup();
  WindowGroupRef group = nullptr;
  if (::CreateWindowGroup(0, &group) != noErr) return;
  // The new group sits inside the parent window's current group, so the pair still layers with the
  // windows around them.
  SetWindowGroupParent(group, GetWindowGroup(parentWindow));
  SetWindowGroup(parentWindow, group);
  SetWindowGroup(mMacWindowP, group);
  ChangeWindowGroupAttributes(group, kGroupAttributes, 0);
  mWindowGroup = group;
}

void LWindowDrawer::CreateWindowGroup(WindowRef window) {
  WindowRef parentWindow = GetParentWindowRef();
  if (!parentWindow || !mMacWindowP) return;
  // The drawer keeps the group so that it is released with the drawer's own.
  ReleaseWindowGroup();
  WindowGroupRef group = nullptr;
  if (::CreateWindowGroup(0, &group) != noErr) return;
  SetWindowGroupParent(group, GetWindowGroupOfClass(kDocumentWindowClass));
  SetWindowGroup(mMacWindowP, group);
  SetWindowGroup(parentWindow, group);
  if (window) SetWindowGroup(window, group);
  ChangeWindowGroupAttributes(group, kGroupAttributes, 0);
  mWindowGroup = group;
}

// ---- Showing and hiding ------------------------------------------------------------------

void LWindowDrawer::Toogle() {
  if (IsVisible()) Hide();
  else Show();
}

void LWindowDrawer::ShowSelf() {
  // Without a parent the drawer has no edge to slide out of: it just shows where it is.
  if (!GetParent()) LWindow::ShowSelf();
}

void LWindowDrawer::Show() {
  // Activation and showing may move the target. The one found here is restored at the end, and
  // only when it changed.
  LCommander* target = LCommander::GetTarget();
  LWindow* parent = GetParent();
  // The drawer stays in while the parent has a sheet up.
  if (parent && parent->GetSheetChild()) return;
  if (!IsVisible()) {
    LView::Show();
    if (parent && mMacWindowP) {
      WindowRef parentWindow = parent->GetMacWindow();
      Rect g, d;
      parent->GetGlobalBounds(g);
      GetGlobalBounds(d);
      // A parent shorter than the inset gets an empty drawer, not one of negative height.
      d.bottom = SInt16(d.top + std::max(0, Height(g) - kHeightInset));
      DoSetBounds(d);
      // The bounds are read back after DoSetBounds, so the width used below is the one the window
      // actually has.
      GetGlobalBounds(d);
      // Hidden behind the parent's right edge, ready to slide out.
      WindowAttributes parentAttributes = 0;
      GetWindowAttributes(parentWindow, &parentAttributes);
      const bool toolbarShown = (parentAttributes & kWindowToolbarButtonAttribute) &&
                                IsWindowToolbarVisible(parentWindow);
      // With g.right 800 and a drawer 200 wide, the left edge goes to 602. The drawer starts fully
      // behind the parent apart from the overlap.
      MoveWindowTo(SInt16(g.right - Width(d) + kEdgeOverlap),
                   SInt16(toolbarShown ? g.top - kToolbarTopOutset : g.top + kTopInset));
      // Placing the drawer directly behind the parent keeps it covered until the slide.
      SendBehind(mMacWindowP, parentWindow);
      Activate();
      UDesktop::ShowDeskWindow(this);
      Rect s;
      GetWindowBounds(mMacWindowP, kWindowStructureRgn, &s);
      // The slide shifts the drawer right by width − 2·overlap. In the example, 200 gives 196, so
      // the left edge moves from 602 to 798, two pixels inside the parent's right edge at 800.
      OffsetRect(&s, SInt16(Width(d) - 2 * kEdgeOverlap), 0);
      TransitionWindow(mMacWindowP, kWindowSlideTransitionEffect, kWindowMoveTransitionAction,
                       &s);
      // Grouping happens after the slide has finished.
      CreateWindowGroup();
    } else {
      Activate();
    }
    // Shown or not, the command status is marked for update.
    LCommander::SetUpdateCommandStatus(true);
  }
  if (target && target != LCommander::GetTarget()) LCommander::SwitchTarget(target);
}

void LWindowDrawer::Hide() {
  // A drawer that is in already has nowhere to slide to.
  if (!IsVisible()) return;
  ReleaseWindowGroup();
  if (mMacWindowP) {
    Rect d, s;
    GetGlobalBounds(d);
    GetWindowBounds(mMacWindowP, kWindowStructureRgn, &s);
    // Back under the parent: the whole width, so that no edge is left showing.
    OffsetRect(&s, SInt16(-Width(d)), 0);
    TransitionWindow(mMacWindowP, kWindowSlideTransitionEffect, kWindowMoveTransitionAction,
                     &s);
  }
  LView::Hide();
  // The parent is brought forward again once the drawer has gone in.
  if (LWindow* parent = GetParent()) parent->Select();
  LCommander::SetUpdateCommandStatus(true);
}

// ---- Drawing -----------------------------------------------------------------------------

void LWindowDrawer::DrawSelf() {
  // Nothing is drawn unless the window erases on updates and has a Mac window.
  if (!HasAttribute(windAttr_EraseOnUpdate) || !mMacWindowP) return;
  RGBForeColor(&mForeColor);
  RGBBackColor(&mBackColor);
  Rect port;
  GetWindowPortBounds(mMacWindowP, &port);
  // The frame around the rounded content is the definition procedure's.
  EraseRoundRect(&port, kCornerOval, kCornerOval);
}

// ---- Carbon events -----------------------------------------------------------------------

OSStatus LWindowDrawer::DrawerEventHandlerProc(EventHandlerCallRef callRef, EventRef event,
                                               void* userData) {
  // userData is the drawer that installed the handler, and the destructor removes the handler
  // before the drawer goes away.
  return static_cast<LWindowDrawer*>(userData)->HandleDrawerEvent(callRef, event);
}

OSStatus LWindowDrawer::HandleDrawerEvent(EventHandlerCallRef, EventRef event) {
  // Any other event returns eventNotHandledErr, so the system's own handling runs.
  if (GetEventClass(event) != kEventClassWindow || GetEventKind(event) != kEventWindowDrawContent)
    return eventNotHandledErr;
  Draw(nullptr);
  // Besides drawing now, the whole drawer is invalidated so that the next update redraws it as
  // well.
  Refresh();
  return noErr;
}
