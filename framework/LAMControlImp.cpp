#include "framework/LAMControlImp.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "framework/LControlPane.h"
#include "framework/LView.h"
#include "framework/LWindow.h"
#include "framework/StColorPenState.h"
#include "framework/StControlFocus.h"
#include "framework/UEnvironment.h"
#include "framework/UTexturedLook.h"
#include "toolbox/controls/StHoldControlDrawing.h"
#include "toolbox/quickdraw/QuickDraw.h"


LAMControlImp::LAMControlImp(LStream* stream) : LControlImp(stream) {}

LAMControlImp::~LAMControlImp() {
  if (mMacControlH && toolbox::controls::IsValidControl(mMacControlH)) {
    // The control outlives nothing of ours: its colour procedure must not find us.
    RemoveControlProperty(mMacControlH, kControlPropertyCreatorFramework, kControlPropertyTagImp);
    RemoveControlProperty(mMacControlH, kControlPropertyCreatorFramework, kControlPropertyTagPane);
    DisposeControl(mMacControlH);
  }
  mMacControlH = nullptr;
}

WindowRef LAMControlImp::GetPaneWindow() const {
  if (!mControlPane) return nullptr;
  GrafPtr port = mControlPane->GetMacPort();
  return port ? GetWindowFromPort(port) : nullptr;
}

Rect LAMControlImp::CalcControlBounds() const {
  Rect frame{0, 0, 0, 0};
  if (mControlPane && !mControlPane->CalcPortFrameRect(frame)) {
    SDimension16 size;
    mControlPane->GetFrameSize(size);
    frame = Rect{0, 0, size.height, size.width};
  }
  AdjustControlBounds(frame);
  return frame;
}

Point LAMControlImp::LocalToWindow(Point local) const {
  if (mControlPane) mControlPane->LocalToPortPoint(local);
  return local;
}

ControlRef LAMControlImp::CreateToolboxControl(WindowRef window, const Rect& bounds,
                                               ConstStringPtr title, SInt32 refCon) {
  const SInt32 value = mControlPane ? mControlPane->GetValue() : 0;
  const SInt32 minValue = mControlPane ? mControlPane->GetMinValue() : 0;
  const SInt32 maxValue = mControlPane ? mControlPane->GetMaxValue() : 0;
  // Made, then given its range and value: drawn once as it ends up.
  toolbox::controls::StHoldControlDrawing hold(window);
  ControlRef control = nullptr;
  if (mControlKind >= kControlTabLargeNorthProc && mControlKind <= kControlTabSmallWestProc) {
    // Tabs come with one tab per step of the range; the pane names them afterwards.
    const UInt16 count = static_cast<UInt16>(maxValue > 0 && maxValue < 256 ? maxValue : 0);
    std::vector<ControlTabEntry> entries(count);
    static const unsigned char kNoName[1] = {0};
    for (ControlTabEntry& e : entries) e.name = kNoName;
    const SInt16 variant = static_cast<SInt16>(mControlKind - kControlTabLargeNorthProc);
    CreateTabsControl(window, &bounds, (variant & 1) ? kControlTabSizeSmall : kControlTabSizeLarge,
                      static_cast<ControlTabDirection>(variant / 2), count, entries.data(),
                      &control);
    if (control) SetControlReference(control, refCon);
  } else if ((mControlKind & ~SInt16(0x0F)) == kControlSliderProc &&
             (mControlKind & kControlSliderHasTickMarks)) {
    // A slider with tick marks is made with their number as its initial value, which its
    // pane holds until it is built; the pane then sets its own value.
    const SInt16 ticks = static_cast<SInt16>(std::clamp<SInt32>(value, 0, 0x7FFF));
    control = NewControl(window, &bounds, title, true, ticks, 0, 0, mControlKind, refCon);
  } else {
    control = NewControl(window, &bounds, title, true, 0, 0, 0, mControlKind, refCon);
  }
  if (!control) return nullptr;
  SetControl32BitMaximum(control, maxValue);
  SetControl32BitMinimum(control, minValue);
  SetControl32BitValue(control, value);
  if (mMadeUnderItsFocus) hold.Discard();
  return control;
}

