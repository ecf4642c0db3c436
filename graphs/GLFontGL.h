// Bitmap-font display lists for the labels of the 3D panes: 256 lists, one a character,
// each drawing its glyph at the current raster position and advancing it.
#pragma once

#include "toolbox/agl/AGL.h"
#include "toolbox/quickdraw/QDTypes.h"

// 256 new lists on the context holding the characters 0 to 255 of the font; 0 on failure
// (no lists are left behind then). The current context is left as it was.
unsigned long BuildFontGL(AGLContext context, short fontID, Style face, short size);
// Draws what calling the list of each character of the text in the current context draws
// (as one bitmap, from the glyphs kept for a font BuildFontGL made there), and moves the
// raster position as the lists do. Codes are taken as unsigned bytes, so Mac Roman
// characters of 128 and above draw too. Base 0 (no font) draws nothing.
void DrawCStringGL(const char* text, long base);
// Deletes the 256 lists from base in the current context, unless base is 0.
void DeleteFontGL(long base);
