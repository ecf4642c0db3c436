// The Resource Manager's look-ups over open files: search order, counts, indexes, names,
// handles released, detached and closed, string lists.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "toolbox/memory/MacMemory.h"
#include "toolbox/resources/ResourceFile.h"
#include "toolbox/resources/Resources.h"

using toolbox::resources::ResourceEntry;

namespace {

// Makes an entry from a four-character type. type must point to at least five chars, as a
// four-letter literal with its terminator does, because FourCC reads it as a char[5]. A null name
// leaves the entry unnamed.
ResourceEntry Entry(const char* type, SInt16 id, std::string data, const char* name = nullptr) {
  ResourceEntry e;
  e.type = FourCC(*reinterpret_cast<const char(*)[5]>(type));
  e.id = id;
  e.data.assign(data.begin(), data.end());
  if (name) {
    e.hasName = true;
    e.name = name;
  }
  return e;
}

// Builds the entries into a file image and opens it from memory, returning the reference number;
// as SetUp shows, the file opened last becomes current.
SInt16 Open(std::vector<ResourceEntry> entries) {
  std::vector<unsigned char> bytes;
  std::string message;
  EXPECT_TRUE(toolbox::resources::BuildResourceFile(std::move(entries), bytes, message));
  return OpenResFileFromMemory(bytes.data(), bytes.size());
}

// A null handle reads as "<null>", so a failed look-up shows in the assertion message instead of
// dereferencing a null handle.
std::string Text(Handle h) { return h ? std::string(*h, size_t(GetHandleSize(h))) : "<null>"; }

// Returns a Pascal string held in one static buffer, so each result is overwritten by the next
// call and must be used before P is called again.
ConstStr255Param P(const char* s) {
  static unsigned char buf[256];
  buf[0] = (unsigned char)std::strlen(s);
  std::memcpy(buf + 1, s, buf[0]);
  return buf;
}

class ResourcesTest : public testing::Test {
 protected:
  // The app file is opened before the document file, so the document is current and searched
  // first, with the app behind it. The STR# holds a count of 3, then "un", an empty string and
  // "trois": 2 + 3 + 1 + 6 = 12 bytes, the length given so the embedded zeros are kept.
  void SetUp() override {
    toolbox::resources::ResetResourceManager();
    mApp = Open({Entry("TEXT", 1, "app one", "first"), Entry("TEXT", 2, "app two"),
                 Entry("STR#", 128, std::string("\0\3\2un\0\5trois", 12))});
    mDoc = Open({Entry("TEXT", 1, "doc one"), Entry("TEXT", 9, "doc nine", "ninth"),
                 Entry("PICT", 4, "p")});
  }
  void TearDown() override { toolbox::resources::ResetResourceManager(); }
  SInt16 mApp = 0, mDoc = 0;
};

TEST_F(ResourcesTest, CurrentFileIsSearchedFirstThenOlderOnes) {
  EXPECT_EQ(CurResFile(), mDoc);
  EXPECT_EQ(Text(GetResource(FourCC("TEXT"), 1)), "doc one");
  EXPECT_EQ(Text(GetResource(FourCC("TEXT"), 2)), "app two");
  // Get1Resource searches only the current file, so the app's TEXT 2 that GetResource found above
  // is not seen here.
  EXPECT_EQ(Get1Resource(FourCC("TEXT"), 2), nullptr);
  EXPECT_EQ(ResError(), resNotFound);
  UseResFile(mApp);
  EXPECT_EQ(Text(GetResource(FourCC("TEXT"), 1)), "app one");
  EXPECT_EQ(GetResource(FourCC("TEXT"), 9), nullptr);  // a newer file is not searched
  UseResFile(999);
  EXPECT_EQ(ResError(), resFNotFound);
  EXPECT_EQ(CurResFile(), mApp);
}

TEST_F(ResourcesTest, CountsAndIndexes) {
  EXPECT_EQ(Count1Resources(FourCC("TEXT")), 2);
  // Each file holds two TEXT resources, so the whole chain counts 4.
  EXPECT_EQ(CountResources(FourCC("TEXT")), 4);
  EXPECT_EQ(Count1Resources(FourCC("snd ")), 0);
  EXPECT_EQ(Text(Get1IndResource(FourCC("TEXT"), 2)), "doc nine");
  EXPECT_EQ(Get1IndResource(FourCC("TEXT"), 3), nullptr);
  EXPECT_EQ(Get1IndResource(FourCC("TEXT"), 0), nullptr);
  // Chain indexes run through the current file first: 1 and 2 are the document's IDs 1 and 9, so 3
  // is the app's ID 1.
  EXPECT_EQ(Text(GetIndResource(FourCC("TEXT"), 3)), "app one");
  EXPECT_EQ(Count1Types(), 2);
  ResType t;
  Get1IndType(&t, 1);
  // The document holds PICT and TEXT, and index 1 is PICT, which sorts first.
  EXPECT_EQ(t, FourCC("PICT"));
}

TEST_F(ResourcesTest, NamedLookupAndInfo) {
  Handle h = GetNamedResource(FourCC("TEXT"), P("first"));
  EXPECT_EQ(Text(h), "app one");
  // The name belongs to the app file, so a one-file look-up in the document fails, and "firs"
  // shows that a name must match in full.
  EXPECT_EQ(Get1NamedResource(FourCC("TEXT"), P("first")), nullptr);
  EXPECT_EQ(GetNamedResource(FourCC("TEXT"), P("firs")), nullptr);
  SInt16 id;
  ResType type;
  Str255 name;
  GetResInfo(h, &id, &type, name);
  EXPECT_EQ(id, 1);
  EXPECT_EQ(type, FourCC("TEXT"));
  EXPECT_EQ(std::string(reinterpret_cast<char*>(name + 1), name[0]), "first");
  EXPECT_EQ(HomeResFile(h), mApp);
}

TEST_F(ResourcesTest, SameHandleUntilReleasedOrDetached) {
  Handle a = GetResource(FourCC("TEXT"), 2);
  EXPECT_EQ(GetResource(FourCC("TEXT"), 2), a);
  ReleaseResource(a);
  EXPECT_EQ(ResError(), noErr);
  Handle b = GetResource(FourCC("TEXT"), 2);
  ASSERT_NE(b, nullptr);
  DetachResource(b);
  Handle c = GetResource(FourCC("TEXT"), 2);
  EXPECT_NE(c, b);
  SInt16 id = 0;
  GetResInfo(b, &id, nullptr, nullptr);  // no longer a resource
  EXPECT_EQ(ResError(), resNotFound);
  CloseResFile(mApp);  // disposes of c, not of the detached b
  EXPECT_EQ(Text(b), "app two");
  DisposeHandle(b);
  EXPECT_EQ(CurResFile(), mDoc);
  EXPECT_EQ(GetResource(FourCC("TEXT"), 2), nullptr);
  ReleaseResource(nullptr);
  EXPECT_EQ(ResError(), resNotFound);
}

TEST_F(ResourcesTest, ClosingTheCurrentFileMakesTheLastOpenOneCurrent) {
  CloseResFile(mDoc);
  EXPECT_EQ(CurResFile(), mApp);
  CloseResFile(mDoc);
  EXPECT_EQ(ResError(), resFNotFound);
  CloseResFile(mApp);
  EXPECT_EQ(CurResFile(), -1);
  EXPECT_EQ(GetResource(FourCC("TEXT"), 1), nullptr);
}

TEST_F(ResourcesTest, IndexedStrings) {
  struct Case {
    SInt16 index;
    const char* text;
    OSErr err;
  } cases[] = {{1, "un", noErr}, {2, "", noErr}, {3, "trois", noErr}, {0, "", resNotFound},
               {4, "", resNotFound}, {-1, "", resNotFound}};
  for (const Case& c : cases) {
    Str255 s;
    // The length byte is set to a nonzero value beforehand, so the test sees GetIndString reset it
    // to 0 for a failed index.
    s[0] = 9;
    GetIndString(s, 128, c.index);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(s + 1), s[0]), c.text) << c.index;
    EXPECT_EQ(ResError(), c.err) << c.index;
  }
  Str255 s;
  GetIndString(s, 999, 1);
  EXPECT_EQ(s[0], 0);
  EXPECT_EQ(ResError(), resNotFound);
}

