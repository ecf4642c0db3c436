// Reading the binary resource file: well-formed files open, truncated and corrupt ones are
// refused with mapReadErr and a message, never read past their end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "toolbox/memory/MacMemory.h"
#include "toolbox/resources/ResourceFile.h"
#include "toolbox/resources/Resources.h"

using toolbox::resources::ResourceEntry;

namespace {

// Builds three entries with BuildResourceFile and returns the file's bytes. The STR# data is a
// big-endian count of 2 followed by the Pascal strings "un" and "deux". The second entry has a
// negative ID, and the third has no data at all, so the zero-length case is covered.
std::vector<unsigned char> SampleFile() {
  std::vector<ResourceEntry> entries(3);
  entries[0].type = FourCC("STR#");
  entries[0].id = 128;
  entries[0].data = {0, 2, 2, 'u', 'n', 4, 'd', 'e', 'u', 'x'};
  entries[0].hasName = true;
  entries[0].name = "list";
  entries[1].type = FourCC("TEXT");
  entries[1].id = -5;
  entries[1].data = {'a', 'b', 'c'};
  entries[2].type = FourCC("TEXT");
  entries[2].id = 7;
  entries[2].attributes = resPurgeable;
  std::vector<unsigned char> bytes;
  std::string message;
  EXPECT_TRUE(toolbox::resources::BuildResourceFile(entries, bytes, message)) << message;
  return bytes;
}

// Writes v big-endian over four existing bytes starting at at, so Put32(b, 8, 0xFFFFFFFF) sets
// bytes 8 to 11 to FF; b must already hold at + 4 bytes.
void Put32(std::vector<unsigned char>& b, size_t at, UInt32 v) {
  for (int i = 0; i < 4; ++i) b[at + size_t(i)] = (unsigned char)(v >> (24 - 8 * i));
}

class ResourceFileTest : public testing::Test {
 protected:
  // Each test starts and ends with an empty Resource Manager, so files opened by one test never
  // answer another test's look-ups.
  void SetUp() override { toolbox::resources::ResetResourceManager(); }
  void TearDown() override { toolbox::resources::ResetResourceManager(); }
};

TEST_F(ResourceFileTest, WellFormedFileParses) {
  std::vector<unsigned char> bytes = SampleFile();
  std::vector<ResourceEntry> out;
  OSErr err;
  std::string message;
  ASSERT_TRUE(toolbox::resources::ParseResourceFile(bytes.data(), bytes.size(), out, err, message));
  ASSERT_EQ(out.size(), 3u);
  EXPECT_EQ(out[0].type, FourCC("STR#"));
  EXPECT_EQ(out[0].name, "list");
  EXPECT_EQ(out[1].id, -5);  // sorted by type then ID
  EXPECT_EQ(out[2].attributes, resPurgeable);
  EXPECT_TRUE(out[2].data.empty());
}

// Cuts the file at every length from 0 to one byte short, so each field of the header, entry
// table, name area and data is at some point the one truncated; only the full length may open.
TEST_F(ResourceFileTest, EveryTruncationIsRefused) {
  std::vector<unsigned char> bytes = SampleFile();
  for (size_t n = 0; n < bytes.size(); ++n) {
    SInt16 ref = OpenResFileFromMemory(bytes.data(), n, "cut");
    EXPECT_EQ(ref, -1) << "length " << n;
    EXPECT_EQ(ResError(), mapReadErr) << "length " << n;
    EXPECT_FALSE(ResErrorMessage().empty());
  }
  // A positive reference number means the whole file opened; -1 is the failure value checked
  // above.
  EXPECT_GT(OpenResFileFromMemory(bytes.data(), bytes.size()), 0);
}

struct Corruption {
  const char* name;
  size_t offset;
  UInt32 value;
  const char* message;
};

// Lets gtest print a case by its name instead of dumping the struct's bytes.
void PrintTo(const Corruption& c, std::ostream* os) { *os << c.name; }

class ResourceFileCorrupt : public testing::TestWithParam<Corruption> {};

TEST_P(ResourceFileCorrupt, IsRefusedWithMessage) {
  std::vector<unsigned char> bytes = SampleFile();
  // Overwrites one 32-bit field of an otherwise valid file. The name, data-offset and data-length
  // fields patched are entry 0's, while offset 40 is entry 1's type, so 'AAAA' sorts before entry
  // 0's STR#.
  Put32(bytes, GetParam().offset, GetParam().value);
  std::vector<ResourceEntry> out;
  OSErr err;
  std::string message;
  EXPECT_FALSE(toolbox::resources::ParseResourceFile(bytes.data(), bytes.size(), out, err, message));
  EXPECT_EQ(err, mapReadErr);
  EXPECT_NE(message.find(GetParam().message), std::string::npos) << message;
}

// Offsets: header 0..19, entry k at 20 + 20k (type, id+attrs, name, data offset, length).
INSTANTIATE_TEST_SUITE_P(
    Cases, ResourceFileCorrupt,
    testing::Values(Corruption{"BadMagic", 0, FourCC("RIFF"), "bad magic"},
                    Corruption{"BadVersion", 4, 0x00090000, "version"},
                    Corruption{"HugeCount", 8, 0xFFFFFFFF, "entry table"},
                    Corruption{"NameAreaOutside", 12, 0xFFFFFF00, "name area"},
                    Corruption{"NameOutside", 28, 500, "name outside"},
                    Corruption{"DataOffsetOutside", 32, 0xFFFFFFF0, "outside the file"},
                    Corruption{"DataLengthOutside", 36, 0x7FFFFFFF, "outside the file"},
                    Corruption{"OutOfOrder", 40, FourCC("AAAA"), "out of order"}),
    [](const testing::TestParamInfo<Corruption>& info) { return std::string(info.param.name); });

TEST_F(ResourceFileTest, MissingFileGivesFnfErr) {
  EXPECT_EQ(OpenResFileAtPath("/nonexistent/none.rsrc"), -1);
  EXPECT_EQ(ResError(), fnfErr);
  EXPECT_NE(ResErrorMessage().find("/nonexistent/none.rsrc"), std::string::npos);
}

// Two entries with the same type and ID could not both be looked up, so the builder refuses the
// pair and names the cause.
TEST_F(ResourceFileTest, DuplicatesAreNotWritten) {
  std::vector<ResourceEntry> entries(2);
  entries[0].type = entries[1].type = FourCC("TEXT");
  entries[0].id = entries[1].id = 1;
  std::vector<unsigned char> bytes;
  std::string message;
  EXPECT_FALSE(toolbox::resources::BuildResourceFile(entries, bytes, message));
  EXPECT_NE(message.find("duplicate"), std::string::npos);
}

}  // namespace
