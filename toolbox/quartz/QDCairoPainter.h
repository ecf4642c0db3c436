// QuickDraw's drawing model painted anti-aliased with Cairo, for pictures drawn through
// Quartz: integer QuickDraw coordinates (y down) in the painter's user space, a pen that
// hangs below and to the right of its point, 8×8 patterns and the transfer modes.
#pragma once

#include <cairo.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "toolbox/base/MacTypes.h"
#include "toolbox/quartz/SweptLineRaster.h"

namespace toolbox::quartz {

struct PaintColor {
  double r = 0, g = 0, b = 0;
};

// Transfer modes as QuickDraw numbers them: source modes 0–7, pattern modes 8–15.
namespace qdmode {
inline constexpr int kCopy = 0, kOr = 1, kXor = 2, kBic = 3;
inline constexpr int kNotCopy = 4, kNotOr = 5, kNotXor = 6, kNotBic = 7;
inline constexpr int kPatternBase = 8;
}  // namespace qdmode

using Pattern8 = std::array<std::uint8_t, 8>;

class QDCairoPainter {
 public:
  // Draws into `cr` in its current user space, which must map QuickDraw coordinates.
  explicit QDCairoPainter(cairo_t* cr) : cr_(cr) {}

  void SetForeColor(PaintColor c) { fore_ = c; }
  void SetBackColor(PaintColor c) { back_ = c; }
  void SetPenSize(int width, int height) { penW_ = width, penH_ = height; }
  void SetPenMode(int mode) { penMode_ = mode; }
  void SetPenPattern(const Pattern8& p) { penPat_ = p; }
  void SetBackPattern(const Pattern8& p) { backPat_ = p; }

  // Lines, framed and painted shapes use the pen; erase uses the background pattern; fill
  // uses the given pattern in copy mode; invert inverts.
  void Line(Point from, Point to);
  // Many lines in the same state at once: one fill of their union (XOR modes draw them one
  // by one, as each line inverts on its own).
  void Lines(std::span<const std::pair<Point, Point>> segments);
  // True when Lines draws the lines one by one in the pen mode (XOR modes), so that a line
  // drawn twice differs from the line drawn once.
  static bool DrawsLinesOneByOne(int penMode);
  enum class Verb { kFrame, kPaint, kErase, kInvert, kFill };
  void Rectangle(Verb verb, const Rect& r, const Pattern8* fillPattern = nullptr);
  void Oval(Verb verb, const Rect& r, const Pattern8* fillPattern = nullptr);
  void RoundRect(Verb verb, const Rect& r, int ovalWidth, int ovalHeight,
                 const Pattern8* fillPattern = nullptr);
  // Angles in degrees, clockwise from twelve o'clock.
  void Arc(Verb verb, const Rect& r, int startAngle, int arcAngle,
           const Pattern8* fillPattern = nullptr);
  // Framing joins the points with the pen; the other verbs fill the closed outline.
  void Polygon(Verb verb, const std::vector<Point>& points, const Pattern8* fillPattern = nullptr);
  // A region given as its rectangles (which do not overlap).
  void Region(Verb verb, const std::vector<Rect>& rects, const Pattern8* fillPattern = nullptr);

  // Text at a baseline point in a font number, style and size with a text mode.
  // Returns the advance.
  int Text(Point at, std::int16_t fontNumber, std::uint8_t face, int size, int textMode,
           const std::uint8_t* bytes, std::size_t length);

  // Clips later drawing to a rectangle (intersected with the current clip).
  void ClipToRect(const Rect& r);

  // Fills of whole pixels in one opaque colour (lines along an axis, rectangles)
  // are written straight into the target's pixels when the context lets them through as
  // whole pixels (see WritesWholePixels), and so are runs of other lines in such a colour
  // whose polylines go one way in x (see SweptLineRaster); off, every fill goes through
  // Cairo's path. The pixels are the same either way, but for the smoothed edges of those
  // lines, which Cairo samples where the column fill takes their exact area.
  void SetWholePixelWrites(bool on) { wholePixelWrites_ = on; }
  // True when the context's state maps user space onto whole pixels of a 32-bit image
  // (a move by whole pixels, a clip of whole-pixel rectangles, the over operator), so that
  // a whole-pixel fill covers each of its pixels fully and can be written straight in.
  bool WritesWholePixels() const;

 private:
  // A rectangle of user space, x1 ≤ x < x2 and y1 ≤ y < y2 (int: a pen's corners may pass
  // the 16-bit coordinates).
  struct Box {
    int x1, y1, x2, y2;
  };
  // The opaque colour PaintPath paints with `pattern` in `mode`, when it paints one
  // (`paints` false: it paints nothing); false for a patterned or an inverting fill.
  bool SolidPaint(const Pattern8& pattern, int mode, PaintColor& colour, bool& paints) const;
  // Writes the boxes in the colour straight into the target's pixels, as cairo_fill of
  // their outlines would paint them; false, with nothing drawn, when the context does not
  // let whole pixels through or the colour is not one of 8-bit components.
  bool WriteBoxes(const Box* boxes, std::size_t count, PaintColor colour);
  // The verb's paint of the boxes (the pen's for a line) straight into the pixels; false
  // when it must go through Cairo.
  bool WriteBoxesForVerb(Verb verb, const Box* boxes, std::size_t count,
                         const Pattern8* fillPattern);

  // Lines that are not all along the axes, filled by the pen's union straight into the pixels
  // (see SweptLineRaster) when the context lets whole pixels through and the pen paints one
  // opaque colour; false, with nothing drawn, when they must go through Cairo.
  bool WriteSweptLines(std::span<const std::pair<Point, Point>> segments);

  // Paints the current path with a pattern and a transfer mode; consumes the path.
  void PaintPath(const Pattern8& pattern, int mode,
                 cairo_fill_rule_t rule = CAIRO_FILL_RULE_EVEN_ODD);
  // The outline the pen sweeps along the line, moved by (dx, dy) (for a path made under the
  // identity matrix in place of a matrix that only moves).
  void AddLinePath(Point from, Point to, double dx = 0, double dy = 0);
  // The whole-pixel rectangle the pen sweeps along a horizontal or vertical line.
  Box AxisLineBox(Point from, Point to) const;
  void PaintPathVerb(Verb verb, const Pattern8* fillPattern);
  void AddOvalPath(double left, double top, double right, double bottom);
  void AddRoundRectPath(double left, double top, double right, double bottom, double ow,
                        double oh);

  cairo_t* cr_;
  PaintColor fore_{0, 0, 0};
  PaintColor back_{1, 1, 1};
  int penW_ = 1, penH_ = 1;
  int penMode_ = qdmode::kPatternBase + qdmode::kCopy;
  Pattern8 penPat_{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
  Pattern8 backPat_{0, 0, 0, 0, 0, 0, 0, 0};
  bool wholePixelWrites_ = true;
  std::vector<Box> boxes_;  // kept between runs of lines, so that it is not made anew
  SweptLineRaster swept_;
};

}  // namespace toolbox::quartz
