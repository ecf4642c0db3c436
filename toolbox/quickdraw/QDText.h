// QuickDraw text on the current port: font, face, size and mode of the port, font names and
// numbers, metrics and widths, and drawing at the pen, which moves on by the text's width.
// Text is Mac Roman bytes.
#pragma once

#include <string_view>

#include "toolbox/quickdraw/QDTypes.h"

struct FontInfo {
  SInt16 ascent = 0;
  SInt16 descent = 0;
  SInt16 widMax = 0;
  SInt16 leading = 0;
};

// Font numbers of the system and application fonts.
inline constexpr SInt16 systemFont = 0;
inline constexpr SInt16 applicationFont = 1;

void TextFont(SInt16 font);
void TextFace(StyleParameter face);
void TextMode(SInt16 mode);
void TextSize(SInt16 size);  // 0 is the default size, 12

// The number of a font name; 0 (the system font) when no such font exists.
void GetFNum(ConstStr255Param name, SInt16* familyID);
// The name of a font number; an empty string when the number is unknown.
void GetFontName(SInt16 familyID, Str255 name);

// Metrics of the current port's font, face and size.
void GetFontInfo(FontInfo* info);

SInt16 StringWidth(ConstStr255Param s);
SInt16 TextWidth(const void* textBuf, SInt16 firstByte, SInt16 byteCount);
SInt16 CharWidth(SInt16 ch);  // the low byte is the character

// Draws at the pen location (the left end of the baseline) in the fore colour through the
// port's clip and visible region, records into an open picture, and advances the pen.
void DrawString(ConstStr255Param s);
void DrawText(const void* textBuf, SInt16 firstByte, SInt16 byteCount);
void DrawChar(SInt16 ch);

// How text is scaled, drawn and measured; recorded and returned, with no other effect:
// glyphs are always drawn anti-aliased (except in XOR mode and one-bit worlds) with whole-
// pixel widths.
inline constexpr UInt32 kQDUseTrueTypeScalerGlyphs = 1u << 0;
inline constexpr UInt32 kQDUseCGTextRendering = 1u << 1;
inline constexpr UInt32 kQDUseCGTextMetrics = 1u << 2;
// Sets the flags and returns the previous ones.
UInt32 QDSwapTextFlags(UInt32 newFlags);

namespace toolbox::quickdraw {

// GetFontInfo's ascent, descent and leading, with widMax left 0: the widest advance
// measures every character of the font the first time a font is asked for it.
void GetFontLineInfo(FontInfo* info);

// UTF-8 text (a host file name, say) in the port's font, face and size, with the characters
// that font lacks taken from an installed font that has them: its width, and drawing at the
// pen as DrawText does. An open picture records the text as Mac Roman.
SInt16 UTF8TextWidth(std::string_view utf8);
void DrawUTF8Text(std::string_view utf8);

}  // namespace toolbox::quickdraw
