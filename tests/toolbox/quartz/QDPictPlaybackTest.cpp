// Pictures drawn through Quartz give, pixel for pixel, the renderings stored here: each
// scene's pixels hash to the value recorded when the player applied every operation's state
// on its own and filled each run of lines found by comparing whole states through Cairo. The
// scenes lean on what a faster player could get wrong: state changed and changed back between
// lines, clips that change within a run of lines, XOR lines, text between lines, masked bits,
// wide pens, and a graph as the 2D panes draw it. Scenes with runs of lines the painter now
// fills by columns itself are held to the rendering kept as a PNG file (whose pixels hash to
// the value recorded), within the bound of that fill's smoothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/SourceRoot.h"
#include "tests/toolbox/quartz/PictureRecording.h"
#include "tests/toolbox/quartz/PixelBuffer.h"
#include "toolbox/quartz/QuartzPort.h"
#include "toolbox/quickdraw/QDPng.h"
#include "toolbox/quickdraw/QDText.h"
#include "toolbox/quickdraw/QuickDraw.h"

namespace {

constexpr SInt16 kW = 200, kH = 160;

const RGBColor kRed{0xFFFF, 0, 0};
const RGBColor kBlack{0, 0, 0};
const RGBColor kBlue{0, 0, 0xFFFF};

// FNV-1a over the colour bytes of every pixel, row after row.
std::uint64_t Hash(const std::vector<std::uint32_t>& pixels) {
  std::uint64_t h = 1469598103934665603ull;
  for (std::uint32_t word : pixels) {
    const std::uint32_t p = word & 0xFFFFFFu;
    for (int s : {0, 8, 16}) {
      h ^= (p >> s) & 0xFF;
      h *= 1099511628211ull;
    }
  }
  return h;
}

struct World {
  World(SInt16 w, SInt16 h) {
    Rect bounds{0, 0, h, w};
    NewGWorld(&port, 32, &bounds, nullptr, nullptr, 0);
  }
  ~World() { DisposeGWorld(port); }
  std::vector<std::uint32_t> Pixels() const {
    PixMapHandle pm = GetGWorldPixMap(port);
    const Rect b = (*pm)->bounds;
    std::vector<std::uint32_t> out;
    for (int y = 0; y < b.bottom - b.top; ++y) {
      const auto* row = reinterpret_cast<const std::uint32_t*>(GetPixBaseAddr(pm) +
                                                                y * GetPixRowBytes(pm));
      out.insert(out.end(), row, row + (b.right - b.left));
    }
    return out;
  }
  std::uint64_t Hash() const { return ::Hash(Pixels()); }
  GWorldPtr port = nullptr;
};

// The rendering kept for a scene, tests/toolbox/quartz/renderings/<name>.png.
std::vector<std::uint32_t> StoredRendering(const std::string& name) {
  const std::string path =
      testsupport::SourceRoot() + "/tests/toolbox/quartz/renderings/" + name + ".png";
  std::vector<std::uint8_t> bytes;
  if (FILE* f = std::fopen(path.c_str(), "rb")) {
    std::uint8_t buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;)
      bytes.insert(bytes.end(), buffer, buffer + n);
    std::fclose(f);
  }
  std::vector<std::uint32_t> pixels;
  int w = 0, h = 0;
  if (!toolbox::quickdraw::DecodePNG(bytes.data(), bytes.size(), pixels, w, h) || w != kW ||
      h != kH)
    ADD_FAILURE() << "no rendering of " << kW << " x " << kH << " in " << path;
  return pixels;
}

void DrawThroughQuartz(PicHandle pic, World& into, const CGRect* rect = nullptr) {
  quartztest::DrawThroughQuartz(pic, into.port, rect);
}

void Label(const char* text, SInt16 h, SInt16 v) {
  MoveTo(h, v);
  DrawText(text, 0, SInt16(std::strlen(text)));
}

