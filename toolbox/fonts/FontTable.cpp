// Font numbers follow the classic assignments; each maps to a DejaVu family so that text
// looks and measures the same on every machine that has the default fonts.
#include "toolbox/fonts/FontTable.h"

#include <array>
#include <cctype>

namespace toolbox::fonts {
namespace {

struct FontEntry {
  std::int16_t number;
  std::string_view name;
  std::string_view family;
};

constexpr std::string_view kSans = "DejaVu Sans";
constexpr std::string_view kSerif = "DejaVu Serif";
constexpr std::string_view kMono = "DejaVu Sans Mono";

// The first entry of a number gives its name; later entries are further names of it.
constexpr std::array kFonts = {
    FontEntry{0, "Chicago", kSans},        FontEntry{0, "Charcoal", kSans},
    FontEntry{2, "New York", kSerif},      FontEntry{3, "Geneva", kSans},
    FontEntry{4, "Monaco", kMono},         FontEntry{20, "Times", kSerif},
    FontEntry{21, "Helvetica", kSans},     FontEntry{22, "Courier", kMono},
    FontEntry{23, "Symbol", kSans},        FontEntry{1024, "Lucida Grande", kSans},
    FontEntry{1025, "Palatino", kSerif},   FontEntry{1026, "Arial", kSans},
    FontEntry{1027, "Times New Roman", kSerif}, FontEntry{1028, "Courier New", kMono},
};

// The application font is Geneva under its own number.
constexpr std::int16_t kApplicationFontIs = 3;

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  }
  return true;
}

const FontEntry* EntryForNumber(std::int16_t number) {
  if (number == kApplicationFontNumber) number = kApplicationFontIs;
  for (const FontEntry& e : kFonts)
    if (e.number == number) return &e;
  return nullptr;
}

}  // namespace

std::optional<std::int16_t> FontNumberForName(std::string_view name) {
  for (const FontEntry& e : kFonts)
    if (SameName(e.name, name)) return e.number;
  return std::nullopt;
}

std::optional<std::string> NameForFontNumber(std::int16_t number) {
  if (const FontEntry* e = EntryForNumber(number)) return std::string(e->name);
  return std::nullopt;
}

std::string FamilyForFontNumber(std::int16_t number) {
  const FontEntry* e = EntryForNumber(number);
  return std::string(e ? e->family : kSans);
}

}  // namespace toolbox::fonts
