// Text of any Unicode characters drawn in one of the toolbox's fonts: each character comes
// from that font when it has it, else from an installed font that has it (fontconfig's
// choice), on the same baseline and at the same pixel size. Characters no installed font has
// show the font's missing-glyph box.
#pragma once

#include <string>
#include <string_view>

#include "toolbox/fonts/FontInstance.h"

namespace toolbox::fonts {

// The code points of UTF-8 text; a byte that starts no valid sequence counts as U+FFFD.
std::u32string DecodeUTF8(std::string_view utf8);

// Width in whole pixels: the sum of the characters' advances.
int UnicodeTextWidth(FontInstance& font, std::u32string_view text);

// The text drawn from a pen point at the origin, underline included.
CoverageMask RenderUnicodeText(FontInstance& font, std::u32string_view text, RenderMode mode);

}  // namespace toolbox::fonts
