// The Finder: scripts ask it to open files through Apple events; it starts the desktop's
// opener with an argument vector, one argument per file, whatever the path holds.
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/toolbox/osa/OSATestSupport.h"
#include "toolbox/files/Aliases.h"
#include "toolbox/files/Files.h"
#include "toolbox/memory/MacMemory.h"
#include "toolbox/osa/Finder.h"

namespace {

using osatest::ComponentTest;
namespace osa = toolbox::osa;

// Each test gets a freshly installed Finder with an empty event log, and the opener launcher is
// replaced by a recorder: no program starts, each argument vector is appended to mLaunched, and
// the call returns mLaunchResult.
class FinderTest : public ComponentTest {
 protected:
  void SetUp() override {
    ComponentTest::SetUp();
    toolbox::appleevents::ResetAppleEvents();
    osa::InstallFinder();
    osa::ClearFinderEvents();
    // The recorder captures this, so TearDown clears the launcher before the fixture goes away,
    // and before the Finder is removed.
    osa::SetOpenerLauncher([this](const std::vector<std::string>& argv) {
      mLaunched.push_back(argv);
      return mLaunchResult;
    });
  }
  void TearDown() override {
    osa::SetOpenerLauncher({});
    osa::RemoveFinder();
    ComponentTest::TearDown();
  }
  // Runs a script with `thePath` set to the path.
  OSAError RunWithPath(const std::string& text, const std::string& path) {
    // Compiles the text, turns the path into a script value, binds it as the property "thePath",
    // then runs it. A compile failure returns at once, before anything needs disposing.
    OSAID script = kOSANullScript;
    OSAError err = Compile(text, &script);
    if (err) return err;
    AEDesc d = osatest::TextDesc(path, typeUTF8Text);
    OSAID value = kOSANullScript;
    OSACoerceFromDesc(mComponent, &d, 0, &value);
    AEDisposeDesc(&d);
    AEDesc name = osatest::TextDesc("thePath");
    OSASetProperty(mComponent, 0, script, &name, value);
    AEDisposeDesc(&name);
    err = OSAExecute(mComponent, script, kOSANullScript, 0, nullptr);
    OSADispose(mComponent, value);
    OSADispose(mComponent, script);
    return err;
  }

  // One entry per launch, each the whole argument vector. It grows across runs unless a test
  // clears it.
  std::vector<std::vector<std::string>> mLaunched;
  // What the recorder answers. A test sets an error here to see how a failed launch reaches the
  // script.
  OSErr mLaunchResult = noErr;
};

// The lines end in carriage returns. activate and open are sent as two separate events, in that
// order.
constexpr const char* kOpenScript =
    "tell(application(\"Finder\"), function(finder)\r"
    "\tfinder:activate()\r"
    "\tfinder:open(thePath)\r"
    "end)\r";

TEST_F(FinderTest, PathPassesAsOneArgument) {
  // Spaces, quotes, shell metacharacters, UTF-8 bytes, percent escapes, a backslash and a newline
  // must all reach the opener untouched, as the single argument after "xdg-open".
  const std::vector<std::string> paths = {
      "/tmp/plain.txt",
      "/tmp/with space/file name.scpt",
      "/tmp/quo\"te's/x",
      "/tmp/semi;colon; rm -rf ~",
      "/tmp/$(echo no)`echo no`|&>",
      "/tmp/caf\xC3\xA9/\xE2\x82\xAC",
      "/tmp/percent%20sign#hash?query",
      "/tmp/back\\slash\nnewline",
  };
  for (const std::string& path : paths) {
    SCOPED_TRACE(path);
    // Cleared for each path, so that the size check counts only this run's launch.
    mLaunched.clear();
    ASSERT_EQ(RunWithPath(kOpenScript, path), noErr);
    ASSERT_EQ(mLaunched.size(), 1u);
    EXPECT_EQ(mLaunched[0], (std::vector<std::string>{"xdg-open", path}));
  }
}

TEST_F(FinderTest, ActivateThenOpenReachTheFinder) {
  ASSERT_EQ(RunWithPath(kOpenScript, "/tmp/a"), noErr);
  const auto& events = osa::FinderEvents();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].eventClass, FourCC("misc"));
  EXPECT_EQ(events[0].eventID, FourCC("actv"));
  EXPECT_EQ(events[1].eventClass, FourCC("aevt"));
  EXPECT_EQ(events[1].eventID, FourCC("odoc"));
  EXPECT_EQ(events[1].result, noErr);
}

// Two files in one open call make a single event, but one launch per file, in the order given.
TEST_F(FinderTest, SeveralFilesInOneEvent) {
  ASSERT_EQ(Run("application('Finder'):open('/a', '/b c')"), noErr);
  EXPECT_EQ(mLaunched, (std::vector<std::vector<std::string>>{{"xdg-open", "/a"},
                                                              {"xdg-open", "/b c"}}));
  EXPECT_EQ(osa::FinderEvents().size(), 1u);
}

struct BadOpenCase {
  const char* text;
  SInt16 number;
};

TEST_F(FinderTest, WhatIsNotAFileIsAScriptError) {
  // A relative path, an embedded NUL or a non-text argument gives the script error number -43. A
  // missing argument, or a dot call whose first argument is the empty table, gives
  // errOSAGeneralError.
  const BadOpenCase cases[] = {
      {"application('Finder'):open('relative/path')", -43},
      {"application('Finder'):open('/nul\\0inside')", -43},
      {"application('Finder'):open(42)", -43},
      {"application('Finder'):open()", errOSAGeneralError},
      {"local f = application('Finder'); f.open({}, '/x')", errOSAGeneralError},
  };
  for (const BadOpenCase& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Run(c.text), errOSAScriptError);
    EXPECT_EQ(Error().number, c.number);
  }
  // No case, failing or not, may reach the launcher.
  EXPECT_TRUE(mLaunched.empty());
}

