/*
 * Lays out a TextEdit record and answers position queries on it. A registry maps each live handle
 * to its TEBlock. Layout measures bytes in the record's font, breaks the text into line starts
 * kept in the block's vector, and points rec.lineStarts at them. LineOf, LineTop, OffsetXOnLine,
 * OffsetAt and WidestLine all read the nLines, lineStarts and lineHeight that Layout leaves, so it
 * must run again after the text, font or destRect change. Offsets are byte offsets; positions are
 * local coordinates measured from destRect, with justification applied through LineLeft.
 */
#include "toolbox/textedit/TELayout.h"

#include <algorithm>

#include "toolbox/fonts/FontCache.h"
#include "toolbox/fonts/FontInstance.h"

namespace toolbox::textedit {

namespace {

// May return null; every caller then treats widths as zero.
toolbox::fonts::FontInstance* FontOf(const TERec& r) {
  return toolbox::fonts::FontFor(r.txFont, toolbox::fonts::StyleBits(r.txFace), r.txSize);
}

constexpr UInt8 kCR = 13;
constexpr UInt8 kSpace = 32;

}  // namespace

namespace {
// A function-local static, so the map exists before its first use; keys are handles, that is,
// addresses of each block's master.
std::unordered_map<TEHandle, TEBlock*>& Registry() {
  static std::unordered_map<TEHandle, TEBlock*> live;
  return live;
}
}  // namespace

// at throws std::out_of_range for a handle that is not registered.
TEBlock& BlockOf(TEHandle te) { return *Registry().at(te); }
bool IsRegistered(TEHandle te) { return te && Registry().count(te) != 0; }
void Register(TEBlock* block) { Registry()[&block->master] = block; }
void Unregister(TEHandle te) { Registry().erase(te); }

std::string_view TextOf(const TERec& r) {
  // Empty when there is no handle, the handle's block is null, or the length is not positive.
  if (!r.hText || !*r.hText || r.teLength <= 0) return {};
  return std::string_view(*r.hText, std::size_t(r.teLength));
}

int CharAdvance(const TERec& r, UInt8 c) {
  toolbox::fonts::FontInstance* f = FontOf(r);
  return f ? f->CharWidth(c) : 0;
}

int TextSpan(const TERec& r, SInt32 from, SInt32 to) {
  const std::string_view t = TextOf(r);
  // On 10-byte text, from -5 and to 100 measure bytes 0..10; a `to` below `from` measures nothing.
  from = std::clamp<SInt32>(from, 0, SInt32(t.size()));
  to = std::clamp<SInt32>(to, from, SInt32(t.size()));
  toolbox::fonts::FontInstance* f = FontOf(r);
  if (!f || to <= from) return 0;
  return f->TextWidth(reinterpret_cast<const std::uint8_t*>(t.data()) + from,
                      std::size_t(to - from));
}

void Layout(TEHandle te) {
  TEBlock& b = BlockOf(te);
  TERec& r = b.rec;
  // Line height is at least 1. Without a font, ascent is 0 and height is 1.
  if (toolbox::fonts::FontInstance* f = FontOf(r)) {
    r.fontAscent = SInt16(f->Ascent());
    r.lineHeight = SInt16(std::max(1, f->Ascent() + f->Descent() + f->Leading()));
  } else {
    r.fontAscent = 0;
    r.lineHeight = 1;
  }
  const std::string_view t = TextOf(r);
  const SInt32 n = SInt32(t.size());
  const int width = std::max(0, r.destRect.right - r.destRect.left);
  // A negative crOnly turns wrapping off, so lines end only at CRs or the end of the text.
  const bool wrap = r.crOnly >= 0;
  toolbox::fonts::FontInstance* font = FontOf(r);
  b.lines.clear();
  b.lines.push_back(0);
  SInt32 start = 0;
  while (start < n) {
    SInt32 i = start;
    int x = 0;
    SInt32 lastBreak = -1;  // the offset after the last run of spaces on this line
    SInt32 end = -1;
    while (i < n) {
      const UInt8 c = UInt8(t[std::size_t(i)]);
      // The CR belongs to the line it ends; the next line starts after it.
      if (c == kCR) {
        end = i + 1;
        break;
      }
      const int w = font ? font->CharWidth(c) : 0;
      if (c == kSpace) {
        // Spaces never push a line over: they hang past the right edge.
        x += w;
        lastBreak = ++i;
        continue;
      }
      // i > start keeps at least one byte on every line, so a glyph wider than the view cannot
      // stall the loop. With width 50, 10-pixel glyphs and "aaaa bbbbb", the space sets lastBreak
      // 5 at x 50, and 'b' overflows, so the second line starts at 5.
      if (wrap && x + w > width && i > start) {
        // Break after the last space; a word wider than the line breaks where it overflows.
        end = lastBreak > start ? lastBreak : i;
        break;
      }
      x += w;
      ++i;
    }
    // The text ran out without a CR or a break.
    if (end < 0) end = n;
    start = end;
    if (start < n) b.lines.push_back(SInt16(start));
  }
  // After a final CR the caret stands on an empty last line.
  if (n > 0 && UInt8(t[std::size_t(n - 1)]) == kCR) b.lines.push_back(SInt16(n));
  // The final entry n lets lineStarts[line + 1] close the last line. "ab" plus CR gives {0, 3, 3}
  // and nLines 2; empty text gives {0, 0} and nLines 1.
  b.lines.push_back(SInt16(n));
  r.nLines = SInt16(b.lines.size() - 1);
  // The vector owns the starts; each Layout refills it and points lineStarts at it again.
  r.lineStarts = b.lines.data();
}

SInt32 LineOf(const TERec& r, SInt32 offset) {
  if (r.nLines <= 1 || !r.lineStarts) return 0;
  const SInt16* first = r.lineStarts;
  const SInt16* last = r.lineStarts + r.nLines;  // starts of lines 0 .. nLines-1
  const SInt16* it = std::upper_bound(first, last, SInt16(offset));
  SInt32 line = SInt32(it - first) - 1;
  return std::clamp<SInt32>(line, 0, r.nLines - 1);
}

SInt32 LineVisibleEnd(const TERec& r, SInt32 line) {
  const std::string_view t = TextOf(r);
  SInt32 s = r.lineStarts ? r.lineStarts[line] : 0;
  SInt32 e = r.lineStarts ? r.lineStarts[line + 1] : 0;
  while (e > s && (UInt8(t[std::size_t(e - 1)]) == kCR || UInt8(t[std::size_t(e - 1)]) == kSpace))
    --e;
  return e;
}

int LineLeft(const TERec& r, SInt32 line) {
  const int left = r.destRect.left;
  // Unknown justification values also fall through to the left edge.
  if (r.just == teFlushDefault || r.just == teFlushLeft || !r.lineStarts) return left;
  const int width = r.destRect.right - r.destRect.left;
  const int w = TextSpan(r, r.lineStarts[line], LineVisibleEnd(r, line));
  if (r.just == teFlushRight) return left + width - w;
  // Centred: width 100 and text 40 give left + 30. Trailing spaces and the CR are left out of the
  // measured width.
  if (r.just == teCenter) return left + (width - w) / 2;
  return left;
}

int LineTop(const TERec& r, SInt32 line) { return r.destRect.top + line * r.lineHeight; }

int OffsetXOnLine(const TERec& r, SInt32 line, SInt32 offset) {
  const SInt32 s = r.lineStarts ? r.lineStarts[line] : 0;
  return LineLeft(r, line) + TextSpan(r, s, offset);
}

int OffsetX(const TERec& r, SInt32 offset) { return OffsetXOnLine(r, LineOf(r, offset), offset); }

SInt32 OffsetAt(const TERec& r, int h, int v) {
  if (!r.lineStarts || r.nLines <= 0) return 0;
  SInt32 line = r.lineHeight > 0 ? (v - r.destRect.top) / r.lineHeight : 0;
  if (v < r.destRect.top) line = 0;
  line = std::clamp<SInt32>(line, 0, r.nLines - 1);
  const std::string_view t = TextOf(r);
  const SInt32 s = r.lineStarts[line];
  SInt32 e = r.lineStarts[line + 1];
  // The caret never goes after a line's CR; on a wrapped line it may sit at the break.
  if (e > s && UInt8(t[std::size_t(e - 1)]) == kCR) --e;
  int x = LineLeft(r, line);
  toolbox::fonts::FontInstance* font = FontOf(r);
  for (SInt32 i = s; i < e; ++i) {
    const int w = font ? font->CharWidth(UInt8(t[std::size_t(i)])) : 0;
    // Picks the nearer side of each glyph. For a 9-pixel glyph the split is 5 pixels in; a point
    // before it gives this offset, otherwise the next one.
    if (h < x + (w + 1) / 2) return i;
    x += w;
  }
  // Past the end of a wrapped line the offset is the break, shown at the next line's
  // start; keep it on this line by stopping before a trailing space.
  if (e == r.lineStarts[line + 1] && line + 1 < r.nLines && e > s &&
      UInt8(t[std::size_t(e - 1)]) == kSpace)
    return e - 1;
  return e;
}

// Measures visible ends only, so trailing spaces and CRs add no width; the scrolling limits use
// this.
int WidestLine(const TERec& r) {
  int widest = 0;
  for (SInt32 i = 0; i < r.nLines; ++i)
    widest = std::max(widest, TextSpan(r, r.lineStarts[i], LineVisibleEnd(r, i)));
  return widest;
}

bool IsWordByte(UInt8 c) {
  // Among the low 128 codes only ASCII digits and letters count; an underscore or apostrophe ends
  // a word.
  if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return true;
  if (c >= 0x80 && c <= 0x9F) return true;  // accented letters
  switch (c) {
    case 0xA7: case 0xAE: case 0xAF: case 0xBE: case 0xBF: case 0xCB: case 0xCC: case 0xCD:
    case 0xCE: case 0xCF: case 0xD8: case 0xD9: case 0xDE: case 0xDF: case 0xE5: case 0xE6:
    case 0xE7: case 0xE8: case 0xE9: case 0xEA: case 0xEB: case 0xEC: case 0xED: case 0xEE:
    case 0xEF: case 0xF1: case 0xF2: case 0xF3: case 0xF4: case 0xF5:
      return true;
    default:
      return false;
  }
}

}  // namespace toolbox::textedit
