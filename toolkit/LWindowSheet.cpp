#include "toolkit/LWindowSheet.h"

#include <algorithm>
#include <string>

#include "framework/LCommander.h"
#include "framework/LStream.h"
#include "framework/UDebugging.h"
#include "framework/UDesktop.h"
#include "toolbox/quartz/CGContext.h"
#include "toolbox/quickdraw/QDPen.h"
#include "toolbox/quickdraw/QDPorts.h"
#include "toolbox/quickdraw/QDRects.h"
#include "toolbox/quickdraw/QDShapes.h"
#include "toolbox/windows/WindowScreen.h"
#include "toolkit/LWindowDrawer.h"

namespace {

SInt16 Width(const Rect& r) { return SInt16(r.right - r.left); }
SInt16 Height(const Rect& r) { return SInt16(r.bottom - r.top); }

Rect StructureBounds(WindowRef window) {
  Rect r{0, 0, 0, 0};
  if (window) GetWindowBounds(window, kWindowStructureRgn, &r);
  return r;
}

LWindowDrawer* VisibleDrawerOf(const LWindow* window) {
  return window ? dynamic_cast<LWindowDrawer*>(window->GetDrawerChild()) : nullptr;
}

// Whether `commander` is `root` or lies below it in the chain of command.
bool IsWithin(const LCommander* commander, const LCommander* root) {
  for (const LCommander* c = commander; c; c = c->GetSuperCommander())
    if (c == root) return true;
  return false;
}

}  // namespace

// ---- Creation ----------------------------------------------------------------------------

LWindowSheet::LWindowSheet(LStream* inStream) : LWindow(inStream) {
  SetParent(UDesktop::FetchTopRegular());
  SInt32 alphaPercent = 100;
  *inStream >> alphaPercent;
  mAlpha = float(alphaPercent) / 100.0f;
  InitWithPlatformWindow(mMacWindowP);
}

void LWindowSheet::InitWithPlatformWindow(WindowRef window) {
  mPlatformWindow = window;
  mPlatformPort = window ? GetWindowPort(window) : nullptr;
  if (window && HasAttribute(windAttr_SizeBox)) {
    const OSStatus err = ChangeWindowAttributes(window, kWindowLiveResizeAttribute, kWindowNoAttributes);
    if (err != noErr)
      UDebugging::AlertSignalAt(std::to_string(err).c_str(), __func__, __FILE__, __LINE__);
  }
  if (window) {
    static const EventTypeSpec kEvents[] = {{kEventClassWindow, kEventWindowDrawContent},
                                            {kEventClassWindow, kEventWindowBoundsChanged}};
    // One handler procedure for every sheet.
    static const EventHandlerUPP sHandlerUPP = NewEventHandlerUPP(SheetEventHandlerProc);
    InstallEventHandler(GetWindowEventTarget(window), sHandlerUPP, 2, kEvents, this,
                        &mEventHandler);
  }
  mWindowGroup = nullptr;
  mLastTarget.Set(nullptr);
}

LWindowSheet::~LWindowSheet() {
  if (mEventHandler) {
    RemoveEventHandler(mEventHandler);
    mEventHandler = nullptr;
  }
  // A sheet that goes while it is up leaves no group behind with the parent in it, and
  // gives the parent back its close box.
  if (mWindowGroup) LWindowSheet::ReleaseWindowGroup();  // the open drawer regroups
  if (WindowRef parentWindow = GetParentWindowRef(); parentWindow && mParentHadCloseBox)
    ChangeWindowAttributes(parentWindow, kWindowCloseBoxAttribute, kWindowNoAttributes);
  mParent = nullptr;
  mParentWindow = nullptr;
  mLastTarget.Set(nullptr);
  mSavedTarget.Set(nullptr);
}

// ---- Parent ------------------------------------------------------------------------------

void LWindowSheet::SetParent(LWindow* parent) {
  mParent = parent;
  mParentWindow = parent ? parent->GetMacWindow() : nullptr;
}

