/*
 * Paints the parts of an alert into the current QuickDraw port: a striped background, glossy
 * rounded push buttons with centred titles, stop, note and caution icons built from geometry, and
 * text wrapped to a width. Each smooth shape is an inside-test on real coordinates. PaintShape
 * narrows the target to DrawableRect, Coverage samples each pixel sixteen times, and Blend reads
 * the pixel, mixes the colour in by that coverage and writes it back. Colours are doubles on a 0 …
 * 255 scale, widened to 16-bit channels by multiplying by 0x101. Layers are painted back to front,
 * so later shapes cover earlier ones.
 */
#include "toolbox/dialogs/AlertDrawing.h"

#include <algorithm>
#include <cmath>

#include "toolbox/dialogs/Dialogs.h"
#include "toolbox/quickdraw/QDPen.h"
#include "toolbox/quickdraw/QDPorts.h"
#include "toolbox/quickdraw/QDRects.h"
#include "toolbox/quickdraw/QDRegions.h"
#include "toolbox/quickdraw/QDShapes.h"
#include "toolbox/quickdraw/QDText.h"

namespace toolbox::dialogs {
namespace {

// Channels on a 0 … 255 scale, kept fractional so Mix can interpolate without rounding until a
// pixel is written.
struct Color {
  double r, g, b;
};

// Splits 0xRRGGBB into its three bytes; 0x123456 gives r 18, g 52, b 86.
Color Hex(UInt32 rgb) {
  return Color{double((rgb >> 16) & 0xFF), double((rgb >> 8) & 0xFF), double(rgb & 0xFF)};
}

// Linear interpolation with t unclamped: t = 0 gives a, t = 1 gives b, and the pressed look uses
// 0.45.
Color Mix(Color a, Color b, double t) {
  return Color{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// Blends `c` over the port's pixel with coverage `a` (0 … 1).
void Blend(int h, int v, Color c, double a) {
  // Zero coverage skips the read and write entirely.
  if (a <= 0.0) return;
  RGBColor under;
  GetCPixel(SInt16(h), SInt16(v), &under);
  a = std::min(a, 1.0);
  auto channel = [&](UInt16 u, double top) {
    // Only the high byte of the 16-bit channel is kept, putting it on the same 0 … 255 scale as c.
    const double base = double(u >> 8);
    // Rounds, then repeats the byte into both halves. With base 0, top 255 and a 0.5, the result
    // is 127.5, which rounds to 128 and becomes 0x8080; 255 becomes 0xFFFF.
    return UInt16(std::lround(base + (top - base) * a) * 0x101);
  };
  const RGBColor out{channel(under.red, c.r), channel(under.green, c.g),
                     channel(under.blue, c.b)};
  SetCPixel(SInt16(h), SInt16(v), &out);
}

// Coverage of a pixel by a shape given as an inside test on points, from 4 × 4 samples.
template <class Inside>
double Coverage(int h, int v, Inside inside) {
  // Samples sit at 1/8, 3/8, 5/8 and 7/8 across pixel (h, v), which covers [h, h+1) × [v, v+1).
  // The result is always a multiple of 1/16.
  int hits = 0;
  for (int sy = 0; sy < 4; ++sy)
    for (int sx = 0; sx < 4; ++sx)
      if (inside(h + (sx + 0.5) / 4.0, v + (sy + 0.5) / 4.0)) ++hits;
  return hits / 16.0;
}

// The part of `r` that drawing in the current port can change: inside its clip, its visible
// region and its pixels. A pixel set outside that is left as it is, so the painting below
// keeps to it; an item of a damaged alert list thousands of pixels wide then costs no more
// than the window it stands in.
Rect DrawableRect(const Rect& r) {
  CGrafPtr port = nullptr;
  GetPort(reinterpret_cast<GrafPtr*>(&port));
  // With no port, the empty rectangle makes PaintShape's loops run zero times.
  if (!port) return Rect{0, 0, 0, 0};
  Rect pixels, out;
  GetPixBounds(GetPortPixMap(port), &pixels);
  RgnHandle clip = NewRgn(), visible = NewRgn();
  GetClip(clip);
  GetPortVisibleRegion(port, visible);
  // Clip and visible region are intersected into clip, and only the bounding box of the result is
  // used below.
  SectRgn(clip, visible, clip);
  Rect reach;
  GetRegionBounds(clip, &reach);
  // Both temporary regions are disposed before either return path.
  DisposeRgn(clip);
  DisposeRgn(visible);
  // SectRect returns false for an empty overlap, and that case also yields the empty rectangle.
  if (!SectRect(&r, &pixels, &out) || !SectRect(&out, &reach, &out)) return Rect{0, 0, 0, 0};
  return out;
}

// Paints the part of `r` a shape covers, the colour of each pixel row given by `color`.
template <class Inside, class ColorAt>
void PaintShape(const Rect& whole, Inside inside, ColorAt color) {
  const Rect r = DrawableRect(whole);
  for (int v = r.top; v < r.bottom; ++v)
    for (int h = r.left; h < r.right; ++h) {
      // Colours are taken per row, so gradients run vertically; each pixel's coverage is computed
      // independently.
      const double a = Coverage(h, v, inside);
      if (a > 0.0) Blend(h, v, color(v), a);
    }
}

// A rounded rectangle of radius `rad` inside the box (l, t, r, b).
bool InRoundRect(double x, double y, double l, double t, double r, double b, double rad) {
  // Points outside the box are rejected before any arithmetic.
  if (x < l || x > r || y < t || y > b) return false;
  // The radius is capped at half the width and half the height, so the corners never overlap. A
  // box 10 tall asked for radius 20 gets 5, giving fully round ends.
  rad = std::min({rad, (r - l) / 2.0, (b - t) / 2.0});
  // The nearest point on the inner rectangle, shrunk by rad; inside it dx and dy are 0, so the
  // point counts as inside.
  const double cx = std::clamp(x, l + rad, r - rad);
  const double cy = std::clamp(y, t + rad, b - rad);
  const double dx = x - cx, dy = y - cy;
  return dx * dx + dy * dy <= rad * rad;
}

void SetFore(Color c) {
  // Same rounding and byte doubling as Blend, for drawing through the foreground colour instead of
  // per pixel.
  const RGBColor rgb{UInt16(std::lround(c.r) * 0x101), UInt16(std::lround(c.g) * 0x101),
                     UInt16(std::lround(c.b) * 0x101)};
  RGBForeColor(&rgb);
}

}  // namespace

void PaintAlertBackground(const Rect& r) {
  RGBForeColor(&kAlertBackground);
  PaintRect(&r);
  RGBForeColor(&kAlertStripe);
  // Stripes are 2 rows tall every 4 rows, starting 2 below the top: rows 2–3, 6–7 and so on for a
  // top of 0.
  for (int v = r.top + 2; v < r.bottom; v += 4) {
    // The last stripe is cut at r.bottom so it never paints past the rectangle.
    const Rect stripe{SInt16(v), r.left, SInt16(std::min<int>(v + 2, r.bottom)), r.right};
    PaintRect(&stripe);
  }
  ForeColor(blackColor);
}

void PaintPushButton(const Rect& r, const std::string& title, const PushButtonLook& look) {
  // Half-pixel insets put the outline on pixel centres. The bottom is pulled up a full pixel to
  // leave a row for the shadow.
  const double l = r.left + 0.5, t = r.top + 0.5, rr = r.right - 0.5, b = r.bottom - 1.0;
  // A radius of half the height makes a pill shape; both the radius and the height are at least 1,
  // and height divides in fillColor.
  const double rad = std::max(1.0, (b - t) / 2.0);
  const double height = std::max(1.0, b - t);
  // Light grey glass for a plain button, aqua blue for the default one; darker pressed.
  Color top = Hex(0xFDFDFD), middle = Hex(0xE4E4E4), bottom = Hex(0xF6F6F6);
  Color edge = Hex(0x8A8A8A);
  // The overrides apply in order: the default colours replace the plain ones, pressed darkens
  // them, and disabled then washes the result toward light grey.
  if (look.isDefault) {
    top = Hex(0xC9E2FA);
    middle = Hex(0x5C9EE8);
    bottom = Hex(0xA6D3FB);
    edge = Hex(0x2F5F9E);
  }
  if (look.pressed) {
    top = Mix(top, Hex(0x2A5CA0), 0.45);
    middle = Mix(middle, Hex(0x1E4C8E), 0.45);
    bottom = Mix(bottom, Hex(0x2A5CA0), 0.45);
    edge = Mix(edge, Hex(0x000000), 0.3);
  }
  if (!look.enabled) {
    top = Mix(top, Hex(0xF0F0F0), 0.6);
    middle = Mix(middle, Hex(0xF0F0F0), 0.6);
    bottom = Mix(bottom, Hex(0xF0F0F0), 0.6);
    edge = Mix(edge, Hex(0xC0C0C0), 0.6);
  }
  auto fillColor = [&](int v) {
    // f is the row's fraction down the button. Above halfway it mixes top into middle, below
    // halfway middle into bottom; at f 0.25 it gives Mix(top, middle, 0.5).
    const double f = std::clamp((v + 0.5 - t) / height, 0.0, 1.0);
    return f < 0.5 ? Mix(top, middle, f / 0.5) : Mix(middle, bottom, (f - 0.5) / 0.5);
  };
  // A soft shadow one pixel below, the border, then the glass inside it.
  const Rect area{r.top, r.left, SInt16(r.bottom), r.right};
  PaintShape(
      area,
      [&](double x, double y) {
        // The outline shifted down 1 minus the outline itself leaves only a crescent below the
        // bottom edge.
        return InRoundRect(x, y, l, t + 1.0, rr, b + 1.0, rad) &&
               !InRoundRect(x, y, l, t, rr, b, rad);
      },
      [&](int) { return Hex(0xB8B8B8); });
  PaintShape(area, [&](double x, double y) { return InRoundRect(x, y, l, t, rr, b, rad); },
             [&](int) { return edge; });
  PaintShape(
      area,
      [&](double x, double y) {
        // Inset by 1 to leave a one-pixel border of `edge`, with the radius reduced by 1 so the
        // corners stay concentric.
        return InRoundRect(x, y, l + 1.0, t + 1.0, rr - 1.0, b - 1.0, std::max(0.5, rad - 1.0));
      },
      fillColor);
  // The highlight of the glass across its upper half.
  PaintShape(
      area,
      [&](double x, double y) {
        // A white band from just below the top to 45% of the height, inset 3 from each side; it is
        // opaque wherever fully covered.
        return InRoundRect(x, y, l + 3.0, t + 1.5, rr - 3.0, t + height * 0.45,
                           std::max(0.5, height * 0.2));
      },
      [&](int) { return Hex(0xFFFFFF); });

  // The font is fixed before measuring, so the width and metrics below match what DrawText draws.
  // srcOr keeps the glass behind the glyphs.
  TextFont(systemFont);
  TextSize(12);
  TextFace(normal);
  TextMode(srcOr);
  FontInfo fi;
  GetFontInfo(&fi);
  // The length is capped at 255 for both TextWidth and DrawText.
  const SInt16 length = SInt16(std::min<std::size_t>(title.size(), 255));
  const int w = TextWidth(title.data(), 0, length);
  // Centres ascent plus descent vertically: for a rectangle 20 tall with ascent 12 and descent 3,
  // it gives top + 2 + 12 = 14.
  const int baseline = r.top + (r.bottom - r.top - (fi.ascent + fi.descent)) / 2 + fi.ascent;
  SetFore(look.enabled ? Hex(0x000000) : Hex(0x9A9A9A));
  MoveTo(SInt16((r.left + r.right - w) / 2), SInt16(baseline));
  DrawText(title.data(), 0, length);
  ForeColor(blackColor);
}

bool PaintAlertIcon(const Rect& r, SInt16 iconID) {
  // False only for an unknown icon ID. A zero-size rectangle still returns true and paints
  // nothing.
  if (iconID != kStopIcon && iconID != kNoteIcon && iconID != kCautionIcon) return false;
  const double sx = (r.right - r.left) / 32.0, sy = (r.bottom - r.top) / 32.0;
  if (sx <= 0 || sy <= 0) return true;
  // Icon coordinates: 0 … 32 across the rectangle.
  auto at = [&](auto shape) {
    // Maps a pixel position to icon units. For a 64 × 64 rectangle sx is 2, so r.left + 32 becomes
    // x 16.
    return [=](double x, double y) { return shape((x - r.left) / sx, (y - r.top) / sy); };
  };
  auto solid = [](Color c) { return [c](int) { return c; }; };
  auto rowBlend = [&](Color a, Color b) {
    // A vertical gradient from a at the icon's top to b at its bottom.
    return [=](int v) { return Mix(a, b, std::clamp((v - r.top) / (32.0 * sy), 0.0, 1.0)); };
  };
  // The exclamation mark of the stop and caution icons, centred on x = 16.
  auto bang = [](double top, double bottom) {
    return [=](double x, double y) {
      // The dot's centre sits at bottom − 2.0, with radius 2.2. The stem ends 1.8 units above
      // `dot` and tapers from half-width 1.9 to 1.3. The max keeps a very short stem from dividing
      // by a tiny or negative length.
      const double dot = bottom - 3.2;
      if (y >= top && y <= dot - 1.8) {
        const double half = 1.9 - 0.6 * (y - top) / std::max(1.0, dot - 1.8 - top);
        return std::fabs(x - 16.0) <= half;
      }
      return (x - 16.0) * (x - 16.0) + (y - dot - 1.2) * (y - dot - 1.2) <= 2.2 * 2.2;
    };
  };
  switch (iconID) {
    case kStopIcon: {
      auto octagon = [](double inset) {
        return [=](double x, double y) {
          const double dx = std::fabs(x - 16.0), dy = std::fabs(y - 16.0), rad = 15.5 - inset;
          // A square cut by a diamond: the |dx| + |dy| limit trims the corners into an octagon.
          return dx <= rad && dy <= rad && (dx + dy) <= rad * 1.414;
        };
      };
      // Dark rim, then a white ring 1 unit in, then the red gradient from 2.6 in, with the white
      // mark on top.
      PaintShape(r, at(octagon(0.0)), solid(Hex(0x7A0E0E)));
      PaintShape(r, at(octagon(1.0)), solid(Hex(0xFFFFFF)));
      PaintShape(r, at(octagon(2.6)), rowBlend(Hex(0xF25A4E), Hex(0xB3141A)));
      PaintShape(r, at(bang(6.5, 26.0)), solid(Hex(0xFFFFFF)));
      break;
    }
    case kNoteIcon: {
      auto balloon = [](double inset) {
        return [=](double x, double y) {
          // An ellipse centred at (17, 13), with both radii shrinking by the inset.
          const double dx = (x - 17.0) / (14.5 - inset), dy = (y - 13.0) / (11.5 - inset);
          if (dx * dx + dy * dy <= 1.0) return true;
          // The tail, towards the bottom left.
          const double u = (y - 20.0) / (30.5 - inset - 20.0);
          if (u < 0.0 || u > 1.0) return false;
          // The tail runs from y 20 to 30.5 − inset, with u going from 0 to 1 down it, and both
          // edges slide left as u grows. The max below never lets the right bound fall left of the
          // left one.
          const double leftEdge = 9.0 + inset - u * (5.5 - inset * 0.5);
          const double rightEdge = 15.5 - inset - u * (11.0 - inset);
          return x >= leftEdge && x <= std::max(leftEdge, rightEdge);
        };
      };
      PaintShape(r, at(balloon(0.0)), solid(Hex(0x2C2C2C)));
      PaintShape(r, at(balloon(1.2)), rowBlend(Hex(0xFFFFFF), Hex(0xDCE6F2)));
      // Lines of text in the balloon.
      auto lines = [](double x, double y) {
        for (double line : {8.0, 12.5, 17.0}) {
          // Three bars 2 units thick centred at x 17; the last is shorter, with half-width 5
          // instead of 8.
          const double half = line == 17.0 ? 5.0 : 8.0;
          if (std::fabs(y - line) <= 1.0 && std::fabs(x - 17.0) <= half) return true;
        }
        return false;
      };
      PaintShape(r, at(lines), solid(Hex(0x4A6A95)));
      break;
    }
    case kCautionIcon: {
      auto triangle = [](double inset) {
        return [=](double x, double y) {
          // The apex moves down twice the inset so the inner layer stays parallel to the slanted
          // sides. The +0.6 gives the apex some width.
          const double top = 1.0 + inset * 2.0, bottom = 30.5 - inset;
          if (y < top || y > bottom) return false;
          const double half = (y - top) / (bottom - top) * (15.0 - inset * 1.6);
          return std::fabs(x - 16.0) <= half + 0.6;
        };
      };
      PaintShape(r, at(triangle(0.0)), solid(Hex(0x6B5100)));
      PaintShape(r, at(triangle(1.3)), rowBlend(Hex(0xFFF27A), Hex(0xF2C200)));
      PaintShape(r, at(bang(10.0, 28.0)), solid(Hex(0x1A1A1A)));
      break;
    }
    default: break;
  }
  return true;
}

// Each CR or LF ends a paragraph, and every paragraph yields at least one line, so an empty one
// becomes an empty line and a CR LF pair gives two breaks. With length as the measure and width 5,
// "ab cd ef" gives "ab cd" and "ef".
std::vector<std::string> WrapText(const std::string& text, int width,
                                  const std::function<int(const std::string&)>& measure) {
  std::vector<std::string> lines;
  std::string paragraph;
  auto wrapParagraph = [&](const std::string& p) {
    std::string line;
    std::size_t i = 0;
    // The <= lets an empty paragraph run once and push a single empty line.
    while (i <= p.size()) {
      // The next word, with the spaces before it.
      std::size_t end = i;
      while (end < p.size() && p[end] == ' ') ++end;
      while (end < p.size() && p[end] != ' ') ++end;
      std::string candidate = line + p.substr(i, end - i);
      // An empty line takes the first word whatever its width; the character break below then
      // splits it if needed.
      if (line.empty() || measure(candidate) <= width) {
        line = candidate;
      } else {
        lines.push_back(line);
        std::size_t start = i;
        while (start < end && p[start] == ' ') ++start;  // spaces at a break vanish
        line = p.substr(start, end - start);
      }
      // A word that alone is too wide breaks at characters.
      while (line.size() > 1 && measure(line) > width) {
        // fit starts at 1, so each pass removes at least one character. A single character wider
        // than width stays on its own line.
        std::size_t fit = 1;
        while (fit < line.size() && measure(line.substr(0, fit + 1)) <= width) ++fit;
        lines.push_back(line.substr(0, fit));
        line = line.substr(fit);
      }
      // Stops after the last word; the remaining line is pushed below, even if it is empty.
      if (end >= p.size()) break;
      i = end;
    }
    lines.push_back(line);
  };
  for (char c : text) {
    if (c == '\r' || c == '\n') {
      wrapParagraph(paragraph);
      paragraph.clear();
    } else {
      paragraph += c;
    }
  }
  wrapParagraph(paragraph);
  return lines;
}

void DrawWrappedText(const Rect& r, const std::string& text) {
  RgnHandle saved = NewRgn();
  GetClip(saved);
  RgnHandle clip = NewRgn();
  RectRgn(clip, &r);
  // Drawing is limited to r within the caller's clip, which is restored afterwards.
  SectRgn(clip, saved, clip);
  SetClip(clip);
  FontInfo fi;
  GetFontInfo(&fi);
  const int lineHeight = fi.ascent + fi.descent + fi.leading;
  // Measures with the port's current font, so the caller sets the font before calling.
  const auto lines = WrapText(text, r.right - r.left, [](const std::string& s) {
    return int(TextWidth(s.data(), 0, SInt16(std::min<std::size_t>(s.size(), 32767))));
  });
  int baseline = r.top + fi.ascent;
  for (const std::string& line : lines) {
    // Lines stop once a line's top reaches r.bottom. A partly visible last line is still drawn and
    // cut by the clip.
    if (baseline - fi.ascent >= r.bottom) break;
    MoveTo(r.left, SInt16(baseline));
    DrawText(line.data(), 0, SInt16(std::min<std::size_t>(line.size(), 32767)));
    baseline += lineHeight;
  }
  SetClip(saved);
  DisposeRgn(clip);
  DisposeRgn(saved);
}

}  // namespace toolbox::dialogs
