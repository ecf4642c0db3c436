/*
 * A progress bar control pane. Its indeterminate and animating states are stored as data tags on
 * the whole control.
 */
#include "framework/LProgressBar.h"
#include "framework/LStream.h"

LProgressBar::LProgressBar(LStream* stream, ClassIDT impID) : LControlPane(stream, impID) {
}

LProgressBar::~LProgressBar() = default;

void LProgressBar::SetIndeterminate(Boolean indeterminate) {
  Boolean flag = indeterminate;
  SetDataTag(kControlEntireControl, kControlProgressBarIndeterminateTag, sizeof flag, &flag);
  Refresh();
}

Boolean LProgressBar::IsIndeterminate() const {
  Boolean flag = false;
  // Answers true only when GetDataTag answers nonzero and the flag it read is true.
  return GetDataTag(kControlEntireControl, kControlProgressBarIndeterminateTag, sizeof flag, &flag) &&
         flag;
}

void LProgressBar::Start() {
  Boolean flag = true;
  // Only the animating tag changes; the indeterminate tag is left as it was.
  SetDataTag(kControlEntireControl, kControlProgressBarAnimatingTag, sizeof flag, &flag);
}

void LProgressBar::Stop() {
  Boolean flag = false;
  SetDataTag(kControlEntireControl, kControlProgressBarAnimatingTag, sizeof flag, &flag);
}
