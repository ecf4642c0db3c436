// A sheet: a window of the sheet class that slides down out of its parent window's title
// bar and back up, is grouped with the parent (and the parent's open drawer) while it is up
// so that they move and layer as one, and keeps the parent drawn active meanwhile. The
// parent also loses its close box while the sheet is up.
//
// Layout stream: the window record, then the opacity in percent (SInt32).
#pragma once

#include "framework/CommanderRef.h"
#include "framework/LWindow.h"
#include "toolbox/events/CarbonEvents.h"
#include "toolbox/windows/MacWindows.h"

class LStream;
class LCommander;

class LWindowSheet : public LWindow {
 public:
  inline static constexpr ClassIDT class_ID = FourCC("winS");
  // The group of a sheet, its parent and the parent's drawer: select as a layer, move
  // together, layer together, shared activation, hide on collapse.
  inline static constexpr WindowGroupAttributes kGroupAttributes = 31;
  // Grey of the dark lines of the grip (all three channels).
  inline static constexpr UInt16 kGripGrey = 0x7530;
  // The theme brush that asks for a see-through sheet background.
  inline static constexpr SInt16 kThemeBrushSheetBackgroundTransparent = 53;

  explicit LWindowSheet(LStream* inStream);
  ~LWindowSheet() override;

  virtual void SetParent(LWindow* parent);
  // Nil when the sheet has none, or when its parent has been destroyed since.
  LWindow* GetParent() const override;
  virtual WindowRef GetParentWindowRef() const;
  // Groups sheet, parent and the parent's visible drawer (whose own group goes first).
  void CreateWindowGroup() override;
  // Releases the sheet's group; the parent's visible drawer makes its own group again.
  void ReleaseWindowGroup() override;
  // The parent is being destroyed: the sheet (with its own sheets) leaves the screen and
  // forgets it.
  void ParentWindowGoes() override;

  void Show() override;
  void Hide() override;
  void Activate() override;
  void Deactivate() override;
  void DrawSelf() override;
  // As a window's, but the move also brings the sheet to the front.
  void DoSetBounds(const Rect& bounds) override;

  Boolean IsSheetWindow() const override { return true; }

  float GetAlpha() const { return mAlpha; }
  WindowGroupRef GetSheetWindowGroup() const { return mWindowGroup; }
  // Nil once the commander they name has been deleted.
  LCommander* GetLastTarget() const { return mLastTarget.Get(); }
  LCommander* GetSavedTarget() const { return mSavedTarget.Get(); }
  // The parent's structure bounds just before and just after the show transition.
  const Rect& GetParentBoundsBeforeShow() const { return mParentBoundsBefore; }
  const Rect& GetParentBoundsAfterShow() const { return mParentBoundsAfter; }

 protected:
  // Keeps the Mac window, turns live resize on for a sheet with a size box, installs the
  // sheet's Carbon handler (content drawing, bounds changed).
  virtual void InitWithPlatformWindow(WindowRef window);
  // Runs the sheet transition of the sheet with its parent over the parent's structure
  // bounds `parentBounds`.
  virtual OSStatus RunSheetTransition(WindowTransitionAction action, const Rect& parentBounds);
  OSStatus HandleSheetEvent(EventHandlerCallRef callRef, EventRef event);

  // A sheet never installs the window's own live-resize handler.
  void FinishCreateSelf() override {}
  // A sheet never hilites, un-hilites or redraws its size box on (de)activation.
  void ActivateSelf() override {}
  void DeactivateSelf() override {}
  // A sheet with a parent is brought on screen by its transition, not when it is marked
  // visible.
  void ShowSelf() override;

 private:
  static OSStatus SheetEventHandlerProc(EventHandlerCallRef callRef, EventRef event,
                                        void* userData);
  void MakeTarget(LCommander* commander);

  LWindow* mParent = nullptr;
  WindowRef mParentWindow = nullptr;  // tells a destroyed parent from a live one
  Boolean mParentHadCloseBox = false;
  Rect mParentBoundsBefore{0, 0, 0, 0};
  Rect mParentBoundsAfter{0, 0, 0, 0};
  framework::CommanderRef mSavedTarget;
  WindowGroupRef mWindowGroup = nullptr;
  // A sheet of a sheet joins the family's group rather than making one; the group it was in
  // before it joined.
  Boolean mInParentsGroup = false;
  WindowGroupRef mGroupBeforeJoining = nullptr;
  float mAlpha = 1.0f;
  WindowRef mPlatformWindow = nullptr;
  CGrafPtr mPlatformPort = nullptr;
  EventHandlerRef mEventHandler = nullptr;
  framework::CommanderRef mLastTarget;
};
