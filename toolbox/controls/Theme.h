// The theme object: the one place every control and frame of the toolbox is drawn from. It
// holds a painter per look (Aqua, and the grey bevelled look of the grayscale controls), the
// current look and the theme's settings: variant ("Blue" or "Graphite"), its tint and
// highlight colour, and the animation clock of pulsing and moving elements.
#pragma once

#include <memory>
#include <string>

#include "toolbox/controls/Appearance.h"
#include "toolbox/controls/ThemePainter.h"

namespace toolbox::controls {

class Theme {
 public:
  static Theme& Get();

  ThemeLook look() const { return mLook; }
  void SetLook(ThemeLook look) { mLook = look; }
  ThemePainter& painter() { return painter(mLook); }
  ThemePainter& painter(ThemeLook look);

  const std::string& variant() const { return mVariant; }
  bool graphite() const { return mVariant == "Graphite"; }
  void SetVariant(const std::string& name);
  RGBColor tint() const { return mTint; }
  RGBColor highlight() const { return mHighlight; }
  void SetTint(RGBColor c) { mTint = c; }
  void SetHighlight(RGBColor c) { mHighlight = c; }

  // Fraction 0..1 of a cycle of the given length in ticks, from TickCount or the frozen phase.
  double AnimationPhase(double periodTicks) const;
  void Freeze(double phase) { mFrozen = true, mFrozenPhase = phase; }
  void Thaw() { mFrozen = false; }

  bool registered() const { return mRegistered; }
  void SetRegistered(bool on) { mRegistered = on; }
  ThemeCursor cursor() const { return mCursor; }
  void SetCursor(ThemeCursor c) { mCursor = c; }

  void Reset();

 private:
  Theme();
  ThemeLook mLook = ThemeLook::kAqua;
  std::string mVariant = "Blue";
  RGBColor mTint;
  RGBColor mHighlight;
  bool mFrozen = false;
  double mFrozenPhase = 0;
  bool mRegistered = false;
  ThemeCursor mCursor = kThemeArrowCursor;
  std::unique_ptr<ThemePainter> mAqua;
  std::unique_ptr<ThemePainter> mGray;
};

}  // namespace toolbox::controls
