// The base of everything shown in a window: a rectangle in its superview with an ID, a user
// constant, visible/active/enabled states, bindings to the superview's edges, drawing and
// mouse handling.
//
// Coordinates: the frame location is kept in port coordinates (32-bit); the pane record's
// left and top are in the superview's image coordinates; a pane's local coordinates are
// those of its superview's image, a view's local coordinates those of its own image.
#pragma once

#include "framework/FrameworkTypes.h"
#include "framework/LAttachable.h"

class LStream;
class LView;

class LPane : public virtual LAttachable {
 public:
  LPane();
  explicit LPane(const SPaneInfo& info);
  explicit LPane(LStream* stream);  // reads the 30-byte pane record
  ~LPane() override;

  // ---- Identity -------------------------------------------------------------------------
  PaneIDT GetPaneID() const { return mPaneID; }
  void SetPaneID(PaneIDT id) { mPaneID = id; }
  virtual RefCon GetUserCon() const { return mUserCon; }
  virtual void SetUserCon(RefCon userCon) { mUserCon = userCon; }
  virtual SInt32 GetValue() const { return 0; }
  virtual void SetValue(SInt32 value) {}
  virtual StringPtr GetDescriptor(Str255 outDescriptor) const;  // empty string by default
  virtual void SetDescriptor(ConstStringPtr descriptor) {}
  virtual LPane* FindPaneByID(PaneIDT id);  // this pane when the ID is its own

  // ---- Place ----------------------------------------------------------------------------
  LView* GetSuperView() const { return mSuperView; }
  // Moves the pane into another view (null takes it out); `orient` keeps its place in
  // the new superview's image as it was in the old one.
  virtual void PutInside(LView* view, Boolean orient = true);
  virtual GrafPtr GetMacPort() const;  // the superview's port; a window gives its own

  void GetFrameSize(SDimension16& outSize) const { outSize = mFrameSize; }
  void GetFrameLocation(SPoint32& outLocation) const { outLocation = mFrameLocation; }
  void GetFrameBinding(SBooleanRect& outBinding) const { outBinding = mFrameBinding; }
  void SetFrameBinding(const SBooleanRect& binding) { mFrameBinding = binding; }
  // The frame in port coordinates; false (and a clipped rectangle) when the frame does not
  // fit 16-bit coordinates.
  virtual Boolean CalcPortFrameRect(Rect& outRect) const;
  // The frame in local coordinates.
  virtual Boolean CalcLocalFrameRect(Rect& outRect) const;
  virtual void PortToLocalPoint(Point& ioPoint) const;  // through the superview
  virtual void LocalToPortPoint(Point& ioPoint) const;
  // Hit test in port coordinates.
  virtual Boolean PointIsInFrame(SInt32 horizPort, SInt32 vertPort) const;
  virtual Boolean IsHitBy(SInt32 horizPort, SInt32 vertPort) { return PointIsInFrame(horizPort, vertPort); }

  virtual void ResizeFrameBy(SInt16 widthDelta, SInt16 heightDelta, Boolean refresh);
  virtual void ResizeFrameTo(SInt16 width, SInt16 height, Boolean refresh);
  virtual void MoveBy(SInt32 horizDelta, SInt32 vertDelta, Boolean refresh);
  virtual void PlaceInSuperFrameAt(SInt32 horizOffset, SInt32 vertOffset, Boolean refresh);
  virtual void PlaceInSuperImageAt(SInt32 horizOffset, SInt32 vertOffset, Boolean refresh);
  // The superview's frame changed size: follow it as the bindings say.
  virtual void AdaptToSuperFrameSize(SInt32 surrWidthDelta, SInt32 surrHeightDelta,
                                     Boolean refresh);
  // The superview's image scrolled: the pane moves with the image.
  virtual void AdaptToSuperScroll(SInt32 horizScroll, SInt32 vertScroll);

  // ---- States ---------------------------------------------------------------------------
  Boolean IsVisible() const { return mVisible == triState_On; }
  // A combo box handles clicks while its own list is open (the toolkit's combo box says so).
  virtual Boolean IsComboBox() const { return false; }
  ETriState GetVisibleState() const { return mVisible; }
  virtual void Show();
  virtual void Hide();
  void SetVisible(Boolean visible) { visible ? Show() : Hide(); }
  virtual void SuperShow();
  virtual void SuperHide();

