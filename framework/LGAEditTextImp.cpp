/*
 * Draws a text field's frame in the grayscale look: the theme's edit-text frame round the pane's
 * frame inset by 3, with a focus ring drawn while the pane is the active target and erased
 * otherwise.
 */
#include "framework/LGAEditTextImp.h"

#include "framework/LCommander.h"
#include "framework/LControlPane.h"
#include "toolbox/controls/Appearance.h"
#include "toolbox/quickdraw/QDPen.h"
#include "toolbox/quickdraw/QDRects.h"

using toolbox::controls::StThemeLook;
using toolbox::controls::ThemeLook;

LGAEditTextImp::LGAEditTextImp(LStream* stream) : LControlImp(stream) {}

Boolean LGAEditTextImp::PaneHasFocus() const {
  // Only a pane that is also a commander can be the target; any other pane answers false.
  auto* commander = dynamic_cast<LCommander*>(mControlPane);
  return commander != nullptr && commander->IsTarget();
}

void LGAEditTextImp::DrawSelf() {
  if (!mControlPane) return;
  StThemeLook look(ThemeLook::kGray);
  Rect frame;
  mControlPane->CalcLocalFrameRect(frame);
  InsetRect(&frame, 3, 3);
  PenNormal();
  const bool active = mControlPane->IsActive() && mControlPane->IsEnabled();
  const ThemeDrawState state = active ? kThemeStateActive : kThemeStateInactive;
  if (PaneHasFocus() && active) {
    DrawThemeEditTextFrame(&frame, state);
    DrawFocusBorder(frame, true);
  } else {
    // Without focus the ring's place is erased first, so the edit frame is drawn last.
    DrawFocusBorder(frame, false);
    DrawThemeEditTextFrame(&frame, state);
  }
}

void LGAEditTextImp::DrawFocusBorder(const Rect& rect, Boolean hasFocus) {
  StThemeLook look(ThemeLook::kGray);
  DrawThemeFocusRect(&rect, hasFocus);
}
