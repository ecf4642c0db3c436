// One tab of a page controller: a title and a page number. It draws itself normal, pushed
// (the selected page) or dimmed (disabled or inactive); a click selects its page.
#pragma once

#include "framework/LPane.h"

class LPageController;

class LPageButton : public LPane {
 public:
  enum class EState { normal, pushed, dimmed };

  LPageButton(const SPaneInfo& paneInfo, LPageController* controller, SInt16 pageNumber,
              ConstStr255Param title);
  ~LPageButton() override;

  SInt16 GetPageNumber() const { return mPageNumber; }
  StringPtr GetDescriptor(Str255 outDescriptor) const override;
  void SetDescriptor(ConstStr255Param title) override;
  Boolean IsSelected() const;
  // The state the tab draws in now.
  virtual EState GetButtonState() const;
  // Where the title goes, in local coordinates.
  virtual void CalcTitleRect(Rect& outRect);
  // The title's width at the controller's text style, for laying out the strip.
  SInt16 CalcTitleWidth();

  // Colour drawing (depth 4 and more) and the black-and-white drawing of the three states.
  virtual void DrawPageButtonNormalColor();
  virtual void DrawPageButtonPushedColor();
  virtual void DrawPageButtonDimmedColor();
  virtual void DrawPageButtonNormalBW();
  virtual void DrawPageButtonPushedBW();
  virtual void DrawPageButtonDimmedBW();
  virtual void DrawPageTitle();

 protected:
  void DrawSelf() override;
  // Active and inactive look different: each change redraws the pane.
  void ActivateSelf() override { Refresh(); }
  void DeactivateSelf() override { Refresh(); }
  void ClickSelf(const SMouseDownEvent& mouseDown) override;
  void DrawThemeTabInState(UInt16 style);

  LPageController* mController;  // the superview
  SInt16 mPageNumber;
  Str255 mTitle{};
};
