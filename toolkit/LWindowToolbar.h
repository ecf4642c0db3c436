// A window with a toolbar pane along its top that slides in and out when the window's
// toolbar button is clicked: the window grows or shrinks by the toolbar's height while the
// content pane below keeps its size and moves with the window's bottom edge. An open drawer
// follows the window's height during the slide.
//
// Layout stream: the window record, then the toolbar pane's ID (SInt16), the content pane's
// ID (SInt16) and whether the layout shows the toolbar (UInt8; 0: the toolbar is covered in
// the layout and the window shows it once it is made).
#pragma once

#include "framework/LWindow.h"
#include "toolbox/events/CarbonEvents.h"

class LStream;

class LWindowToolbar : public LWindow {
 public:
  inline static constexpr ClassIDT class_ID = FourCC("winT");

  explicit LWindowToolbar(LStream* inStream);
  ~LWindowToolbar() override;

  // Shows a hidden toolbar or hides a shown one, sliding the window's bottom edge.
  virtual void ToogleToolbar();
  // True while the toolbar slides.
  virtual Boolean Activation() const { return mSliding; }

  Boolean IsToolbarShown() const { return mToolbarShown; }
  PaneIDT GetToolbarPaneID() const { return mToolbarPaneID; }
  PaneIDT GetContentPaneID() const { return mContentPaneID; }

  // The bounds-changing handler: during a slide the frame follows the new bounds and an open
  // drawer's top and bottom are mapped from the old bounds to the new.
  OSStatus HandleToolbar(EventHandlerCallRef callRef, EventRef event);

 protected:
  void FinishCreateSelf() override;
  void DrawSelf() override { LWindow::DrawSelf(); }
  void ClickInToolbarButton(const EventRecord& event) override { ToogleToolbar(); }

 private:
  static OSStatus ToolbarHandlerProc(EventHandlerCallRef callRef, EventRef event, void* userData);

  Boolean mToolbarShown = true;
  SInt16 mToolbarPaneID = 0;
  SInt16 mContentPaneID = 0;
  Boolean mSliding = false;
  EventHandlerRef mToolbarHandler = nullptr;
};
