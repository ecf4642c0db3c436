// Stored scripts: the bytes of a compiled script, storing and loading again, and what
// loading does with data that was changed: the chunk is never run, the source decides.
#include "tests/toolbox/osa/OSATestSupport.h"
#include "toolbox/osa/ScriptData.h"

namespace {

using osatest::ComponentTest;
using toolbox::osa::DecodeScriptData;
using toolbox::osa::EncodeScriptData;
using toolbox::osa::ScriptData;

// Gives the four bytes of v, most significant first. For example, Big32(8) is three zero bytes
// followed by 0x08.
std::string Big32(std::uint32_t v) {
  return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
}

TEST(ScriptDataTest, LayoutIsMagicVersionSourceChunk) {
  const std::string bytes = EncodeScriptData({"return 1", "CH"});
  // The layout is a 4-byte magic, a 2-byte version of 1, a big-endian source length, the source, a
  // big-endian chunk length and the chunk. For {"return 1", "CH"} that is 4 + 2 + 4 + 8 + 4 + 2 =
  // 24 bytes.
  EXPECT_EQ(bytes, std::string("ZScr\x00\x01", 6) + Big32(8) + "return 1" + Big32(2) + "CH");
  const auto back = DecodeScriptData(bytes);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->source, "return 1");
  EXPECT_EQ(back->chunk, "CH");
}

TEST(ScriptDataTest, ResourceCompilerFormWithEmptyChunkDecodes) {
  // A chunk length of zero with nothing after it is a complete record. Both the decoder and the
  // magic check accept it.
  const std::string bytes = std::string("ZScr\x00\x01", 6) + Big32(3) + "x=1" + Big32(0);
  ASSERT_TRUE(DecodeScriptData(bytes));
  EXPECT_TRUE(toolbox::osa::HasScriptDataMagic(bytes.data(), bytes.size()));
}

TEST(ScriptDataTest, FileIsSignatureThenData) {
  const std::string file = toolbox::osa::EncodeScriptFile({"return 2", ""});
  // The file form is an 8-byte signature followed by exactly the script data. DecodeScriptData
  // takes either form.
  EXPECT_EQ(file.substr(0, 8), std::string("ZOSA\r\n\x1a\n", 8));
  EXPECT_EQ(file.substr(8), EncodeScriptData({"return 2", ""}));
  const auto back = DecodeScriptData(file);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->source, "return 2");
  EXPECT_TRUE(toolbox::osa::HasScriptDataMagic(file.data(), file.size()));
  // The signature alone, or in front of something else, is no script.
  EXPECT_FALSE(DecodeScriptData(file.substr(0, 8)));
  EXPECT_FALSE(DecodeScriptData(file.substr(0, 8) + "return 2"));
}

TEST(ScriptDataTest, MalformedBytesAreRefused) {
  // For {"abc", "de"}, bytes 0-5 are the header, 6-9 the source length, 10-12 the source, 13-16
  // the chunk length and 17-18 the chunk. So substr(0, 13) keeps everything up to the chunk
  // length, and substr(0, 15) stops two bytes into it.
  const std::string good = EncodeScriptData({"abc", "de"});
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"wrong magic", "ZScx" + good.substr(4)},
      {"wrong version", good.substr(0, 4) + std::string("\x00\x02", 2) + good.substr(6)},
      {"source runs past the end", good.substr(0, 6) + Big32(1000) + "abc"},
      {"chunk runs past the end", good.substr(0, 13) + Big32(0xFFFFFFFF)},
      {"cut in the chunk length", good.substr(0, 15)},
      {"bytes after the chunk", good + "!"},
  };
  // Every variant must decode to nothing. The streamed name tells which case failed.
  for (const auto& c : cases) EXPECT_FALSE(DecodeScriptData(c.bytes)) << c.name;
}

// Adds two helpers: one stores a compiled script as generic storage, the other loads such bytes
// and runs them.
class StoredScriptTest : public ComponentTest {
 protected:
  // Compiles, stores and disposes of the compiled id. The caller owns the returned descriptor.
  // EXPECT is used because ASSERT cannot be used in a function that returns a value.
  AEDesc Store(const std::string& text) {
    OSAID id = kOSANullScript;
    EXPECT_EQ(Compile(text, &id), noErr);
    AEDesc stored;
    EXPECT_EQ(OSAStore(mComponent, id, typeOSAGenericStorage, 0, &stored), noErr);
    OSADispose(mComponent, id);
    return stored;
  }
  // A failed load returns its error before any execution. Otherwise the value is coerced to
  // typeChar, and *result is left empty when there is no value or the coercion fails.
  OSAError LoadAndRun(const std::string& bytes, std::string* result) {
    AEDesc d;
    AECreateDesc(typeOSAGenericStorage, bytes.data(), static_cast<Size>(bytes.size()), &d);
    OSAID id = kOSANullScript;
    OSAError err = OSALoad(mComponent, &d, 0, &id);
    AEDisposeDesc(&d);
    if (err != noErr) return err;
    OSAID value = kOSANullScript;
    err = OSAExecute(mComponent, id, kOSANullScript, 0, &value);
    result->clear();
    AEDesc v;
    if (value && OSACoerceToDesc(mComponent, value, typeChar, 0, &v) == noErr) {
      *result = osatest::DescText(v);
      AEDisposeDesc(&v);
    }
    OSADispose(mComponent, value);
    OSADispose(mComponent, id);
    return err;
  }
};

