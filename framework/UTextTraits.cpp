/*
 * Reads 'Txtr' resources into a TextTraitsRecord and applies them to the current port or to a text
 * record. Both setters load the resource first, so a missing or too-short resource applies the
 * record's defaults: 12 point, plain style, srcOr and black. When the record holds a font name,
 * that name is looked up and overrides the stored font number.
 */
#include "framework/UTextTraits.h"

#include <cstring>

#include "toolbox/memory/MacMemory.h"
#include "toolbox/quickdraw/QDPen.h"
#include "toolbox/quickdraw/QDText.h"
#include "toolbox/resources/Resources.h"

namespace {

constexpr ResType kTextTraitsType = FourCC("Txtr");
// size, style, justification, mode, colour (3 × 16 bits), font number.
constexpr Size kFixedBytes = 2 * 4 + 6 + 2;

// Big-endian: the bytes 0x00 0x0C read as 12.
SInt16 Read16(const unsigned char* p) { return static_cast<SInt16>((p[0] << 8) | p[1]); }
UInt16 ReadU16(const unsigned char* p) { return static_cast<UInt16>((p[0] << 8) | p[1]); }

}  // namespace

Boolean UTextTraits::LoadTextTraits(ResIDT traitsID, TextTraitsRecord& outTraits) {
  outTraits = TextTraitsRecord{};
  // ID 0 never touches the resource file; outTraits already holds the defaults.
  if (traitsID == Txtr_SystemFont) return false;
  Handle h = GetResource(kTextTraitsType, traitsID);
  if (h == nullptr || *h == nullptr) return false;
  const Size size = GetHandleSize(h);
  // A resource shorter than 16 bytes leaves outTraits at the defaults and answers false.
  if (size < kFixedBytes) return false;
  const auto* p = reinterpret_cast<const unsigned char*>(*h);
  outTraits.size = Read16(p);
  outTraits.style = Read16(p + 2);
  outTraits.justification = Read16(p + 4);
  outTraits.mode = Read16(p + 6);
  outTraits.color = RGBColor{ReadU16(p + 8), ReadU16(p + 10), ReadU16(p + 12)};
  outTraits.fontNumber = Read16(p + 14);
  if (size > kFixedBytes) {
    // The name's length byte may claim more than the resource holds: keep what is there.
    Size length = p[kFixedBytes];
    // Example: a 20-byte resource has 3 bytes after the length byte, so a claimed length of 10 is
    // cut to 3.
    if (length > size - kFixedBytes - 1) length = size - kFixedBytes - 1;
    outTraits.fontName[0] = static_cast<unsigned char>(length);
    std::memcpy(outTraits.fontName + 1, p + kFixedBytes + 1, static_cast<size_t>(length));
  }
  return true;
}

SInt16 UTextTraits::FontNumberOf(const TextTraitsRecord& traits) {
  if (traits.fontName[0] == 0) return traits.fontNumber;
  // The stored number is the starting value, and GetFNum overwrites it with the named font's
  // number.
  SInt16 number = traits.fontNumber;
  GetFNum(traits.fontName, &number);
  return number;
}

SInt16 UTextTraits::SetPortTextTraits(const TextTraitsRecord& traits) {
  TextFont(FontNumberOf(traits));
  TextSize(traits.size);
  TextFace(traits.style);
  TextMode(traits.mode);
  RGBForeColor(&traits.color);
  // Justification is not a port setting, so it is handed back for the caller to place text with.
  return traits.justification;
}

SInt16 UTextTraits::SetPortTextTraits(ResIDT traitsID) {
  TextTraitsRecord traits;
  // The result is ignored: on failure LoadTextTraits has already reset traits to the defaults, and
  // those are applied.
  LoadTextTraits(traitsID, traits);
  return SetPortTextTraits(traits);
}

SInt16 UTextTraits::SetTETextTraits(ResIDT traitsID, TEHandle te) {
  TextTraitsRecord traits;
  LoadTextTraits(traitsID, traits);
  if (te == nullptr) return traits.justification;
  TextStyle style;
  style.tsFont = FontNumberOf(traits);
  style.tsFace = static_cast<Style>(traits.style);
  style.tsSize = traits.size;
  style.tsColor = traits.color;
  // doAll applies the font, face, size and colour to the whole text; false asks for no redraw.
  TESetStyle(doAll, &style, false, te);
  TESetAlignment(traits.justification, te);
  return traits.justification;
}
