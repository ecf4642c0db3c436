/*
 * Forwards the control's value, range, title, hot spots and pane lifecycle calls to an owned
 * LControlImp, after the LControl base has done its own bookkeeping. MakeControlImp builds that
 * object through the registry and falls back to a plain LControlImp. The forwarders still test for
 * null, because the protected stream constructor leaves the pointer empty until a subclass fills
 * it. A value change reaches the implementation before the listeners, and PostSetValue runs after
 * them. Tracking prefers the implementation's own tracker, otherwise uses LControl's polling, and
 * records afterwards whether the value moved.
 */
#include "framework/LControlPane.h"

#include "framework/LControlImp.h"
#include "framework/LStream.h"
#include "framework/UDebugging.h"

LControlPane::LControlPane(LStream* stream, ClassIDT impID) : LControl(stream) {
  // The stream now sits past the pane and control records, so the implementation reads its own
  // data next.
  MakeControlImp(impID, stream);
}

LControlPane::LControlPane(LStream* stream) : LControl(stream) {}

LControlPane::LControlPane(const SPaneInfo& info, ClassIDT impID, SInt16 controlKind,
                           ConstStringPtr title, ResIDT textTraitsID, MessageT valueMessage,
                           SInt32 value, SInt32 minValue, SInt32 maxValue)
    : LControl(info, valueMessage, value, minValue, maxValue) {
  MakeControlImp(impID, nullptr);
  // Init is called here because MakeControlImp initializes only from a stream.
  if (mControlImp) mControlImp->Init(this, controlKind, title, textTraitsID, 0);
}

LControlPane::~LControlPane() = default;

void LControlPane::MakeControlImp(ClassIDT impID, LStream* stream) {
  mImpID = impID;
  // An implementation ID the registry does not know leaves a pane that draws nothing but
  // still holds and broadcasts its value.
  if (impID != 0 && URegistrar::IsRegistered(impID)) {
    SStreamObject made = URegistrar::CreateObject(impID, stream);
    // As<LControlImp> yields null when the registered class is not an implementation; that object
    // is deleted, and the default object below takes its place.
    LControlImp* imp = made.As<LControlImp>();
    if (!imp) made.Delete();
    mControlImp.reset(imp);
  }
  if (!mControlImp) mControlImp = std::make_unique<LControlImp>();
  if (stream) mControlImp->Init(this, stream);
}

ControlRef LControlPane::GetMacControl() const {
  return mControlImp ? mControlImp->GetMacControl() : nullptr;
}

void LControlPane::SetValue(SInt32 value) {
  // A value that is unchanged after pinning reaches neither the implementation nor the listeners.
  if (!StoreValue(value)) return;
  if (mControlImp) mControlImp->SetValue(mValue);
  BroadcastValueMessage();
  if (mControlImp) mControlImp->PostSetValue();
}

void LControlPane::SetMinValue(SInt32 minValue) {
  LControl::SetMinValue(minValue);
  if (mControlImp) {
    // All three are resent: raising the minimum can also raise the maximum, and the value goes out
    // even when the SetValue inside LControl::SetMinValue found nothing to change.
    mControlImp->SetMinValue(mMinValue);
    mControlImp->SetMaxValue(mMaxValue);
    mControlImp->SetValue(mValue);
  }
}

void LControlPane::SetMaxValue(SInt32 maxValue) {
  LControl::SetMaxValue(maxValue);
  if (mControlImp) {
    // Same as SetMinValue, but the bound that was set goes first.
    mControlImp->SetMaxValue(mMaxValue);
    mControlImp->SetMinValue(mMinValue);
    mControlImp->SetValue(mValue);
  }
}

StringPtr LControlPane::GetDescriptor(Str255 outDescriptor) const {
  if (mControlImp) return mControlImp->GetDescriptor(outDescriptor);
  // Without an implementation, the title reads as empty.
  outDescriptor[0] = 0;
  return outDescriptor;
}

void LControlPane::SetDescriptor(ConstStringPtr descriptor) {
  if (mControlImp) mControlImp->SetDescriptor(descriptor);
}

void LControlPane::SetTextTraitsID(ResIDT textTraitsID) {
  if (mControlImp) mControlImp->SetTextTraitsID(textTraitsID);
}

ResIDT LControlPane::GetTextTraitsID() const {
  return mControlImp ? mControlImp->GetTextTraitsID() : 0;
}

SInt16 LControlPane::FindHotSpot(Point point) const {
  return mControlImp ? mControlImp->FindHotSpot(point) : LControl::FindHotSpot(point);
}

Boolean LControlPane::PointInHotSpot(Point point, SInt16 hotSpot) const {
  return mControlImp ? mControlImp->PointInHotSpot(point, hotSpot)
                     : LControl::PointInHotSpot(point, hotSpot);
}

