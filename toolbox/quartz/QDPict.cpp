// A picture's bytes are read once, when the picture is made, into a display list: the
// operations in order, each with the state recorded for it, runs of lines sharing a state
// gathered (a line repeating the one before left out) to be filled as one path, which is
// what keeps a plotted curve of many segments fast. Drawing plays the list; the state is put
// into Cairo only when it changes, not for every operation.
#include "toolbox/quartz/QDPict.h"

#include <cstring>
#include <span>
#include <utility>
#include <vector>

#include "toolbox/quartz/CGContextImpl.h"
#include "toolbox/quartz/QDCairoPainter.h"
#include "toolbox/quartz/RefCounted.h"
#include "toolbox/quickdraw/PictureFormat.h"
#include "toolbox/quickdraw/QDPng.h"

namespace {

// One drawing step of a picture: an operation, or a run of lines that share a state.
struct Step {
  enum Kind : std::uint8_t { kOp, kRun } kind;
  std::size_t state;      // in DisplayList::states
  std::uint64_t serial;   // the reader's state serial at the step's first operation
  std::size_t first;      // the operation in ops, or the run's first line in lines
  std::size_t count;      // the run's lines
};

// A picture's operations as read once, ready to draw again and again.
struct DisplayList {
  std::vector<Step> steps;
  std::vector<toolbox::quickdraw::PictState> states;
  std::vector<std::pair<Point, Point>> lines;
  std::vector<toolbox::quickdraw::PictOp> ops;
};

}  // namespace

struct QDPict : toolbox::quartz::RefCounted {
  // The header fields (and an image picture's PNG bytes).
  toolbox::quickdraw::DecodedPicture picture;
  DisplayList list;
};

