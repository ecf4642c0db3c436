// A cursor of the theme's set, shown by SetCursor.
#pragma once

#include "toolbox/cursors/ThemeCursors.h"

class LThemeCursor {
 public:
  explicit LThemeCursor(ThemeCursor cursor) : mCursor(cursor) {}
  virtual ~LThemeCursor() = default;

  ThemeCursor GetThemeCursor() const { return mCursor; }
  // Shows the cursor.
  virtual void SetCursor();

 protected:
  ThemeCursor mCursor;
};
