// Recording pictures and playing them back.
#include <cstring>
#include <fstream>
#include <iterator>

#include "tests/toolbox/quickdraw/QDTestFixture.h"
#include "toolbox/memory/MacMemory.h"
#include "toolbox/quickdraw/PictureFormat.h"
#include "toolbox/quickdraw/QDPng.h"
#include "toolbox/quickdraw/QDTextHooks.h"
#include "toolbox/quickdraw/StRegion.h"

namespace {

using namespace toolbox::quickdraw;

// A scene that exercises the pen, colours, patterns, modes, shapes, regions and clips.
void DrawScene() {
  // The scene covers the whole 40 × 48 world the fixture makes.
  const Rect all{0, 0, 40, 48};
  Pattern ltGray;
  GetQDGlobalsLightGray(&ltGray);
  FillRect(&all, &ltGray);
  const RGBColor red{0xFFFF, 0x2000, 0x1000}, blue{0x1000, 0x3000, 0xEEEE};
  RGBForeColor(&red);
  // Pen 2 wide and 3 tall for the first two lines; the second line is relative to where the first
  // ended.
  PenSize(2, 3);
  MoveTo(1, 1);
  LineTo(40, 30);
  Line(-20, 5);
  PenNormal();
  RGBForeColor(&blue);
  const Rect box{5, 5, 20, 30};
  FrameRoundRect(&box, 8, 6);
  const Rect oval{22, 3, 38, 25};
  PaintOval(&oval);
  // A red back colour with the grey back pattern, so EraseRect uses both.
  RGBBackColor(&red);
  Pattern gray;
  GetQDGlobalsGray(&gray);
  BackPat(&gray);
  const Rect erase{25, 30, 35, 46};
  EraseRect(&erase);
  ForeColor(blackColor);
  BackColor(whiteColor);
  StRegion rgn(Rect{10, 34, 18, 44});
  StRegion cut(Rect{12, 36, 14, 47});
  // The cut rectangle is taken out of rgn, leaving a region that is not a plain rectangle.
  DiffRgn(rgn, cut, rgn);
  PaintRgn(rgn);
  const Rect clip{0, 0, 20, 24};
  // The clip and XOR pen apply only to the frame and the inverted oval; the wide clip and
  // PenNormal below undo them.
  ClipRect(&clip);
  PenMode(patXor);
  PenSize(3, 3);
  const Rect xr{2, 2, 30, 40};
  FrameRect(&xr);
  InvertOval(&box);
  const Rect wide{-32768, -32768, 32767, 32767};
  ClipRect(&wide);
  PenNormal();
  const Pattern stripes{{0xF0, 0xF0, 0x0F, 0x0F, 0xF0, 0xF0, 0x0F, 0x0F}};
  const Rect fill{30, 2, 38, 20};
  FillRoundRect(&fill, 6, 6, &stripes);
}

// Every picture test draws into a 40 × 48 world.
class PictureTest : public QDTest {
 protected:
  void SetUp() override { MakeWorld(Rect{0, 0, 40, 48}); }
};

// The scene drawn directly and the scene recorded then played back must give the same pixels.
TEST_F(PictureTest, ReplayEqualsDirectDrawing) {
  DrawScene();
  GWorldPtr direct = mWorld;
  // mWorld is cleared before MakeWorld so a fresh world replaces it while `direct` keeps the
  // first; the test disposes `direct` itself.
  mWorld = nullptr;
  MakeWorld(Rect{0, 0, 40, 48});
  OpenCPicParams params;
  params.srcRect = Rect{0, 0, 40, 48};
  PicHandle pic = OpenCPicture(&params);
  ASSERT_NE(nullptr, pic);
  DrawScene();
  ClosePicture();
  // Nothing reached the pixels while recording.
  EXPECT_EQ(40 * 48, testsupport::CountPixels(View(), Rect{0, 0, 40, 48}, testsupport::kWhite));
  const Rect wide{-32768, -32768, 32767, 32767};
  // Playback draws through the port's clip and pen, so both are opened and reset first.
  ClipRect(&wide);
  PenNormal();
  const Rect frame{0, 0, 40, 48};
  DrawPicture(pic, &frame);
  testsupport::SaveForLooking(testsupport::ViewOf(direct), "scene-direct");
  testsupport::SaveForLooking(View(), "scene-replayed");
  EXPECT_TRUE(testsupport::SamePixels(testsupport::ViewOf(direct), View(), frame));
  Rect bounds;
  EXPECT_EQ(frame, *QDGetPictureBounds(pic, &bounds));
  // picSize holds the low 16 bits of the handle's size; a size of 70000 would be stored as 70000 &
  // 0xFFFF = 4464.
  EXPECT_EQ(SInt16(GetHandleSize(reinterpret_cast<Handle>(pic)) & 0xFFFF), (*pic)->picSize);
  KillPicture(pic);
  DisposeGWorld(direct);
}

TEST_F(PictureTest, ScaledAndOffsetPlayback) {
  // An 8 × 8 frame whose top-left 4 × 4 quarter is painted.
  const Rect frame{10, 10, 18, 18};
  PicHandle pic = OpenPicture(&frame);
  const Rect quarter{10, 10, 14, 14};
  PaintRect(&quarter);
  ClosePicture();
  const Rect twice{0, 0, 16, 16};
  // Played into 16 × 16 at the origin everything doubles, so the quarter becomes 8 × 8: 64 pixels,
  // with (7, 7) black and (8, 8) white.
  DrawPicture(pic, &twice);
  EXPECT_EQ(64, testsupport::CountPixels(View(), Rect{0, 0, 40, 48}, testsupport::kBlack));
  EXPECT_EQ(0u, At(7, 7));
  EXPECT_EQ(0xFFFFFFu, At(8, 8));
  const Rect all{0, 0, 40, 48};
  EraseRect(&all);
  // Same size, moved: the quarter lands on rows 20-23, columns 30-33.
  const Rect moved{20, 30, 28, 38};
  DrawPicture(pic, &moved);
  EXPECT_TRUE(Art(Rect{20, 29, 25, 35}, {".####.", ".####.", ".####.", ".####.", "......"}));
  KillPicture(pic);
}

TEST_F(PictureTest, PlaybackRestoresPortStateAndHonoursTheClip) {
  const Rect frame{0, 0, 10, 10};
  PicHandle pic = OpenPicture(&frame);
  const RGBColor green{0, 0xFFFF, 0};
  RGBForeColor(&green);
  PenSize(4, 4);
  PenMode(patXor);
  const Rect r{0, 0, 10, 10};
  PaintRect(&r);
  ClosePicture();
  ForeColor(blackColor);
  PenNormal();
  // The clip keeps rows 0-9, columns 0-4, so 50 pixels change.
  const Rect clip{0, 0, 10, 5};
  ClipRect(&clip);
  DrawPicture(pic, &frame);
  PenState ps;
  GetPenState(&ps);
  // After playback the pen, fore colour and clip are those set before it, not the recorded ones.
  EXPECT_EQ((Point{1, 1}), ps.pnSize);
  EXPECT_EQ(patCopy, ps.pnMode);
  RGBColor c;
  GetForeColor(&c);
  EXPECT_EQ((RGBColor{0, 0, 0}), c);
  StRegion after;
  GetClip(after);
  EXPECT_EQ(clip, after.Bounds());
  // XOR of white with a solid pen gives black, inside the clip only.
  EXPECT_EQ(50, testsupport::CountPixels(View(), Rect{0, 0, 40, 48}, testsupport::kBlack));
  KillPicture(pic);
}

// A copy of the world onto itself, recorded and played into a fresh white world, must reproduce
// the scene.
TEST_F(PictureTest, RecordsCopyBitsOfTheWorldOntoItself) {
  DrawScene();
  const Rect frame{0, 0, 40, 48};
  PicHandle pic = OpenPicture(&frame);
  const BitMap* bits = GetPortBitMapForCopyBits(mWorld);
  CopyBits(bits, bits, &frame, &frame, srcCopy, nullptr);
  ClosePicture();
  GWorldPtr original = mWorld;
  mWorld = nullptr;
  MakeWorld(frame);
  DrawPicture(pic, &frame);
  EXPECT_TRUE(testsupport::SamePixels(testsupport::ViewOf(original), View(), frame));
  KillPicture(pic);
  DisposeGWorld(original);
}

// Playing a picture back while another is recorded copies its drawing into the new one.
TEST_F(PictureTest, PlaybackInsideARecordingIsRecorded) {
  const Rect frame{0, 0, 40, 48};
  PicHandle inner = OpenPicture(&frame);
  DrawScene();
  ClosePicture();
  const Rect wide{-32768, -32768, 32767, 32767};
  ClipRect(&wide);
  PenNormal();
  PicHandle outer = OpenPicture(&frame);
  DrawPicture(inner, &frame);
  ClosePicture();
  // Recording the outer picture kept the inner picture's playback off the pixels.
  EXPECT_EQ(40 * 48, testsupport::CountPixels(View(), frame, testsupport::kWhite));
  // Playing the outer picture into one world and the inner one into a fresh world must give the
  // same pixels.
  DrawPicture(outer, &frame);
  GWorldPtr viaOuter = mWorld;
  mWorld = nullptr;
  MakeWorld(frame);
  DrawPicture(inner, &frame);
  EXPECT_TRUE(testsupport::SamePixels(testsupport::ViewOf(viaOuter), View(), frame));
  DisposeGWorld(viaOuter);
  KillPicture(inner);
  KillPicture(outer);
}

TEST_F(PictureTest, RecordsInLocalCoordinatesAfterSetOrigin) {
  // SetOrigin takes h then v, so local coordinates start at v 200, h 100 and the frame is the
  // top-left 10 × 10.
  SetOrigin(100, 200);
  const Rect frame{200, 100, 210, 110};
  PicHandle pic = OpenPicture(&frame);
  const Rect r{202, 102, 204, 104};
  PaintRect(&r);
  ClosePicture();
  SetOrigin(0, 0);
  const Rect dst{0, 0, 10, 10};
  DrawPicture(pic, &dst);
  // The rectangle two pixels inside the frame plays back at rows 2-3, columns 2-3.
  EXPECT_TRUE(Art(Rect{1, 1, 5, 5}, {"....", ".##.", ".##.", "...."}));
  KillPicture(pic);
}

TEST_F(PictureTest, OnlyOnePictureOpenPerPort) {
  const Rect frame{0, 0, 4, 4};
  PicHandle first = OpenPicture(&frame);
  EXPECT_NE(nullptr, first);
  // A second OpenPicture on the same port while one is open returns null.
  EXPECT_EQ(nullptr, OpenPicture(&frame));
  ClosePicture();
  ClosePicture();  // a second close is harmless
  KillPicture(first);
}

TEST_F(PictureTest, DisposingAWorldWithOpenRecordingsLetsThemGo) {
  GWorldPtr temp = nullptr;
  const Rect b{0, 0, 4, 4};
  ASSERT_EQ(noErr, NewGWorld(&temp, 32, &b, nullptr, nullptr, 0));
  SetGWorld(temp, nullptr);
  // A picture and a region are both left open on temp when it is disposed.
  PicHandle pic = OpenPicture(&b);
  PaintRect(&b);
  OpenRgn();
  FrameRect(&b);
  SetGWorld(mWorld, nullptr);
  DisposeGWorld(temp);
  Rect frame;
  // The picture handle survives the world and keeps its frame.
  EXPECT_EQ(b, *QDGetPictureBounds(pic, &frame));
  KillPicture(pic);
}

TEST_F(PictureTest, HandleTooShortForTheFrameHasNoBounds) {
  // Each size is shorter than a size word and frame rectangle together, 10 bytes; 9 is one short.
  for (Size size : {Size(0), Size(3), Size(9)}) {
    SCOPED_TRACE(size);
    Handle h = NewHandle(size);
    ASSERT_NE(h, nullptr);
    // Filled with non-zero bytes so nothing passes by reading zeros.
    if (size > 0) std::memset(*h, 0x7F, std::size_t(size));
    PicHandle pic = reinterpret_cast<PicHandle>(h);
    // Bounds start non-zero so the test sees them set to zero.
    Rect bounds{1, 2, 3, 4};
    QDGetPictureBounds(pic, &bounds);  // caught under the sanitizers when it reads past
    EXPECT_EQ(bounds, (Rect{0, 0, 0, 0}));
    const Rect dst{0, 0, 10, 10};
    DrawPicture(pic, &dst);
    EXPECT_EQ(0, testsupport::CountPixels(View(), Rect{0, 0, 40, 48}, testsupport::kBlack));
    DisposeHandle(h);
  }
}

TEST_F(PictureTest, EmptyFrameDrawsNothing) {
  // The frame has zero height.
  const Rect frame{0, 0, 0, 10};
  PicHandle pic = OpenPicture(&frame);
  const Rect r{0, 0, 5, 5};
  PaintRect(&r);
  ClosePicture();
  const Rect dst{0, 0, 10, 10};
  DrawPicture(pic, &dst);
  EXPECT_EQ(0, testsupport::CountPixels(View(), Rect{0, 0, 40, 48}, testsupport::kBlack));
  KillPicture(pic);
}

TEST_F(PictureTest, ReaderGivesOpsWithTheirState) {
  const Rect frame{0, 0, 20, 20};
  PicHandle pic = OpenPicture(&frame);
  // PenSize takes h then v, so the recorded pen is {v 3, h 2}, and MoveTo(1, 2) becomes from {v 2,
  // h 1}.
  PenSize(2, 3);
  const RGBColor red{0xFFFF, 0, 0};
  RGBForeColor(&red);
  MoveTo(1, 2);
  LineTo(5, 6);
  const Rect clip{0, 0, 10, 10};
  ClipRect(&clip);
  Pattern gray;
  GetQDGlobalsGray(&gray);
  const Rect r{1, 1, 4, 4};
  FillOval(&r, &gray);
  ClosePicture();
  DecodedPicture d;
  ASSERT_TRUE(DecodePicture(pic, d));
  EXPECT_EQ(frame, d.frame);
  // Only drawing makes ops; the pen, colour and clip ride along as each op's state.
  ASSERT_EQ(2u, d.ops.size());
  EXPECT_EQ(PictOpKind::kLine, d.ops[0].kind);
  EXPECT_EQ((Point{2, 1}), d.ops[0].from);
  EXPECT_EQ((Point{6, 5}), d.ops[0].to);
  EXPECT_EQ((Point{3, 2}), d.ops[0].state.penSize);
  EXPECT_EQ(red, d.ops[0].state.fore);
  // The clip was set after the line, so only the oval carries it.
  EXPECT_FALSE(d.ops[0].state.hasClip);
  EXPECT_EQ(PictOpKind::kOval, d.ops[1].kind);
  EXPECT_EQ(PictVerb::kFill, d.ops[1].verb);
  EXPECT_EQ(gray, d.ops[1].fillPat);
  EXPECT_TRUE(d.ops[1].state.hasClip);
  EXPECT_EQ(std::vector<Rect>{clip}, d.ops[1].state.clip);
  KillPicture(pic);
}

TEST(PictureFormatTest, MalformedBytesAreRefused) {
  PictWriter w(Rect{0, 0, 10, 10});
  w.Begin(PictOpcode::kRect);
  w.U8(1);
  w.RectValue(Rect{0, 0, 5, 5});
  w.End();
  std::vector<std::uint8_t> bytes = w.Finish();
  DecodedPicture d;
  ASSERT_TRUE(DecodePicture(bytes.data(), bytes.size(), d));
  EXPECT_EQ(1u, d.ops.size());
  // Cut anywhere, the reader stops without reading past the end.
  for (std::size_t n = 0; n < bytes.size(); ++n)
    EXPECT_FALSE(DecodePicture(bytes.data(), n, d)) << n;
  // A record claiming more bytes than there are.
  std::vector<std::uint8_t> bad = bytes;
  bad[10 + 4 + 2 + 4 + 4 + 2 + 1] = 0x7F;
  EXPECT_FALSE(DecodePicture(bad.data(), bad.size(), d));
  // A verb out of range, a region count far too large.
  std::vector<std::uint8_t> verb = bytes;
  verb[10 + 16 + 5] = 9;
  EXPECT_FALSE(DecodePicture(verb.data(), verb.size(), d));
  // A region record announcing 0x10000000 entries with nothing after them.
  PictWriter big(Rect{0, 0, 10, 10});
  big.Begin(PictOpcode::kRegion);
  big.U8(1);
  big.U32(0x10000000);
  big.End();
  const auto bigBytes = big.Finish();
  EXPECT_FALSE(DecodePicture(bigBytes.data(), bigBytes.size(), d));
  // Twenty bytes of text are no picture.
  EXPECT_FALSE(DecodePicture("not a picture at all", 20, d));
}

TEST_F(PictureTest, GarbageHandleDrawsNothing) {
  // Forty zero bytes, and then a null handle, draw nothing.
  Handle h = NewHandleClear(40);
  const Rect dst{0, 0, 10, 10};
  DrawPicture(reinterpret_cast<PicHandle>(h), &dst);
  DrawPicture(nullptr, &dst);
  EXPECT_EQ(0, testsupport::CountPixels(View(), Rect{0, 0, 40, 48}, testsupport::kBlack));
  DisposeHandle(h);
}

TEST_F(PictureTest, PngPicturesDrawScaledAndUntinted) {
  GWorldPtr art = nullptr;
  // The art is 2 rows by 3 columns; only column 0 is painted red.
  const Rect b{0, 0, 2, 3};
  ASSERT_EQ(noErr, NewGWorld(&art, 32, &b, nullptr, nullptr, 0));
  SetGWorld(art, nullptr);
  const Rect left{0, 0, 2, 1};
  const RGBColor red{0xFFFF, 0, 0};
  RGBForeColor(&red);
  PaintRect(&left);
  SetGWorld(mWorld, nullptr);
  std::vector<std::uint8_t> png;
  // Width 3 and height 2, with the world's own row bytes.
  ASSERT_TRUE(EncodePNG(GetPixBaseAddr(GetGWorldPixMap(art)), GetPixRowBytes(GetGWorldPixMap(art)),
                        3, 2, png));
  DisposeGWorld(art);
  PicHandle pic = NewPictureFromPNG(png.data(), png.size());
  ASSERT_NE(nullptr, pic);
  Rect frame;
  EXPECT_EQ(b, *QDGetPictureBounds(pic, &frame));
  // Grey fore and back would tint a CopyBits; a PNG picture must ignore them.
  const RGBColor grey{0xBBBB, 0xBBBB, 0xBBBB};
  RGBForeColor(&grey);
  RGBBackColor(&grey);
  // A 4 × 6 destination doubles the picture, so the red column covers columns 0-1 of rows 0-3.
  const Rect dst{0, 0, 4, 6};
  DrawPicture(pic, &dst);
  EXPECT_TRUE(Art(Rect{0, 0, 5, 7}, {"##.....", "##.....", "##.....", "##.....", "......."},
                  testsupport::Rgb(255, 0, 0)));
  EXPECT_EQ(0xFFFFFFu, At(5, 3));
  KillPicture(pic);
  EXPECT_EQ(nullptr, NewPictureFromPNG("\x89PNG nope", 9));
}

// A mask picture drawn into a one-bit world and turned into a region: grey edge pixels go
// to the nearer of black and white.
TEST_F(PictureTest, MaskPictureThroughOneBitWorldGivesRegion) {
  // Black, dark grey, light grey and white: 0x40 lies nearer black and 0xC0 nearer white, so the
  // first two pixels count as set.
  const std::uint32_t row[4] = {0xFF000000u, 0xFF404040u, 0xFFC0C0C0u, 0xFFFFFFFFu};
  std::vector<std::uint8_t> png;
  // Row bytes 16 are four 4-byte pixels.
  ASSERT_TRUE(EncodePNG(row, 16, 4, 1, png));
  PicHandle pic = NewPictureFromPNG(png.data(), png.size());
  ASSERT_NE(nullptr, pic);
  GWorldPtr mono = nullptr;
  // Rows 10-11, columns 20-27: the 4 × 1 picture doubles each way, so its two set pixels cover
  // columns 20-23 of both rows.
  const Rect frame{10, 20, 12, 28};
  ASSERT_EQ(noErr, NewGWorld(&mono, 1, &frame, nullptr, nullptr, 0));
  SetGWorld(mono, nullptr);
  // Erased first so every pixel the picture leaves unset is white.
  EraseRect(&frame);
  DrawPicture(pic, &frame);
  StRegion rgn;
  BitMapToRegion(rgn, GetPortBitMapForCopyBits(mono));
  StRegion expected(Rect{10, 20, 12, 24});
  EXPECT_TRUE(EqualRgn(rgn, expected));
  SetGWorld(mWorld, nullptr);
  DisposeGWorld(mono);
  KillPicture(pic);
}

TEST_F(PictureTest, WritesPicturesAsPng) {
  // The frame is 6 rows by 9 columns, so the PNG is 9 wide and 6 high; row 1, column 1 is inside
  // the painted rectangle.
  const Rect frame{0, 0, 6, 9};
  PicHandle pic = OpenPicture(&frame);
  const Rect r{1, 1, 3, 4};
  PaintRect(&r);
  ClosePicture();
  ASSERT_TRUE(WritePictureToPNG(pic, "picture-written.png"));
  std::ifstream in("picture-written.png", std::ios::binary);
  const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
  std::vector<std::uint32_t> pixels;
  int w = 0, h = 0;
  ASSERT_TRUE(DecodePNG(bytes.data(), bytes.size(), pixels, w, h));
  EXPECT_EQ(9, w);
  EXPECT_EQ(6, h);
  EXPECT_EQ(testsupport::kBlack, pixels[1 * 9 + 1]);
  EXPECT_EQ(testsupport::kWhite, pixels[0]);
  KillPicture(pic);
}

struct TextCall {
  Point at;
  std::string text;
  SInt16 font, size;
  Style face;
  RGBColor fore;
};
// The replay hook is a plain function with no user data, so its calls are gathered in this global.
std::vector<TextCall> gTextCalls;

// Keeps all n bytes, the high ones too, with the port's text state and fore colour at the moment
// of the call.
void RecordingReplay(GrafPtr port, Point at, const UInt8* bytes, std::size_t n) {
  gTextCalls.push_back({at, std::string(reinterpret_cast<const char*>(bytes), n), port->txFont,
                        port->txSize, port->txFace, port->rgbFgColor});
}

TEST_F(PictureTest, TextRunsAreRecordedAndReplayedThroughTheHook) {
  const Rect frame{0, 0, 20, 20};
  PicHandle pic = OpenPicture(&frame);
  // While a picture records, drawing on the port is hidden; closing it shows drawing again.
  EXPECT_TRUE(IsRecordingPicture(mWorld));
  EXPECT_TRUE(IsDrawingHidden(mWorld));
  mWorld->txFont = 1;
  mWorld->txSize = 8;
  mWorld->txFace = bold;
  const RGBColor red{0xFFFF, 0, 0};
  RGBForeColor(&red);
  // A byte above 0x7F must come back unchanged.
  const UInt8 text[] = {'x', '=', 0x8E};
  RecordText(mWorld, Point{10, 3}, text, 3);
  ClosePicture();
  EXPECT_FALSE(IsDrawingHidden(mWorld));
  // The port's text state is reset so the hook can only see values that come from the picture.
  mWorld->txFont = 0;
  mWorld->txSize = 0;
  mWorld->txFace = normal;
  ForeColor(blackColor);
  gTextCalls.clear();
  // The hook is set only around the playback and cleared right after.
  SetTextReplayProc(&RecordingReplay);
  const Rect twice{0, 0, 40, 40};
  DrawPicture(pic, &twice);
  SetTextReplayProc(nullptr);
  ASSERT_EQ(1u, gTextCalls.size());
  // The frame is played at twice its size, so {v 10, h 3} becomes {v 20, h 6} and size 8 becomes
  // 16.
  EXPECT_EQ((Point{20, 6}), gTextCalls[0].at);
  EXPECT_EQ("x=\x8E", gTextCalls[0].text);
  EXPECT_EQ(1, gTextCalls[0].font);
  EXPECT_EQ(16, gTextCalls[0].size);  // scaled with the picture
  EXPECT_EQ(bold, gTextCalls[0].face);
  EXPECT_EQ(red, gTextCalls[0].fore);
  EXPECT_EQ(0, mWorld->txFont);  // the port's text state comes back
  KillPicture(pic);
}

}  // namespace
