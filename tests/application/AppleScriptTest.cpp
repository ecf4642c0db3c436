// The script runner: scripts from texts and files, runs with and without interaction, the
// error line on standard output and the kept error details.
#include "framework/LWindow.h"
#include "framework/UDesktop.h"
#include "tests/application/ScriptsTestSupport.h"
#include "toolbox/memory/MacMemory.h"
#include "toolbox/files/Files.h"

namespace {

using scripts_test::ScriptsFolderTest;
using scripts_test::WriteFile;
using scripts_test::WriteScript;
namespace fs = std::filesystem;

std::string ErrorText() {
  return std::string(reinterpret_cast<char*>(CAppleScript::fgLastErrorStr + 1),
                     CAppleScript::fgLastErrorStr[0]);
}

// Runs the text; what was printed and the code thrown (0 when none).
std::string RunText(const char* text, int mode, ExceptionCode* thrown) {
  *thrown = 0;
  testing::internal::CaptureStdout();
  try {
    CAppleScript script(text, mode);
    script.Execute();
  } catch (const LException& e) {
    *thrown = e.GetErrorCode();
  }
  return testing::internal::GetCapturedStdout();
}

using AppleScriptTest = app_test::AppTest;

struct TextCase {
  const char* name;
  std::string text;
  ExceptionCode thrown;
  std::string printed;
  SInt16 lastError;
  std::string lastMessage;
};

TEST_F(AppleScriptTest, TextScripts) {
  const TextCase cases[] = {
      {"runs", "print('hello')", 0, "hello\n", 0, ""},
      // A compile error is thrown without its details: the program's own texts compile.
      {"syntax", "tell(", errOSAScriptError, "", 0, ""},
      {"run-time", "error('bad', 0)", errOSAScriptError, "Script error -2700. 'bad'\n", -2700, "bad"},
      {"numbered", "error({number = -128, message = 'User canceled.'})", errOSAScriptError,
       "Script error -128. 'User canceled.'\n", -128, "User canceled."},
      // 255 bytes or more do not fit the message: it is empty, the number is kept.
      {"long message", "error(string.rep('m', 255), 0)", errOSAScriptError,
       "Script error -2700. ''\n", -2700, ""},
      {"254 bytes fit", "error(string.rep('m', 254), 0)", errOSAScriptError,
       "Script error -2700. '" + std::string(254, 'm') + "'\n", -2700, std::string(254, 'm')},
      // Mac Roman inside, UTF-8 on standard output.
      {"accents", "error('d\x8E" "faut', 0)", errOSAScriptError, "Script error -2700. 'd\xC3\xA9" "faut'\n",
       -2700, "d\x8E" "faut"},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.name);
    ExceptionCode thrown = 0;
    EXPECT_EQ(RunText(c.text.c_str(), 0, &thrown), c.printed);
    EXPECT_EQ(thrown, c.thrown);
    EXPECT_EQ(CAppleScript::fgLastError, c.lastError);
    EXPECT_EQ(ErrorText(), c.lastMessage);
  }
  ASSERT_NE(CAppleScript::fScriptingComponent, nullptr);
}

TEST_F(AppleScriptTest, EachRunReplacesTheResult) {
  CAppleScript script("n = (n or 0) + 1\rreturn n", 0);
  script.Execute();
  const OSAID first = script.GetResultID();
  EXPECT_NE(first, kOSANullScript);
  script.Execute();
  EXPECT_NE(script.GetResultID(), kOSANullScript);
  AEDesc shown;
  ASSERT_EQ(OSACoerceToDesc(CAppleScript::fScriptingComponent, script.GetResultID(), typeChar, 0,
                            &shown),
            noErr);
  std::string text(static_cast<std::size_t>(AEGetDescDataSize(&shown)), '\0');
  AEGetDescData(&shown, text.data(), static_cast<Size>(text.size()));
  AEDisposeDesc(&shown);
  // Each run starts from a fresh environment: the second run counts from nothing again.
  EXPECT_EQ(text, "1");
  // The first result is gone.
  EXPECT_EQ(OSADispose(CAppleScript::fScriptingComponent, first), errOSAInvalidID);
}