TEST_F(ResourcesTest, TruncatedStringListIsAnErrorNotAnOverrun) {
  toolbox::resources::ResetResourceManager();
  // Both resources claim more bytes than they hold. The STR# literal is cut to 7 bytes ending
  // "\0\2\2ab\7x", so string 2 claims 7 bytes with only 1 left. The STR has a length byte of 9
  // before only "ab".
  Open({Entry("STR#", 1, std::string("\0\2\2ab\7xy", 7)), Entry("STR ", 2, "\11ab")});
  Str255 s;
  GetIndString(s, 1, 1);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(s + 1), s[0]), "ab");
  GetIndString(s, 1, 2);
  EXPECT_EQ(s[0], 0);
  EXPECT_EQ(ResError(), mapReadErr);
  EXPECT_EQ(GetString(2), nullptr);
  EXPECT_EQ(ResError(), mapReadErr);
}

// A program that opens and closes resource files all day: past 32767 opens the numbers
// start again, skipping the ones still open, and never turn negative (a negative number
// reads as a failed open, with the file left open and nothing reported).
TEST(ResourceFileNumbers, StayPositiveAndDistinctOverManyOpens) {
  // 70000 open-and-close pairs pass 32767 twice, so numbering wraps at least twice while kept
  // stays open.
  toolbox::resources::ResetResourceManager();
  std::vector<unsigned char> bytes;
  std::string message;
  ASSERT_TRUE(toolbox::resources::BuildResourceFile({Entry("TEXT", 1, "one")}, bytes, message));
  const SInt16 kept = OpenResFileFromMemory(bytes.data(), bytes.size());
  ASSERT_GT(kept, 0);
  for (int i = 0; i < 70000; ++i) {
    const SInt16 ref = OpenResFileFromMemory(bytes.data(), bytes.size());
    ASSERT_GT(ref, 0) << "open " << i;
    ASSERT_NE(ref, kept) << "open " << i;
    CloseResFile(ref);
    ASSERT_EQ(ResError(), noErr) << "open " << i;
  }
  UseResFile(kept);
  EXPECT_EQ(Text(Get1Resource(FourCC("TEXT"), 1)), "one");
  toolbox::resources::ResetResourceManager();
}

