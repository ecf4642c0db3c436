// Cairo gets its own FreeType face of each font file (Cairo changes a face's size while it
// draws, which must not disturb the glyph cache of the fonts library).
#include "toolbox/quartz/CairoText.h"

#include <cairo-ft.h>

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "toolbox/fonts/FontCache.h"

namespace toolbox::quartz {
namespace {

// Cairo's user-data destroy hook closes the FreeType face when the Cairo face that holds it goes.
void DoneFace(void* face) { FT_Done_Face(static_cast<FT_Face>(face)); }

cairo_font_face_t* CairoFaceFor(fonts::FontInstance& font) {
  // Faces stay for the program's life; Cairo's own caches hold them too.
  static std::map<std::tuple<std::string, int, bool, bool>, cairo_font_face_t*> faces;
  // The synthesis flags are in the key because bold and oblique are set on the Cairo face itself,
  // so two instances of one file may need different faces.
  auto key = std::make_tuple(font.FilePath(), font.FaceIndex(), font.EmboldensOutlines(),
                             font.SlantsOutlines());
  if (auto it = faces.find(key); it != faces.end()) return it->second;
  cairo_font_face_t* result = nullptr;
  FT_Face face = nullptr;
  if (FT_New_Face(fonts::FreeTypeLibrary(), font.FilePath().c_str(), font.FaceIndex(), &face) ==
      0) {
    result = cairo_ft_font_face_create_for_ft_face(face, 0);
    static cairo_user_data_key_t ownerKey;
    // Ties the FreeType face's life to the Cairo face; if that fails, both are freed and the font
    // draws no glyphs.
    if (cairo_font_face_set_user_data(result, &ownerKey, face, DoneFace) !=
        CAIRO_STATUS_SUCCESS) {
      cairo_font_face_destroy(result);
      FT_Done_Face(face);
      result = nullptr;
    } else {
      unsigned synth = 0;
      if (font.EmboldensOutlines()) synth |= CAIRO_FT_SYNTHESIZE_BOLD;
      if (font.SlantsOutlines()) synth |= CAIRO_FT_SYNTHESIZE_OBLIQUE;
      if (synth) cairo_ft_font_face_set_synthesize(result, synth);
    }
  }
  // A face that failed to load is stored as null, so later calls return null without trying again.
  faces.emplace(key, result);
  return result;
}

}  // namespace

int ShowMacRomanText(cairo_t* cr, fonts::FontInstance& font, double x, double y,
                     const std::uint8_t* text, std::size_t length) {
  // The width comes from the font's own measure, so it is still returned, and the underline still
  // drawn, when no Cairo face exists.
  const int width = font.TextWidth(text, length);
  cairo_font_face_t* face = CairoFaceFor(font);
  if (face && length > 0) {
    std::vector<cairo_glyph_t> glyphs(length);
    double pen = x;
    for (std::size_t i = 0; i < length; ++i) {
      glyphs[i].index = font.GlyphIndex(text[i]);
      glyphs[i].x = pen;
      glyphs[i].y = y;
      // The pen moves by the font's whole-pixel widths, not Cairo's advances: widths 7, 5 and 6
      // from x = 10 put glyphs at 10, 17 and 22.
      pen += font.CharWidth(text[i]);
    }
    cairo_save(cr);
    cairo_set_font_face(cr, face);
    cairo_set_font_size(cr, font.PixelSize());
    cairo_show_glyphs(cr, glyphs.data(), int(glyphs.size()));
    cairo_restore(cr);
  }
  if ((font.Style() & fonts::kStyleUnderline) && width > 0) {
    cairo_save(cr);
    cairo_new_path(cr);
    // One row below the baseline, as wide as the measured text.
    cairo_rectangle(cr, x, y + 1, width, 1);
    cairo_fill(cr);
    cairo_restore(cr);
  }
  return width;
}

}  // namespace toolbox::quartz
