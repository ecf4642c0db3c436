// Mac Roman text drawn with Cairo in a font instance's own face, at the instance's whole-
// pixel advances, so that anti-aliased text lines up with what QuickDraw measures.
#pragma once

#include <cairo.h>

#include <cstddef>
#include <cstdint>

#include "toolbox/fonts/FontInstance.h"

namespace toolbox::quartz {

// Draws with the current source at (x, y): the left end of the text on its baseline, in a
// user space whose y axis points down. Underline is drawn too. Returns the text's width.
int ShowMacRomanText(cairo_t* cr, fonts::FontInstance& font, double x, double y,
                     const std::uint8_t* text, std::size_t length);

}  // namespace toolbox::quartz
