// The curve plotters leave out a segment the last one drawn already covers (the same
// segment again, or a sample that stays on one of its ends) when the pen mode makes drawing
// it again change nothing. These cases hold that, bit for bit, to the plain plotting loop
// that draws every segment: straight into a world with QuickDraw, and as a picture rendered
// through Quartz (where the segments of a run are filled as one union); the pen ends where
// the plain loop leaves it, and in XOR mode every segment is drawn.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "expression/fonction.h"
#include "expression/polonais.h"
#include "graphs/CompileForGraph.h"
#include "graphs/DrawShape2D.h"
#include "tests/support/PixelTestUtil.h"
#include "toolbox/memory/MacMemory.h"
#include "toolbox/quartz/CGContext.h"
#include "toolbox/quartz/CGDataProvider.h"
#include "toolbox/quartz/QDPict.h"
#include "toolbox/quartz/QuartzPort.h"
#include "toolbox/quickdraw/PictureFormat.h"
#include "toolbox/quickdraw/QDPen.h"
#include "toolbox/quickdraw/QDPictures.h"
#include "toolbox/quickdraw/QDPorts.h"
#include "toolbox/quickdraw/QDShapes.h"

namespace {

constexpr SInt16 kSide = 300;
const Rect kFrame{0, 0, kSide, kSide};

struct CurveCase {
  const char* name;
  const char* xt;  // the parametric pair, or the cartesian curve with yt empty
  const char* yt;
  double tstep;
  double span;  // the range is -span … span both ways
  SInt16 penW, penH;
};

// The plain loop: every segment between neighbouring samples inside the box is drawn.
void PlainParametric(polonais* xt, polonais* yt, double tstep, double span, const Rect& r) {
  const RGBColor red{0xFFFF, 0, 0};
  const RGBColor black{0, 0, 0};
  RGBForeColor(&red);
  RGBBackColor(&black);
  int ph = -1, pv = -1;
  bool prevInside = false;
  long samples = 0;
  for (double t = 0; t < 7 && samples < graphs::kMaxCurveSamples; t += tstep, ++samples) {
    int h = -1, v = -1;
    const bool inside = graphs::PlotPixel(fonction(t, 0.0, xt), fonction(t, 0.0, yt), -span,
                                          span, -span, span, r.right, r.bottom, h, v);
    if (inside && prevInside) {
      MoveTo(SInt16(ph), SInt16(pv));
      LineTo(SInt16(h), SInt16(v));
    }
    ph = h;
    pv = v;
    prevInside = inside;
  }
}

void PlainCartesian(polonais* pol, double span, const Rect& r) {
  const RGBColor red{0xFFFF, 0, 0};
  const RGBColor black{0, 0, 0};
  RGBForeColor(&red);
  RGBBackColor(&black);
  int ph = -1, pv = -1;
  bool prevInside = false;
  const int columns = r.right - 40;
  const double step = 2 * span / columns;
  int samples = 0;
  for (double x = -span; x < span && samples <= columns + 1; x += step, ++samples) {
    int h = -1, v = -1;
    const bool inside = graphs::PlotPixel(x, fonction(x, 0.0, pol), -span, span, -span, span,
                                          r.right, r.bottom, h, v);
    if (inside && prevInside) {
      MoveTo(SInt16(ph), SInt16(pv));
      LineTo(SInt16(h), SInt16(v));
    }
    ph = h;
    pv = v;
    prevInside = inside;
  }
}

class Graph2DCurveRepeatsTest : public ::testing::TestWithParam<CurveCase> {
 protected:
  void SetUp() override {
    GetGWorld(&mSaved, nullptr);
    const CurveCase& c = GetParam();
    mXT.reset(graphs::CompileForGraph(c.xt, "!(XT != 0)", "test", "test", 0));
    if (*c.yt) mYT.reset(graphs::CompileForGraph(c.yt, "!(YT != 0)", "test", "test", 0));
  }
  void TearDown() override {
    SetGWorld(mSaved, nullptr);
    for (GWorldPtr w : mWorlds) DisposeGWorld(w);
  }
  // A new white world, current, with the case's pen in `mode`.
  GWorldPtr World(SInt16 mode) {
    GWorldPtr world = nullptr;
    EXPECT_EQ(noErr, NewGWorld(&world, 32, &kFrame, nullptr, nullptr, 0));
    mWorlds.push_back(world);
    SetGWorld(world, nullptr);
    EraseRect(&kFrame);
    PenSize(GetParam().penW, GetParam().penH);
    PenMode(mode);
    return world;
  }
  void Plot(bool plain) {
    const CurveCase& c = GetParam();
    const double span = c.span;
    if (mYT) {
      if (plain) PlainParametric(mXT.get(), mYT.get(), c.tstep, span, kFrame);
      else DrawShape_PARAM(mXT.get(), mYT.get(), 0, 7, c.tstep, -span, span, -span, span, kFrame);
    } else {
      if (plain) PlainCartesian(mXT.get(), span, kFrame);
      else DrawShape_CART(mXT.get(), -span, span, -span, span, kFrame);
    }
  }
  // The plot recorded as a picture in `mode`.
  PicHandle Record(bool plain, SInt16 mode) {
    World(mode);
    OpenCPicParams params;
    params.srcRect = kFrame;
    params.hRes = 72 << 16;
    params.vRes = 72 << 16;
    params.version = -2;
    PicHandle pict = OpenCPicture(&params);
    PenSize(GetParam().penW, GetParam().penH);
    PenMode(mode);
    Plot(plain);
    ClosePicture();
    return pict;
  }
  // The picture rendered through Quartz into a new white world.
  GWorldPtr Rendered(PicHandle pict) {
    GWorldPtr world = World(patCopy);
    CGContextRef context = nullptr;
    EXPECT_EQ(noErr, CreateCGContextForPort(world, &context));
    HLock(reinterpret_cast<Handle>(pict));
    CGDataProviderRef provider = CGDataProviderCreateWithData(
        nullptr, *pict, std::size_t(GetHandleSize(reinterpret_cast<Handle>(pict))), nullptr);
    QDPictRef picture = QDPictCreateWithProvider(provider);
    EXPECT_NE(picture, nullptr);
    EXPECT_EQ(noErr, QDPictDrawToCGContext(context, QDPictGetBounds(picture), picture));
    QDPictRelease(picture);
    CGDataProviderRelease(provider);
    CGContextFlush(context);
    CGContextRelease(context);
    HUnlock(reinterpret_cast<Handle>(pict));
    return world;
  }
  static std::size_t Lines(PicHandle pict) {
    toolbox::quickdraw::DecodedPicture decoded;
    toolbox::quickdraw::DecodePicture(pict, decoded);
    std::size_t n = 0;
    for (const auto& op : decoded.ops) n += op.kind == toolbox::quickdraw::PictOpKind::kLine;
    return n;
  }

