// How alerts look: the background, the push buttons, the stop, note and caution icons and
// the wrapped static texts. All of it draws on the current port in its local coordinates.
// The push button is one painter function, so that the theme can take it over in one place.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "toolbox/base/MacTypes.h"
#include "toolbox/quickdraw/QDTypes.h"

namespace toolbox::dialogs {

inline constexpr RGBColor kAlertBackground{0xEDED, 0xEDED, 0xEDED};
inline constexpr RGBColor kAlertStripe{0xF5F5, 0xF5F5, 0xF5F5};

// Pinstripes: light grey rows with lighter ones every fourth row.
void PaintAlertBackground(const Rect& r);

struct PushButtonLook {
  bool isDefault = false;  // the blue button that Return chooses
  bool pressed = false;    // darker while the mouse holds it
  bool enabled = true;     // grey text when not
};
// A rounded push button with its title centred (Mac Roman).
void PaintPushButton(const Rect& r, const std::string& title, const PushButtonLook& look);

// Draws icon kStopIcon, kNoteIcon or kCautionIcon scaled into `r` (32 × 32 is its size);
// false for any other ID, and nothing is drawn.
bool PaintAlertIcon(const Rect& r, SInt16 iconID);

// Lines of `text` as they fit in `width` pixels: carriage returns (and line feeds) break
// lines; lines break at spaces, and a word wider than the width at characters.
std::vector<std::string> WrapText(const std::string& text, int width,
                                  const std::function<int(const std::string&)>& measure);
// Draws the text wrapped in `r` with the current port's font, clipped to `r`.
void DrawWrappedText(const Rect& r, const std::string& text);

}  // namespace toolbox::dialogs