void LAMControlImp::MakeMacControl(ConstStringPtr title, SInt32 refCon) {
  WindowRef window = GetPaneWindow();
  if (!window) return;  // a pane outside any window draws nothing
  const Rect bounds = CalcControlBounds();
  // AttachMacControl draws a shown pane's control again under the pane's focus; when that
  // focus shows all of the control the port shows now, the drawing done while it is made
  // is covered whole (for the controls a hold keeps back) and need not be done.
  mMadeUnderItsFocus = mControlPane && mControlPane->GetVisibleState() != triState_Off &&
                       FocusShowsAllThePortShows(window, bounds);
  ControlRef control = CreateToolboxControl(window, bounds, title, refCon);
  mMadeUnderItsFocus = false;
  AttachMacControl(control);
}

bool LAMControlImp::FocusShowsAllThePortShows(WindowRef window, const Rect& bounds) const {
  GrafPtr port = GetWindowPort(window);
  if (!port) return false;
  // What the toolbox would draw of the control now and under the focus: the port's clip
  // within its bounds, in the window's coordinates, as the toolbox draws controls.
  auto shown = [&](RgnHandle into) {
    GetPortClipRegion(port, into);
    Rect portBounds;
    GetPortBounds(port, &portBounds);
    OffsetRgn(into, SInt16(-portBounds.left), SInt16(-portBounds.top));
    RgnHandle area = NewRgn();
    RectRgn(area, &bounds);
    SectRgn(into, area, into);
    DisposeRgn(area);
  };
  RgnHandle now = NewRgn(), focused = NewRgn();
  shown(now);
  {
    StControlFocus focus(mControlPane);
    shown(focused);
  }
  DiffRgn(now, focused, now);
  const bool covered = EmptyRgn(now);
  DisposeRgn(now);
  DisposeRgn(focused);
  return covered;
}

void LAMControlImp::AttachMacControl(ControlRef control) {
  mMacControlH = control;
  if (!control) return;
  LControlPane* pane = mControlPane;
  LAMControlImp* self = this;
  SetControlProperty(control, kControlPropertyCreatorFramework, kControlPropertyTagPane,
                     sizeof pane, &pane);
  SetControlProperty(control, kControlPropertyCreatorFramework, kControlPropertyTagImp,
                     sizeof self, &self);
  SetControlColorProc(control, &LAMControlImp::CustomControlColorProc);
  // A pane laid out hidden keeps its control hidden until the pane is shown, so that the
  // toolbox, which redraws a visible control at once when its state changes (a window that
  // goes to the back deactivates it), draws nothing where the pane is not.
  if (mControlPane && mControlPane->GetVisibleState() == triState_Off)
    SetControlVisibility(control, false, false);
  // The toolbox redraws a control whose state changes, in window coordinates: the pane is
  // focused for it, so that the drawing lands on the control and not wherever the port's
  // origin was left.
  StControlFocus focus(mControlPane);
  toolbox::controls::StHoldControlDrawing hold(GetControlOwner(control));
  // The window activates its panes when it comes to the front; until then the control is
  // inactive like the pane.
  DeactivateControl(control);
  if (mControlPane && mControlPane->IsActive()) ActivateControl(control);
  if (mControlPane && !mControlPane->IsEnabled()) DisableControl(control);
}

void LAMControlImp::FinishCreateSelf() {
  if (!mMacControlH) return;
  StControlFocus focus(mControlPane);
  if (mControlPane && mControlPane->IsEnabled()) EnableControl(mMacControlH);
  else DisableControl(mMacControlH);
}

StringPtr LAMControlImp::GetDescriptor(Str255 outDescriptor) const {
  if (!mMacControlH) return LControlImp::GetDescriptor(outDescriptor);
  GetControlTitle(mMacControlH, outDescriptor);
  return outDescriptor;
}

void LAMControlImp::SetDescriptor(ConstStringPtr descriptor) {
  LControlImp::SetDescriptor(descriptor);
  if (!mMacControlH) return;
  StControlFocus focus(mControlPane);
  SetControlTitle(mMacControlH, mTitle);
  if (mControlPane) mControlPane->Refresh();
}

void LAMControlImp::SetValue(SInt32 value) {
  if (!mMacControlH || GetControl32BitValue(mMacControlH) == value) return;
  StControlFocus focus(mControlPane);
  SetControl32BitValue(mMacControlH, value);
  if (mControlPane) mControlPane->Refresh();
}

void LAMControlImp::SetMinValue(SInt32 minValue) {
  if (!mMacControlH) return;
  StControlFocus focus(mControlPane);
  SetControl32BitMinimum(mMacControlH, minValue);
  if (mControlPane) mControlPane->Refresh();
}