namespace {

using toolbox::quickdraw::PictOp;
using toolbox::quickdraw::PictOpVisitor;
using toolbox::quickdraw::PictOpKind;
using toolbox::quickdraw::PictState;
using toolbox::quickdraw::PictVerb;
using toolbox::quartz::PaintColor;
using toolbox::quartz::Pattern8;
using toolbox::quartz::QDCairoPainter;

PaintColor Color(const RGBColor& c) {
  // QuickDraw keeps the high byte of each component.
  return PaintColor{(c.red >> 8) / 255.0, (c.green >> 8) / 255.0, (c.blue >> 8) / 255.0};
}

Pattern8 ToPattern8(const Pattern& p) {
  Pattern8 out;
  std::memcpy(out.data(), p.pat, 8);
  return out;
}

QDCairoPainter::Verb ToVerb(PictVerb v) {
  switch (v) {
    case PictVerb::kFrame: return QDCairoPainter::Verb::kFrame;
    case PictVerb::kPaint: return QDCairoPainter::Verb::kPaint;
    case PictVerb::kErase: return QDCairoPainter::Verb::kErase;
    case PictVerb::kInvert: return QDCairoPainter::Verb::kInvert;
    case PictVerb::kFill: return QDCairoPainter::Verb::kFill;
  }
  return QDCairoPainter::Verb::kFrame;
}

bool SameState(const PictState& a, const PictState& b) {
  return a.penSize == b.penSize && a.penMode == b.penMode && a.penPat == b.penPat &&
         a.fore == b.fore && a.back == b.back && a.hasClip == b.hasClip && a.clip == b.clip;
}

void ApplyState(cairo_t* cr, QDCairoPainter& painter, const PictState& s) {
  painter.SetForeColor(Color(s.fore));
  painter.SetBackColor(Color(s.back));
  painter.SetPenSize(s.penSize.h, s.penSize.v);
  painter.SetPenMode(s.penMode);
  painter.SetPenPattern(ToPattern8(s.penPat));
  painter.SetBackPattern(ToPattern8(s.backPat));
  if (s.hasClip) {
    cairo_new_path(cr);
    for (const Rect& r : s.clip)
      if (r.right > r.left && r.bottom > r.top)
        cairo_rectangle(cr, r.left, r.top, r.right - r.left, r.bottom - r.top);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_clip(cr);
  }
}

// Paints 32-bit pixels scaled onto a rectangle of the picture.
void DrawPixels(cairo_t* cr, const std::vector<std::uint32_t>& pixels, int width, int height,
                const Rect& dst) {
  if (width <= 0 || height <= 0 || pixels.size() < std::size_t(width) * height) return;
  if (dst.right <= dst.left || dst.bottom <= dst.top) return;
  cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(image);
    return;
  }
  cairo_surface_flush(image);
  unsigned char* data = cairo_image_surface_get_data(image);
  const int stride = cairo_image_surface_get_stride(image);
  for (int y = 0; y < height; ++y)
    std::memcpy(data + std::ptrdiff_t(y) * stride, &pixels[std::size_t(y) * width], width * 4u);
  cairo_surface_mark_dirty(image);
  cairo_save(cr);
  cairo_translate(cr, dst.left, dst.top);
  cairo_scale(cr, double(dst.right - dst.left) / width, double(dst.bottom - dst.top) / height);
  cairo_set_source_surface(cr, image, 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
  cairo_rectangle(cr, 0, 0, width, height);
  cairo_fill(cr);
  cairo_restore(cr);
  cairo_surface_destroy(image);
}

void DrawOp(cairo_t* cr, QDCairoPainter& painter, const PictOp& op, const PictState& state) {
  const Pattern8 fill = ToPattern8(op.fillPat);
  const QDCairoPainter::Verb verb = ToVerb(op.verb);
  switch (op.kind) {
    case PictOpKind::kLine:
      painter.Line(op.from, op.to);
      break;
    case PictOpKind::kRect:
      painter.Rectangle(verb, op.rect, &fill);
      break;
    case PictOpKind::kRoundRect:
      painter.RoundRect(verb, op.rect, op.ovalWidth, op.ovalHeight, &fill);
      break;
    case PictOpKind::kOval:
      painter.Oval(verb, op.rect, &fill);
      break;
    case PictOpKind::kRegion:
      painter.Region(verb, op.rects, &fill);
      break;
    case PictOpKind::kText:
      painter.Text(op.from, state.txFont, state.txFace, state.txSize, state.txMode,
                   op.text.data(), op.text.size());
      break;
    case PictOpKind::kBits:
      if (op.hasMask) {
        cairo_new_path(cr);
        for (const Rect& r : op.maskRects)
          cairo_rectangle(cr, r.left, r.top, r.right - r.left, r.bottom - r.top);
        cairo_clip(cr);
      }
      DrawPixels(cr, op.pixels, op.bitsWidth, op.bitsHeight, op.rect);
      break;
  }
}

// Reads the operations once into the steps Player draws: each step is one operation or a
// run of lines sharing a state, with the serial of the state it needs applied.
class Builder : public PictOpVisitor {
 public:
  explicit Builder(DisplayList& list) : list_(list) {}
  void Op(PictOp& op, const PictState& state, std::uint64_t serial) override {
    inRun_ = false;
    list_.steps.push_back(
        Step{Step::kOp, StateIndex(state, serial), serial, list_.ops.size(), 1});
    list_.ops.push_back(std::move(op));
  }
  void Line(Point from, Point to, const PictState& state, std::uint64_t serial) override {
    if (inRun_ && (serial == runSerial_ || SameState(state, list_.states[RunStep().state]))) {
      // A line that repeats the one before adds nothing to a run filled as one union: a
      // curve sampled more finely than its pixels is mostly such lines.
      const std::pair<Point, Point>& last = list_.lines.back();
      const bool repeat = (from == last.first && to == last.second) ||
                          (from == last.second && to == last.first);
      if (!repeat || oneByOne_) {
        list_.lines.emplace_back(from, to);
        ++RunStep().count;
      }
      return;
    }
    inRun_ = true;
    runSerial_ = serial;
    list_.steps.push_back(
        Step{Step::kRun, StateIndex(state, serial), serial, list_.lines.size(), 1});
    oneByOne_ = QDCairoPainter::DrawsLinesOneByOne(state.penMode);
    list_.lines.emplace_back(from, to);
  }

 private:
  Step& RunStep() { return list_.steps.back(); }
  std::size_t StateIndex(const PictState& state, std::uint64_t serial) {
    if (list_.states.empty() || serial != stateSerial_) {
      list_.states.push_back(state);
      stateSerial_ = serial;
    }
    return list_.states.size() - 1;
  }