  std::unique_ptr<polonais> mXT, mYT;
  CGrafPtr mSaved = nullptr;
  std::vector<GWorldPtr> mWorlds;
};

TEST_P(Graph2DCurveRepeatsTest, DrawsWhatThePlainLoopDraws) {
  for (SInt16 mode : {patCopy, patOr, patBic, notPatCopy, patXor, addOver}) {
    SCOPED_TRACE(mode);
    GWorldPtr plain = World(mode);
    Plot(true);
    Point plainPen;
    GetPen(&plainPen);
    GWorldPtr ours = World(mode);
    Plot(false);
    Point oursPen;
    GetPen(&oursPen);
    EXPECT_TRUE(testsupport::SamePixels(testsupport::ViewOf(plain), testsupport::ViewOf(ours),
                                        kFrame));
    EXPECT_EQ(plainPen.h, oursPen.h);
    EXPECT_EQ(plainPen.v, oursPen.v);
  }
}

TEST_P(Graph2DCurveRepeatsTest, PictureRendersAsThePlainLoopsPicture) {
  for (SInt16 mode : {patCopy, patXor}) {
    SCOPED_TRACE(mode);
    PicHandle plain = Record(true, mode);
    PicHandle ours = Record(false, mode);
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(ours, nullptr);
    EXPECT_TRUE(testsupport::SamePixels(testsupport::ViewOf(Rendered(plain)),
                                        testsupport::ViewOf(Rendered(ours)), kFrame));
    // XOR draws every segment; a copy leaves out the covered ones, which a sampling finer
    // than the pixels has.
    const bool fine = GetParam().tstep > 0 && GetParam().tstep <= 1e-3;
    if (mode == patXor) EXPECT_EQ(Lines(ours), Lines(plain));
    else if (fine) EXPECT_LT(Lines(ours), Lines(plain));
    else EXPECT_LE(Lines(ours), Lines(plain));
    KillPicture(plain);
    KillPicture(ours);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Curves, Graph2DCurveRepeatsTest,
    ::testing::Values(
        CurveCase{"Lissajous10k", "SIN(2*T)", "SIN(3*T)", 7e-4, 1.5, 1, 1},
        CurveCase{"LissajousCoarse", "SIN(2*T)", "SIN(3*T)", 0.05, 1.5, 1, 1},
        CurveCase{"LissajousWidePen", "SIN(2*T)", "SIN(3*T)", 7e-4, 1.5, 3, 2},
        CurveCase{"BackAndForth", "SIN(40*T)*0.02", "T/7", 1e-3, 1.0, 1, 1},
        CurveCase{"Spiral", "T*COS(9*T)/7", "T*SIN(9*T)/7", 2e-4, 1.2, 2, 2},
        CurveCase{"Cartesian", "SIN(X)+1/X", "", 0, 5, 1, 1},
        CurveCase{"CartesianFlat", "X*0+0.001*X", "", 0, 5, 1, 1}),
    [](const ::testing::TestParamInfo<CurveCase>& info) { return info.param.name; });

}  // namespace