TEST_F(FinderTest, LaunchFailureBecomesTheScriptError) {
  // The launcher's own error number becomes the number of the script error.
  mLaunchResult = fnfErr;
  EXPECT_EQ(Run("application('Finder'):open('/x')"), errOSAScriptError);
  EXPECT_EQ(Error().number, fnfErr);
}

TEST_F(FinderTest, WithoutTheFinderTheSendFails) {
  osa::RemoveFinder();
  EXPECT_EQ(Run("application('Finder'):activate()"), errOSAScriptError);
  EXPECT_EQ(Error().number, procNotFound);
}

struct ItemCase {
  const char* name;
  DescType type;
  std::string bytes;
  bool ok;
  std::string path;
};

TEST(FinderItemPathTest, FileDescriptorsGivePaths) {
  // A file URL is percent-decoded ("%20" becomes a space), and other schemes are refused. 'TEXT'
  // is read as Mac Roman, so 0x8E becomes the UTF-8 bytes C3 A9.
  const ItemCase cases[] = {
      {"file URL", typeFileURL, "file:///tmp/a%20b", true, "/tmp/a b"},
      {"URL of another scheme", typeFileURL, "http://example.org/x", false, ""},
      {"UTF-8 path", typeUTF8Text, "/tmp/caf\xC3\xA9", true, "/tmp/caf\xC3\xA9"},
      {"Mac Roman path", typeChar, "/tmp/caf\x8E", true, "/tmp/caf\xC3\xA9"},
      {"relative path", typeUTF8Text, "tmp/x", false, ""},
      {"bytes that are no alias record", typeAlias, "whatever", false, ""},
  };
  for (const ItemCase& c : cases) {
    SCOPED_TRACE(c.name);
    AEDesc d;
    AECreateDesc(c.type, c.bytes.data(), static_cast<Size>(c.bytes.size()), &d);
    std::string path;
    EXPECT_EQ(osa::FinderItemPath(d, &path), c.ok);
    // The path is compared only on success, since a failed call promises nothing about it.
    if (c.ok) {
      EXPECT_EQ(path, c.path);
    }
    AEDisposeDesc(&d);
  }
}

TEST(FinderItemPathTest, RegisteredResolverReadsItsType) {
  // The resolver table is not reset by any fixture, so the test removes its own resolver at the
  // end; after removal the type can no longer be read.
  osa::SetFinderItemResolver(FourCC("xxxx"), [](const AEDesc&, std::string* path) {
    *path = "/resolved";
    return true;
  });
  AEDesc d;
  AECreateDesc(FourCC("xxxx"), "x", 1, &d);
  std::string path;
  EXPECT_TRUE(osa::FinderItemPath(d, &path));
  EXPECT_EQ(path, "/resolved");
  osa::SetFinderItemResolver(FourCC("xxxx"), nullptr);
  EXPECT_FALSE(osa::FinderItemPath(d, &path));
  AEDisposeDesc(&d);
}

TEST(LaunchArgumentVectorTest, MissingProgramIsFileNotFound) {
  // An empty argument vector has no program to start and gives paramErr, not fnfErr.
  EXPECT_EQ(osa::LaunchArgumentVector({"/nonexistent/opener-of-nothing", "/tmp"}), fnfErr);
  EXPECT_EQ(osa::LaunchArgumentVector({}), paramErr);
}

}  // namespace

namespace {

TEST(FinderItemPathTest, AliasRecordsAndFSSpecsNameTheirFiles) {
  // mkdtemp replaces the Xs in place, so the buffer must be writable.
  char folder[] = "/tmp/zfinderXXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  // A real file is needed, because the alias and the FSSpec are both made from an existing file
  // and must resolve back to the same path.
  const std::string file = std::string(folder) + "/with space; \"q\".txt";
  FILE* f = std::fopen(file.c_str(), "w");
  ASSERT_NE(f, nullptr);
  std::fclose(f);
  FSRef ref;
  Boolean isFolder = false;
  ASSERT_EQ(FSPathMakeRef(reinterpret_cast<const UInt8*>(file.c_str()), &ref, &isFolder), noErr);
  FSSpec spec;
  ASSERT_EQ(FSRefMakeFSSpec(&ref, &spec), noErr);

  AliasHandle alias = nullptr;
  ASSERT_EQ(NewAlias(nullptr, &spec, &alias), noErr);
  const Handle bytes = reinterpret_cast<Handle>(alias);
  AEDesc d;
  AECreateDesc(typeAlias, *bytes, GetHandleSize(bytes), &d);
  std::string path;
  EXPECT_TRUE(toolbox::osa::FinderItemPath(d, &path));
  EXPECT_EQ(path, file);
  AEDisposeDesc(&d);
  DisposeHandle(bytes);

  AECreateDesc(typeFSS, &spec, sizeof spec, &d);
  EXPECT_TRUE(toolbox::osa::FinderItemPath(d, &path));
  EXPECT_EQ(path, file);
  AEDisposeDesc(&d);
  // The file is removed before the folder, since rmdir only removes an empty directory.
  std::remove(file.c_str());
  rmdir(folder);
}

}  // namespace
