/*
 * Draws the search field's frame around its text. It erases the outer band, then erases the frame
 * area (the rounded outline minus the text hole). It uses the textured palette on a textured
 * window and the field's own colours elsewhere. It clips to that frame area, intersected with the
 * caller's clip, and lays three pictures over it: a middle piece and a left and right end chosen
 * by which buttons show and whether the field is live. It ends with a focused or unfocused ring.
 * PieceRect and PictureID are static and depend only on their arguments. StSavedClip returns the
 * port's clip when DrawSelf leaves.
 */
#include "toolkit/LAMSearchFieldimp.h"

#include "framework/PictureResource.h"
#include "framework/StColorPenState.h"
#include "framework/URegistrar.h"
#include "framework/UTexturedLook.h"
#include "toolbox/controls/Appearance.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/quickdraw/StRegion.h"
#include "toolkit/LSearchField.h"

namespace {

// Narrows int arithmetic back to a QuickDraw coordinate by static_cast, so values outside SInt16
// are truncated rather than clamped.
SInt16 S16(SInt32 v) { return static_cast<SInt16>(v); }

// A round rectangle's area as a region.
void RoundRect(StRegion& region, const Rect& r, SInt16 corner) {
  toolbox::quickdraw::RoundRectRgn(region, r, corner, corner);
}

// Gives the port its clip back when drawing leaves, however it leaves.
class StSavedClip {
 public:
  // The clip is copied when the object is made and set back in the destructor, so every SetClip in
  // between ends with the scope; Get lets DrawSelf intersect with the clip it found.
  StSavedClip() { GetClip(mSaved); }
  ~StSavedClip() { SetClip(mSaved); }
  StSavedClip(const StSavedClip&) = delete;
  StSavedClip& operator=(const StSavedClip&) = delete;
  RgnHandle Get() const { return mSaved; }

 private:
  StRegion mSaved;
};

}  // namespace

LAMSearchFieldimp::LAMSearchFieldimp(LStream* stream) : LAMControlImp(stream) {}

LAMSearchFieldimp::~LAMSearchFieldimp() = default;

void LAMSearchFieldimp::RegisterClass(ClassIDT id) {
  URegistrar::RegisterClass<LAMSearchFieldimp>(id);
}

// Null when the pane is not an LSearchField; DrawSelf then draws nothing.
LSearchField* LAMSearchFieldimp::Field() const { return dynamic_cast<LSearchField*>(mControlPane); }

// Each piece has one picture ID for active and one for inactive; a value outside the enum answers
// 0.
ResIDT LAMSearchFieldimp::PictureID(EPiece piece, Boolean active) {
  switch (piece) {
    case kMiddle: return active ? 7 : 13;
    case kLeftWithSearch: return active ? 4 : 10;
    case kLeftPlain: return active ? 9 : 15;
    case kRightWithCancel: return active ? 5 : 11;
    case kRightPlain: return active ? 8 : 14;
  }
  return 0;
}

// Example with localFrame {0,0,…,200}: P runs from left 3 to right 197 and every piece spans top 3
// to bottom 25. With both buttons, the middle is 22..178, the left end 4..28 (overlapping the
// middle) and the right end 178..198.
Rect LAMSearchFieldimp::PieceRect(EPiece piece, const Rect& localFrame, Boolean hasSearchButton,
                                  Boolean cancelShown) {
  // P: the field inset by 3 pixels; every piece is 22 pixels high from P's top.
  const Rect p{S16(localFrame.top + 3), S16(localFrame.left + 3),
               S16(localFrame.top + LSearchField::kFieldHeight - 3), S16(localFrame.right - 3)};
  const SInt16 top = p.top;
  const SInt16 bottom = S16(p.top + 22);
  switch (piece) {
    case kMiddle:
      return Rect{top, S16(p.left + (hasSearchButton ? 19 : 12)), bottom,
                  S16(p.right - (cancelShown ? 19 : 12))};
    case kLeftWithSearch: return Rect{top, S16(p.left + 1), bottom, S16(p.left + 25)};
    case kLeftPlain: return Rect{top, S16(p.left + 1), bottom, S16(p.left + 14)};
    case kRightWithCancel: return Rect{top, S16(p.right - 19), bottom, S16(p.right + 1)};
    case kRightPlain: return Rect{top, S16(p.right - 12), bottom, S16(p.right + 1)};
  }
  return Rect{};
}

