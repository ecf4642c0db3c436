// The SDL host's side of a drag of the desktop: the X11 window and display behind the SDL
// window, the host's pointer grab handed over to the drag's source, and the button release
// the SDL window never saw given back to it afterwards.
#pragma once

#include <SDL.h>

#include "toolbox/host/DesktopDrag.h"

namespace toolbox::host {

// Unsupported when the window is not on an X display.
DesktopDragResult DragSDLWindowOnDesktop(SDL_Window* window, const DesktopDragOffer& offer);

// Where the pointer is now in the window's pixels, asked of the X server; false when the
// window is not on an X display.
bool QueryPointerInSDLWindow(SDL_Window* window, int* x, int* y);

}  // namespace toolbox::host