Boolean LControlPane::TrackHotSpot(SInt16 hotSpot, Point point, SInt16 modifiers) {
  const SInt32 before = mValue;
  struct Watch {
    LControlPane* pane;
    SInt32 before;
    // The destructor runs on both return paths, so the flag always compares the value after
    // tracking with the one before; e.g. 0 before and 1 after reads true.
    ~Watch() { pane->mValueChangedWhileTracking = pane->mValue != before; }
  } watch{this, before};
  // Cleared so that anything asking during tracking reads false until tracking ends.
  mValueChangedWhileTracking = false;
  Boolean releasedInside = false;
  // A true result means the implementation followed the mouse itself, and releasedInside holds its
  // verdict.
  if (mControlImp && mControlImp->TrackHotSpot(hotSpot, point, modifiers, releasedInside)) {
    mControlImp->DoneTracking(hotSpot, releasedInside);
    return releasedInside;
  }
  releasedInside = LControl::TrackHotSpot(hotSpot, point, modifiers);
  // DoneTracking gets the result on this path too, so the implementation hears the end of every
  // tracking.
  if (mControlImp) mControlImp->DoneTracking(hotSpot, releasedInside);
  return releasedInside;
}

void LControlPane::HotSpotAction(SInt16 hotSpot, Boolean currInside, Boolean prevInside) {
  if (mControlImp) mControlImp->HotSpotAction(hotSpot, currInside, prevInside);
}

void LControlPane::SimulateHotSpotClick(SInt16 hotSpot) {
  if (hotSpot <= 0) return;
  if (mControlImp) {
    FocusDraw();
    // The part is highlighted and at once unhighlighted, with no pause, before the result runs.
    mControlImp->Hilite(hotSpot);
    mControlImp->Hilite(kControlNoPart);
  }
  HotSpotResult(hotSpot);
}

Boolean LControlPane::SetDataTag(SInt16 partCode, FourCharCode tag, Size dataSize,
                                 void* dataPtr) {
  return mControlImp && mControlImp->SetDataTag(partCode, tag, dataSize, dataPtr);
}

Boolean LControlPane::GetDataTag(SInt16 partCode, FourCharCode tag, Size bufferSize,
                                 void* dataPtr, Size* outDataSize) const {
  return mControlImp && mControlImp->GetDataTag(partCode, tag, bufferSize, dataPtr, outDataSize);
}

void LControlPane::IdleControl() {
  if (mControlImp) mControlImp->IdleControl();
}

void LControlPane::FocusImp() {
  if (mControlImp) mControlImp->FocusImp();
}

Boolean LControlPane::SupportsCalcBestRect() const {
  return mControlImp && mControlImp->SupportsCalcBestRect();
}

void LControlPane::CalcBestControlRect(SInt16& outWidth, SInt16& outHeight,
                                       SInt16& outBaselineOffset) const {
  if (mControlImp) {
    mControlImp->CalcBestControlRect(outWidth, outHeight, outBaselineOffset);
    return;
  }
  // With no implementation, the best size is simply the current frame.
  outWidth = mFrameSize.width;
  outHeight = mFrameSize.height;
  outBaselineOffset = 0;
}

void LControlPane::ResizeFrameBy(SInt16 widthDelta, SInt16 heightDelta, Boolean refresh) {
  LControl::ResizeFrameBy(widthDelta, heightDelta, refresh);
  // Called after the base has moved or resized the frame, so the implementation sees the new
  // frame.
  if (mControlImp) mControlImp->FrameChanged();
}

void LControlPane::MoveBy(SInt32 horizDelta, SInt32 vertDelta, Boolean refresh) {
  LControl::MoveBy(horizDelta, vertDelta, refresh);
  if (mControlImp) mControlImp->FrameChanged();
}

void LControlPane::FinishCreateSelf() {
  if (mControlImp) mControlImp->FinishCreateSelf();
}

void LControlPane::DrawSelf() {
  if (mControlImp) mControlImp->DrawSelf();
}

void LControlPane::ShowSelf() {
  if (mControlImp) mControlImp->Show();
}
void LControlPane::HideSelf() {
  if (mControlImp) mControlImp->Hide();
}
void LControlPane::ActivateSelf() {
  if (mControlImp) mControlImp->Activate();
}
void LControlPane::DeactivateSelf() {
  if (mControlImp) mControlImp->Deactivate();
}
void LControlPane::EnableSelf() {
  if (mControlImp) mControlImp->Enable();
}
void LControlPane::DisableSelf() {
  if (mControlImp) mControlImp->Disable();
}

SInt32 LControlPane::GetPageSize() const {
  ControlRef control = GetMacControl();
  SInt32 page = control ? GetControlViewSize(control) : 0;
  // Summed in 64 bits: min -2147483648 and max 2147483647 give 429496729, while min 0 and max 5
  // give 0, which falls through to 1 below.
  if (page <= 0) page = static_cast<SInt32>((SInt64{mMaxValue} - mMinValue) / 10);
  return page > 0 ? page : 1;
}

void LControlPane::StepForPart(SInt16 hotSpot) {
  switch (hotSpot) {
    // The up parts step toward the minimum and the down parts toward the maximum; IncrementValue
    // pins at the ends of the range.
    case kControlUpButtonPart: IncrementValue(-1); break;
    case kControlDownButtonPart: IncrementValue(1); break;
    case kControlPageUpPart: IncrementValue(-GetPageSize()); break;
    case kControlPageDownPart: IncrementValue(GetPageSize()); break;
    default: break;
  }
}