LWindow* LWindowSheet::GetParent() const {
  // A parent that has been destroyed since is no parent any more.
  if (!mParent || LWindow::FetchWindowObject(mParentWindow) != mParent) return nullptr;
  return mParent;
}

WindowRef LWindowSheet::GetParentWindowRef() const {
  LWindow* parent = GetParent();
  return parent ? parent->GetMacWindow() : nullptr;
}

// ---- Groups ------------------------------------------------------------------------------

void LWindowSheet::CreateWindowGroup() {
  LWindow* parent = GetParent();
  if (!parent || !mMacWindowP) return;
  // A sheet's sheet joins the group its parent sheet makes with their window, so that the
  // whole family moves with the window and the outer sheet stays in it.
  if (auto* parentSheet = dynamic_cast<LWindowSheet*>(parent);
      parentSheet && parentSheet->mWindowGroup) {
    if (!mInParentsGroup) mGroupBeforeJoining = GetWindowGroup(mMacWindowP);
    SetWindowGroup(mMacWindowP, parentSheet->mWindowGroup);
    mInParentsGroup = true;
    return;
  }
  LWindowDrawer* drawer = VisibleDrawerOf(parent);
  if (drawer) drawer->ReleaseWindowGroup();
  if (mWindowGroup) ::ReleaseWindowGroup(mWindowGroup);
  mWindowGroup = nullptr;
  WindowGroupRef group = nullptr;
  if (::CreateWindowGroup(0, &group) != noErr) return;
  SetWindowGroupParent(group, GetWindowGroup(parent->GetMacWindow()));
  SetWindowGroup(mMacWindowP, group);
  SetWindowGroup(parent->GetMacWindow(), group);
  if (drawer) SetWindowGroup(drawer->GetMacWindow(), group);
  if (LWindow* child = GetSheetChild()) SetWindowGroup(child->GetMacWindow(), group);
  ChangeWindowGroupAttributes(group, kGroupAttributes, 0);
  mWindowGroup = group;
}

void LWindowSheet::ReleaseWindowGroup() {
  if (mInParentsGroup) {
    SetWindowGroup(mMacWindowP, mGroupBeforeJoining);
    mInParentsGroup = false;
    mGroupBeforeJoining = nullptr;
    return;
  }
  if (mWindowGroup) {
    ::ReleaseWindowGroup(mWindowGroup);
    mWindowGroup = nullptr;
  }
  if (LWindowDrawer* drawer = VisibleDrawerOf(GetParent())) drawer->CreateWindowGroup();
}

// ---- Showing and hiding ------------------------------------------------------------------

void LWindowSheet::MakeTarget(LCommander* commander) {
  if (commander && commander != LCommander::GetTarget()) LCommander::SwitchTarget(commander);
}

OSStatus LWindowSheet::RunSheetTransition(WindowTransitionAction action,
                                          const Rect& parentBounds) {
  return TransitionWindowAndParent(mMacWindowP, GetParentWindowRef(),
                                   kWindowSheetTransitionEffect, action, &parentBounds);
}

void LWindowSheet::ShowSelf() {
  // Without a parent there is no transition to bring the sheet on screen.
  if (!GetParent()) LWindow::ShowSelf();
}

