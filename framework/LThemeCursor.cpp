#include "framework/LThemeCursor.h"

// Shows the stored theme cursor by passing it to SetThemeCursor.
void LThemeCursor::SetCursor() { SetThemeCursor(mCursor); }
