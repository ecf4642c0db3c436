// The theme's cursors: the arrow and its badged forms, the I-beam, cross and plus, the
// watch, the hands, the resize arrows, not-allowed and the poof. The watch, the spinning
// cursor and the counting hands are animated: each step shows the next frame.
#pragma once

#include "toolbox/base/MacTypes.h"
#include "toolbox/cursors/Cursors.h"

using ThemeCursor = UInt32;

inline constexpr ThemeCursor kThemeArrowCursor = 0;
inline constexpr ThemeCursor kThemeCopyArrowCursor = 1;
inline constexpr ThemeCursor kThemeAliasArrowCursor = 2;
inline constexpr ThemeCursor kThemeContextualMenuArrowCursor = 3;
inline constexpr ThemeCursor kThemeIBeamCursor = 4;
inline constexpr ThemeCursor kThemeCrossCursor = 5;
inline constexpr ThemeCursor kThemePlusCursor = 6;
inline constexpr ThemeCursor kThemeWatchCursor = 7;
inline constexpr ThemeCursor kThemeClosedHandCursor = 8;
inline constexpr ThemeCursor kThemeOpenHandCursor = 9;
inline constexpr ThemeCursor kThemePointingHandCursor = 10;
inline constexpr ThemeCursor kThemeCountingUpHandCursor = 11;
inline constexpr ThemeCursor kThemeCountingDownHandCursor = 12;
inline constexpr ThemeCursor kThemeCountingUpAndDownHandCursor = 13;
inline constexpr ThemeCursor kThemeSpinningCursor = 14;
inline constexpr ThemeCursor kThemeResizeLeftCursor = 15;
inline constexpr ThemeCursor kThemeResizeRightCursor = 16;
inline constexpr ThemeCursor kThemeResizeLeftRightCursor = 17;
inline constexpr ThemeCursor kThemeNotAllowedCursor = 18;
inline constexpr ThemeCursor kThemePoofCursor = 19;

inline constexpr OSStatus appearanceBadCursorIndexErr = -30565;

// Shows the theme cursor (its first frame when animated); appearanceBadCursorIndexErr for
// a number outside the set, and the cursor stays as it was.
OSStatus SetThemeCursor(ThemeCursor inCursor);
// Shows frame `inAnimationStep` (modulo the frame count) of an animated theme cursor; a
// cursor that is not animated shows its one image.
OSStatus SetAnimatedThemeCursor(ThemeCursor inCursor, UInt32 inAnimationStep);

namespace toolbox::cursors {

inline constexpr ThemeCursor kThemeCursorCount = 20;
// Frames of the cursor (1 for those not animated, 0 for an unknown number).
int ThemeCursorFrameCount(ThemeCursor cursor);
bool IsAnimatedThemeCursor(ThemeCursor cursor);
// The image of one frame (the step is taken modulo the frame count); false for an unknown
// number.
bool ThemeCursorImage(ThemeCursor cursor, UInt32 step, Cursor* out);

}  // namespace toolbox::cursors
