// Streams: big-endian typed reads and writes, markers, bounds checks on every read, and the
// growth of handle streams.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "framework/LDataStream.h"
#include "framework/LHandleStream.h"
#include "toolbox/memory/MacMemory.h"

namespace {

TEST(LStream, TypedValuesAreBigEndianBothWays) {
  LHandleStream s;
  Str255 text = {3, 'a', 'b', 'c'};
  // Expected bytes, traced: -2 is FE; -300 is FE D4; -70000 is FF FE EE 90; SInt64 -1 is eight FF;
  // true is one byte 1; Rect and Point are 16-bit fields, -5 being FF FB; the string is its length
  // byte then its characters.
  s << SInt8(-2) << UInt8(200) << SInt16(-300) << UInt16(0xBEEF) << SInt32(-70000)
    << UInt32(FourCC("TEXT")) << SInt64(-1) << true << Rect{1, 2, 3, 4} << Point{-5, 6};
  s << static_cast<ConstStringPtr>(text);
  const unsigned char expected[] = {0xFE, 200, 0xFE, 0xD4, 0xBE, 0xEF, 0xFF, 0xFE, 0xEE, 0x90,
                                    'T',  'E', 'X',  'T',  0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                    0xFF, 0xFF, 1,   0,    1,    0,    2,    0,    3,    0,
                                    4,    0xFF, 0xFB, 0,   6,    3,    'a',  'b',  'c'};
  // 1+1+2+2+4+4+8+1+8+4+4 = 39 bytes.
  ASSERT_EQ(s.GetLength(), SInt32(sizeof expected));
  EXPECT_EQ(std::memcmp(*s.GetDataHandle(), expected, sizeof expected), 0);

  // Rewinds so the same sequence is read back.
  s.SetMarker(0, streamFrom_Start);
  SInt8 a; UInt8 b; SInt16 c; UInt16 d; SInt32 e; OSType f; SInt64 g; bool h; Rect r; Point p; Str255 t;
  s >> a >> b >> c >> d >> e >> f >> g >> h >> r >> p >> t;
  EXPECT_EQ(a, -2);
  EXPECT_EQ(b, 200);
  EXPECT_EQ(c, -300);
  EXPECT_EQ(d, 0xBEEF);
  EXPECT_EQ(e, -70000);
  EXPECT_EQ(f, FourCC("TEXT"));
  EXPECT_EQ(g, -1);
  EXPECT_TRUE(h);
  EXPECT_EQ(r, (Rect{1, 2, 3, 4}));
  EXPECT_EQ(p, (Point{-5, 6}));
  // Compares the length byte and the three characters.
  EXPECT_EQ(std::memcmp(t, text, 4), 0);
  EXPECT_TRUE(s.AtEnd());
}

// Every kind of read on a stream one byte too short throws eofErr and leaves the marker.
struct ShortRead {
  const char* name;
  // The bytes the read takes from a stream long enough to hold them.
  SInt32 needs;
  std::function<void(LStream&)> read;
};

// Lets gtest print a case by its name.
void PrintTo(const ShortRead& r, std::ostream* os) { *os << r.name; }

class LStreamShort : public testing::TestWithParam<ShortRead> {};

TEST_P(LStreamShort, ThrowsAndKeepsTheMarker) {
  const ShortRead& r = GetParam();
  unsigned char bytes[300];
  std::memset(bytes, 0x05, sizeof bytes);  // a string's length byte says 5
  // One byte short: the string cases need 6, a length byte of 5 plus its 5 characters.
  LDataStream s(bytes, r.needs - 1);
  try {
    r.read(s);
    FAIL() << "no error";
  } catch (const framework::StreamError& e) {
    EXPECT_EQ(e.GetErrorCode(), eofErr);
  }
  // The failed read left the marker where it was.
  EXPECT_EQ(s.GetMarker(), 0);
  LDataStream whole(bytes, r.needs);
  // Read on a stream of exactly `needs` bytes, the same read succeeds and uses every byte.
  EXPECT_NO_THROW(r.read(whole));
  EXPECT_TRUE(whole.AtEnd());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LStreamShort,
    testing::Values(
        ShortRead{"SInt8", 1, [](LStream& s) { SInt8 v; s >> v; }},
        ShortRead{"SInt16", 2, [](LStream& s) { SInt16 v; s >> v; }},
        ShortRead{"UInt16", 2, [](LStream& s) { UInt16 v; s >> v; }},
        ShortRead{"SInt32", 4, [](LStream& s) { SInt32 v; s >> v; }},
        ShortRead{"OSType", 4, [](LStream& s) { OSType v; s >> v; }},
        ShortRead{"SInt64", 8, [](LStream& s) { SInt64 v; s >> v; }},
        ShortRead{"Rect", 8, [](LStream& s) { Rect v; s >> v; }},
        ShortRead{"Point", 4, [](LStream& s) { Point v; s >> v; }},
        ShortRead{"PStringBody", 6, [](LStream& s) { Str255 v; s >> v; }},
        ShortRead{"ReadPString", 6, [](LStream& s) { Str255 v; s.ReadPString(v); }},
        ShortRead{"ReadBlock", 10, [](LStream& s) { char b[10]; s.ReadBlock(b, 10); }},
        ShortRead{"PeekData", 3, [](LStream& s) { char b[3]; s.PeekData(b, 3); s.SetMarker(3, streamFrom_Start); }}),
    [](const testing::TestParamInfo<ShortRead>& info) { return std::string(info.param.name); });

TEST(LStream, PeekDoesNotMove) {
  const unsigned char bytes[] = {0, 7, 0, 9};
  LDataStream s(static_cast<const void*>(bytes), 4);
  unsigned char b[2];
  s.PeekData(b, 2);
  EXPECT_EQ(b[1], 7);
  EXPECT_EQ(s.GetMarker(), 0);
  SInt16 v;
  // The first read takes 00 07, the second 00 09.
  s >> v >> v;
  EXPECT_EQ(v, 9);
}

TEST(LStream, MarkerIsClampedAndRelative) {
  unsigned char bytes[10] = {};
  LDataStream s(bytes, 10);
  s.SetMarker(4, streamFrom_Start);
  // From 4, two back gives 2; then 3 back from the end of 10 gives 7; 50 clamps to 10, and -50
  // from 10 clamps to 0.
  s.SetMarker(-2, streamFrom_Marker);
  EXPECT_EQ(s.GetMarker(), 2);
  s.SetMarker(-3, streamFrom_End);
  EXPECT_EQ(s.GetMarker(), 7);
  s.SetMarker(50, streamFrom_Start);
  EXPECT_EQ(s.GetMarker(), 10);
  s.SetMarker(-50, streamFrom_Marker);
  EXPECT_EQ(s.GetMarker(), 0);
  // Remaining bytes are length less marker, 10 - 0.
  EXPECT_EQ(s.RemainingBytes(), 10);
}

TEST(LDataStream, WritesStayInsideTheBuffer) {
  unsigned char bytes[6] = {};
  // The buffer holds 6 bytes but the stream only 4; bytes[4] shows the failed write touched
  // nothing past them.
  LDataStream s(bytes, 4);
  s << SInt16(1);
  EXPECT_THROW(s << SInt32(2), framework::StreamError);  // 2 bytes left, 4 asked
  EXPECT_EQ(s.GetMarker(), 2);
  EXPECT_EQ(bytes[4], 0);
  s.SetLength(100);  // cannot grow past the buffer
  EXPECT_EQ(s.GetLength(), 4);
  const unsigned char ro[2] = {1, 2};
  // Made over const bytes, the stream refuses writes.
  LDataStream r(static_cast<const void*>(ro), 2);
  EXPECT_THROW(r << UInt8(0), framework::StreamError);
  LDataStream empty;
  UInt8 v;
  // A stream made with nothing has no bytes, so any read runs short.
  EXPECT_THROW(empty >> v, framework::StreamError);
}

TEST(LHandleStream, GrowsOnWriteAndHandsOverItsHandle) {
  LHandleStream s;
  EXPECT_EQ(s.GetLength(), 0);
  // On an empty stream the end is 0.
  s.SetMarker(0, streamFrom_End);
  for (int i = 0; i < 1000; ++i) s << SInt32(i);
  // 1000 values of four bytes each.
  EXPECT_EQ(s.GetLength(), 4000);
  EXPECT_EQ(GetHandleSize(s.GetDataHandle()), 4000);
  s.SetMarker(3996, streamFrom_Start);
  SInt32 last;
  s >> last;
  EXPECT_EQ(last, 999);
  // The marker is at the end, so a further read throws.
  EXPECT_THROW(s >> last, framework::StreamError);
  s.SetLength(8);
  // Cutting the length to 8 pulls the marker from 4000 back to the new end.
  EXPECT_EQ(s.GetMarker(), 8);
  Handle h = s.DetachDataHandle();
  // The stream gives up its handle and is left empty; the handle now belongs to the caller.
  EXPECT_EQ(s.GetLength(), 0);
  EXPECT_EQ(GetHandleSize(h), 8);
  LHandleStream owner(h);  // takes it back and disposes of it
  SInt32 first;
  owner >> first;
  EXPECT_EQ(first, 0);
  // With no handle a read throws, but writing grows the stream from nothing.
  LHandleStream none(nullptr);
  EXPECT_THROW(none >> first, framework::StreamError);
  none << SInt16(3);
  EXPECT_EQ(none.GetLength(), 2);
}

}  // namespace

