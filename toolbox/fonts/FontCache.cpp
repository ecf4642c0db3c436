// Instances live in a table owned by a function-local holder, which closes every face before
// the FreeType library itself.
#include "toolbox/fonts/FontCache.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <map>
#include <memory>
#include <stdexcept>
#include <tuple>

#include "toolbox/fonts/FontTable.h"

namespace toolbox::fonts {
namespace {

// Owns the FreeType library and every cache, and keeps failed lookups too, as an empty FontFile or
// a null instance. `files` is keyed by family, bold and italic; `fonts` by font number, full style
// and adjusted size.
struct Holder {
  FT_Library library = nullptr;
  std::map<std::tuple<std::string, bool, bool>, FontFile> files;
  std::map<std::tuple<std::int16_t, StyleBits, int>, std::unique_ptr<FontInstance>> fonts;
  // Fallback fonts: the file found for a character and style, and the instances by file.
  std::map<std::tuple<char32_t, bool, bool>, FontFile> characterFiles;
  std::map<std::tuple<std::string, int, StyleBits, int>, std::unique_ptr<FontInstance>> fallbacks;
  Holder() {
    // On failure the library stays null, and FontFor and FallbackFontFor then return nullptr.
    if (FT_Init_FreeType(&library) != 0) library = nullptr;
  }
  ~Holder() {
    // Instances close their FreeType faces, so they must be destroyed before FT_Done_FreeType
    // releases the library.
    fallbacks.clear();
    fonts.clear();
    if (library) FT_Done_FreeType(library);
    // Fontconfig's configuration, loaded by the first match, goes with the program.
    if (files.size() > 0 || characterFiles.size() > 0) FcFini();
  }
};

// A function-local static: made on the first call and destroyed at program exit.
Holder& TheHolder() {
  static Holder holder;
  return holder;
}

// The file fontconfig matched: its path and face index, and whether the requested bold or
// italic must be made from the outlines because the face itself is neither. Leaves the
// file as it is when the match names no file.
void TakeMatchedFile(FcPattern* match, bool bold, bool italic, FontFile& file) {
  FcChar8* path = nullptr;
  if (FcPatternGetString(match, FC_FILE, 0, &path) != FcResultMatch || !path) return;
  // The path is copied into the string before the match pattern it points into is destroyed by the
  // caller.
  file.path = reinterpret_cast<const char*>(path);
  int index = 0;
  if (FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch) file.index = index;
  // Weight and slant default to regular and roman when the match lacks them, so a missing value
  // leads to synthesis when bold or italic was requested.
  int weight = FC_WEIGHT_REGULAR;
  FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
  int slant = FC_SLANT_ROMAN;
  FcPatternGetInteger(match, FC_SLANT, 0, &slant);
  // For example, bold requested with a medium-weight match (below demibold) is emboldened. An
  // oblique or italic face counts as slanted, so only a roman face gets a synthetic slant.
  file.emboldenOutlines = bold && weight < FC_WEIGHT_DEMIBOLD;
  file.slantOutlines = italic && slant == FC_SLANT_ROMAN;
}

}  // namespace

FT_Library FreeTypeLibrary() { return TheHolder().library; }

FontFile ResolveFontFile(const std::string& family, bool bold, bool italic) {
  Holder& h = TheHolder();
  auto key = std::make_tuple(family, bold, italic);
  if (auto it = h.files.find(key); it != h.files.end()) return it->second;

  FontFile file;
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  // Configuration and default substitution must both run before matching, so the pattern carries
  // the remaining properties fontconfig compares.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  if (match) {
    TakeMatchedFile(match, bold, italic, file);
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pattern);
  // Stored even when no file was found, so an unmatched family costs one lookup.
  h.files.emplace(key, file);
  return file;
}

FontInstance* FontFor(std::int16_t fontNumber, StyleBits style, int size) {
  Holder& h = TheHolder();
  if (!h.library) return nullptr;
  // A size of 0 or less becomes 12, and anything past 1024 becomes 1024. The key uses the adjusted
  // size, so sizes 0 and 12 share one instance.
  if (size <= 0) size = kDefaultTextSize;
  size = std::min(size, 1024);
  auto key = std::make_tuple(fontNumber, style, size);
  if (auto it = h.fonts.find(key); it != h.fonts.end()) return it->second.get();

  // Only bold and italic choose the file; the other style bits make separate instances of that
  // same file.
  const bool bold = style & kStyleBold;
  const bool italic = style & kStyleItalic;
  FontFile file = ResolveFontFile(FamilyForFontNumber(fontNumber), bold, italic);
  std::unique_ptr<FontInstance> font;
  if (!file.path.empty()) {
    try {
      // A constructor failure (the file does not open or does not take the size) leaves a null
      // instance.
      font = std::make_unique<FontInstance>(h.library, file.path, file.index, size, style,
                                            file.emboldenOutlines, file.slantOutlines);
    } catch (const std::runtime_error&) {
      font.reset();
    }
  }
  FontInstance* result = font.get();
  // A failure is remembered too, so that it costs one look-up.
  h.fonts.emplace(key, std::move(font));
  return result;
}

FontInstance* FallbackFontFor(char32_t character, StyleBits style, int size) {
  Holder& h = TheHolder();
  if (!h.library) return nullptr;
  if (size <= 0) size = kDefaultTextSize;
  size = std::min(size, 1024);
  const bool bold = style & kStyleBold;
  const bool italic = style & kStyleItalic;
  // Files are keyed by character and the two bits that choose a file; instances are keyed by file,
  // so characters found in one file share an instance at each style and size.
  auto key = std::make_tuple(character, bold, italic);
  auto known = h.characterFiles.find(key);
  if (known == h.characterFiles.end()) {
    FontFile file;
    FcPattern* pattern = FcPatternCreate();
    FcCharSet* wanted = FcCharSetCreate();
    FcCharSetAddChar(wanted, FcChar32(character));
    FcPatternAddCharSet(pattern, FC_CHARSET, wanted);
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    if (match) {
      // The best match may still lack the character: then there is no fallback.
      FcCharSet* has = nullptr;
      if (FcPatternGetCharSet(match, FC_CHARSET, 0, &has) == FcResultMatch && has &&
          FcCharSetHasChar(has, FcChar32(character)))
        TakeMatchedFile(match, bold, italic, file);
      FcPatternDestroy(match);
    }
    FcCharSetDestroy(wanted);
    FcPatternDestroy(pattern);
    // Stored even when empty, so a character that no installed font has costs one match.
    known = h.characterFiles.emplace(key, file).first;
  }
  const FontFile& file = known->second;
  if (file.path.empty()) return nullptr;
  auto instanceKey = std::make_tuple(file.path, file.index, style, size);
  if (auto it = h.fallbacks.find(instanceKey); it != h.fallbacks.end()) return it->second.get();
  std::unique_ptr<FontInstance> font;
  try {
    font = std::make_unique<FontInstance>(h.library, file.path, file.index, size, style,
                                          file.emboldenOutlines, file.slantOutlines);
  } catch (const std::runtime_error&) {
    font.reset();
  }
  FontInstance* result = font.get();
  h.fallbacks.emplace(instanceKey, std::move(font));
  return result;
}

bool GlyphBitmapFor(std::int16_t fontNumber, StyleBits style, int size, std::uint8_t character,
                    bool oneBit, GlyphBitmap& out) {
  // False only when FontFor gives nullptr.
  FontInstance* font = FontFor(fontNumber, style, size);
  if (!font) return false;
  out = font->RenderGlyphBitmap(character, oneBit);
  return true;
}

}  // namespace toolbox::fonts
