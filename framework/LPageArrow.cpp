/*
 * Draws and handles clicks for one page-controller scroll arrow. DrawSelf paints a background
 * chosen by bit depth and state, then a theme arrow glyph on top. A click that can scroll redraws
 * the arrow pressed, then asks the controller to move the tabs one step in the arrow's direction.
 */
#include "framework/LPageArrow.h"

#include "framework/LPageController.h"
#include "framework/UAquaShading.h"
#include "toolbox/controls/Appearance.h"
#include "toolbox/quickdraw/QuickDraw.h"

LPageArrow::LPageArrow(const SPaneInfo& paneInfo, LPageController* controller,
                       Boolean pointsLeft)
    : LPane(paneInfo), mController(controller), mPointsLeft(pointsLeft) {}

Boolean LPageArrow::CanScroll() const {
  if (!mController) return false;
  // With no controller the arrow can never scroll, so its glyph draws inactive and clicks are
  // ignored.
  return mPointsLeft ? mController->CanScrollLeft() : mController->CanScrollRight();
}

void LPageArrow::DrawPageArrowNormalColor() {
  framework::shading::DrawPageTabGradient(*this, &InterpolateGray, 1, 0);
}

// The dimmed arrow's background is the normal one; only its glyph shows the state.
void LPageArrow::DrawPageArrowDimmedColor() {
  framework::shading::DrawPageTabGradient(*this, &InterpolateGray, 1, 0);
}

void LPageArrow::DrawPageArrowBW() {
  Rect frame;
  CalcLocalFrameRect(frame);
  PenNormal();
  ForeColor(blackColor);
  BackColor(whiteColor);
  EraseRect(&frame);
  FrameRect(&frame);
}

void LPageArrow::DrawPageArrowGlyph() {
  Rect frame;
  CalcLocalFrameRect(frame);
  const ThemeDrawState state = mPushed       ? kThemeStatePressed
                               : CanScroll() && IsEnabled() && IsActive() ? kThemeStateActive
                                                                         : kThemeStateInactive;
  DrawThemePopupArrow(&frame, mPointsLeft ? kThemeArrowLeft : kThemeArrowRight, kThemeArrow7pt,
                      state, nullptr, 0);
}

void LPageArrow::DrawSelf() {
  if (mPushed) {
    DrawPageArrowGlyph();
    return;
  }
  const Boolean superEnabled = mController && mController->IsEnabled();
  // Under 4 bits the black-and-white box is drawn. Otherwise the background looks normal when the
  // pane is active and either it can scroll or the controller is enabled, even with nothing more
  // to show.
  if (GetBitDepth() < 4)
    DrawPageArrowBW();
  else if ((CanScroll() && IsEnabled() && IsActive()) || (superEnabled && IsActive()))
    DrawPageArrowNormalColor();
  else
    DrawPageArrowDimmedColor();
  DrawPageArrowGlyph();
}

void LPageArrow::ClickSelf(const SMouseDownEvent&) {
  if (!CanScroll()) return;
  // mPushed is set only for this one immediate redraw and cleared before the scroll, so later
  // draws show the arrow unpressed.
  mPushed = true;
  if (FocusDraw()) DrawSelf();
  mPushed = false;
  mController->ScrollTabs(mPointsLeft ? -1 : 1);
}
