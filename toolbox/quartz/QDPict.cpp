// Operations play back in order as they are read from the picture's bytes, each with the
// state recorded for it; runs of lines sharing a state are filled as one path, which is what
// keeps a plotted curve of many segments fast. The state is put into Cairo only when it
// changes, not for every operation.
#include "toolbox/quartz/QDPict.h"

#include <cstring>
#include <utility>
#include <vector>

#include "toolbox/quartz/CGContextImpl.h"
#include "toolbox/quartz/QDCairoPainter.h"
#include "toolbox/quartz/RefCounted.h"
#include "toolbox/quickdraw/PictureFormat.h"
#include "toolbox/quickdraw/QDPng.h"

struct QDPict : toolbox::quartz::RefCounted {
  // The header fields; the operations are read again from `bytes` at each drawing.
  toolbox::quickdraw::DecodedPicture picture;
  std::vector<std::uint8_t> bytes;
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

// Checks that every record reads.
class NoVisit : public PictOpVisitor {
 public:
  void Op(PictOp&, const PictState&, std::uint64_t) override {}
};

// Draws the operations as they come: the state goes into a saved Cairo state when it
// changes, lines gather into runs that share a state.
class Player : public PictOpVisitor {
 public:
  explicit Player(cairo_t* cr) : cr_(cr), painter_(cr) {}
  void Op(PictOp& op, const PictState& state, std::uint64_t serial) override {
    if (op.kind == PictOpKind::kLine && inRun_ &&
        (serial == runSerial_ || SameState(state, runState_))) {
      // A line that repeats the one before adds nothing to a run filled as one union: a
      // curve sampled more finely than its pixels is mostly such lines.
      const std::pair<Point, Point>& last = run_.back();
      const bool repeat = (op.from == last.first && op.to == last.second) ||
                          (op.from == last.second && op.to == last.first);
      if (!repeat || oneByOne_) run_.emplace_back(op.from, op.to);
      return;
    }
    FlushRun();
    Apply(state, serial);
    if (op.kind == PictOpKind::kLine) {
      inRun_ = true;
      runSerial_ = serial;
      runState_ = state;
      oneByOne_ = painter_.DrawsLinesOneByOne();
      run_.clear();
      run_.emplace_back(op.from, op.to);
      return;
    }
    DrawOp(cr_, painter_, op, state);
    // Bits clip to their mask: the next operation starts from the state's own clip.
    if (op.kind == PictOpKind::kBits && op.hasMask) Release();
  }
  void Finish() {
    FlushRun();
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
  void FlushRun() {
    if (!inRun_) return;
    inRun_ = false;
    painter_.Lines(run_);
  }

  cairo_t* cr_;
  QDCairoPainter painter_;
  bool saved_ = false;
  std::uint64_t appliedSerial_ = 0;
  bool inRun_ = false;
  std::uint64_t runSerial_ = 0;
  PictState runState_;
  bool oneByOne_ = false;  // the run's lines are drawn one by one (XOR)
  std::vector<std::pair<Point, Point>> run_;
};

}  // namespace

QDPictRef QDPictCreateWithProvider(CGDataProviderRef provider) {
  if (!provider || !provider->data || provider->size == 0) return nullptr;
  auto* pict = new QDPict;
  NoVisit check;
  if (!toolbox::quickdraw::ReadPicture(provider->data, provider->size, pict->picture, check)) {
    delete pict;
    return nullptr;
  }
  if (!pict->picture.isImage) {
    const auto* bytes = static_cast<const std::uint8_t*>(provider->data);
    pict->bytes.assign(bytes, bytes + provider->size);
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
    Player player(cr);
    toolbox::quickdraw::DecodedPicture header;
    toolbox::quickdraw::ReadPicture(pict->bytes.data(), pict->bytes.size(), header, player);
    player.Finish();
  }

  if (context->state.alpha < 1) {
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, context->state.alpha);
  }
  cairo_restore(cr);
  return noErr;
}
