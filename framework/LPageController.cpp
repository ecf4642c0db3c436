/*
 * Builds a strip of page tabs, one LPageButton per title plus two LPageArrow subpanes. Titles come
 * from the caller or from a stream followed by an 'STR#' resource. LayoutTabs does the work: it
 * sizes each tab from its title, decides whether the arrows are needed, and shows the run of tabs
 * that fits from mFirstVisible. Scrolling, revealing, resizing and finishing creation change
 * mFirstVisible or the frame, then rerun it. Layout does nothing until the arrows exist.
 */
#include "framework/LPageController.h"

#include <algorithm>
#include <string>

#include "framework/LPageArrow.h"
#include "framework/LPageButton.h"
#include "framework/LStream.h"
#include "toolbox/controls/Appearance.h"
#include "framework/UAquaShading.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/resources/Resources.h"

namespace {
// Builds a Pascal string from a std::string: a length byte, then at most 255 bytes, so a
// 300-character title keeps its first 255.
struct PascalText {
  Str255 text{};
  explicit PascalText(const std::string& s) {
    const size_t n = std::min<size_t>(s.size(), 255);
    text[0] = UInt8(n);
    for (size_t i = 0; i < n; ++i) text[i + 1] = UInt8(s[i]);
  }
};
}  // namespace

LPageController::LPageController(const SPaneInfo& paneInfo, MessageT valueMessage,
                                 const std::vector<std::string>& titles, SInt16 selected)
    : LView(paneInfo, SViewInfo{}), mValueMessage(valueMessage), mSelected(selected) {
  MakeButtons(titles);
}

LPageController::LPageController(LStream* stream) : LView(stream) {
  SInt32 message = 0;
  SInt16 traits = 0, listID = 0;
  UInt16 selected = 0, count = 0;
  *stream >> message >> traits >> listID >> selected >> count;
  std::vector<std::string> titles;
  for (UInt16 i = 0; i < count; ++i) {
    Str255 s{};
    *stream >> s;
    titles.emplace_back(reinterpret_cast<const char*>(s + 1), s[0]);
  }
  if (listID != 0) {
    // A list of titles from the 'STR#' resource, for as many strings as it has.
    if (Handle h = GetResource(FourCC("STR#"), listID); h && *h) {
      // The resource's first two bytes hold its string count, high byte first; these titles come
      // after any read from the stream.
      const SInt16 n = SInt16((UInt8((*h)[0]) << 8) | UInt8((*h)[1]));
      for (SInt16 i = 1; i <= n; ++i) {
        Str255 s{};
        GetIndString(s, listID, i);
        titles.emplace_back(reinterpret_cast<const char*>(s + 1), s[0]);
      }
    }
  }
  mValueMessage = message;
  mTextTraitsID = traits;
  mSelected = SInt16(selected);
  MakeButtons(titles);
}

LPageController::~LPageController() = default;

void LPageController::MakeButtons(const std::vector<std::string>& titles) {
  // While these pages are added mLeftArrow is still null, so AddPage skips layout and LayoutTabs
  // runs once at the end.
  for (const std::string& t : titles) AddPage(PascalText(t).text);
  SPaneInfo arrow;
  arrow.width = kArrowWidth;
  arrow.height = mFrameSize.height;
  arrow.superView = this;
  arrow.visible = false;
  mLeftArrow = new LPageArrow(arrow, this, true);
  mRightArrow = new LPageArrow(arrow, this, false);
  // An out-of-range selection falls back to 0, meaning no page is selected.
  if (mSelected < 0 || mSelected > GetPageCount()) mSelected = 0;
  LayoutTabs();
}

void LPageController::AddPage(ConstStr255Param title) {
  SPaneInfo info;
  info.paneID = PaneIDT_Undefined;
  info.width = 40;
  info.height = mFrameSize.height;
  info.superView = this;
  // Page numbers are 1-based in insertion order, matching the index into mButtons plus one.
  auto* button = new LPageButton(info, this, SInt16(mButtons.size() + 1), title);
  mButtons.push_back(button);
  // A page added after construction is laid out at once.
  if (mLeftArrow) LayoutTabs();
}

LPageButton* LPageController::GetPageButton(SInt16 page) const {
  return page >= 1 && page <= GetPageCount() ? mButtons[size_t(page - 1)] : nullptr;
}

void LPageController::FinishCreateSelf() { LayoutTabs(); }

