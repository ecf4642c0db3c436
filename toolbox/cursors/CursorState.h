// The cursor state shared by the cursor files: what is shown and which theme cursor it is.
#pragma once

#include "toolbox/cursors/Cursors.h"

namespace toolbox::cursors {

// Makes `image` the cursor shown, noting the theme cursor and frame it came from
// (kNoThemeCursor for none). An obscured cursor stays hidden.
void ShowCursorImage(const Cursor& image, SInt32 themeCursor, UInt32 step);

}  // namespace toolbox::cursors
