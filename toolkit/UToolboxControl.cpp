#include "toolkit/UToolboxControl.h"

#include "framework/LPane.h"
#include "framework/UDebugging.h"
#include "toolbox/quickdraw/QuickDraw.h"

namespace toolkit {

Rect ToolboxControlBounds(const LPane* pane) {
  Rect bounds{0, 0, 0, 0};
  if (pane && !pane->CalcPortFrameRect(bounds)) {
    SDimension16 size;
    pane->GetFrameSize(size);
    bounds = Rect{0, 0, size.height, size.width};
  }
  return bounds;
}

StFocusAndClipIfHidden::StFocusAndClipIfHidden(LPane* pane) {
  if (!pane) return;
  pane->FocusDraw();
  if (pane->IsVisible()) return;
  mSavedClip = NewRgn();
  GetClip(mSavedClip);
  const Rect none{0, 0, 0, 0};
  ClipRect(&none);
}

StFocusAndClipIfHidden::~StFocusAndClipIfHidden() {
  if (!mSavedClip) return;
  SetClip(mSavedClip);
  DisposeRgn(mSavedClip);
}

WindowRef WindowOrCurrentPort(WindowRef paneWindow) {
  if (paneWindow) return paneWindow;
  GrafPtr port = nullptr;
  GetPort(&port);
  return port ? GetWindowFromPort(port) : nullptr;
}

void EnsureRootControl(WindowRef window, const char* source, long throwLine) {
  ControlRef root = nullptr;
  if (GetRootControl(window, &root) != errNoRootControl) return;
  const OSStatus err = CreateRootControl(window, &root);
  // The framework's windows hold their controls at the top level, without a root: a window
  // that has some already takes this control beside them, as they are.
  if (err == errControlsAlreadyExist) return;
  if (err != noErr) UDebugging::DebugThrowAt(err, "MakeMacControl", source, throwLine);
}

}  // namespace toolkit
