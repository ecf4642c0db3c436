// The port keeps txFont, txFace, txSize and txMode; the fonts library turns them into a
// font instance, renders coverage masks and measures; QuickDraw's blitter draws the masks
// through the port's clip and origin.
#include "toolbox/quickdraw/QDText.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <string_view>

#include "toolbox/fonts/FontCache.h"
#include "toolbox/fonts/FontTable.h"
#include "toolbox/fonts/UnicodeText.h"
#include "toolbox/base/MacRoman.h"
#include "toolbox/quickdraw/QDBlit.h"
#include "toolbox/quickdraw/QDPorts.h"
#include "toolbox/quickdraw/QDTextHooks.h"

namespace {

// Holds the value last given to QDSwapTextFlags. Nothing else in this file reads it.
UInt32 gTextFlags = 0;

// Resolves the port's font number, face and size to an instance. Every caller treats null as "no
// font" and draws nothing or returns 0.
toolbox::fonts::FontInstance* PortFont(GrafPtr port) {
  return toolbox::fonts::FontFor(port->txFont, port->txFace, port->txSize);
}

// Widths outside 16 bits saturate: 40000 becomes 32767 and −40000 becomes −32768.
SInt16 ClampWidth(int w) { return SInt16(std::clamp(w, int(SHRT_MIN), int(SHRT_MAX))); }

bool IsOneBitWorld(GrafPtr port) {
  return port->portPixMap && *port->portPixMap && (*port->portPixMap)->logicalDepth == 1;
}

// When there is no font, the call returns before recording or moving the pen. Otherwise it records
// the run, draws it unless drawing is hidden, and always advances the pen by the text's width,
// even when the mask is empty.
void DrawBytes(GrafPtr port, const UInt8* bytes, std::size_t length) {
  if (!port || length == 0) return;
  toolbox::fonts::FontInstance* font = PortFont(port);
  if (!font) return;
  const Point at = port->pnLoc;
  toolbox::quickdraw::RecordText(port, at, bytes, length);
  if (!toolbox::quickdraw::IsDrawingHidden(port)) {
    // XOR of partial coverage has no meaning and a one-bit world has no greys: those draw
    // whole pixels.
    const int base = port->txMode & 3;
    // The low two bits pick the base source mode. That makes notSrcXor (6) and patXor (10) count
    // as XOR too, since 6 & 3 = 2 and 10 & 3 = 2.
    const bool mono = base == srcXor || IsOneBitWorld(port);
    toolbox::fonts::CoverageMask mask = font->RenderText(
        bytes, length,
        mono ? toolbox::fonts::RenderMode::kMonochrome : toolbox::fonts::RenderMode::kAntialiased);
    if (!mask.empty()) {
      toolbox::quickdraw::CoverageMask blit{mask.pixels.data(), mask.width, mask.height,
                                            mask.width};
      // The mask's left and top are offsets from the pen on the baseline, so the blit starts at
      // the pen plus those offsets, with v given before h.
      const Point topLeft{SInt16(at.v + mask.top), SInt16(at.h + mask.left)};
      toolbox::quickdraw::BlitCoverage(port, topLeft, blit, port->txMode);
    }
  }
  port->pnLoc.h = ClampWidth(port->pnLoc.h + font->TextWidth(bytes, length));
}

// Pictures replay their text runs through the same drawing.
void ReplayText(GrafPtr port, Point at, const UInt8* bytes, std::size_t length) {
  // Moving the pen to the run's start first makes DrawBytes draw there and leave the pen after the
  // run.
  if (!port) return;
  port->pnLoc = at;
  DrawBytes(port, bytes, length);
}

// Installs the replay procedure during static initialisation of this file, before any call into
// it.
[[maybe_unused]] const bool gReplayInstalled = [] {
  toolbox::quickdraw::SetTextReplayProc(ReplayText);
  return true;
}();

}  // namespace

void TextFont(SInt16 font) { toolbox::quickdraw::CurrentPort()->txFont = font; }
void TextFace(StyleParameter face) {
  // Keeps the seven face bits, bold through extend: 0x81 becomes bold (1).
  toolbox::quickdraw::CurrentPort()->txFace = Style(face & 0x7F);
}
void TextMode(SInt16 mode) { toolbox::quickdraw::CurrentPort()->txMode = mode; }
void TextSize(SInt16 size) { toolbox::quickdraw::CurrentPort()->txSize = size; }

// The result is the system font unless the Pascal-string name, a length byte followed by its
// bytes, names a known font.
void GetFNum(ConstStr255Param name, SInt16* familyID) {
  if (!familyID) return;
  *familyID = systemFont;
  if (!name) return;
  auto number = toolbox::fonts::FontNumberForName(
      std::string_view(reinterpret_cast<const char*>(name + 1), name[0]));
  if (number) *familyID = *number;
}

// Names longer than 255 bytes are cut to 255 to fit the Pascal string. An unknown number leaves
// the length byte 0.
void GetFontName(SInt16 familyID, Str255 name) {
  if (!name) return;
  name[0] = 0;
  if (auto n = toolbox::fonts::NameForFontNumber(familyID)) {
    const std::size_t len = std::min<std::size_t>(n->size(), 255);
    name[0] = UInt8(len);
    std::memcpy(name + 1, n->data(), len);
  }
}