void LAMControlImp::SetMaxValue(SInt32 maxValue) {
  if (!mMacControlH) return;
  StControlFocus focus(mControlPane);
  SetControl32BitMaximum(mMacControlH, maxValue);
  if (mControlPane) mControlPane->Refresh();
}

SInt16 LAMControlImp::FindHotSpot(Point point) const {
  if (!mMacControlH) return LControlImp::FindHotSpot(point);
  SInt16 part = TestControl(mMacControlH, LocalToWindow(point));
  // An inactive or disabled control answers a part of its own, not a hot spot.
  return part >= kControlDisabledPart ? kControlNoPart : part;
}

Boolean LAMControlImp::PointInHotSpot(Point point, SInt16 hotSpot) const {
  if (!mMacControlH) return LControlImp::PointInHotSpot(point, hotSpot);
  return TestControl(mMacControlH, LocalToWindow(point)) == hotSpot;
}

Boolean LAMControlImp::TrackHotSpot(SInt16, Point point, SInt16 modifiers,
                                    Boolean& outReleasedInside) {
  if (!mMacControlH) return LControlImp::TrackHotSpot(0, point, modifiers, outReleasedInside);
  ControlPartCode part = kControlNoPart;
  {
    StControlFocus focus(mControlPane);
    part = HandleControlClick(mMacControlH, LocalToWindow(point),
                              static_cast<EventModifiers>(modifiers), nullptr);
  }
  outReleasedInside = part != kControlNoPart;
  // Controls that change their own value while tracking (auto-toggling triangles, sliders)
  // hand it to the pane, which tells its listeners.
  if (mControlPane) {
    SInt32 value = GetControl32BitValue(mMacControlH);
    if (value != mControlPane->GetValue()) mControlPane->SetValue(value);
  }
  return true;
}

void LAMControlImp::DrawSelf() { DrawToolboxControl(nullptr); }

void LAMControlImp::DrawToolboxControl(const Rect* onlyPortRect) {
  if (!mMacControlH) return;
  StColorPenState colourState;
  StControlFocus focus(mControlPane);
  Rect bounds = CalcControlBounds();
  Rect current;
  GetControlBounds(mMacControlH, &current);
  if (std::memcmp(&bounds, &current, sizeof bounds) != 0) SetControlBounds(mMacControlH, &bounds);
  if (!IsControlVisible(mMacControlH)) SetControlVisibility(mMacControlH, true, false);
  if (onlyPortRect) {
    RgnHandle clip = NewRgn(), only = NewRgn();
    GetClip(clip);
    RectRgn(only, onlyPortRect);
    SectRgn(clip, only, clip);
    SetClip(clip);
    DisposeRgn(only);
    DisposeRgn(clip);
  }
  Draw1Control(mMacControlH);
}

void LAMControlImp::IdleControl() {
  StColorPenState colourState;
  if (!mMacControlH) return;
  StControlFocus focus(mControlPane);
  IdleControls(GetControlOwner(mMacControlH));
}

void LAMControlImp::FocusImp() {
  if (mControlPane) mControlPane->FocusDraw();
}

Boolean LAMControlImp::SetDataTag(SInt16 partCode, FourCharCode tag, Size dataSize,
                                  void* dataPtr) {
  if (!mMacControlH) return false;
  return SetControlData(mMacControlH, partCode, tag, dataSize, dataPtr) == noErr;
}

Boolean LAMControlImp::GetDataTag(SInt16 partCode, FourCharCode tag, Size bufferSize,
                                  void* dataPtr, Size* outDataSize) const {
  Size actual = 0;
  Boolean ok = mMacControlH &&
               GetControlData(mMacControlH, partCode, tag, bufferSize, dataPtr, &actual) == noErr;
  if (outDataSize) *outDataSize = ok ? actual : 0;
  return ok;
}

void LAMControlImp::ChangeStateQuietlyIfDrawnOtherwise(void (*change)(ControlRef)) {
  const bool quiet = !ToolboxDrawsPaneLook() && IsControlVisible(mMacControlH);
  if (quiet) SetControlVisibility(mMacControlH, false, false);
  change(mMacControlH);
  if (quiet) SetControlVisibility(mMacControlH, true, false);
}

void LAMControlImp::Activate() {
  StColorPenState colourState;
  if (!mMacControlH) return;
  StControlFocus focus(mControlPane);
  ChangeStateQuietlyIfDrawnOtherwise([](ControlRef c) { ActivateControl(c); });
  if (mControlPane) mControlPane->Refresh();
}