  DisplayList& list_;
  std::uint64_t stateSerial_ = 0;
  bool inRun_ = false;
  std::uint64_t runSerial_ = 0;
  bool oneByOne_ = false;  // the run's lines are drawn one by one (XOR)
};

// Draws the steps: the state goes into a saved Cairo state when it changes, each run of
// lines is filled as one path.
class Player {
 public:
  explicit Player(cairo_t* cr) : cr_(cr), painter_(cr) {}
  void Draw(const DisplayList& list) {
    for (const Step& step : list.steps) {
      const PictState& state = list.states[step.state];
      Apply(state, step.serial);
      if (step.kind == Step::kRun) {
        painter_.Lines(std::span(list.lines).subspan(step.first, step.count));
        continue;
      }
      const PictOp& op = list.ops[step.first];
      DrawOp(cr_, painter_, op, state);
      // Bits clip to their mask: the next operation starts from the state's own clip.
      if (op.kind == PictOpKind::kBits && op.hasMask) Release();
    }
    Release();
  }

 private:
  void Apply(const PictState& state, std::uint64_t serial) {
    if (saved_ && serial == appliedSerial_) return;
    Release();
    cairo_save(cr_);
    saved_ = true;
    appliedSerial_ = serial;
    ApplyState(cr_, painter_, state);
  }
  void Release() {
    if (saved_) cairo_restore(cr_);
    saved_ = false;
  }

  cairo_t* cr_;
  QDCairoPainter painter_;
  bool saved_ = false;
  std::uint64_t appliedSerial_ = 0;
};

}  // namespace

QDPictRef QDPictCreateWithProvider(CGDataProviderRef provider) {
  if (!provider || !provider->data || provider->size == 0) return nullptr;
  auto* pict = new QDPict;
  Builder builder(pict->list);
  if (!toolbox::quickdraw::ReadPicture(provider->data, provider->size, pict->picture, builder)) {
    delete pict;
    return nullptr;
  }
  return pict;
}

QDPictRef QDPictRetain(QDPictRef pict) { return toolbox::quartz::RetainObject(pict); }
void QDPictRelease(QDPictRef pict) { toolbox::quartz::ReleaseObject(pict); }

CGRect QDPictGetBounds(QDPictRef pict) {
  if (!pict) return CGRect{};
  const auto& p = pict->picture;
  const double hRes = p.hRes > 0 ? p.hRes / 65536.0 : 72.0;
  const double vRes = p.vRes > 0 ? p.vRes / 65536.0 : 72.0;
  const double w = (p.frame.right - p.frame.left) * 72.0 / hRes;
  const double h = (p.frame.bottom - p.frame.top) * 72.0 / vRes;
  return CGRectMake(0, 0, CGFloat(w), CGFloat(h));
}

OSStatus QDPictDrawToCGContext(CGContextRef context, CGRect rect, QDPictRef pict) {
  if (!context || !pict) return -50;
  const auto& p = pict->picture;
  const int fw = p.frame.right - p.frame.left, fh = p.frame.bottom - p.frame.top;
  if (fw <= 0 || fh <= 0 || rect.size.width == 0 || rect.size.height == 0) return noErr;
  cairo_t* cr = context->cr;
  cairo_save(cr);
  // Picture coordinates, y down, mapped onto the rectangle of the y-up user space.
  cairo_translate(cr, rect.origin.x, double(rect.origin.y) + rect.size.height);
  cairo_scale(cr, double(rect.size.width) / fw, -double(rect.size.height) / fh);
  cairo_translate(cr, -p.frame.left, -p.frame.top);
  if (context->state.alpha < 1) cairo_push_group(cr);

  if (p.isImage) {
    std::vector<std::uint32_t> pixels;
    int w = 0, h = 0;
    if (toolbox::quickdraw::DecodePNG(p.png.data(), p.png.size(), pixels, w, h))
      DrawPixels(cr, pixels, w, h, p.frame);
  } else {
    Player(cr).Draw(pict->list);
  }

  if (context->state.alpha < 1) {
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, context->state.alpha);
  }
  cairo_restore(cr);
  return noErr;
}