void LPageController::LayoutTabs() {
  if (!mLeftArrow) return;
  std::vector<SInt16> widths;
  SInt32 total = 0;
  for (LPageButton* b : mButtons) {
    // A tab is its title width plus kTabPadding, but never under 40: a 10-pixel title gives 40, a
    // 50-pixel one gives 74.
    widths.push_back(SInt16(std::max<SInt32>(40, b->CalcTitleWidth() + kTabPadding)));
    total += widths.back();
  }
  // Example: a 200-wide strip with three 80-wide tabs totals 240, so the arrows show and the tabs
  // get 200 - 32 = 168.
  mArrowsShown = total > mFrameSize.width;
  const SInt32 room = mFrameSize.width - (mArrowsShown ? 2 * kArrowWidth : 0);
  if (!mArrowsShown) mFirstVisible = 1;
  // Keeps mFirstVisible within 1..page count, and at 1 when there are no pages.
  mFirstVisible = std::clamp<SInt16>(mFirstVisible, 1, std::max<SInt16>(1, GetPageCount()));
  SInt32 x = 0;
  bool full = false;  // a tab did not fit: the ones after it stay hidden too
  for (SInt16 i = 1; i <= GetPageCount(); ++i) {
    LPageButton* b = mButtons[size_t(i - 1)];
    const SInt16 w = widths[size_t(i - 1)];
    // The first tab shown always shows, clipped when it is wider than the strip, so that a
    // long title never leaves the strip empty.
    const bool shows =
        i >= mFirstVisible && !full && (x + w <= room || i == mFirstVisible);
    // In the 168-pixel example, tab 3 would end at 240 and hides; full then hides every later tab,
    // even a narrower one.
    if (i > mFirstVisible && !shows) full = true;
    b->ResizeFrameTo(w, mFrameSize.height, false);
    if (shows) {
      b->PlaceInSuperImageAt(x, 0, false);
      x += w;
      b->Show();
    } else {
      b->Hide();
    }
  }
  for (LPageArrow* a : {mLeftArrow, mRightArrow}) {
    a->ResizeFrameTo(kArrowWidth, mFrameSize.height, false);
    if (mArrowsShown) a->Show();
    else a->Hide();
  }
  // The arrows sit at the right end even while hidden, so showing them needs no move.
  mLeftArrow->PlaceInSuperImageAt(mFrameSize.width - 2 * kArrowWidth, 0, false);
  mRightArrow->PlaceInSuperImageAt(mFrameSize.width - kArrowWidth, 0, false);
}

Boolean LPageController::CanScrollRight() const {
  if (!mArrowsShown || mButtons.empty()) return false;
  // Scrolling right stays possible while the last tab is hidden.
  return !mButtons.back()->IsVisible();
}

void LPageController::ScrollTabs(SInt16 delta) {
  const SInt16 before = mFirstVisible;
  if (delta < 0 && !CanScrollLeft()) return;
  if (delta > 0 && !CanScrollRight()) return;
  mFirstVisible = std::clamp<SInt16>(SInt16(mFirstVisible + delta), 1, GetPageCount());
  // When clamping leaves the first tab unchanged, nothing is laid out or redrawn.
  if (mFirstVisible == before) return;
  LayoutTabs();
  Refresh();
}

void LPageController::RevealPage(SInt16 page) {
  if (page < 1 || page > GetPageCount()) return;
  // A page before the first shown one becomes the first shown.
  if (page < mFirstVisible) {
    mFirstVisible = page;
    LayoutTabs();
  }
  // A later page is reached one tab at a time, relaying out each step, until its tab shows or it
  // is itself the first.
  while (!mButtons[size_t(page - 1)]->IsVisible() && mFirstVisible < page) {
    ++mFirstVisible;
    LayoutTabs();
  }
  Refresh();
}

void LPageController::SetValue(SInt32 page) {
  if (page < 1 || page > GetPageCount() || page == mSelected) return;
  mSelected = SInt16(page);
  RevealPage(SInt16(page));
  Refresh();
  SInt32 value = page;
  BroadcastMessage(mValueMessage, &value);
}

void LPageController::ResizeFrameBy(SInt16 widthDelta, SInt16 heightDelta, Boolean refresh) {
  LView::ResizeFrameBy(widthDelta, heightDelta, refresh);
  // The base class changes the frame; the tabs and arrows are then refitted to the new width.
  LayoutTabs();
}

void LPageController::DrawColorController() {
  framework::shading::DrawPageTabGradient(*this, &InterpolateGray, 1, -1);
}

void LPageController::DrawBWController() {
  Rect frame;
  CalcLocalFrameRect(frame);
  EraseRect(&frame);
  MoveTo(frame.left, SInt16(frame.bottom - 1));
  LineTo(SInt16(frame.right - 1), SInt16(frame.bottom - 1));
}

void LPageController::DrawSelf() {
  // Devices of fewer than 4 bits get the black-and-white strip.
  if (GetBitDepth() >= 4) DrawColorController();
  else DrawBWController();
}