void LAMControlImp::Deactivate() {
  StColorPenState colourState;
  if (!mMacControlH) return;
  StControlFocus focus(mControlPane);
  ChangeStateQuietlyIfDrawnOtherwise([](ControlRef c) { DeactivateControl(c); });
  if (mControlPane) mControlPane->Refresh();
}

void LAMControlImp::Enable() {
  if (!mMacControlH) return;
  StControlFocus focus(mControlPane);
  ChangeStateQuietlyIfDrawnOtherwise([](ControlRef c) { EnableControl(c); });
  if (mControlPane) mControlPane->Refresh();
}

void LAMControlImp::Disable() {
  if (!mMacControlH) return;
  StControlFocus focus(mControlPane);
  ChangeStateQuietlyIfDrawnOtherwise([](ControlRef c) { DisableControl(c); });
  if (mControlPane) mControlPane->Refresh();
}

void LAMControlImp::Show() {
  if (mMacControlH) SetControlVisibility(mMacControlH, true, false);
}

void LAMControlImp::Hide() {
  if (mMacControlH) SetControlVisibility(mMacControlH, false, false);
}

void LAMControlImp::Hilite(SInt16 partCode) {
  StColorPenState colourState;
  if (!mMacControlH) return;
  StControlFocus focus(mControlPane);
  HiliteControl(mMacControlH, partCode);
  Draw1Control(mMacControlH);
}

void LAMControlImp::FrameChanged() {
  if (!mMacControlH) return;
  Rect bounds = CalcControlBounds();
  SetControlBounds(mMacControlH, &bounds);
}

void LAMControlImp::CalcBestControlRect(SInt16& outWidth, SInt16& outHeight,
                                        SInt16& outBaselineOffset) const {
  Rect best{0, 0, 0, 0};
  SInt16 baseline = 0;
  if (!mMacControlH || GetBestControlRect(mMacControlH, &best, &baseline) != noErr) {
    LControlImp::CalcBestControlRect(outWidth, outHeight, outBaselineOffset);
    return;
  }
  outWidth = static_cast<SInt16>(best.right - best.left);
  outHeight = static_cast<SInt16>(best.bottom - best.top);
  outBaselineOffset = baseline;
}

Boolean LAMControlImp::ApplyTextColor(SInt16, Boolean, Boolean) { return false; }

Boolean LAMControlImp::IsOnTexturedWindow() const {
  return framework::textured::IsOnTexturedWindow(mControlPane);
}

OSStatus LAMControlImp::CustomControlColorProc(ControlRef control, SInt16 message, SInt16 depth,
                                               Boolean isColorDevice) {
  return ColorProcWithTexturedSet(control, message, depth, isColorDevice,
                                  framework::textured::kSetA);
}

OSStatus LAMControlImp::ColorProcWithTexturedSet(ControlRef control, SInt16 message,
                                                 SInt16 depth, Boolean isColorDevice,
                                                 const framework::textured::ColourSet& textured) {
  try {
    if (message == kControlMsgSetUpBackground) {
      LControlPane* pane = nullptr;
      UInt32 actual = 0;
      OSStatus status = GetControlProperty(control, kControlPropertyCreatorFramework,
                                           kControlPropertyTagPane, sizeof pane, &actual, &pane);
      if (status != noErr) return status;
      if (!pane) return noErr;
      // On the texture: two close greys and stripes in place of the theme's flat colour.
      if (framework::textured::IsOnTexturedWindow(pane))
        framework::textured::SetColourSet(textured);
      else if (LView* super = pane->GetSuperView())
        super->ApplyForeAndBackColors();
      return noErr;
    }
    if (message == kControlMsgApplyTextColor) {
      LAMControlImp* imp = nullptr;
      UInt32 actual = 0;
      OSStatus status = GetControlProperty(control, kControlPropertyCreatorFramework,
                                           kControlPropertyTagImp, sizeof imp, &actual, &imp);
      if (status != noErr) return status;
      // An implementation that leaves the colour alone lets the control use the theme's,
      // which dims the text of an inactive control.
      if (!imp || !imp->ApplyTextColor(depth, isColorDevice, IsControlActive(control)))
        return errMessageNotSupported;
      return status;
    }
  } catch (...) {
    // Nothing thrown while the toolbox draws may leave into it.
  }
  return noErr;
}
