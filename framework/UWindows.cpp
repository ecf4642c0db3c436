/*
 * Searches the window list, front to back, for a framework window with an exact title.
 */
#include "framework/UWindows.h"

#include <cstring>

#include "framework/LWindow.h"
#include "toolbox/windows/MacWindows.h"

LWindow* UWindows::FindNamedWindow(ConstStr255Param title) {
  if (!title) return nullptr;
  for (WindowRef w = GetWindowList(); w; w = GetNextWindow(w)) {
    LWindow* window = LWindow::FetchWindowObject(w);
    // A window with no LWindow object is skipped, even if its title matches.
    if (!window) continue;
    Str255 name;
    GetWTitle(w, name);
    // Lengths are compared first, so memcmp reads only matching lengths; the match is byte-exact
    // and case-sensitive.
    if (name[0] == title[0] && std::memcmp(name + 1, title + 1, name[0]) == 0) return window;
  }
  return nullptr;
}
