/*
 * Implements a window whose toolbar pane slides in and out by resizing the whole window. The
 * constructor reads the two pane IDs and the shown flag after the window record. FinishCreateSelf
 * installs a bounds-changing handler and, for a layout with the toolbar covered, runs one toggle.
 * ToogleToolbar works out a structure rectangle taller or shorter by the toolbar's height and runs
 * a slide transition to it. The transition's bounds-changing events reach HandleToolbar, which
 * resizes the frame and image and remaps an open drawer. mSliding is set only around the
 * transition and gates that handler.
 */
#include "toolkit/LWindowToolbar.h"

#include <cmath>

#include "framework/LStream.h"
#include "toolbox/windows/MacWindows.h"
#include "toolbox/windows/WindowScreen.h"

namespace {

SInt16 Height(const Rect& r) { return SInt16(r.bottom - r.top); }

}  // namespace

LWindowToolbar::LWindowToolbar(LStream* inStream) : LWindow(inStream) {
  *inStream >> mToolbarPaneID >> mContentPaneID;
  // Sets the window's toolbar button attribute, which the metal definition's hit test and drawing
  // check before offering the button.
  if (mMacWindowP)
    ChangeWindowAttributes(mMacWindowP, kWindowToolbarButtonAttribute, kWindowNoAttributes);
  // Read as a byte; any non-zero value counts as shown.
  UInt8 shown = 1;
  *inStream >> shown;
  mToolbarShown = shown != 0;
  // A layout with the toolbar covered slides it out once the window is made.
  mSliding = !mToolbarShown;
}

LWindowToolbar::~LWindowToolbar() {
  // Removing the handler stops bounds-changing events from reaching this object through the `this`
  // pointer it was installed with.
  if (mToolbarHandler) RemoveEventHandler(mToolbarHandler);
  mToolbarHandler = nullptr;
}

void LWindowToolbar::FinishCreateSelf() {
  LWindow::FinishCreateSelf();
  if (mMacWindowP) {
    static const EventTypeSpec kBoundsChanging{kEventClassWindow, kEventWindowBoundsChanging};
    // One UPP, made on first use, serves every toolbar window; each installation passes its own
    // object as user data.
    static const EventHandlerUPP sHandlerUPP = NewEventHandlerUPP(ToolbarHandlerProc);
    InstallEventHandler(GetWindowEventTarget(mMacWindowP), sHandlerUPP, 1, &kBoundsChanging,
                        this, &mToolbarHandler);
  }
  // Runs after the handler is installed, so the first slide already resizes the frame;
  // mToolbarShown is false here, so the toggle shows the toolbar.
  if (!mToolbarShown) ToogleToolbar();
  mSliding = false;
}