// What a 2D pane records: box, a curve of many joined segments, axes with ticks and labels.
void Graph() {
  Rect box{0, 0, kH, kW};
  PenPat(&GetQDGlobals()->white);
  PaintRect(&box);
  FrameRect(&box);
  PenNormal();
  RGBForeColor(&kRed);
  RGBBackColor(&kBlack);
  for (int i = 0; i <= 160; ++i) {
    const SInt16 h = SInt16(20 + i);
    const SInt16 v = SInt16(80 - std::lround(50 * std::sin(i / 12.0)));
    MoveTo(SInt16(h - 1), v);
    LineTo(h, SInt16(80 - std::lround(50 * std::sin((i + 1) / 12.0))));
  }
  RGBForeColor(&kBlack);
  TextFont(applicationFont);
  TextSize(9);
  MoveTo(20, 80);
  LineTo(180, 80);
  MoveTo(100, 20);
  LineTo(100, 140);
  for (int k = -8; k <= 8; ++k) {
    const SInt16 p = SInt16(100 + 10 * k);
    MoveTo(p, 80);
    LineTo(p, SInt16(k % 4 == 0 ? 74 : 77));
    if (k % 4 == 0 && k != 0) {
      char text[8];
      std::snprintf(text, sizeof text, "%d", k);
      Label(text, SInt16(p - 4), 95);
    }
  }
}

// A closed curve sampled far more finely than its pixels, joined as the plotters join
// samples: most lines repeat the one before them, some run back over it.
void FineCurve() {
  RGBForeColor(&kRed);
  SInt16 prevH = 0, prevV = 0;
  for (int i = 0; i <= 20000; ++i) {
    const double t = 2 * M_PI * i / 20000;
    const auto h = SInt16(100 + std::lround(80 * std::sin(2 * t)));
    const auto v = SInt16(80 + std::lround(60 * std::sin(3 * t)));
    if (i == 10000) PenSize(2, 3);
    if (i > 0) {
      MoveTo(prevH, prevV);
      LineTo(h, v);
      if (i % 7 == 0) LineTo(prevH, prevV);
    }
    prevH = h;
    prevV = v;
  }
}

struct PlaybackCase {
  const char* name;
  std::function<void()> draw;
  std::uint64_t hash;  // of the rendering before the player was made faster
  bool columns = false;  // some runs of lines fill by columns: the stored file is compared
};

class QuartzPlayback : public testing::TestWithParam<PlaybackCase> {
 protected:
  void SetUp() override {
    GetGWorld(&savedPort, &savedDevice);
    SetGWorld(scratch.port, nullptr);
  }
  void TearDown() override { SetGWorld(savedPort, savedDevice); }
  World scratch{kW, kH};
  CGrafPtr savedPort = nullptr;
  GDHandle savedDevice = nullptr;
};

TEST_P(QuartzPlayback, MatchesTheStoredRendering) {
  PicHandle pic = quartztest::RecordPicture(GetParam().draw, kW, kH);
  World out(kW, kH);
  DrawThroughQuartz(pic, out);
  KillPicture(pic);
  toolbox::quickdraw::WritePNG((std::string("qdpict-playback-") + GetParam().name + ".png").c_str(),
                               out.port);
  if (!GetParam().columns) {
    EXPECT_EQ(out.Hash(), GetParam().hash) << std::hex << "0x" << out.Hash();
    return;
  }
  const std::vector<std::uint32_t> stored = StoredRendering(GetParam().name);
  ASSERT_EQ(stored.size(), std::size_t(kW) * kH);
  EXPECT_EQ(Hash(stored), GetParam().hash) << std::hex << "0x" << Hash(stored);
  const std::vector<std::uint32_t> drawn = out.Pixels();
  int worst = 0, differing = 0;
  for (std::size_t i = 0; i < drawn.size(); ++i) {
    differing += (drawn[i] & 0xFFFFFFu) != (stored[i] & 0xFFFFFFu);
    for (int shift : {0, 8, 16})
      worst = std::max(worst, std::abs(int((drawn[i] >> shift) & 0xFF) -
                                       int((stored[i] >> shift) & 0xFF)));
  }
  EXPECT_LE(worst, toolbox::quartz::test::kSweptCoverageBound) << differing << " pixels differ";
}