TEST_F(StoredScriptTest, RoundTrip) {
  AEDesc stored = Store("return 40 + 2");
  const std::string bytes = osatest::DescText(stored);
  AEDisposeDesc(&stored);
  const auto data = DecodeScriptData(bytes);
  ASSERT_TRUE(data);
  EXPECT_EQ(data->source, "return 40 + 2");
  // The stored source comes back verbatim, and a non-empty chunk sits beside it.
  EXPECT_FALSE(data->chunk.empty());  // the compiled form is kept beside the source
  std::string result;
  EXPECT_EQ(LoadAndRun(bytes, &result), noErr);
  EXPECT_EQ(result, "42");
}

TEST_F(StoredScriptTest, ChangedChunkIsNeverRun) {
  // The chunk of another script put in place of this one's: loading compiles the source.
  AEDesc other = Store("return 'from the chunk'");
  auto otherData = DecodeScriptData(osatest::DescText(other));
  AEDisposeDesc(&other);
  ASSERT_TRUE(otherData);
  // This script's source is paired with the chunk of a different script. A result taken from the
  // source shows that the chunk was not what ran.
  const std::string tampered = EncodeScriptData({"return 'from the source'", otherData->chunk});
  std::string result;
  EXPECT_EQ(LoadAndRun(tampered, &result), noErr);
  EXPECT_EQ(result, "from the source");
  // Garbage in the chunk changes nothing either.
  EXPECT_EQ(LoadAndRun(EncodeScriptData({"return 5", std::string(64, '\xFF')}), &result), noErr);
  EXPECT_EQ(result, "5");
}

TEST_F(StoredScriptTest, SourceThatNoLongerCompilesFailsToLoad) {
  // A good chunk does not rescue a source that fails to compile.
  AEDesc good = Store("return 1");
  auto data = DecodeScriptData(osatest::DescText(good));
  AEDisposeDesc(&good);
  ASSERT_TRUE(data);
  std::string result;
  // The unbalanced parenthesis makes loading fail as a script error. The component then reports
  // the syntax error as its last error number.
  EXPECT_EQ(LoadAndRun(EncodeScriptData({"return (", data->chunk}), &result), errOSAScriptError);
  EXPECT_EQ(Error().number, errOSASyntaxError);
  // Byte code as the source is refused too.
  EXPECT_EQ(LoadAndRun(EncodeScriptData({data->chunk, data->chunk}), &result), errOSAScriptError);
}

TEST_F(StoredScriptTest, BytesThatAreNotScriptDataFailToLoad) {
  std::string result;
  // Plain text put in a generic-storage descriptor lacks the magic, so loading it is refused with
  // errOSABadStorageType.
  EXPECT_EQ(LoadAndRun("return 1", &result), errOSABadStorageType);
}

TEST_F(StoredScriptTest, LoadedTextRunsOnceCompiled) {
  AEDesc text = osatest::TextDesc("return 'text'");
  OSAID id = kOSANullScript;
  // OSALoad accepts a plain text descriptor, but executing the loaded id gives errOSACorruptData.
  // After OSACompile of the same text into id, execution succeeds and yields a value.
  ASSERT_EQ(OSALoad(mComponent, &text, 0, &id), noErr);
  EXPECT_EQ(OSAExecute(mComponent, id, kOSANullScript, 0, nullptr), errOSACorruptData);
  ASSERT_EQ(OSACompile(mComponent, &text, 0, &id), noErr);
  OSAID value = kOSANullScript;
  EXPECT_EQ(OSAExecute(mComponent, id, kOSANullScript, 0, &value), noErr);
  EXPECT_NE(value, kOSANullScript);
  AEDisposeDesc(&text);
  OSADispose(mComponent, value);
  OSADispose(mComponent, id);
}

TEST_F(StoredScriptTest, SourceComesBack) {
  OSAID id = kOSANullScript;
  // In typeChar the source comes back byte for byte. In typeUTF8Text the single byte 0x8E comes
  // back as the two bytes C3 A9.
  ASSERT_EQ(Compile("return \"caf\x8E\"", &id), noErr);
  AEDesc d;
  ASSERT_EQ(OSAGetSource(mComponent, id, typeChar, &d), noErr);
  EXPECT_EQ(osatest::DescText(d), "return \"caf\x8E\"");
  AEDisposeDesc(&d);
  ASSERT_EQ(OSAGetSource(mComponent, id, typeUTF8Text, &d), noErr);
  EXPECT_EQ(osatest::DescText(d), "return \"caf\xC3\xA9\"");
  AEDisposeDesc(&d);
  OSADispose(mComponent, id);
}

}  // namespace
