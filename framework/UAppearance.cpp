/*
 * Maps the active flag to a theme draw state and picks the primary or the secondary group drawing.
 */
#include "framework/UAppearance.h"

#include "toolbox/controls/Appearance.h"

namespace UAppearance {

void DrawThemeGroupBorder(const Rect& rect, Boolean isActive, Boolean isPrimary) {
  const ThemeDrawState state = isActive ? kThemeStateActive : kThemeStateInactive;
  if (isPrimary) DrawThemePrimaryGroup(&rect, state);
  else DrawThemeSecondaryGroup(&rect, state);
}

}  // namespace UAppearance
