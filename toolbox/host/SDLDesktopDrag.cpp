#include "toolbox/host/SDLDesktopDrag.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include "toolbox/host/XdndSource.h"

namespace toolbox::host {

DesktopDragResult DragSDLWindowOnDesktop(SDL_Window* window, const DesktopDragOffer& offer) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
    return {};
  Display* dpy = info.info.x11.display;
  const Window own = info.info.x11.window;
  XdndSource source(DisplayString(dpy), own);
  if (!source.IsOpen()) return {};
  // The press gave the SDL window the pointer; the drag's source takes it over.
  SDL_CaptureMouse(SDL_FALSE);
  XUngrabPointer(dpy, CurrentTime);
  XSync(dpy, False);
  DesktopDragResult result = source.Run(offer);
  // The release went to the drag's source: the SDL window gets one of its own, at the
  // release point, so that its button state and the program's end the press.
  int wx = 0, wy = 0;
  Window child = 0;
  XTranslateCoordinates(dpy, DefaultRootWindow(dpy), own, source.ReleaseX(), source.ReleaseY(),
                        &wx, &wy, &child);
  result.releaseX = wx;
  result.releaseY = wy;
  // SDL learns where the pointer is from real motion only: a step away and back.
  const Window root = DefaultRootWindow(dpy);
  XWarpPointer(dpy, None, root, 0, 0, 0, 0, source.ReleaseX() + 1, source.ReleaseY());
  XWarpPointer(dpy, None, root, 0, 0, 0, 0, source.ReleaseX(), source.ReleaseY());
  XEvent e{};
  e.xbutton.type = ButtonRelease;
  e.xbutton.display = dpy;
  e.xbutton.window = own;
  e.xbutton.root = DefaultRootWindow(dpy);
  e.xbutton.time = CurrentTime;
  e.xbutton.x = wx;
  e.xbutton.y = wy;
  e.xbutton.x_root = source.ReleaseX();
  e.xbutton.y_root = source.ReleaseY();
  e.xbutton.state = Button1Mask;
  e.xbutton.button = Button1;
  e.xbutton.same_screen = True;
  XSendEvent(dpy, own, False, ButtonReleaseMask, &e);
  XFlush(dpy);
  return result;
}

bool QueryPointerInSDLWindow(SDL_Window* window, int* x, int* y) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
    return false;
  Window root = 0, child = 0;
  int rootX = 0, rootY = 0;
  unsigned mask = 0;
  return XQueryPointer(info.info.x11.display, info.info.x11.window, &root, &child, &rootX,
                       &rootY, x, y, &mask) != 0;
}

}  // namespace toolbox::host
