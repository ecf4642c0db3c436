// A strip of page tabs. One tab is selected; a click on another selects it and broadcasts
// the value message with the page number (SInt32 in the param), so a multi-panel view that
// listens switches to that panel. When the tabs do not fit, two arrows at the right end
// scroll them by one tab.
//
// Stream data after the view record:
//   SInt32 value message, SInt16 text traits ID, SInt16 'STR#' ID of the titles (0: the
//   titles below), UInt16 selected page (1-based; 0: none), UInt16 count, PString x count
#pragma once

#include <string>
#include <vector>

#include "framework/LBroadcaster.h"
#include "framework/LView.h"

class LPageButton;
class LPageArrow;

class LPageController : public LView, public LBroadcaster {
 public:
  inline static constexpr ClassIDT class_ID = FourCC("pctl");
  inline static constexpr SInt16 kArrowWidth = 16;
  inline static constexpr SInt16 kTabPadding = 24;  // title width plus this is a tab's width

  LPageController(const SPaneInfo& paneInfo, MessageT valueMessage,
                  const std::vector<std::string>& macRomanTitles, SInt16 selected = 1);
  explicit LPageController(LStream* stream);
  ~LPageController() override;

  SInt32 GetValue() const override { return mSelected; }
  // Selects the page and broadcasts the value message; a page out of range changes nothing.
  void SetValue(SInt32 page) override;
  MessageT GetValueMessage() const { return mValueMessage; }
  SInt16 GetPageCount() const { return SInt16(mButtons.size()); }
  LPageButton* GetPageButton(SInt16 page) const;  // 1-based; null out of range
  LPageArrow* GetLeftArrow() const { return mLeftArrow; }
  LPageArrow* GetRightArrow() const { return mRightArrow; }
  SInt16 GetTextTraitsID() const { return mTextTraitsID; }
  void AddPage(ConstStr255Param title);

  // The first tab shown; the arrows move it by one.
  SInt16 GetFirstVisible() const { return mFirstVisible; }
  virtual void ScrollTabs(SInt16 delta);
  Boolean HasArrows() const { return mArrowsShown; }
  Boolean CanScrollLeft() const { return mArrowsShown && mFirstVisible > 1; }
  Boolean CanScrollRight() const;
  // Makes the page's tab show, scrolling as needed.
  void RevealPage(SInt16 page);

  virtual void DrawColorController();
  virtual void DrawBWController();

  void ResizeFrameBy(SInt16 widthDelta, SInt16 heightDelta, Boolean refresh) override;

 protected:
  void FinishCreateSelf() override;
  void DrawSelf() override;
  // Places the tabs from the first visible one and shows the arrows when they do not fit.
  virtual void LayoutTabs();

 private:
  void MakeButtons(const std::vector<std::string>& titles);

  std::vector<LPageButton*> mButtons;  // subpanes
  LPageArrow* mLeftArrow = nullptr;
  LPageArrow* mRightArrow = nullptr;
  MessageT mValueMessage = 0;
  SInt16 mTextTraitsID = 0;
  SInt16 mSelected = 0;
  SInt16 mFirstVisible = 1;
  Boolean mArrowsShown = false;
};