void LWindowSheet::Show() {
  LWindow* parent = GetParent();
  // One sheet at a time on a window.
  if (parent && parent->GetSheetChild()) return;
  mSavedTarget.Set(LCommander::GetTarget());
  if (mLastTarget) MakeTarget(mLastTarget.Get());
  else mLastTarget.Set(GetLatentSub());
  if (parent) parent->Deactivate();

  if (!IsVisible()) {
    LView::Show();
    if (!IsActive()) {
      LView::Activate();
      if (HasAttribute(windAttr_Targetable)) RestoreTarget();
    }
    if (parent && mMacWindowP) {
      WindowRef parentWindow = parent->GetMacWindow();
      BringToFront(mMacWindowP);
      SetWindowAlpha(mMacWindowP, std::clamp(mAlpha, 0.0f, 1.0f));
      mParentBoundsBefore = StructureBounds(parentWindow);
      RunSheetTransition(kWindowShowTransitionAction, mParentBoundsBefore);
      mParentBoundsAfter = StructureBounds(parentWindow);
      HiliteWindow(parentWindow, true);
      // The parent cannot be closed while the sheet is up; it gets back only what it had.
      WindowAttributes attributes = 0;
      GetWindowAttributes(parentWindow, &attributes);
      mParentHadCloseBox = (attributes & kWindowCloseBoxAttribute) != 0;
      ChangeWindowAttributes(parentWindow, kWindowNoAttributes, kWindowCloseBoxAttribute);
      CreateWindowGroup();
    }
  }
  mVisible = triState_On;
  if (mLastTarget) MakeTarget(mLastTarget.Get());
  LCommander::SetUpdateCommandStatus(true);
}

void LWindowSheet::ParentWindowGoes() {
  if (mWindowGroup) ::ReleaseWindowGroup(mWindowGroup);
  mWindowGroup = nullptr;
  mInParentsGroup = false;
  mGroupBeforeJoining = nullptr;
  mParent = nullptr;
  mParentWindow = nullptr;
  mParentHadCloseBox = false;
  if (!IsVisible()) return;
  if (LWindow* child = GetSheetChild()) child->Hide();
  if (IsOnDuty()) ForceTargetSwitch(GetSuperCommander());
  LView::Deactivate();
  LView::Hide();
}

void LWindowSheet::Hide() {
  // A sheet that is not up has nothing to give back to its parent (which may have another
  // sheet up by now).
  if (!IsVisible()) return;
  // Its own sheet goes first.
  if (LWindow* child = GetSheetChild()) child->Hide();
  LCommander* target = LCommander::GetTarget();
  // Only a commander of the sheet is worth restoring when it comes back.
  mLastTarget.Set(IsWithin(target, this) ? target : nullptr);
  ReleaseWindowGroup();
  LWindow* parent = GetParent();
  WindowRef parentWindow = parent ? parent->GetMacWindow() : nullptr;
  if (parent) {
    // The sheet goes back where it came from unless the parent has moved since.
    const Rect now = StructureBounds(parentWindow);
    RunSheetTransition(kWindowHideTransitionAction,
                       EqualRect(&now, &mParentBoundsAfter) ? mParentBoundsBefore : now);
    parent->Enable();
  }
  if (parentWindow && mParentHadCloseBox)
    ChangeWindowAttributes(parentWindow, kWindowCloseBoxAttribute, kWindowNoAttributes);
  mParentHadCloseBox = false;
  LView::Hide();
  if (parent) {
    parent->Select();
    parent->Activate();
  }
  if (mSavedTarget) MakeTarget(mSavedTarget.Get());
  if (LWindowDrawer* drawer = VisibleDrawerOf(parent)) drawer->Activate();
  LCommander::SetUpdateCommandStatus(true);
}

// ---- Activation --------------------------------------------------------------------------

void LWindowSheet::Activate() {
  LWindow* parent = GetParent();
  if (parent) {
    parent->Deactivate();
    if (LWindow* drawer = parent->GetDrawerChild()) drawer->Deactivate();
  }
  if (!IsActive() && IsVisible()) {
    // The parent stays drawn active while its sheet is.
    if (parent) HiliteWindow(parent->GetMacWindow(), true);
    LView::Activate();
    if (HasAttribute(windAttr_Targetable) && !IsOnDuty()) RestoreTarget();
  }
}

void LWindowSheet::Deactivate() {
  if (IsVisible()) {
    if (WindowRef parentWindow = GetParentWindowRef()) HiliteWindow(parentWindow, false);
  }
  LView::Deactivate();
  if (IsOnDuty()) ForceTargetSwitch(GetSuperCommander());
}

// ---- Drawing -----------------------------------------------------------------------------