namespace {

// A short read is a framework error like any other: the run loop's catch of LException
// takes it, and with throw alerts on, the alert shows the code and where it was thrown.
TEST(LStream, ShortReadGoesThroughTheThrowAlert) {
  // Saved and restored after the throw, so later tests keep their throw action.
  int saved = UDebugging::gDebugThrow;
  UDebugging::gDebugThrow = UDebugging::debugAction_Alert;
  UDebugging::ClearRecordedThrowAlerts();
  LDataStream empty;
  SInt32 v;
  try {
    empty >> v;
    FAIL() << "no error";
  } catch (const LException& e) {
    EXPECT_EQ(e.GetErrorCode(), eofErr);
    // The message names the bytes asked for and the bytes left.
    EXPECT_NE(std::string(e.what()).find("4 bytes with 0 left"), std::string::npos) << e.what();
  }
  UDebugging::gDebugThrow = saved;
  ASSERT_EQ(UDebugging::RecordedThrowAlerts().size(), 1u);
  // eofErr's value, -39, as text.
  EXPECT_EQ(UDebugging::RecordedThrowAlerts()[0].codeText, "-39");
  // The alert names the function that threw.
  EXPECT_EQ(UDebugging::RecordedThrowAlerts()[0].function, "ReadData");
  UDebugging::ClearRecordedThrowAlerts();
}

}  // namespace
