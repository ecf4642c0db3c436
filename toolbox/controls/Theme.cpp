/*
 * Keeps one process-wide theme, made on first use, whose Aqua and grey painters are built against
 * it, and hands out the painter of the current look. Settings start from Reset's defaults, and
 * SetVariant treats any name but "Graphite" as "Blue" before deriving tint and highlight from it.
 */
#include "toolbox/controls/Theme.h"

#include <cmath>

#include "toolbox/controls/ThemeAquaPainter.h"
#include "toolbox/controls/ThemeColors.h"
#include "toolbox/controls/ThemeGrayPainter.h"
#include "toolbox/events/Events.h"

namespace toolbox::controls {

Theme& Theme::Get() {
  static Theme theme;
  return theme;
}

Theme::Theme()
    : mAqua(std::make_unique<ThemeAquaPainter>(*this)),
      mGray(std::make_unique<ThemeGrayPainter>(*this)) {
  Reset();
}

ThemePainter& Theme::painter(ThemeLook look) {
  return look == ThemeLook::kGray ? *mGray : *mAqua;
}

void Theme::SetVariant(const std::string& name) {
  mVariant = name == "Graphite" ? "Graphite" : "Blue";
  mTint = VariantTint(graphite());
  mHighlight = VariantHighlight(graphite());
}

double Theme::AnimationPhase(double periodTicks) const {
  // Only the fractional part counts, so a frozen phase of 2.25 gives 0.25 and -0.25 gives 0.75.
  if (mFrozen) return mFrozenPhase - std::floor(mFrozenPhase);
  // For example, 150 ticks over a period of 60 is 2.5 cycles, so the phase is 0.5.
  const double t = double(TickCount()) / periodTicks;
  return t - std::floor(t);
}

void Theme::Reset() {
  mLook = ThemeLook::kAqua;
  SetVariant("Blue");
  mFrozen = false;
  mFrozenPhase = 0;
  mRegistered = false;
  mCursor = kThemeArrowCursor;
}

}  // namespace toolbox::controls