TEST(CompiledResourceFile, SampleSetOpens) {
  const char* path = Z_RESOURCE_FILE_PATH;
  toolbox::resources::ResetResourceManager();
  SInt16 ref = OpenResFileAtPath(path);
  ASSERT_GT(ref, 0) << ResErrorMessage();
  Str255 s;
  GetIndString(s, 30000, 2);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(s + 1), s[0]), "Fen\x90tre");
  EXPECT_NE(GetResource(FourCC("PPob"), 30000), nullptr);
  EXPECT_NE(GetResource(FourCC("ALRT"), 30000), nullptr);
  // The window template's fields where the Window Manager reads them: procID at 8, refCon
  // at 14, the title at 18 and the positioning word at the next even offset after it.
  Handle wind = GetResource(FourCC("WIND"), 30000);
  ASSERT_NE(wind, nullptr);
  const unsigned char* w = reinterpret_cast<const unsigned char*>(*wind);
  auto word = [&](size_t at) { return UInt16((w[at] << 8) | w[at + 1]); };
  EXPECT_EQ(word(0), 50);  // bounds.top
  EXPECT_EQ(word(8), 0);   // procID
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(w + 19), w[18]), "Sample");
  // The positioning word sits at the first even offset after the title: with a 6-byte title at
  // 19..24, (19 + 6 + 1) & ~1 = 26; with 5 bytes, (19 + 5 + 1) & ~1 = 24.
  size_t position = (19 + w[18] + 1) & ~size_t(1);
  EXPECT_EQ(word(position), 0x280A);
  // The template ends with the positioning word, so the handle is exactly that word's offset plus
  // 2 bytes.
  EXPECT_EQ(GetHandleSize(wind), Size(position + 2));
  toolbox::resources::ResetResourceManager();
}

}  // namespace
