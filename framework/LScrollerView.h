// A view with a horizontal and a vertical scroll bar along its bottom and right edges that
// scroll another view (the scrolling view) inside it. The bars are the toolbox's scroll bar
// controls of the scroller's window; they follow the scrolling view's image and frame.
//
// Stream data after the view record:
//   SInt16 horizontal bar left indent, right indent   (a negative left indent: no bar)
//   SInt16 vertical bar top indent, bottom indent     (a negative top indent: no bar)
//   SInt16 bar thickness
//   SInt32 scrolling view's pane ID                   (found and installed at FinishCreate)
//   Boolean live scrolling                            (the view follows the thumb's drag)
#pragma once

#include "framework/LView.h"
#include "toolbox/controls/Controls.h"

struct SScrollerViewInfo {
  SInt16 horizBarLeftIndent = 0;
  SInt16 horizBarRightIndent = 15;
  SInt16 vertBarTopIndent = 0;
  SInt16 vertBarBottomIndent = 15;
  SInt16 barThickness = 16;
  PaneIDT scrollingViewID = PaneIDT_Undefined;
  Boolean liveScrolling = false;
};

class LScrollerView : public LView {
 public:
  inline static constexpr ClassIDT class_ID = FourCC("sclv");

  LScrollerView(const SPaneInfo& paneInfo, const SViewInfo& viewInfo,
                const SScrollerViewInfo& scrollerInfo);
  explicit LScrollerView(LStream* stream);
  ~LScrollerView() override;

  // Makes `view` the one the bars scroll (null: none) and adjusts the bars to it.
  virtual void InstallView(LView* view);
  LView* GetScrollingView() const { return mScrollingView; }
  // Sets the bars' range, value and view size from the scrolling view's image and frame,
  // and shows a bar only when it has something to scroll.
  virtual void AdjustScrollBars();
  void SetLiveScrolling(Boolean live);
  Boolean GetLiveScrolling() const { return mLiveScrolling; }

  // Scrolls the scrolling view by whole units or pages, kept inside its image.
  virtual void ScrollBits(SInt32 horizDelta, SInt32 vertDelta);
  ControlRef GetHorizBar() const { return mHorizBar; }
  ControlRef GetVertBar() const { return mVertBar; }
  // The bars' rectangles in port coordinates (empty when the scroller has no such bar).
  Rect CalcHorizBarRect() const;
  Rect CalcVertBarRect() const;

  void ResizeFrameBy(SInt16 widthDelta, SInt16 heightDelta, Boolean refresh) override;
  void MoveBy(SInt32 horizDelta, SInt32 vertDelta, Boolean refresh) override;
  void SubImageChanged(LView* subView) override;
  void Click(SMouseDownEvent& mouseDown) override;

 protected:
  void FinishCreateSelf() override;
  void DrawSelf() override;
  void ActivateSelf() override;
  void DeactivateSelf() override;
  void ShowSelf() override;
  void HideSelf() override;
  // What a part of a bar scrolls: arrows one unit, the page areas a frame less one unit.
  virtual void HorizAction(ControlPartCode part);
  virtual void VertAction(ControlPartCode part);
  virtual void ThumbMoved(ControlRef bar);

 private:
  void MakeBars();
  void DrawBars();
  void UseWindowCoordinates();
  void PlaceBars();
  WindowRef FindMacWindow() const;
  static void BarAction(ControlRef bar, ControlPartCode part);

  SScrollerViewInfo mInfo;
  LView* mScrollingView = nullptr;  // a subpane (owned by this view) or a view elsewhere
  ControlRef mHorizBar = nullptr;
  ControlRef mVertBar = nullptr;
  Boolean mLiveScrolling = false;
  static LScrollerView* sTracking;
};
