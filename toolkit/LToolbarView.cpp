/*
 * Paints the toolbar's background. Nothing is drawn on a metal-textured window. Otherwise the
 * frame is erased with the theme brush for the current activation state, or with plain colours
 * when no brush applies.
 */
#include "toolkit/LToolbarView.h"

#include "framework/LWindow.h"
#include "framework/UEnvironment.h"
#include "toolbox/quickdraw/QDPen.h"
#include "toolbox/quickdraw/QDPorts.h"
#include "toolbox/quickdraw/QDRects.h"
#include "toolbox/quickdraw/QDShapes.h"

LToolbarView::LToolbarView(LStream* inStream) : LView(inStream) {}

namespace {

// Climbs superviews to the top pane. The result is null when that top pane is not an LWindow, and
// then DrawSelf erases as usual.
const LWindow* WindowOf(const LPane* pane) {
  const LPane* top = pane;
  while (top->GetSuperView()) top = top->GetSuperView();
  return dynamic_cast<const LWindow*>(top);
}

}  // namespace

void LToolbarView::DrawSelf() {
  const LWindow* window = WindowOf(this);
  if (window && window->HasAttribute(windAttr_Metal)) return;  // the texture shows
  if (!FocusDraw()) return;
  ApplyForeAndBackColors();
  Rect frame;
  CalcLocalFrameRect(frame);
  EraseRect(&frame);
}

void LToolbarView::ApplyForeAndBackColors() const {
  RGBForeColor(&mForeColor);
  const SInt16 brush = IsActive() ? mActiveBrush : mInactiveBrush;
  const bool appearance = UEnvironment::HasFeature(env_HasAppearance101);
  // A brush of 0 or no Appearance 1.0.1 falls back to a white pattern and a colour.
  if (appearance && brush != 0) {
    SetThemeBackground(brush, GetBitDepth(), GetBitDepth() > 1);
    return;
  }
  BackPat(&toolbox::quickdraw::kWhitePattern);
  const RGBColor white{0xFFFF, 0xFFFF, 0xFFFF};
  // On a 1-bit screen with Appearance, the background is forced to white instead of mBackColor.
  RGBBackColor(appearance && GetBitDepth() <= 1 ? &white : &mBackColor);
}
