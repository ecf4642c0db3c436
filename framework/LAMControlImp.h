// The Appearance implementation of a control pane: a toolbox control of the kind the layout
// names, on the pane's window, kept in step with the pane (bounds, value, states). It draws
// with Draw1Control, tracks with HandleControlClick, and installs a colour procedure that
// asks the pane for the background and the implementation for the text colour.
#pragma once

#include "framework/LControlImp.h"
#include "framework/UTexturedLook.h"
#include "toolbox/controls/Controls.h"

class LAMControlImp : public LControlImp {
 public:
  explicit LAMControlImp(LStream* stream = nullptr);
  ~LAMControlImp() override;

  void MakeMacControl(ConstStringPtr title, SInt32 refCon) override;
  void FinishCreateSelf() override;
  ControlRef GetMacControl() const override { return mMacControlH; }

  StringPtr GetDescriptor(Str255 outDescriptor) const override;
  void SetDescriptor(ConstStringPtr descriptor) override;
  void SetValue(SInt32 value) override;
  void SetMinValue(SInt32 minValue) override;
  void SetMaxValue(SInt32 maxValue) override;

  SInt16 FindHotSpot(Point point) const override;
  Boolean PointInHotSpot(Point point, SInt16 hotSpot) const override;
  Boolean TrackHotSpot(SInt16 hotSpot, Point point, SInt16 modifiers,
                       Boolean& outReleasedInside) override;

  void DrawSelf() override;
  void IdleControl() override;
  void FocusImp() override;

  Boolean SetDataTag(SInt16 partCode, FourCharCode tag, Size dataSize, void* dataPtr) override;
  Boolean GetDataTag(SInt16 partCode, FourCharCode tag, Size bufferSize, void* dataPtr,
                     Size* outDataSize = nullptr) const override;

  void Activate() override;
  void Deactivate() override;
  void Enable() override;
  void Disable() override;
  void Show() override;
  void Hide() override;
  void Hilite(SInt16 partCode) override;
  void FrameChanged() override;

  Boolean SupportsCalcBestRect() const override { return mMacControlH != nullptr; }
  void CalcBestControlRect(SInt16& outWidth, SInt16& outHeight,
                           SInt16& outBaselineOffset) const override;

  // The colour procedure's question about the colour of the control's text (message 30).
  // true: the port's foreground was set; false leaves the theme's colour.
  virtual Boolean ApplyTextColor(SInt16 depth, Boolean isColorDevice, Boolean isActive);
  // Whether the pane's window is textured (an LWindow with windAttr_Metal), asked afresh.
  virtual Boolean IsOnTexturedWindow() const;
  // The toolbox control's bounds for a frame (in the window's coordinates).
  virtual void AdjustControlBounds(Rect& ioBounds) const {}
  // Whether the toolbox's own drawing of the control is how the pane looks, so that a change
  // of activity or enabling may show at once. A pane that draws otherwise (text straight on
  // a texture, a field drawn by its pane) changes state without the toolbox drawing it, and
  // shows the change at its next update.
  virtual Boolean ToolboxDrawsPaneLook() const { return true; }

  // The colour procedure every Appearance control of the framework gets. Background set-up
  // (message 23): colour set A on a textured window, else the superview's colours; the
  // text colour (message 30) is the implementation's.
  static OSStatus CustomControlColorProc(ControlRef control, SInt16 message, SInt16 depth,
                                         Boolean isColorDevice);
  // The body of every such colour procedure: `textured` is the background set on a
  // textured window (the framework's controls use set A; the toolkit's own, others).
  static OSStatus ColorProcWithTexturedSet(ControlRef control, SInt16 message, SInt16 depth,
                                           Boolean isColorDevice,
                                           const framework::textured::ColourSet& textured);

 protected:
  // The window the pane is on, or nullptr.
  WindowRef GetPaneWindow() const;
  // The pane's frame in the window's coordinates, adjusted for the control.
  Rect CalcControlBounds() const;
  // Makes a control with the definition procedure ID; overridden where a creation call
  // carries more than NewControl can.
  virtual ControlRef CreateToolboxControl(WindowRef window, const Rect& bounds,
                                          ConstStringPtr title, SInt32 refCon);
  // Connects the made control to this implementation and pane (properties, colour
  // procedure, states).
  void AttachMacControl(ControlRef control);
  // Whether the pane's focus shows all of `bounds` (the window's coordinates) that the
  // window's port shows now.
  bool FocusShowsAllThePortShows(WindowRef window, const Rect& bounds) const;
  // Draws the toolbox control, only inside `onlyPortRect` (the window's coordinates) when
  // one is given: the group boxes draw their titles this way and their borders themselves.
  void DrawToolboxControl(const Rect* onlyPortRect);
  // Local pane coordinates to the window's.
  Point LocalToWindow(Point local) const;
  // Whether tracking follows the control's value (live controls): the pane's value takes
  // the control's value while the mouse is down.
  virtual Boolean TracksLive() const { return false; }
  // Runs a toolbox state change, hidden from the toolbox's drawing when the pane draws
  // otherwise (ToolboxDrawsPaneLook).
  void ChangeStateQuietlyIfDrawnOtherwise(void (*change)(ControlRef));

  ControlRef mMacControlH = nullptr;

 private:
  // Whether the drawing CreateToolboxControl does leaves no trace, since AttachMacControl
  // draws the control again over all of where it would show (set by MakeMacControl).
  bool mMadeUnderItsFocus = false;
};

// Property creator and tags by which a toolbox control finds its framework objects.
inline constexpr OSType kControlPropertyCreatorFramework = FourCC("MWPP");
inline constexpr OSType kControlPropertyTagPane = FourCC("Pane");
inline constexpr OSType kControlPropertyTagImp = FourCC("CImp");