// ---- Interaction: the program's windows during a run ---------------------------------------

LWindow* gWindow = nullptr;
std::vector<bool> gActiveDuringRun;

OSErr NoteActivation(const AppleEvent*, AppleEvent*, AESendMode) {
  gActiveDuringRun.push_back(gWindow && gWindow->IsActive());
  return noErr;
}

class ScriptInteractionTest : public app_test::AppTest {
 protected:
  void SetUp() override {
    app_test::AppTest::SetUp();
    UDesktop::SetInForeground(true);
    SWindowInfo info;
    info.WINDid = PPob_GraphWindow;
    gWindow = new LWindow(info, nullptr);
    gWindow->Show();
    gWindow->Select();
    gWindow->Activate();
    gActiveDuringRun.clear();
  }
  void TearDown() override {
    delete gWindow;
    gWindow = nullptr;
    app_test::AppTest::TearDown();
  }
  // Runs a script that tells the Finder something; the sender notes the window's state.
  void RunTelling(int mode, const char* after) {
    const std::string text = std::string("application('Finder'):activate()\r") + after;
    CAppleScript script(text.c_str(), mode);
    toolbox::appleevents::SetExternalSender(NoteActivation);
    testing::internal::CaptureStdout();
    try {
      script.Execute();
    } catch (const LException&) {
    }
    testing::internal::GetCapturedStdout();
  }
};

