/*
 * Draws the combo box's frame in place of the toolbox control. DrawSelf erases the outer ring on
 * Aqua layouts. It then draws the themed edit frame and the focus ring inside the frame inset by 3
 * pixels. Last it places the arrow picture from ArrowPictureID at the right edge through
 * ArrowRect, or a grey framed box when that picture is missing. ThemeVariantName reads the current
 * theme so the Graphite variant gets its own arrow.
 */
#include "toolkit/LAMComboBoximp.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "framework/PictureResource.h"
#include "framework/StColorPenState.h"
#include "framework/UEnvironment.h"
#include "framework/URegistrar.h"
#include "framework/UTexturedLook.h"
#include "toolbox/controls/Appearance.h"
#include "toolbox/controls/AppearanceCollection.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/quickdraw/StRegion.h"
#include "toolbox/resources/Resources.h"
#include "toolkit/LComboBox.h"

namespace {

// The theme's variant name (the theme's name when it has no variant), as a string.
std::string ThemeVariantName() {
  std::string name;
  Collection theme = NewCollection();
  // An empty string comes back when the collection can't be made or the theme can't be read.
  if (!theme) return name;
  if (GetTheme(theme) == noErr) {
    unsigned char text[256] = {0};
    // The name is read first and the variant second; each successful read replaces the result, so
    // the variant wins when the theme has one. Items are Pascal strings: text[0] is the length,
    // clamped to the bytes returned minus one. For example, a size of 9 with a length byte of 8
    // gives 8 characters.
    for (CollectionTag tag : {kThemeNameTag, kThemeVariantNameTag}) {
      SInt32 size = sizeof text;
      if (GetCollectionItem(theme, tag, 0, &size, text) == noErr && size > 0)
        name.assign(reinterpret_cast<const char*>(text + 1),
                    std::min<std::size_t>(text[0], std::size_t(size - 1)));
    }
  }
  DisposeCollection(theme);
  return name;
}

}  // namespace

LAMComboBoximp::LAMComboBoximp(LStream* stream) : LAMControlImp(stream) {}

LAMComboBoximp::~LAMComboBoximp() = default;

void LAMComboBoximp::RegisterClass(ClassIDT id) {
  URegistrar::RegisterClass<LAMComboBoximp>(id);
}

ResIDT LAMComboBoximp::ArrowPictureID() const {
  const bool active = mControlPane && mControlPane->IsActive() && mControlPane->IsEnabled();
  if (!active) return kArrowPictureInactive;
  // Inactive or disabled wins over the theme; only an exact match of "Graphite" picks picture 3.
  return ThemeVariantName() == "Graphite" ? kArrowPictureGraphite : kArrowPicture;
}

Rect LAMComboBoximp::ArrowRect(const Rect& insetFrame, Boolean small) {
  // Example: insetFrame {10, 0, 30, 100} gives {10, 86, 31, 101} when small and {10, 83, 31, 101}
  // otherwise, one pixel past the inset frame's bottom and right.
  return Rect{insetFrame.top, static_cast<SInt16>(insetFrame.right - (small ? 14 : 17)),
              static_cast<SInt16>(insetFrame.bottom + 1), static_cast<SInt16>(insetFrame.right + 1)};
}

void LAMComboBoximp::DrawFocusBorder(const Rect& rect, Boolean hasFocus) {
  if (framework::textured::IsOnTexturedWindow(mControlPane))
    framework::textured::SetColourSet(framework::textured::kSetB);
  // Appearance 1.0.1 draws the ring from a region; the rectangle form serves older systems.
  if (UEnvironment::HasFeature(env_HasAppearance101)) {
    StRegion region;
    RectRgn(region, &rect);
    DrawThemeFocusRegion(region, hasFocus);
  } else {
    DrawThemeFocusRect(&rect, hasFocus);
  }
}

void LAMComboBoximp::DrawSelf() {
  auto* combo = dynamic_cast<LComboBox*>(mControlPane);
  if (!combo) return;
  StColorPenState saved;
  Rect frame;
  combo->CalcLocalFrameRect(frame);
  const bool textured = framework::textured::IsOnTexturedWindow(combo);

  if (UEnvironment::HasFeature(env_HasAquaMenuLayout)) {
    // The ring between the frame and the frame inset by 4 pixels.
    StRegion ring, inner;
    RectRgn(ring, &frame);
    Rect in = frame;
    InsetRect(&in, 4, 4);
    RectRgn(inner, &in);
    DiffRgn(ring, inner, ring);
    // On textured windows the ring is erased with colour set C; elsewhere the port's background is
    // used.
    if (textured) framework::textured::SetColourSet(framework::textured::kSetC);
    EraseRgn(ring);
  }

  const bool active = combo->IsActive() && combo->IsEnabled();
  const ThemeDrawState state = active ? kThemeStateActive : kThemeStateInactive;
  combo->ApplyForeAndBackColors();
  PenNormal();
  Rect r = frame;
  InsetRect(&r, 3, 3);
  // The frame starts one pixel below the inset rectangle; the top is put back afterwards so
  // ArrowRect gets the plain 3-pixel inset.
  r.top = static_cast<SInt16>(r.top + 1);
  // As the target, the edit frame stops 2 pixels short on the right and the ring is drawn over it.
  // Otherwise the ring is taken away first and the frame drawn after it, so the frame ends on top.
  if (combo->IsComboTarget()) {
    Rect edit = r;
    edit.right = static_cast<SInt16>(edit.right - 2);
    DrawThemeEditTextFrame(&edit, state);
    DrawFocusBorder(r, true);
  } else {
    DrawFocusBorder(r, false);
    DrawThemeEditTextFrame(&r, state);
  }
  r.top = static_cast<SInt16>(r.top - 1);

  // The colours are applied again because DrawFocusBorder may switch to colour set B on textured
  // windows.
  combo->ApplyForeAndBackColors();
  framework::StPictureResource arrow(ArrowPictureID());
  if (arrow.Get()) {
    const Rect where = ArrowRect(r, combo->IsSmall());
    DrawPicture(arrow.Get(), &where);
  } else {
    // No artwork: a light grey framed box stands for the whole field.
    PenNormal();
    Pattern grey;
    GetQDGlobalsLightGray(&grey);
    FillRect(&frame, &grey);
    FrameRect(&frame);
  }
}