INSTANTIATE_TEST_SUITE_P(
    Table, QuartzPlayback,
    testing::Values(
        PlaybackCase{"graph", Graph, 0xdc6f65ae4cd3b14cull, true},
        PlaybackCase{"curve_sampled_finer_than_pixels", FineCurve, 0xc38703315d530c4bull},
        PlaybackCase{"state_changed_and_back_between_lines",
                     [] {
                       PenSize(2, 2);
                       for (int i = 0; i < 12; ++i) {
                         MoveTo(SInt16(10 + 12 * i), 20);
                         LineTo(SInt16(30 + 12 * i), 140);
                         // Blue and back to black: the lines still fill as one.
                         RGBForeColor(&kBlue);
                         RGBForeColor(&kBlack);
                         TextSize(i % 2 ? 9 : 12);
                       }
                       RGBForeColor(&kRed);
                       for (int i = 0; i < 8; ++i) {
                         MoveTo(10, SInt16(30 + 14 * i));
                         LineTo(190, SInt16(40 + 14 * i));
                         BackPat(i % 2 ? &GetQDGlobals()->gray : &GetQDGlobals()->white);
                       }
                     },
                     0xfa90cdf858717b0cull},
        PlaybackCase{"clip_changes_within_lines",
                     [] {
                       PenSize(3, 1);
                       for (int i = 0; i < 10; ++i) {
                         Rect clip{SInt16(10 * i), 0, SInt16(60 + 10 * i), kW};
                         if (i % 3 == 0) ClipRect(&clip);
                         MoveTo(5, SInt16(5 + 15 * i));
                         LineTo(195, SInt16(150 - 15 * i));
                       }
                       Rect all{0, 0, kH, kW};
                       ClipRect(&all);
                       Rect r{40, 40, 120, 160};
                       FrameRect(&r);
                     },
                     0xb370a69bc157dd13ull, true},
        PlaybackCase{"xor_lines_and_patterns",
                     [] {
                       Rect r{20, 20, 140, 180};
                       FillRect(&r, &GetQDGlobals()->ltGray);
                       PenMode(patXor);
                       PenSize(4, 4);
                       for (int i = 0; i < 6; ++i) {
                         MoveTo(SInt16(10 + 30 * i), 10);
                         LineTo(SInt16(190 - 30 * i), 150);
                       }
                       PenMode(patCopy);
                       PenPat(&GetQDGlobals()->dkGray);
                       MoveTo(10, 80);
                       LineTo(190, 80);
                       LineTo(100, 10);
                       PenPat(&GetQDGlobals()->black);
                       PenMode(patOr);
                       Rect o{50, 60, 110, 140};
                       PaintOval(&o);
                       EraseRoundRect(&r, 20, 20);
                       InvertRect(&o);
                     },
                     0x972bdbf02557f5dull},
        PlaybackCase{"text_between_lines",
                     [] {
                       TextFont(applicationFont);
                       for (int i = 0; i < 6; ++i) {
                         TextSize(SInt16(9 + 2 * i));
                         TextMode(i % 2 ? srcOr : srcXor);
                         MoveTo(10, SInt16(20 + 22 * i));
                         LineTo(90, SInt16(25 + 22 * i));
                         Label("1.5", 100, SInt16(25 + 22 * i));
                         LineTo(190, SInt16(10 + 22 * i));
                       }
                     },
                     0x56a2de6ea63ba609ull, true},
        PlaybackCase{"masked_bits_then_lines",
                     [] {
                       std::vector<std::uint32_t> pixels(16 * 16);
                       for (std::size_t i = 0; i < pixels.size(); ++i)
                         pixels[i] = 0xFF000000u | std::uint32_t(i * 0x010305u);
                       BitMap bits;
                       bits.baseAddr = reinterpret_cast<Ptr>(pixels.data());
                       bits.rowBytes = 16 * 4;
                       bits.bounds = Rect{0, 0, 16, 16};
                       RgnHandle mask = NewRgn();
                       OpenRgn();
                       Rect a{30, 30, 90, 70}, b{60, 50, 120, 150};
                       FrameOval(&a);
                       FrameRect(&b);
                       CloseRgn(mask);
                       Rect dst{20, 20, 130, 160};
                       CGrafPtr port = nullptr;
                       GetGWorld(&port, nullptr);
                       CopyBits(&bits, GetPortBitMapForCopyBits(port), &bits.bounds, &dst,
                                srcCopy, mask);
                       DisposeRgn(mask);
                       MoveTo(0, 0);
                       LineTo(199, 159);
                     },
                     0x8b6385cfba853eabull, true}),
    [](const testing::TestParamInfo<PlaybackCase>& info) { return std::string(info.param.name); });

}  // namespace