void LWindowSheet::DrawSelf() {
  if (!mMacWindowP) return;
  Rect port;
  GetWindowPortBounds(mMacWindowP, &port);
  if (HasAttribute(windAttr_EraseOnUpdate)) {
    // The window's colours with their white pattern and theme brush.
    ApplyForeAndBackColors();
    if (GetThemeData(0) == kThemeBrushSheetBackgroundTransparent) {
      FocusDraw();
      // The panes' places become see-through; Quartz counts y from the bottom.
      if (CGContextRef context = GetCGContext()) {
        const SInt16 frameBottom = SInt16(mFrameLocation.v + mFrameSize.height);
        for (LPane* pane : GetSubPanes()) {
          Rect frame;
          pane->CalcPortFrameRect(frame);
          CGContextClearRect(context, CGRectMake(frame.left, frameBottom - frame.bottom,
                                                 Width(frame), Height(frame)));
        }
      }
    } else {
      EraseRect(&port);
    }
  }
  if (HasAttribute(windAttr_SizeBox)) {
    FocusDraw();
    ClipRect(&port);
    PenNormal();
    const RGBColor grey{kGripGrey, kGripGrey, kGripGrey};
    const RGBColor white{0xFFFF, 0xFFFF, 0xFFFF};
    const struct {
      SInt16 d;
      const RGBColor* color;
    } lines[] = {{12, &grey}, {8, &grey}, {4, &grey}, {11, &white}, {7, &white}, {3, &white}};
    for (const auto& line : lines) {
      RGBForeColor(line.color);
      MoveTo(SInt16(port.right - line.d), SInt16(port.bottom - 2));
      LineTo(SInt16(port.right - 2), SInt16(port.bottom - line.d));
    }
    RGBForeColor(&mForeColor);
  }
}

// ---- Bounds ------------------------------------------------------------------------------

void LWindowSheet::DoSetBounds(const Rect& bounds) {
  if (!mMacWindowP) return;
  SizeWindow(mMacWindowP, Width(bounds), Height(bounds), false);
  MoveWindow(mMacWindowP, bounds.left, bounds.top, true);
  AdaptToPortSize(true);
  AdjustUserBounds();
}

// ---- Carbon events -----------------------------------------------------------------------

OSStatus LWindowSheet::SheetEventHandlerProc(EventHandlerCallRef callRef, EventRef event,
                                             void* userData) {
  return static_cast<LWindowSheet*>(userData)->HandleSheetEvent(callRef, event);
}

OSStatus LWindowSheet::HandleSheetEvent(EventHandlerCallRef, EventRef event) {
  if (GetEventClass(event) != kEventClassWindow) return eventNotHandledErr;
  switch (GetEventKind(event)) {
    case kEventWindowDrawContent:
      Draw(nullptr);
      return noErr;
    case kEventWindowBoundsChanged: {
      UInt32 attributes = 0;
      Rect current, previous;
      if (GetEventParameter(event, kEventParamAttributes, typeUInt32, nullptr, sizeof attributes,
                            nullptr, &attributes) == noErr &&
          (attributes & kWindowBoundsChangeUserResize) &&
          (attributes & kWindowBoundsChangeSizeChanged) &&
          GetEventParameter(event, kEventParamCurrentBounds, typeQDRectangle, nullptr,
                            sizeof current, nullptr, &current) == noErr &&
          GetEventParameter(event, kEventParamPreviousContentBounds, typeQDRectangle, nullptr,
                            sizeof previous, nullptr, &previous) == noErr) {
        // A sheet resized by its grow corner stays centred under its parent.
        if (LWindow* parent = GetParent()) {
          Rect g;
          parent->GetGlobalBounds(g);
          const int width = current.right - previous.left;
          current.left = SInt16((g.left + g.right - width) / 2);
          current.right = SInt16(current.left + width);
        }
        DoSetBounds(current);
        Draw(nullptr);
        toolbox::windows::PresentScreen();  // the port's pixels reach the screen now
      }
      // The system's own handling runs as well.
      return eventNotHandledErr;
    }
    default:
      return eventNotHandledErr;
  }
}
