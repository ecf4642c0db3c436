/*
 * Keeps two parallel vectors, the layout IDs and the built panels (null until built), which
 * callers index from 1. GetPanel builds panels on demand through MakePanel, which reads the layout
 * with this view as the default view; SwitchToPanel then shows them. FinishCreateSelf applies the
 * stream's create-all and initial-panel settings, and ListenToMessage switches panels on the
 * configured message.
 */
#include "framework/LMultiPanelView.h"

#include <algorithm>

#include "framework/LStream.h"
#include "framework/StColorPenState.h"
#include "framework/UReanimator.h"
#include "framework/UTexturedLook.h"
#include "toolbox/quickdraw/QDPorts.h"
#include "toolbox/quickdraw/QDRegions.h"
#include "toolbox/quickdraw/QuickDraw.h"

LMultiPanelView::LMultiPanelView(const SPaneInfo& paneInfo, const SViewInfo& viewInfo,
                                 std::vector<ResIDT> panelIDs, MessageT switchMessage,
                                 Boolean keepPanels)
    : LView(paneInfo, viewInfo), mPanelIDs(std::move(panelIDs)),
      mPanels(mPanelIDs.size(), nullptr), mSwitchMessage(switchMessage),
      mKeepPanels(keepPanels) {}

LMultiPanelView::LMultiPanelView(LStream* stream) : LView(stream) {
  UInt16 count = 0;
  *stream >> count;
  for (UInt16 i = 0; i < count; ++i) {
    SInt16 id = 0;
    *stream >> id;
    mPanelIDs.push_back(id);
  }
  // One null slot per panel ID keeps both vectors the same length, which every index check depends
  // on (AddPanel keeps this too).
  mPanels.assign(mPanelIDs.size(), nullptr);
  UInt16 initial = 0;
  SInt32 message = 0;
  UInt8 keep = 1, createAll = 0;
  *stream >> initial >> message >> keep >> createAll;
  mInitialIndex = initial;
  mSwitchMessage = message;
  mKeepPanels = keep != 0;
  mCreateAll = createAll != 0;
}

// The panels are subpanes: LView's destructor deletes them.
LMultiPanelView::~LMultiPanelView() = default;

ResIDT LMultiPanelView::GetPanelResID(UInt16 index) const {
  return index >= 1 && index <= mPanelIDs.size() ? mPanelIDs[index - 1] : 0;
}

void LMultiPanelView::AddPanel(ResIDT layoutID) {
  mPanelIDs.push_back(layoutID);
  mPanels.push_back(nullptr);
}

LPane* LMultiPanelView::GetPanel(UInt16 index, Boolean create) {
  if (index < 1 || index > mPanels.size()) return nullptr;
  // A panel is built at most once while its slot is filled. Deleting a panel clears its slot, so
  // the next request rebuilds it.
  if (!mPanels[index - 1] && create) mPanels[index - 1] = MakePanel(index);
  return mPanels[index - 1];
}

void LMultiPanelView::CreateAllPanels() {
  for (UInt16 i = 1; i <= mPanels.size(); ++i) GetPanel(i, true);
}

LPane* LMultiPanelView::GetCurrentPanel() const {
  return mCurrentIndex ? mPanels[mCurrentIndex - 1] : nullptr;
}

// The panel's objects go into this view whatever view the caller is building; the default
// view is restored even when the layout fails.
LPane* LMultiPanelView::MakePanel(UInt16 index) {
  LView* savedDefault = LPane::GetDefaultView();
  LPane::SetDefaultView(this);
  LPane* panel = nullptr;
  try {
    panel = UReanimator::ReadObjects<LPane>(FourCC("PPob"), mPanelIDs[index - 1]);
  } catch (...) {
    LPane::SetDefaultView(savedDefault);
    throw;
  }
  LPane::SetDefaultView(savedDefault);
  // A panel the layout did not place in this view is moved into it. Every new panel starts hidden
  // until SwitchToPanel shows it.
  if (panel->GetSuperView() != this) panel->PutInside(this);
  panel->Hide();
  panel->FinishCreate();
  return panel;
}

void LMultiPanelView::SwitchToPanel(UInt16 index, Boolean deleteOld) {
  // Choosing the panel already showing does nothing, so it is never deleted and rebuilt.
  if (index < 1 || index > mPanels.size() || index == mCurrentIndex) return;
  // The new panel is built before the old one is dropped, so a failing layout leaves the current
  // panel as it was.
  LPane* next = GetPanel(index, true);
  if (LPane* old = GetCurrentPanel()) {
    if (deleteOld || !mKeepPanels) {
      // The slot is cleared before the delete so that GetPanel never returns a deleted pane.
      mPanels[mCurrentIndex - 1] = nullptr;
      delete old;
    } else {
      old->Hide();
    }
  }
  mCurrentIndex = index;
  next->Show();
  Refresh();
}

void LMultiPanelView::ListenToMessage(MessageT message, void* param) {
  // The param must point to an SInt32 panel number; values outside 1 to the panel count are
  // ignored.
  if (mSwitchMessage == 0 || message != mSwitchMessage || !param) return;
  const SInt32 value = *static_cast<const SInt32*>(param);
  if (value >= 1 && value <= SInt32(mPanels.size())) SwitchToPanel(UInt16(value));
}

void LMultiPanelView::FinishCreateSelf() {
  if (mCreateAll) CreateAllPanels();
  if (mInitialIndex) SwitchToPanel(mInitialIndex);
}

// The panels draw themselves; the view clears what they leave.
void LMultiPanelView::DrawSelf() {
  StColorPenState colourState;
  GrafPtr port = GetMacPort();
  if (!port) return;
  // Port coordinates for the whole draw: the background buffer is laid out as the port.
  Rect bounds;
  GetPortBounds(port, &bounds);
  RgnHandle clip = NewRgn();
  GetClip(clip);
  RgnHandle portClip = NewRgn();
  CopyRgn(clip, portClip);
  // The clip is in local coordinates, and shifting it by minus the port's top-left expresses it in
  // port coordinates once the origin is 0,0. For example, bounds.left of -20 moves the region 20
  // to the right.
  OffsetRgn(portClip, SInt16(-bounds.left), SInt16(-bounds.top));
  SetOrigin(0, 0);
  SetClip(portClip);
  Rect frame;
  CalcPortFrameRect(frame);
  if (framework::textured::IsOnTexturedWindow(this)) {
    framework::textured::PrepareCopy();
    framework::textured::CopyFromBackground(this, frame, frame);
  } else {
    ApplyForeAndBackColors();
    EraseRect(&frame);
  }
  // The caller's local origin and clip are restored before both regions are freed.
  SetOrigin(bounds.left, bounds.top);
  SetClip(clip);
  DisposeRgn(portClip);
  DisposeRgn(clip);
}
