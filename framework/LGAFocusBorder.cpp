/*
 * Draws the theme's focus ring inside this view while the commander pane with the stored ID is the
 * keyboard target. The view idles from FinishCreateSelf until its destructor. Each idle call
 * compares the commander's focus with the state of the last draw and refreshes on a change, and
 * DrawSelf records the new state.
 */
#include "framework/LGAFocusBorder.h"

#include "framework/LCommander.h"
#include "framework/LStream.h"
#include "toolbox/controls/Appearance.h"
#include "toolbox/quickdraw/QDRects.h"

using toolbox::controls::StThemeLook;
using toolbox::controls::ThemeLook;

LGAFocusBorder::LGAFocusBorder(LStream* stream) : LView(stream) {
  SInt32 id = 0;
  Boolean inset = false;
  *stream >> id >> inset;
  mCommanderID = id;
  mInset = inset;
}

LGAFocusBorder::LGAFocusBorder(const SPaneInfo& info, const SViewInfo& viewInfo,
                               PaneIDT commanderID, Boolean inset)
    : LView(info, viewInfo), mCommanderID(commanderID), mInset(inset) {}

LGAFocusBorder::~LGAFocusBorder() { StopIdling(); }

void LGAFocusBorder::FinishCreateSelf() {
  LView::FinishCreateSelf();
  StartIdling();
}

LCommander* LGAFocusBorder::GetCommander() {
  // Looked up by ID each time; a missing pane or one that is not a commander gives nullptr, and
  // HasFocus then answers false.
  return dynamic_cast<LCommander*>(FindPaneByID(mCommanderID));
}

Boolean LGAFocusBorder::HasFocus() {
  LCommander* commander = GetCommander();
  return commander != nullptr && commander->IsTarget();
}

void LGAFocusBorder::CalcRingRect(Rect& outRect) const {
  CalcLocalFrameRect(outRect);
  SInt32 outset = 3;
  GetThemeMetric(kThemeMetricFocusRectOutset, &outset);
  // The theme's outset (3 unless the metric call replaces it) plus 1 with the inset flag: 3 and
  // the flag give 4.
  const SInt16 inset = static_cast<SInt16>(outset + (mInset ? 1 : 0));
  InsetRect(&outRect, inset, inset);
}

void LGAFocusBorder::SpendTime(const EventRecord&) {
  if (HasFocus() != mDrawnWithFocus) Refresh();
}

void LGAFocusBorder::DrawSelf() {
  StThemeLook look(ThemeLook::kGray);
  Rect ring;
  CalcRingRect(ring);
  mDrawnWithFocus = HasFocus();
  // The ring shows only while the view is active too, but mDrawnWithFocus records focus alone.
  DrawThemeFocusRect(&ring, mDrawnWithFocus && IsActive());
}
