/*
 * Draws wrapped text with QuickDraw one line at a time. Each pass measures the longest run that
 * fits the box, moves the break back to a space, trims the trailing spaces, places the pen by
 * justification and draws.
 */
#include "framework/UTextDrawing.h"

#include <algorithm>

#include "framework/UGraphicUtils.h"
#include "toolbox/quickdraw/QDPen.h"
#include "toolbox/quickdraw/QDText.h"
#include "toolbox/textedit/TextEdit.h"

namespace UTextDrawing {

namespace {

SInt16 Width(const unsigned char* text, SInt32 from, SInt32 count) {
  // TextWidth takes 16-bit counts, so longer runs are measured as 32767 bytes.
  return TextWidth(text, SInt16(from), SInt16(std::min<SInt32>(count, 32767)));
}

}  // namespace

void DrawWithJustification(const void* text, SInt32 length, const Rect& box,
                           SInt16 justification) {
  if (!text || length <= 0 || box.right <= box.left) return;
  const auto* bytes = static_cast<const unsigned char*>(text);
  length = std::min<SInt32>(length, 32767);
  FontInfo info{};
  GetFontInfo(&info);
  const SInt32 lineHeight = info.ascent + info.descent + info.leading;
  const SInt32 boxWidth = box.right - box.left;
  SInt32 baseline = box.top + info.ascent;
  SInt32 start = 0;
  while (start < length && baseline - info.ascent < box.bottom) {
    // The longest run from `start` that fits, broken after a space where one is.
    SInt32 end = start;
    SInt32 lastBreak = -1;
    while (end < length && bytes[end] != '\r') {
      // A line's first character is always taken, even when it alone is wider than the box, so no
      // line stays empty.
      if (Width(bytes, start, end - start + 1) > boxWidth && end > start) break;
      if (bytes[end] == ' ') lastBreak = end + 1;
      ++end;
    }
    SInt32 next = end;
    // Example: for "ab cd" in a box four characters wide, the scan stops at 'd' (index 4) with
    // lastBreak 3. The line ends after the space, "ab" is drawn, and the next line starts at 'c'.
    if (end < length && bytes[end] != '\r' && lastBreak > start) next = end = lastBreak;
    if (end < length && bytes[end] == '\r') next = end + 1;
    // Trailing spaces take no room on the line.
    SInt32 shown = end;
    while (shown > start && bytes[shown - 1] == ' ') --shown;
    const SInt32 width = Width(bytes, start, shown - start);
    SInt32 h = box.left;
    if (justification == teCenter) h = box.left + (boxWidth - width) / 2;
    else if (justification == teFlushRight) h = box.right - width;
    MoveTo(SInt16(h), SInt16(baseline));
    DrawText(bytes, SInt16(start), SInt16(shown - start));
    if (next == start) ++next;  // always progress
    start = next;
    baseline += lineHeight > 0 ? lineHeight : 1;
  }
}

void DimTextColor(RGBColor& ioColor) { UGraphicUtils::Lighten(ioColor); }

}  // namespace UTextDrawing
