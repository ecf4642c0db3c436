// Source → compiled resource file → Resource Manager → stream reads, for every field type
// and for the resources built from files.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "framework/LDataStream.h"
#include "toolbox/memory/MacMemory.h"
#include "toolbox/resources/ResourceFile.h"
#include "toolbox/resources/Resources.h"
#include "tools/rezc/RezCompiler.h"

namespace {

namespace fs = std::filesystem;

// "\x04" "Beep"_pstr: a length-prefixed string literal.
ConstStr255Param operator""_pstr(const char* s, size_t) { return reinterpret_cast<ConstStr255Param>(s); }

// A 3 × 2 PNG (the compiler reads only its header).
const unsigned char kPNG[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                              0, 0, 0, 3, 0, 0, 0, 2, 8, 6, 0, 0, 0, 0x12, 0x34, 0x56, 0x78};
// The RIFF and WAVE header alone; the 'snd ' resource built from it holds exactly these 16 bytes,
// so the file goes in unchanged.
const unsigned char kWAV[] = {'R', 'I', 'F', 'F', 36, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' '};

class RezRoundTrip : public testing::Test {
 protected:
  void SetUp() override {
    // The process ID keeps separate runs of the test binary apart; every test in one run reuses
    // the directory, which TearDown removes.
    mDir = fs::temp_directory_path() / ("rezc-test-" + std::to_string(::getpid()));
    fs::create_directories(mDir);
    Write("pic.png", kPNG, sizeof kPNG);
    Write("beep.wav", kWAV, sizeof kWAV);
    // Reset before and after each test, so a resource file that one test opens is not searched by
    // the next.
    toolbox::resources::ResetResourceManager();
  }
  void TearDown() override {
    toolbox::resources::ResetResourceManager();
    fs::remove_all(mDir);
  }
  void Write(const char* name, const unsigned char* bytes, size_t n) {
    // The temporary stream closes at the end of the statement, so the bytes are on disk before the
    // compiler reads them.
    std::ofstream(mDir / name, std::ios::binary).write(reinterpret_cast<const char*>(bytes), std::streamsize(n));
  }
  // Compiles the source and opens the result as the current resource file.
  void CompileAndOpen(const std::string& source) {
    rezc::Compiler c;
    // The source is named inside mDir, beside pic.png and beep.wav, which the sources below name
    // without a directory.
    c.CompileSource((mDir / "src.zr").string(), source);
    std::vector<unsigned char> bytes;
    std::string message;
    // A failed ASSERT here returns only from this helper; the calling test goes on and is stopped
    // by its own check of the handle.
    ASSERT_TRUE(toolbox::resources::BuildResourceFile(c.Resources(), bytes, message)) << message;
    ASSERT_GT(OpenResFileFromMemory(bytes.data(), bytes.size()), 0) << ResErrorMessage();
  }
  fs::path mDir;
};

TEST_F(RezRoundTrip, EveryFieldTypeReadsBack) {
  // flags gets no value in the resource, so it takes its default kBits, 0x10 | 0x01 = 0x11. u32 is
  // given a four-character code as its number.
  CompileAndOpen(R"(
const kBits = 0x10 | 0x01
record Inner { x: SInt16  y: UInt8 }
record All {
  s8: SInt8
  u8: UInt8
  s16: SInt16
  u16: UInt16
  s32: SInt32
  u32: UInt32
  s64: SInt64
  b: Boolean
  b16: Boolean16
  ch: Char
  code: OSType
  text: PString
  pad: align(4)
  r: Rect
  p: Point
  inner: Inner
  items: list(SInt16) Inner
  fixed: array(3) UInt8
  flags: UInt32 = kBits
}
type 'ALL ' All
resource 'ALL ' 7 "everything" {
  s8 = -128 u8 = 255 s16 = -2 u16 = 65535 s32 = -100000 u32 = 'BRON' s64 = -5
  b = true b16 = true ch = "é" code = 'TEXT' text = "Fenêtre"
  r = [1, -2, 300, 400] p = [-7, 8]
  inner = { x = -9 y = 9 }
  items = [{ x = 1 y = 2 }, { x = 3 y = 4 }]
  fixed = [5, 6, 7]
}
)");
  Str255 name;
  // The length byte is split from the text because 'e' is a hex digit: "\x0aeverything" would be
  // read as a single escape.
  Handle h = GetNamedResource(FourCC("ALL "), "\x0a" "everything"_pstr);
  ASSERT_NE(h, nullptr);
  SInt16 id;
  ResType type;
  GetResInfo(h, &id, &type, name);
  EXPECT_EQ(id, 7);
  EXPECT_EQ(type, FourCC("ALL "));
  LDataStream s(*h, SInt32(GetHandleSize(h)));
  SInt8 s8; UInt8 u8; SInt16 s16; UInt16 u16; SInt32 s32; UInt32 u32; SInt64 s64;
  Boolean b; UInt16 b16; UInt8 ch; OSType code; Str255 text;
  // Reads follow the field order; Boolean16 takes two bytes, so it is read into a UInt16.
  s >> s8 >> u8 >> s16 >> u16 >> s32 >> u32 >> s64 >> b >> b16 >> ch >> code >> text;
  EXPECT_EQ(s8, -128);
  EXPECT_EQ(u8, 255);
  EXPECT_EQ(s16, -2);
  EXPECT_EQ(u16, 65535);
  EXPECT_EQ(s32, -100000);
  EXPECT_EQ(u32, FourCC("BRON"));
  EXPECT_EQ(s64, -5);
  EXPECT_EQ(b, 1);
  EXPECT_EQ(b16, 1);
  EXPECT_EQ(ch, 0x8E);  // é in Mac Roman
  EXPECT_EQ(code, FourCC("TEXT"));
  // ê becomes 0x90 in Mac Roman; the PString is its length byte followed by the bytes.
  EXPECT_EQ(std::string(reinterpret_cast<char*>(text + 1), text[0]), "Fen\x90tre");
  // The fields before pad take 38 bytes: 22 for the integers, 1 + 2 for the two Booleans, 1 for
  // ch, 4 for code and 1 + 7 for the text. Two zero bytes then bring the marker to 40.
  while (s.GetMarker() % 4) {  // the alignment padding is zeros
    UInt8 z;
    s >> z;
    EXPECT_EQ(z, 0);
  }
  Rect r;
  Point p;
  s >> r >> p;
  EXPECT_EQ(r, (Rect{1, -2, 300, 400}));
  EXPECT_EQ(p, (Point{-7, 8}));
  // Inner is packed as an SInt16 then a UInt8 with no padding, and the list's SInt16 count follows
  // it.
  SInt16 x; UInt8 y; SInt16 count;
  s >> x >> y >> count;
  EXPECT_EQ(x, -9);
  EXPECT_EQ(y, 9);
  ASSERT_EQ(count, 2);
  s >> x >> y;
  // x * 10 + y checks both fields at once: the item { x = 1 y = 2 } gives 12.
  EXPECT_EQ(x * 10 + y, 12);
  s >> x >> y;
  EXPECT_EQ(x * 10 + y, 34);
  UInt8 f[3];
  // array(3) has no count in front of it, unlike list.
  s.ReadData(f, 3);
  EXPECT_EQ(f[0] * 100 + f[1] * 10 + f[2], 567);
  UInt32 flags;
  s >> flags;
  EXPECT_EQ(flags, 0x11u);
  EXPECT_TRUE(s.AtEnd());
  // Reading past the end throws.
  EXPECT_THROW(s >> u8, framework::StreamError);
}

TEST_F(RezRoundTrip, StringsAndLists) {
  CompileAndOpen(R"(
record StringList { strings: list(UInt16) PString }
type 'STR#' StringList
record String { text: PString }
type 'STR ' String
resource 'STR#' 128 { strings = ["un", "", "trois"] }
resource 'STR ' 5 { text = "Résumé" }
)");
  Str255 s;
  // Indexes start at 1: index 3 is "trois", the third of three strings.
  GetIndString(s, 128, 3);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(s + 1), s[0]), "trois");
  GetIndString(s, 128, 2);
  EXPECT_EQ(s[0], 0);
  EXPECT_EQ(ResError(), noErr);
  // Index 2 is an empty string and gives noErr, while index 4 lies past the three strings. Both
  // give an empty result, and only ResError tells them apart.
  GetIndString(s, 128, 4);
  EXPECT_EQ(s[0], 0);
  EXPECT_EQ(ResError(), resNotFound);
  StringHandle str = GetString(5);
  ASSERT_NE(str, nullptr);
  // é becomes 0x8E in both places.
  EXPECT_EQ(std::string(reinterpret_cast<char*>(*str + 1), (*str)[0]), "R\x8esum\x8e");
}

