// The Scrap Manager: flavours of the current scrap, the errors of each call, the scrap's
// identity changing on each clear, and 'TEXT' carried to and from the host's clipboard.
#include <gtest/gtest.h>

#include <string>

#include "toolbox/base/MacErrors.h"
#include "toolbox/host/HeadlessHost.h"
#include "toolbox/host/Host.h"
#include "toolbox/scrap/Scrap.h"

namespace {

constexpr ScrapFlavorType kText = FourCC("TEXT");
constexpr ScrapFlavorType kPict = FourCC("PICT");

// A headless host whose clipboard the test reads and writes as the machine holds it.
class ClipboardHost : public toolbox::host::HeadlessHost {
 public:
  // Builds a 64 by 64 headless host; these tests use only its clipboard.
  ClipboardHost() : HeadlessHost(64, 64) {}
  std::optional<std::string> Machine() { return HostClipboardUTF8(); }
  void SetMachine(const std::string& utf8) { SetHostClipboardUTF8(utf8); }
};

class ScrapTest : public ::testing::Test {
 protected:
  // Each test starts with no active host and an empty scrap, so puts stay in memory until a test
  // installs a ClipboardHost. TearDown repeats this so that no stack-allocated host stays active
  // after its test.
  void SetUp() override {
    toolbox::host::SetActiveHost(nullptr);
    toolbox::scrap::ResetScrap();
  }
  void TearDown() override {
    toolbox::host::SetActiveHost(nullptr);
    toolbox::scrap::ResetScrap();
  }
  static ScrapRef Current() {
    // When GetCurrentScrap reports an error, the test fails and a null reference is returned.
    ScrapRef s = nullptr;
    EXPECT_EQ(GetCurrentScrap(&s), noErr);
    return s;
  }
  static OSStatus Put(ScrapFlavorType type, const std::string& data, ScrapFlavorFlags flags = 0) {
    return PutScrapFlavor(Current(), type, flags, Size(data.size()), data.data());
  }
  // Reads a flavour in two calls, size then data, into a string of that size, trimmed to the count
  // returned. When the size call fails it returns an empty string. If err is given, it holds the
  // status of the last call made.
  static std::string Get(ScrapFlavorType type, OSStatus* err = nullptr) {
    ScrapRef s = Current();
    Size size = 0;
    OSStatus e = GetScrapFlavorSize(s, type, &size);
    if (err) *err = e;
    if (e != noErr) return {};
    std::string out(std::size_t(size), '\0');
    e = GetScrapFlavorData(s, type, &size, out.data());
    if (err) *err = e;
    out.resize(std::size_t(size));
    return out;
  }
};

TEST_F(ScrapTest, FlavoursPutAreReadBack) {
  ClearCurrentScrap();
  ASSERT_EQ(Put(kText, "hello"), noErr);
  // The picture data has embedded zeros, so it is built with an explicit length of 3.
  ASSERT_EQ(Put(kPict, std::string("\0\1\2", 3), kScrapFlavorMaskSenderOnly), noErr);
  EXPECT_EQ(Get(kText), "hello");
  EXPECT_EQ(Get(kPict), std::string("\0\1\2", 3));
  // flags starts at 99, so the check shows it was written rather than left at a matching value.
  ScrapFlavorFlags flags = 99;
  EXPECT_EQ(GetScrapFlavorFlags(Current(), kPict, &flags), noErr);
  EXPECT_EQ(flags, kScrapFlavorMaskSenderOnly);
  UInt32 count = 0;
  EXPECT_EQ(GetScrapFlavorCount(Current(), &count), noErr);
  EXPECT_EQ(count, 2u);
}

TEST_F(ScrapTest, EmptyFlavourIsPresentWithSizeZero) {
  ClearCurrentScrap();
  ASSERT_EQ(PutScrapFlavor(Current(), kText, 0, 0, nullptr), noErr);
  OSStatus err = -1;
  EXPECT_EQ(Get(kText, &err), "");
  EXPECT_EQ(err, noErr);
}

TEST_F(ScrapTest, DataIsCopiedUpToTheBuffersSize) {
  ClearCurrentScrap();
  Put(kText, "abcdef");
  // Asks for 3 of 6 bytes into a 4-byte buffer: n stays 3, the first three bytes are copied, and
  // the fourth keeps its 'x'.
  char buffer[4] = {'x', 'x', 'x', 'x'};
  Size n = 3;
  EXPECT_EQ(GetScrapFlavorData(Current(), kText, &n, buffer), noErr);
  EXPECT_EQ(n, 3);
  EXPECT_EQ(std::string(buffer, 4), "abcx");  // nothing past what was asked
}

struct ErrorCase {
  const char* name;
  // call receives the current scrap and one taken before the last clear, so the stale-reference
  // cases can be built.
  OSStatus (*call)(ScrapRef current, ScrapRef stale);
  OSStatus expect;
};

// Five bytes with the terminator; each put names a size of 4.
const char kData[] = "data";

const ErrorCase kErrorCases[] = {
    {"MissingTypeSize",
     [](ScrapRef s, ScrapRef) {
       Size n = 0;
       return GetScrapFlavorSize(s, kPict, &n);
     },
     noTypeErr},
    {"MissingTypeData",
     [](ScrapRef s, ScrapRef) {
       char b[4];
       Size n = 4;
       return GetScrapFlavorData(s, kPict, &n, b);
     },
     noTypeErr},
    {"MissingTypeFlags",
     [](ScrapRef s, ScrapRef) {
       ScrapFlavorFlags f = 0;
       return GetScrapFlavorFlags(s, kPict, &f);
     },
     noTypeErr},
    {"SecondPutOfTheSameType",
     [](ScrapRef s, ScrapRef) { return PutScrapFlavor(s, kText, 0, 4, kData); },
     duplicateScrapFlavorErr},
    {"StaleRefPut", [](ScrapRef, ScrapRef old) { return PutScrapFlavor(old, kPict, 0, 4, kData); },
     badScrapRefErr},
    {"StaleRefSize",
     [](ScrapRef, ScrapRef old) {
       Size n = 0;
       return GetScrapFlavorSize(old, kText, &n);
     },
     badScrapRefErr},
    {"StaleRefData",
     [](ScrapRef, ScrapRef old) {
       char b[4];
       Size n = 4;
       return GetScrapFlavorData(old, kText, &n, b);
     },
     badScrapRefErr},
    {"NegativeSize", [](ScrapRef s, ScrapRef) { return PutScrapFlavor(s, kPict, 0, -1, kData); },
     illegalScrapFlavorSizeErr},
    {"TypeZero", [](ScrapRef s, ScrapRef) { return PutScrapFlavor(s, 0, 0, 4, kData); },
     illegalScrapFlavorTypeErr},
    {"UnknownFlags",
     [](ScrapRef s, ScrapRef) { return PutScrapFlavor(s, kPict, 0x100, 4, kData); },
     illegalScrapFlavorFlagsErr},
    {"NullDataWithASize",
     [](ScrapRef s, ScrapRef) { return PutScrapFlavor(s, kPict, 0, 4, nullptr); },
     nilScrapFlavorDataErr},
    {"NullByteCount",
     [](ScrapRef s, ScrapRef) { return GetScrapFlavorData(s, kText, nullptr, nullptr); },
     paramErr},
};

// Uses ScrapTest's helpers with one ErrorCase per instantiation.
class ScrapErrorTest : public ScrapTest, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(ScrapErrorTest, CallIsRefused) {
  const ErrorCase& c = GetParam();
  // Taken before the clear, so after it this reference no longer names the current scrap.
  const ScrapRef stale = Current();
  ClearCurrentScrap();
  // TEXT is present, so the missing-type cases ask for PICT, and a second TEXT put is a duplicate.
  ASSERT_EQ(Put(kText, "text"), noErr);
  EXPECT_EQ(c.call(Current(), stale), c.expect);
  EXPECT_EQ(Get(kText), "text");  // what was there is untouched
}

INSTANTIATE_TEST_SUITE_P(Errors, ScrapErrorTest, ::testing::ValuesIn(kErrorCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScrapTest, EachClearMakesANewScrap) {
  const ScrapRef first = Current();
  const UInt32 count = toolbox::scrap::CurrentScrapCount();
  EXPECT_EQ(Current(), first);  // asking again without a change: the same scrap
  ClearCurrentScrap();
  EXPECT_NE(Current(), first);
  EXPECT_EQ(toolbox::scrap::CurrentScrapCount(), count + 1);
  ClearCurrentScrap();
  EXPECT_EQ(toolbox::scrap::CurrentScrapCount(), count + 2);
  OSStatus err = noErr;
  Get(kText, &err);
  // A freshly cleared scrap holds no flavours.
  EXPECT_EQ(err, noTypeErr);
}

TEST_F(ScrapTest, WithoutAHostTextStaysInMemory) {
  ClearCurrentScrap();
  Put(kText, "memory");
  EXPECT_EQ(Get(kText), "memory");
}

TEST_F(ScrapTest, TextGoesToTheHostsClipboardAsUTF8WithLineFeeds) {
  ClipboardHost host;
  toolbox::host::SetActiveHost(&host);
  ClearCurrentScrap();
  ASSERT_EQ(Put(kText, "caf\x8E\rdeux"), noErr);
  // On the host, byte 0x8E becomes the UTF-8 pair C3 A9 and the carriage return becomes a line
  // feed. The scrap still returns the bytes as they were put.
  EXPECT_EQ(host.Machine().value_or(""), "caf\xC3\xA9\ndeux");
  EXPECT_EQ(Get(kText), "caf\x8E\rdeux");
}

TEST_F(ScrapTest, OtherFlavoursStayOffTheHostsClipboard) {
  ClipboardHost host;
  toolbox::host::SetActiveHost(&host);
  ClearCurrentScrap();
  Put(kPict, "picture");
  EXPECT_EQ(host.Machine().value_or(""), "");
  EXPECT_EQ(Get(kPict), "picture");
}

TEST_F(ScrapTest, ClearEmptiesTheHostsClipboard) {
  ClipboardHost host;
  toolbox::host::SetActiveHost(&host);
  ClearCurrentScrap();
  Put(kText, "gone soon");
  ClearCurrentScrap();
  EXPECT_FALSE(host.HasClipboardText());
}

TEST_F(ScrapTest, TextCopiedByAnotherProgramMakesANewScrap) {
  ClipboardHost host;
  toolbox::host::SetActiveHost(&host);
  ClearCurrentScrap();
  Put(kText, "ours");
  Put(kPict, "picture");
  const ScrapRef ours = Current();
  // A change made on the host side makes the next GetCurrentScrap return a new scrap built from
  // the host text. The UTF-8 pair and the line feed are converted back to the byte 0x8E and a
  // carriage return.
  host.SetMachine("th\xC3\xA9" "ir\nown");
  const ScrapRef theirs = Current();
  EXPECT_NE(theirs, ours);
  EXPECT_EQ(Get(kText), "th\x8Eir\rown");
  OSStatus err = noErr;
  Get(kPict, &err);
  EXPECT_EQ(err, noTypeErr);  // our picture went with our scrap
  Size n = 0;
  // The earlier reference is now stale, as after a clear.
  EXPECT_EQ(GetScrapFlavorSize(ours, kText, &n), badScrapRefErr);
}

TEST_F(ScrapTest, ClipboardTextFoundOnAHostIsTheScrap) {
  ClipboardHost host;
  // The clipboard already holds text when the host becomes active, and the first look-up adopts it
  // as the scrap.
  host.SetMachine("waiting");
  toolbox::host::SetActiveHost(&host);
  EXPECT_EQ(Get(kText), "waiting");
}

TEST_F(ScrapTest, LoadAndUnloadDoNothing) {
  ClearCurrentScrap();
  Put(kText, "kept");
  EXPECT_EQ(UnloadScrap(), noErr);
  EXPECT_EQ(LoadScrap(), noErr);
  EXPECT_EQ(Get(kText), "kept");
}

}  // namespace
