/*
 * Decodes big-endian alert templates and item lists from raw resource bytes through a
 * bounds-checked Reader, then derives the stage 1 settings and puts the stored ParamText strings
 * into item texts. The Reader's ok flag turns false on the first read past the end and stays
 * false, and reads past the end give 0. The parsers therefore check ok once after a run of reads.
 */
#include "toolbox/dialogs/AlertResources.h"

#include <cctype>

namespace toolbox::dialogs {
namespace {

struct Reader {
  const UInt8* p;
  Size size;
  Size at = 0;
  bool ok = true;
  bool Has(Size n) {
    if (at + n > size) ok = false;
    return ok;
  }
  UInt16 U16() {
    if (!Has(2)) return 0;
    // Big-endian: the bytes 0x01 0x80 give 384.
    const UInt16 v = UInt16((p[at] << 8) | p[at + 1]);
    at += 2;
    return v;
  }
  UInt8 U8() {
    if (!Has(1)) return 0;
    return p[at++];
  }
  Rect R() {
    Rect r;
    r.top = SInt16(U16());
    r.left = SInt16(U16());
    r.bottom = SInt16(U16());
    r.right = SInt16(U16());
    return r;
  }
};

}  // namespace

SInt16 DialogItem::ResourceID() const {
  // A two-byte text whose first byte is not a digit is a binary ID, high byte first; "12" starts
  // with a digit and so is read as decimal twelve.
  if (text.size() == 2 && !std::isdigit(UInt8(text[0])))
    return SInt16((UInt8(text[0]) << 8) | UInt8(text[1]));
  if (text.empty() || text.size() > 6) return -1;
  int v = 0;
  for (char c : text) {
    if (!std::isdigit(UInt8(c))) return -1;
    v = v * 10 + (c - '0');
  }
  // Six digits always fit an int, but only values up to 32767 fit SInt16: "40000" gives -1.
  return v <= 32767 ? SInt16(v) : SInt16(-1);
}

std::optional<AlertTemplate> ParseAlertTemplate(const void* bytes, Size size) {
  if (!bytes) return std::nullopt;
  Reader r{static_cast<const UInt8*>(bytes), size};
  AlertTemplate t;
  t.bounds = r.R();
  t.itemsID = SInt16(r.U16());
  t.stages = r.U16();
  if (!r.ok) return std::nullopt;
  // The positioning word came later; older templates end before it.
  if (size >= 14) t.position = r.U16();
  return t;
}

std::optional<std::vector<DialogItem>> ParseDialogItems(const void* bytes, Size size) {
  if (!bytes) return std::nullopt;
  Reader r{static_cast<const UInt8*>(bytes), size};
  // The count is the number of items, as the resource compiler writes lists.
  const int count = SInt16(r.U16());
  if (!r.ok || count < 0) return std::nullopt;
  std::vector<DialogItem> items;
  for (int i = 0; i < count; ++i) {
    DialogItem item;
    r.at += 4;  // reserved
    item.bounds = r.R();
    item.kind = r.U8();
    const UInt8 length = r.U8();
    if (!r.Has(length)) return std::nullopt;
    item.text.assign(reinterpret_cast<const char*>(r.p + r.at), length);
    r.at += length;
    // Example: a 5-byte text starting at offset 16 leaves at at 21, which becomes 22.
    if (r.at & 1) ++r.at;  // items start on even offsets
    if (!r.ok) return std::nullopt;
    items.push_back(std::move(item));
  }
  return items;
}

AlertStage FirstStage(const AlertTemplate& t) {
  // Example: the default 0x5555 gives nibble 5 (0101), so item 1 is the default, the alert is
  // drawn, and it beeps once.
  const unsigned nibble = t.stages & 0xF;
  AlertStage s;
  s.defaultItem = (nibble & 0x8) ? 2 : 1;
  s.drawn = (nibble & 0x4) != 0;
  s.beeps = int(nibble & 0x3);
  return s;
}

ParamTexts& CurrentParamTexts() {
  static ParamTexts texts;
  return texts;
}

std::string SubstituteParams(const std::string& text, const ParamTexts& params) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Example: "^1 failed" with params[1] "Copy" gives "Copy failed"; "^4" and a trailing "^" are
    // copied as they are.
    if (text[i] == '^' && i + 1 < text.size() && text[i + 1] >= '0' && text[i + 1] <= '3') {
      out += params[std::size_t(text[i + 1] - '0')];
      ++i;
    } else {
      out += text[i];
    }
  }
  if (out.size() > 255) out.resize(255);
  return out;
}

}  // namespace toolbox::dialogs