void LWindowToolbar::ToogleToolbar() {
  // An open list closes first: the window's own, else its open drawer's.
  LWindow* drawer = GetDrawerChild();
  if (mOpenPopup && mOpenPopup->IsVisible()) {
    mOpenPopup->Hide();
  } else if (drawer && drawer->GetOpenPopup() && drawer->GetOpenPopup()->IsVisible()) {
    drawer->GetOpenPopup()->Hide();
  }
  // The drawer leaves its group for the slide, so that the handler can place it by hand; it
  // rejoins once the slide is over.
  if (drawer) drawer->ReleaseWindowGroup();

  Rect s{0, 0, 0, 0};
  // Without a Mac window, s stays all zero.
  if (mMacWindowP) GetWindowBounds(mMacWindowP, kWindowStructureRgn, &s);
  LPane* toolbar = FindPaneByID(mToolbarPaneID);
  LPane* content = FindPaneByID(mContentPaneID);
  // The hidden toolbar is shown before it is measured, so that it can be seen as it slides in.
  if (toolbar && !mToolbarShown) toolbar->Show();
  SDimension16 size{0, 0};
  if (toolbar) toolbar->GetFrameSize(size);
  // With a structure from 40 to 440 and a toolbar 32 tall, hiding it gives a bottom of 408 and
  // showing it gives 472.
  if (mToolbarShown) s.bottom = SInt16(s.bottom - size.height);
  else s.bottom = SInt16(s.bottom + size.height);
  // While the window changes height the content moves with its bottom edge.
  if (content) content->SetFrameBinding(SBooleanRect{true, false, true, true});
  // The flag flips before the transition, so a toolbar that is now shown is enabled while it
  // slides in.
  mToolbarShown = !mToolbarShown;
  if (toolbar && mToolbarShown) toolbar->Enable();

  // mSliding brackets the transition, so only the bounds changes it causes are handled by
  // HandleToolbar.
  mSliding = true;
  if (mMacWindowP)
    TransitionWindow(mMacWindowP, kWindowSlideTransitionEffect, kWindowResizeTransitionAction, &s);
  mSliding = false;

  // Hidden, the toolbar stays where it is, covered by the content.
  if (toolbar && !mToolbarShown) toolbar->Disable();
  // Afterwards the toolbar is pinned to the top, left and right, and the content follows all four
  // sides in later resizes.
  if (toolbar) toolbar->SetFrameBinding(SBooleanRect{true, true, true, false});
  if (content) content->SetFrameBinding(SBooleanRect{true, true, true, true});
  if (LWindow* open = GetDrawerChild()) open->CreateWindowGroup();
  Draw(nullptr);
}

OSStatus LWindowToolbar::ToolbarHandlerProc(EventHandlerCallRef callRef, EventRef event,
                                            void* userData) {
  return static_cast<LWindowToolbar*>(userData)->HandleToolbar(callRef, event);
}

OSStatus LWindowToolbar::HandleToolbar(EventHandlerCallRef, EventRef event) {
  // Outside a slide the window's bounds changes are the system's.
  if (!mSliding) return eventNotHandledErr;
  UInt32 attributes = 0;
  // Moves without a size change, and events without the attributes parameter, are left to the
  // system.
  if (GetEventParameter(event, kEventParamAttributes, typeUInt32, nullptr, sizeof attributes,
                        nullptr, &attributes) != noErr ||
      !(attributes & kWindowBoundsChangeSizeChanged))
    return eventNotHandledErr;
  Rect current;
  if (GetEventParameter(event, kEventParamCurrentBounds, typeQDRectangle, nullptr,
                        sizeof current, nullptr, &current) != noErr)
    return eventNotHandledErr;
  // previous falls back to current; the drawer mapping then returns each edge unchanged.
  Rect previous = current;
  GetEventParameter(event, kEventParamPreviousContentBounds, typeQDRectangle, nullptr,
                    sizeof previous, nullptr, &previous);
  ResizeFrameTo(SInt16(current.right - current.left), Height(current), true);
  SDimension16 frame;
  GetFrameSize(frame);
  // The image is set to the new frame size, so there is nothing to scroll.
  ResizeImageTo(frame.width, frame.height, false);
  // The current bounds are written back as they came, so the window takes them unchanged.
  SetEventParameter(event, kEventParamCurrentBounds, typeQDRectangle, sizeof current, &current);
  Draw(nullptr);
  // An open drawer's top and bottom keep their places relative to the window's height.
  if (LWindow* drawer = GetDrawerChild(); drawer && Height(previous) != 0) {
    Rect d;
    drawer->GetGlobalBounds(d);
    // In single precision, rounded to nearest.
    const auto map = [&](SInt16 edge) {
      // With a previous top of 100 and height 400, and a current height of 432 with the same top,
      // a drawer edge at 150 moves by 432*50/400 = 54 and lands at 154.
      const float moved = float(Height(current)) * float(edge - previous.top) / float(Height(previous));
      return SInt16(std::rint(float(current.top) + moved));
    };
    drawer->DoSetBounds(Rect{map(d.top), d.left, map(d.bottom), d.right});
    drawer->Draw(nullptr);
    toolbox::windows::PresentScreen();
  }
  // Returning noErr consumes the event.
  return noErr;
}