TEST_F(RezRoundTrip, FilesBecomePicturesSoundsScriptsAndCursors) {
  CompileAndOpen(R"(
resource 'PICT' 16 { file = "pic.png" }
resource 'icns' 4041 { files = ["pic.png", "pic.png"] }
resource 'snd ' 1 "Beep" { file = "beep.wav" }
resource 'scpt' 2 { source = "return 1" }
resource 'CURS' 3 {
  hotSpot = [1, 2]
  rows = ["XXXXXXXXXXXXXXXX", "XO..............", "................", "................",
          "................", "................", "................", "................",
          "................", "................", "................", "................",
          "................", "................", "................", "...............X"]
}
)");
  Handle pict = GetResource(FourCC("PICT"), 16);
  ASSERT_NE(pict, nullptr);
  LDataStream s(*pict, SInt32(GetHandleSize(pict)));
  UInt16 size;
  Rect frame;
  s >> size >> frame;
  // The picture is a UInt16 size and a frame Rect (10 bytes), then the PNG bytes unchanged, so
  // size is 10 + 33 = 43. The frame's bottom and right are the height and width of the 3 × 2
  // picture.
  EXPECT_EQ(size, 10 + sizeof kPNG);
  EXPECT_EQ(frame, (Rect{0, 0, 2, 3}));
  EXPECT_EQ(std::memcmp(*pict + 10, kPNG, sizeof kPNG), 0);

  Handle icns = GetResource(FourCC("icns"), 4041);
  ASSERT_NE(icns, nullptr);
  LDataStream is(*icns, SInt32(GetHandleSize(icns)));
  UInt16 n, w, hgt;
  UInt32 len;
  is >> n >> w >> hgt >> len;
  // Two files give a count of 2; the width, height and byte length that follow describe the first
  // file.
  EXPECT_EQ(n, 2);
  EXPECT_EQ(w, 3);
  EXPECT_EQ(hgt, 2);
  EXPECT_EQ(len, sizeof kPNG);

  Handle snd = GetNamedResource(FourCC("snd "), "\x04" "Beep"_pstr);
  ASSERT_NE(snd, nullptr);
  EXPECT_EQ(GetHandleSize(snd), Size(sizeof kWAV));

  Handle scpt = GetResource(FourCC("scpt"), 2);
  ASSERT_NE(scpt, nullptr);
  LDataStream ss(*scpt, SInt32(GetHandleSize(scpt)));
  OSType magic;
  UInt16 version;
  UInt32 srcLen;
  ss >> magic >> version >> srcLen;
  // The script resource starts with a 'ZScr' tag and a version; the length 8 is that of "return
  // 1".
  EXPECT_EQ(magic, FourCC("ZScr"));
  EXPECT_EQ(srcLen, 8u);

  Handle curs = GetResource(FourCC("CURS"), 3);
  ASSERT_NE(curs, nullptr);
  // 68 bytes: 16 data rows of 2 bytes, 16 mask rows of 2 bytes, then the hot spot Point.
  ASSERT_EQ(GetHandleSize(curs), 68);
  LDataStream cs(*curs, 68);
  UInt16 row0, row1;
  cs >> row0 >> row1;
  EXPECT_EQ(row0, 0xFFFF);
  // 'X' sets a data bit and 'O' does not; the leftmost character is the top bit, so "XO..." gives
  // 0x8000.
  EXPECT_EQ(row1, 0x8000);
  cs.SetMarker(32 + 2, streamFrom_Start);
  UInt16 mask1;
  cs >> mask1;
  // Offset 34 is past the 32 data bytes and the first mask row. Both 'X' and 'O' set the mask, so
  // this second mask row has its top two bits set: 0xC000.
  EXPECT_EQ(mask1, 0xC000);
  cs.SetMarker(64, streamFrom_Start);
  Point hot;
  cs >> hot;
  EXPECT_EQ(hot, (Point{1, 2}));
}

// The compiler checks what a file holds against the resource type: a WAV for 'PICT' and a PNG for
// 'snd ' are both refused.
TEST_F(RezRoundTrip, NotAPictureIsRefused) {
  rezc::Compiler c;
  EXPECT_THROW(c.CompileSource((mDir / "src.zr").string(), "resource 'PICT' 1 { file = \"beep.wav\" }"),
               rezc::SourceError);
  EXPECT_THROW(c.CompileSource((mDir / "src.zr").string(), "resource 'snd ' 1 { file = \"pic.png\" }"),
               rezc::SourceError);
}

}  // namespace
