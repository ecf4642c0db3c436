// The source side of the desktop's drag and drop protocol (XDND, version 5) over Xlib, with
// the direct-save extension (XdndDirectSave0): a drag that left the host's window goes on
// over the other programs' windows until the button is released. It runs on a connection
// of its own, with a window of its own as the drag's source, so the host's event stream is
// not disturbed; the caller has let go of its own pointer grab first.
#pragma once

#include <string>

#include "toolbox/host/DesktopDrag.h"

namespace toolbox::host {

class XdndSource {
 public:
  // `display`: the X display's name; `ownWindow`: the host's window, which is not a target
  // (a release over it ends the session as ReleasedInside).
  XdndSource(const std::string& display, unsigned long ownWindow);
  ~XdndSource();
  XdndSource(const XdndSource&) = delete;
  XdndSource& operator=(const XdndSource&) = delete;

  bool IsOpen() const;
  // Follows the pointer until the button is released and the drop, if any, has finished.
  DesktopDragResult Run(const DesktopDragOffer& offer);
  // Where the pointer was released, in root coordinates.
  int ReleaseX() const { return releaseX_; }
  int ReleaseY() const { return releaseY_; }

 private:
  struct Impl;
  Impl* impl_;
  int releaseX_ = 0;
  int releaseY_ = 0;
};

}  // namespace toolbox::host
