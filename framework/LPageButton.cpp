/*
 * Draws and handles clicks for one page-controller tab. Its state comes from its own enabled and
 * active flags and from whether the controller's value equals its page number. DrawSelf picks a
 * colour or black-and-white background for that state, then draws the title in a rect worked out
 * with the controller's text traits. A click selects the tab's page through the controller.
 */
#include "framework/LPageButton.h"

#include <cstring>

#include "framework/LPageController.h"
#include "framework/UAquaShading.h"
#include "framework/UTextTraits.h"
#include "toolbox/controls/Appearance.h"
#include "toolbox/quickdraw/QDText.h"
#include "toolbox/quickdraw/QuickDraw.h"

LPageButton::LPageButton(const SPaneInfo& paneInfo, LPageController* controller,
                         SInt16 pageNumber, ConstStr255Param title)
    : LPane(paneInfo), mController(controller), mPageNumber(pageNumber) {
  SetDescriptor(title);
}

LPageButton::~LPageButton() = default;

StringPtr LPageButton::GetDescriptor(Str255 outDescriptor) const {
  // Copies the length byte plus that many characters.
  std::memcpy(outDescriptor, mTitle, size_t(mTitle[0]) + 1);
  return outDescriptor;
}

void LPageButton::SetDescriptor(ConstStr255Param title) {
  // A null title leaves an empty string.
  mTitle[0] = 0;
  if (title) std::memcpy(mTitle, title, size_t(title[0]) + 1);
}

Boolean LPageButton::IsSelected() const {
  return mController && mController->GetValue() == mPageNumber;
}

LPageButton::EState LPageButton::GetButtonState() const {
  // Dimmed wins over selected, so a selected tab that is disabled or inactive draws dimmed.
  if (!IsEnabled() || !IsActive()) return EState::dimmed;
  return IsSelected() ? EState::pushed : EState::normal;
}

// The tabs' titles take the controller's text traits.
static void UseTitleStyle(const LPageController* controller) {
  UTextTraits::SetPortTextTraits(controller ? controller->GetTextTraitsID() : Txtr_SystemFont);
}

SInt16 LPageButton::CalcTitleWidth() {
  UseTitleStyle(mController);
  return StringWidth(mTitle);
}

void LPageButton::CalcTitleRect(Rect& outRect) {
  UseTitleStyle(mController);
  FontInfo info{};
  GetFontInfo(&info);
  const SInt16 fontHeight = SInt16(info.ascent + info.descent);
  Rect frame;
  CalcLocalFrameRect(frame);
  // The title is centred in the tab's painted part, clear of the edges.
  outRect = frame;
  // Worked example: a frame of 0,0 to 100,30 loses 12 at the bottom (bottom 18) and is inset to
  // 4..96 by 2..16. A 12-point font height is then centred at top 3 to bottom 15, and 6 more comes
  // off each side, giving 10..90. A selected tab before Mac OS X then moves down 8, so its bottom
  // sits at 23.
  outRect.bottom = SInt16(outRect.bottom - 12);
  InsetRect(&outRect, 4, 2);
  outRect.top = SInt16(outRect.top + ((outRect.bottom - outRect.top) - fontHeight) / 2);
  outRect.bottom = SInt16(outRect.top + fontHeight);
  InsetRect(&outRect, 6, 0);
  // Before Mac OS X the selected tab stands out and its title sits lower.
  if (IsSelected() && !onOSX()) OffsetRect(&outRect, 0, SInt16((frame.bottom - 7) - outRect.bottom));
}

void LPageButton::DrawThemeTabInState(UInt16 style) {
  Rect frame;
  CalcLocalFrameRect(frame);
  DrawThemeTab(&frame, style, kThemeTabNorth, nullptr, 0);
}

// Every tab is a vertical gradient, the selected one blue, edged with a faint black line.
void LPageButton::DrawPageButtonNormalColor() {
  framework::shading::DrawPageTabGradient(*this, &InterpolateGray, -1, 0);
}
void LPageButton::DrawPageButtonPushedColor() {
  framework::shading::DrawPageTabGradient(*this, &InterpolateBlue, 0, -1);
}
void LPageButton::DrawPageButtonDimmedColor() {
  framework::shading::DrawPageTabGradient(*this, &InterpolateGray, -1, 0);
}

void LPageButton::DrawPageButtonNormalBW() {
  Rect frame;
  CalcLocalFrameRect(frame);
  PenNormal();
  ForeColor(blackColor);
  EraseRect(&frame);
  FrameRect(&frame);
}

void LPageButton::DrawPageButtonPushedBW() {
  Rect frame;
  CalcLocalFrameRect(frame);
  PenNormal();
  ForeColor(blackColor);
  EraseRect(&frame);
  PenSize(2, 2);
  FrameRect(&frame);
  PenNormal();
}

void LPageButton::DrawPageButtonDimmedBW() {
  Rect frame;
  CalcLocalFrameRect(frame);
  PenNormal();
  ForeColor(blackColor);
  EraseRect(&frame);
  Pattern gray;
  GetQDGlobalsGray(&gray);
  PenPat(&gray);
  FrameRect(&frame);
  PenNormal();
}

void LPageButton::DrawPageTitle() {
  Rect title;
  CalcTitleRect(title);
  const SInt16 width = StringWidth(mTitle);
  FontInfo info{};
  GetFontInfo(&info);
  const RGBColor black{0, 0, 0}, gray{0x8000, 0x8000, 0x8000};
  RGBForeColor(GetButtonState() == EState::dimmed ? &gray : &black);
  // The title is centred across the rect, but a title wider than the rect starts at its left edge
  // instead of spilling further left.
  SInt16 h = SInt16(title.left + ((title.right - title.left) - width) / 2);
  if (h < title.left) h = title.left;
  // The baseline sits one ascent below the rect's top.
  MoveTo(h, SInt16(title.top + info.ascent));
  DrawString(mTitle);
  ForeColor(blackColor);
}

void LPageButton::DrawSelf() {
  // Devices of fewer than 4 bits get the black-and-white tabs.
  const bool colour = GetBitDepth() >= 4;
  switch (GetButtonState()) {
    case EState::dimmed: colour ? DrawPageButtonDimmedColor() : DrawPageButtonDimmedBW(); break;
    case EState::pushed: colour ? DrawPageButtonPushedColor() : DrawPageButtonPushedBW(); break;
    case EState::normal: colour ? DrawPageButtonNormalColor() : DrawPageButtonNormalBW(); break;
  }
  DrawPageTitle();
}

void LPageButton::ClickSelf(const SMouseDownEvent&) {
  // Clicking the selected tab does nothing; otherwise the controller's value becomes this tab's
  // page number.
  if (mController && !IsSelected()) mController->SetValue(mPageNumber);
}
