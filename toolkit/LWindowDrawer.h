// A drawer: a window of the drawer class that slides out from under the right edge of its
// parent window and back, grouped with the parent while it is out so that it moves and
// layers with it. A sheet of the parent takes the drawer into its own group while it is up.
//
// Layout stream: the window record only.
#pragma once

#include "framework/LWindow.h"
#include "toolbox/events/CarbonEvents.h"
#include "toolbox/windows/MacWindows.h"

class LStream;

class LWindowDrawer : public LWindow {
 public:
  inline static constexpr ClassIDT class_ID = FourCC("winD");
  // Select as a layer, move together, layer together, shared activation, hide on collapse.
  inline static constexpr WindowGroupAttributes kGroupAttributes = 31;
  // The drawer is this much shorter than its parent's content.
  inline static constexpr SInt16 kHeightInset = 30;
  // Its top below the parent's content top, or above it when the parent's toolbar shows.
  inline static constexpr SInt16 kTopInset = 5;
  inline static constexpr SInt16 kToolbarTopOutset = 48;
  // How far inside the parent's right content edge the drawer's left edge stays when open.
  inline static constexpr SInt16 kEdgeOverlap = 2;
  inline static constexpr SInt16 kCornerOval = 15;

  explicit LWindowDrawer(LStream* inStream);
  ~LWindowDrawer() override;

  // Hides the drawer when it is out, shows it otherwise.
  virtual void Toogle();
  virtual void SetParent(LWindow* parent);
  // Nil when the drawer has none, or when its parent has been destroyed since.
  LWindow* GetParent() const override;
  virtual WindowRef GetParentWindowRef() const;
  void ReleaseWindowGroup() override;
  // The parent is being destroyed: the drawer leaves the screen and forgets it.
  void ParentWindowGoes() override;
  // Groups parent and drawer, the group's parent being the parent window's group now.
  void CreateWindowGroup() override;
  // Groups drawer, parent and `window` below the document windows' group.
  virtual void CreateWindowGroup(WindowRef window);

  void Show() override;
  void Hide() override;
  void DrawSelf() override;

  Boolean IsDrawerWindow() const override { return true; }
  WindowGroupRef GetDrawerWindowGroup() const { return mWindowGroup; }

 protected:
  // Keeps the Mac window, gives it the framework's window kind and installs the drawer's
  // content-drawing handler.
  virtual void InitWithPlatformWindow(WindowRef window);
  OSStatus HandleDrawerEvent(EventHandlerCallRef callRef, EventRef event);
  // The Mac window is shown once the drawer is placed behind its parent.
  void ShowSelf() override;

 private:
  static OSStatus DrawerEventHandlerProc(EventHandlerCallRef callRef, EventRef event,
                                         void* userData);

  LWindow* mParent = nullptr;
  WindowRef mParentWindow = nullptr;  // tells a destroyed parent from a live one
  WindowGroupRef mWindowGroup = nullptr;
  WindowRef mPlatformWindow = nullptr;
  CGrafPtr mPlatformPort = nullptr;
  EventHandlerRef mEventHandler = nullptr;
};