TEST_F(ScriptInteractionTest, WindowsLetGoForARunThatMayInteract) {
  ASSERT_TRUE(gWindow->IsActive());
  struct {
    int mode;
    const char* after;
    bool activeDuringRun;
  } cases[] = {
      {0, "", false},
      {kOSAModeCanInteract, "", false},
      {0, "error('fails after telling')", false},  // reactivated after a failed run too
      {kScriptModeNeverInteract, "", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    gActiveDuringRun.clear();
    RunTelling(c.mode, c.after);
    ASSERT_EQ(gActiveDuringRun.size(), 1u);
    EXPECT_EQ(gActiveDuringRun[0], c.activeDuringRun);
    EXPECT_TRUE(gWindow->IsActive());
  }
}

// ---- Script files ---------------------------------------------------------------------------

class AppleScriptFileTest : public ScriptsFolderTest {
 protected:
  FSSpec Spec(const fs::path& path) {
    FSRef ref;
    Boolean isFolder = false;
    EXPECT_EQ(FSPathMakeRef(reinterpret_cast<const UInt8*>(path.c_str()), &ref, &isFolder), noErr);
    FSSpec spec;
    EXPECT_EQ(FSRefMakeFSSpec(&ref, &spec), noErr);
    return spec;
  }
  std::string RunFile(const fs::path& path, ExceptionCode* thrown) {
    *thrown = 0;
    const FSSpec spec = Spec(path);
    testing::internal::CaptureStdout();
    try {
      CAppleScript script(spec, 0);
      script.Execute();
    } catch (const LException& e) {
      *thrown = e.GetErrorCode();
    }
    return testing::internal::GetCapturedStdout();
  }
};

TEST_F(AppleScriptFileTest, FilesOfEachKind) {
  WriteScript(Scripts() / "Compiled.scpt", "print('compiled')");
  WriteFile(Scripts() / "Source.txt", "print('from text')");
  WriteFile(Scripts() / "Bad source.txt", "print(");
  WriteFile(Scripts() / "Accents.txt", "print('caf\xC3\xA9')");
  WriteFile(Scripts() / "Mac Roman.txt", "print('caf\x8E')");
  WriteScript(Scripts() / "No longer compiles.scpt", "return (");
  WriteFile(Scripts() / "picture.png", "\x89PNG\r\n\x1a\n\0\0\0\rIHDR");
  struct {
    const char* file;
    ExceptionCode thrown;
    const char* printedStart;
  } cases[] = {
      {"Compiled.scpt", 0, "compiled\n"},
      {"Source.txt", 0, "from text\n"},
      // A text in UTF-8 is read as UTF-8, one that is not as Mac Roman; both print UTF-8.
      {"Accents.txt", 0, "caf\xC3\xA9\n"},
      {"Mac Roman.txt", 0, "caf\xC3\xA9\n"},
      // The text file's compile error is printed, then thrown.
      {"Bad source.txt", errOSAScriptError, "Script error -2740. "},
      // A stored script whose source fails to compile does not load; its chunk is not run.
      {"No longer compiles.scpt", errOSAScriptError, "Script error -2740. "},
      {"picture.png", -1, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    ExceptionCode thrown = 0;
    const std::string printed = RunFile(Scripts() / c.file, &thrown);
    EXPECT_EQ(thrown, c.thrown);
    EXPECT_EQ(printed.rfind(c.printedStart, 0), 0u) << printed;
  }
}

TEST_F(AppleScriptFileTest, TamperedChunkIsNeverRun) {
  // A file whose chunk is another script's compiled form: the source is what runs.
  const std::string other = toolbox::osa::EncodeScriptFile({"print('source')", "\x1bLua garbage"});
  WriteFile(Scripts() / "Tampered.scpt", other);
  ExceptionCode thrown = 0;
  EXPECT_EQ(RunFile(Scripts() / "Tampered.scpt", &thrown), "source\n");
  EXPECT_EQ(thrown, 0);
}

TEST_F(AppleScriptFileTest, MissingOrEmptyFile) {
  WriteFile(Scripts() / "Empty.scpt", "");
  ExceptionCode thrown = 0;
  RunFile(Scripts() / "Empty.scpt", &thrown);
  EXPECT_NE(thrown, 0);
  FSSpec gone;
  FSMakeFSSpec(0, 0, reinterpret_cast<ConstStr255Param>("\x05none!"), &gone);
  testing::internal::CaptureStdout();
  EXPECT_THROW(CAppleScript(gone, 0), LException);
  testing::internal::GetCapturedStdout();
}

// A file over the bound is refused before anything is read, with its own error; one at the
// bound is read. The files are sparse: they take no room on the disk.
TEST_F(AppleScriptFileTest, FileOverTheBoundIsRefusedAtOnce) {
  struct {
    const char* file;
    std::uintmax_t size;
    bool refused;
  } cases[] = {
      {"Huge.txt", std::uintmax_t{1} << 30, true},
      {"Huge.scpt", std::uintmax_t{1} << 30, true},
      {"Just over.txt", kLargestScriptFile + 1, true},
      {"At the bound.txt", kLargestScriptFile, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const fs::path path = Scripts() / c.file;
    if (fs::path(c.file).extension() == ".scpt")
      WriteScript(path, "print('never')");
    else
      WriteFile(path, "print('read')");
    fs::resize_file(path, c.size);
    ExceptionCode thrown = 0;
    const std::string printed = RunFile(path, &thrown);
    if (c.refused) {
      EXPECT_EQ(thrown, memFullErr);
      EXPECT_EQ(printed, "Script error -108. 'The script file is larger than 16 MB.'\n");
      EXPECT_EQ(CAppleScript::fgLastError, memFullErr);
      EXPECT_EQ(ErrorText(), "The script file is larger than 16 MB.");
    } else {
      // Read whole: the text then ends in NUL bytes, which the compiler refuses.
      EXPECT_EQ(thrown, errOSAScriptError);
      EXPECT_EQ(printed.rfind("Script error -2740. ", 0), 0u) << printed;
    }
    fs::remove(path);
  }
}

}  // namespace