// On a textured window the ring is widened a pixel each side after colour set E is chosen. The
// focused ring uses corner 20 on that widened rect, while the unfocused one uses corner 25 on the
// rect as given.
void LAMSearchFieldimp::DrawFocusBorder(const Rect& rect, Boolean hasFocus) {
  Rect ring = rect;
  if (IsOnTexturedWindow()) {
    framework::textured::SetColourSet(framework::textured::kSetE);
    ring.left = S16(ring.left - 1);
    ring.right = S16(ring.right + 1);
  }
  StRegion region;
  if (hasFocus) RoundRect(region, ring, 20);
  else RoundRect(region, rect, 25);
  DrawThemeFocusRegion(region, hasFocus);
}

void LAMSearchFieldimp::DrawSelf() {
  LSearchField* field = Field();
  if (!field) return;
  StColorPenState colours;
  StSavedClip clip;

  const Boolean search = field->HasSearchButton();
  const Boolean cancel = field->HasCancelButton();
  const SSearchFieldRects rects = field->CalcRects();
  const Rect f = rects.frame;
  const bool textured = IsOnTexturedWindow();

  // The rounded outline, on the frame inset by 1.
  Rect r = f;
  InsetRect(&r, 1, 1);
  StRegion outline;
  RoundRect(outline, r, 23);

  if (textured) framework::textured::SetColourSet(framework::textured::kSetA);
  else field->ApplyForeAndBackColors();

  // The corners and the outer band.
  {
    // The band is the inset frame rectangle minus the outline shrunk 4 across and 3 down, so
    // erasing it clears the corners outside the rounding and a thin rim just inside it.
    StRegion band(r);
    StRegion core(outline.Get());
    InsetRgn(core, 4, 3);
    band -= core;
    EraseRgn(band);
  }

  // The frame area: the outline without the text area.
  StRegion inner(outline.Get());
  {
    Rect textArea = r;
    InsetRect(&textArea, 5, 5);
    // The hole leaves room for the end pieces: 24 pixels on the left with a search button, 13
    // without; 20 on the right with a cancel button, 13 without.
    textArea.left = S16(textArea.left + (search ? 24 : 13));
    textArea.right = S16(textArea.right - (cancel ? 20 : 13));
    StRegion hole(textArea);
    inner -= hole;
  }
  // On a textured window the erased frame area is narrowed 2 pixels each side.
  if (textured) InsetRgn(inner, 2, 0);
  // Drawing stays inside the clip the caller set.
  {
    StRegion within(inner.Get());
    within &= clip.Get();
    SetClip(within);
  }
  EraseRgn(inner);

  // The pictures and the ring are drawn in the field's own colours even on a textured window.
  field->ApplyForeAndBackColors();
  PenNormal();

  // Inactive artwork is used when the field is either inactive or disabled.
  const Boolean active = field->IsActive() && field->IsEnabled();
  const EPiece pieces[] = {kMiddle, search ? kLeftWithSearch : kLeftPlain,
                           cancel ? kRightWithCancel : kRightPlain};
  framework::StPictureResource middle(PictureID(pieces[0], active));
  framework::StPictureResource left(PictureID(pieces[1], active));
  framework::StPictureResource right(PictureID(pieces[2], active));
  const framework::StPictureResource* pictures[] = {&middle, &left, &right};
  if (middle.Get() && left.Get() && right.Get()) {
    for (int i = 0; i < 3; ++i) {
      const Rect where = PieceRect(pieces[i], f, search, cancel);
      DrawPicture(pictures[i]->Get(), &where);
    }
  } else {
    // No artwork: a light grey framed field stands for it.
    Rect local;
    field->CalcLocalFrameRect(local);
    Pattern grey;
    GetQDGlobalsLightGray(&grey);
    FillRect(&local, &grey);
    FrameRect(&local);
  }

  // The ring's base rect is the frame inset 3 at the sides, from top+3 to top+24. With focus it
  // shrinks (3×1 textured, 2×2 otherwise); without focus it grows by 1 on every side.
  const Rect p{S16(f.top + 3), S16(f.left + 3), S16(f.top + 24), S16(f.right - 3)};
  Rect ring = p;
  if (field->HasFocusRing()) {
    if (textured) InsetRect(&ring, 3, 1);
    else InsetRect(&ring, 2, 2);
    DrawFocusBorder(ring, true);
  } else {
    InsetRect(&ring, -1, -1);
    DrawFocusBorder(ring, false);
  }
}
