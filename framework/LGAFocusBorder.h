// A view round a commander pane (a text field, a list) that draws the theme's focus ring
// inside its frame while that pane is the keyboard target, and erases it otherwise. With the
// inset flag the ring hugs the frame inset by one more pixel, leaving a gap to the frame.
// It notices target changes from idle time.
#pragma once

#include "framework/LPeriodical.h"
#include "framework/LView.h"

class LCommander;

class LGAFocusBorder : public LView, public LPeriodical {
 public:
  inline static constexpr ClassIDT class_ID = FourCC("gfbd");

  // The view record, then the commander pane's ID (SInt32) and the inset flag (Boolean).
  explicit LGAFocusBorder(LStream* stream);
  LGAFocusBorder(const SPaneInfo& info, const SViewInfo& viewInfo, PaneIDT commanderID,
                 Boolean inset);
  ~LGAFocusBorder() override;

  LCommander* GetCommander();
  Boolean HasFocus();
  Boolean IsInset() const { return mInset; }
  // The rectangle the ring is drawn round (the ring lies outside it).
  void CalcRingRect(Rect& outRect) const;

  void SpendTime(const EventRecord& macEvent) override;

 protected:
  void FinishCreateSelf() override;
  void DrawSelf() override;

  PaneIDT mCommanderID = 0;
  Boolean mInset = false;
  Boolean mDrawnWithFocus = false;
};