  Boolean IsActive() const { return mActive == triState_On; }
  ETriState GetActiveState() const { return mActive; }
  virtual void Activate();
  virtual void Deactivate();
  virtual void SuperActivate();
  virtual void SuperDeactivate();

  Boolean IsEnabled() const { return mEnabled == triState_On; }
  ETriState GetEnabledState() const { return mEnabled; }
  virtual void Enable();
  virtual void Disable();
  void SetEnabled(Boolean enabled) { enabled ? Enable() : Disable(); }
  virtual void SuperEnable();
  virtual void SuperDisable();

  // ---- Drawing --------------------------------------------------------------------------
  // Makes the pane's port current with the superview's coordinates and clipping.
  virtual Boolean FocusDraw(LPane* subPane = nullptr);
  // Draws the pane when it is visible and can be focused: attachments see msg_DrawOrPrint
  // first, then DrawSelf. The region (port coordinates) limits what needs drawing.
  virtual void Draw(RgnHandle superDrawRgn);
  virtual void Refresh();
  virtual void RefreshRect(const Rect& localRect);
  virtual void DontRefresh(Boolean overRide = false) {}
  // Marks a rectangle of the port for update; the window turns it into an update region.
  virtual void InvalPortRect(const Rect* portRect);
  // Sets the port's foreground and background colours (and background pattern) to those the
  // pane draws on: the superview's; at the top of the tree black on the window's theme
  // background, or on white.
  virtual void ApplyForeAndBackColors() const;
  // The pixel depth of the pane's port (32 for an ordinary port, 0 without one).
  SInt16 GetBitDepth() const;

  // ---- Mouse ----------------------------------------------------------------------------
  // Attachments see msg_Click first; an enabled pane then gets ClickSelf.
  virtual void Click(SMouseDownEvent& mouseDown);
  virtual void EventMouseUp(const EventRecord& macEvent) {}
  virtual void AdjustMouse(Point portMouse, const EventRecord& macEvent, RgnHandle mouseRgn);
  // The mouse came into the pane, moves over it, or went to another pane (AdjustMouse).
  virtual void MouseEnter(Point portMouse, const EventRecord& macEvent) {}
  virtual void MouseWithin(Point portMouse, const EventRecord& macEvent) {}
  virtual void MouseLeave() {}
  static LPane* GetLastPaneClicked() { return sLastPaneClicked; }
  static void SetLastPaneClicked(LPane* pane) { sLastPaneClicked = pane; }
  static LPane* GetLastPaneMoused() { return sLastPaneMoused; }
  static void SetLastPaneMoused(LPane* pane) { sLastPaneMoused = pane; }
  static SInt16 GetClickCount() { return sClickCount; }

  // ---- Creation -------------------------------------------------------------------------
  // Called once the whole layout is built; runs FinishCreateSelf.
  virtual void FinishCreate();
  // The view the layout reader puts new panes into when their record names none.
  static void SetDefaultView(LView* view) { sDefaultView = view; }
  static LView* GetDefaultView() { return sDefaultView; }

 protected:
  virtual void FinishCreateSelf() {}
  virtual void DrawSelf() {}
  virtual void ClickSelf(const SMouseDownEvent& mouseDown) {}
  virtual void AdjustMouseSelf(Point portMouse, const EventRecord& macEvent, RgnHandle mouseRgn);
  virtual void ShowSelf() {}
  virtual void HideSelf() {}
  virtual void ActivateSelf() {}
  virtual void DeactivateSelf() {}
  virtual void EnableSelf() {}
  virtual void DisableSelf() {}
  // Counts clicks that follow within the double-click time at the same place.
  void UpdateClickCount(const SMouseDownEvent& mouseDown);

  void InitPane(const SPaneInfo& info);

  PaneIDT mPaneID = PaneIDT_Undefined;
  SDimension16 mFrameSize;
  SPoint32 mFrameLocation;  // top left of the frame in port coordinates
  RefCon mUserCon = 0;
  LView* mSuperView = nullptr;
  SBooleanRect mFrameBinding;
  ETriState mVisible = triState_Off;
  ETriState mActive = triState_Off;
  ETriState mEnabled = triState_Off;
  Boolean mRefreshAllWhenResized = true;

  static LPane* sLastPaneClicked;
  static LPane* sLastPaneMoused;
  static UInt32 sWhenLastClicked;
  static Point sWhereLastClicked;
  static SInt16 sClickCount;
  static LView* sDefaultView;

 private:
  friend class LView;
};
