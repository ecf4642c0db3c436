#include "toolbox/controls/StHoldControlDrawing.h"

#include <algorithm>
#include <vector>

#include "toolbox/controls/ControlRecord.h"

namespace toolbox::controls {
namespace {

struct Held {
  WindowRef window = nullptr;
  std::vector<ControlRef> controls;  // in the order of their last redraw
};

Held& TheHeld() {
  static Held held;
  return held;
}

}  // namespace

bool ControlDrawingCoversItsArea(ControlRef c) {
  using cm::Kind;
  if (!cm::IsLive(c) || !c->subs.empty()) return false;
  // Kinds that erase their bounds, which are the whole of where they paint, before drawing
  // (bevel buttons through the theme's erase of the button's background).
  switch (c->kind) {
    case Kind::kPopupButton:
      // A title leaves a gap unerased between itself and the button.
      return c->title.empty() && c->titleWidth <= 0;
    case Kind::kBevelButton:
    case Kind::kPushButton:
    case Kind::kCheckBox:
    case Kind::kRadioButton:
    case Kind::kSlider:
    case Kind::kProgressBar:
    case Kind::kTriangle:
    case Kind::kLittleArrows:
    case Kind::kChasingArrows:
    case Kind::kTabs:
    case Kind::kPopupArrow:
    case Kind::kStaticText:
    case Kind::kRoundButton:
    case Kind::kDisclosureButton:
      return true;
    default:
      return false;
  }
}

StHoldControlDrawing::StHoldControlDrawing(WindowRef window)
    : window_(window), outer_(TheHeld().window) {
  Held& held = TheHeld();
  // A hold for another window ends the one before it; a nested one for the same window
  // leaves the drawing to the outer one.
  if (outer_ && outer_ != window) cm::DrawHeldControls(outer_);
  held.window = window;
}

StHoldControlDrawing::~StHoldControlDrawing() {
  if (outer_ == window_) return;
  if (discard_) TheHeld().controls.clear();
  else cm::DrawHeldControls(window_);
  TheHeld().window = outer_;
}

namespace cm {

bool HoldRedraw(ControlRef c) {
  Held& held = TheHeld();
  if (!held.window || c->window != held.window) return false;
  auto& v = held.controls;
  if (!ControlDrawingCoversItsArea(c)) {
    DrawHeldControls(held.window);
    return false;
  }
  v.erase(std::remove(v.begin(), v.end(), c), v.end());
  v.push_back(c);
  return true;
}

void DrawHeldControls(WindowRef window) {
  Held& held = TheHeld();
  if (held.controls.empty() || (window && window != held.window)) return;
  std::vector<ControlRef> controls;
  controls.swap(held.controls);
  for (ControlRef c : controls)
    if (IsLive(c) && EffectivelyVisible(c) && IsValidWindowPtr(c->window)) Draw1Control(c);
}

}  // namespace cm
}  // namespace toolbox::controls