void GetFontInfo(FontInfo* info) {
  if (!info) return;
  *info = FontInfo{};
  toolbox::fonts::FontInstance* font = PortFont(toolbox::quickdraw::CurrentPort());
  if (!font) return;
  const toolbox::fonts::FontMetrics& m = font->Metrics();
  info->ascent = SInt16(m.ascent);
  info->descent = SInt16(m.descent);
  info->widMax = SInt16(m.widMax);
  info->leading = SInt16(m.leading);
}

SInt16 TextWidth(const void* textBuf, SInt16 firstByte, SInt16 byteCount) {
  // The measured bytes start at firstByte. A negative start or a non-positive count measures 0.
  if (!textBuf || byteCount <= 0 || firstByte < 0) return 0;
  toolbox::fonts::FontInstance* font = PortFont(toolbox::quickdraw::CurrentPort());
  if (!font) return 0;
  return ClampWidth(
      font->TextWidth(static_cast<const UInt8*>(textBuf) + firstByte, std::size_t(byteCount)));
}

SInt16 StringWidth(ConstStr255Param s) {
  if (!s) return 0;
  return TextWidth(s + 1, 0, s[0]);
}

SInt16 CharWidth(SInt16 ch) {
  // Only the low byte counts: 0x141 measures as 0x41.
  const UInt8 c = UInt8(ch & 0xFF);
  return TextWidth(&c, 0, 1);
}

void DrawText(const void* textBuf, SInt16 firstByte, SInt16 byteCount) {
  if (!textBuf || byteCount <= 0 || firstByte < 0) return;
  DrawBytes(toolbox::quickdraw::CurrentPort(), static_cast<const UInt8*>(textBuf) + firstByte,
            std::size_t(byteCount));
}

void DrawString(ConstStr255Param s) {
  if (s) DrawText(s + 1, 0, s[0]);
}

void DrawChar(SInt16 ch) {
  const UInt8 c = UInt8(ch & 0xFF);
  DrawText(&c, 0, 1);
}

UInt32 QDSwapTextFlags(UInt32 newFlags) {
  const UInt32 old = gTextFlags;
  gTextFlags = newFlags;
  return old;
}

namespace toolbox::quickdraw {

// Uses the single ascent, descent and leading queries instead of Metrics(), so widMax stays 0.
void GetFontLineInfo(FontInfo* info) {
  if (!info) return;
  *info = FontInfo{};
  toolbox::fonts::FontInstance* font = PortFont(CurrentPort());
  if (!font) return;
  info->ascent = SInt16(font->Ascent());
  info->descent = SInt16(font->Descent());
  info->leading = SInt16(font->Leading());
}
namespace {

// The text as Mac Roman bytes when every character has one: such text takes the Mac Roman
// path, whose glyphs and widths are kept per byte, and draws the same pixels.
bool AsMacRoman(std::string_view utf8, std::string& out) {
  return toolbox::text::UTF8ToMacRomanExactly(utf8, out);
}

}  // namespace

SInt16 UTF8TextWidth(std::string_view utf8) {
  toolbox::fonts::FontInstance* font = PortFont(CurrentPort());
  if (!font || utf8.empty()) return 0;
  // Text that converts exactly is measured as Mac Roman bytes, giving the same width DrawText
  // would give. Otherwise the decoded code points are measured.
  if (std::string macRoman; AsMacRoman(utf8, macRoman))
    return ClampWidth(font->TextWidth(reinterpret_cast<const UInt8*>(macRoman.data()),
                                      macRoman.size()));
  return ClampWidth(toolbox::fonts::UnicodeTextWidth(*font, toolbox::fonts::DecodeUTF8(utf8)));
}

void DrawUTF8Text(std::string_view utf8) {
  GrafPtr port = CurrentPort();
  if (!port || utf8.empty()) return;
  toolbox::fonts::FontInstance* font = PortFont(port);
  if (!font) return;
  // Text that converts exactly goes through DrawBytes, so it is recorded, drawn and advanced
  // exactly as DrawText would do it.
  if (std::string macRoman; AsMacRoman(utf8, macRoman)) {
    DrawBytes(port, reinterpret_cast<const UInt8*>(macRoman.data()), macRoman.size());
    return;
  }
  const std::u32string text = toolbox::fonts::DecodeUTF8(utf8);
  const Point at = port->pnLoc;
  // The picture is given UTF8ToMacRoman's bytes, because recorded runs are Mac Roman. Replay then
  // draws those bytes through ReplayText, not the Unicode rendering shown here.
  const std::string macRoman = toolbox::text::UTF8ToMacRoman(utf8);
  RecordText(port, at, reinterpret_cast<const UInt8*>(macRoman.data()), macRoman.size());
  if (!IsDrawingHidden(port)) {
    const int base = port->txMode & 3;
    const bool mono = base == srcXor || IsOneBitWorld(port);
    toolbox::fonts::CoverageMask mask = toolbox::fonts::RenderUnicodeText(
        *font, text,
        mono ? toolbox::fonts::RenderMode::kMonochrome : toolbox::fonts::RenderMode::kAntialiased);
    if (!mask.empty()) {
      CoverageMask blit{mask.pixels.data(), mask.width, mask.height, mask.width};
      const Point topLeft{SInt16(at.v + mask.top), SInt16(at.h + mask.left)};
      BlitCoverage(port, topLeft, blit, port->txMode);
    }
  }
  // The pen advances by the Unicode width, the same measure UTF8TextWidth returns for this text.
  port->pnLoc.h = ClampWidth(port->pnLoc.h + toolbox::fonts::UnicodeTextWidth(*font, text));
}

}  // namespace toolbox::quickdraw
