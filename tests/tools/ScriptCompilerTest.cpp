// scriptc as a user runs it: a text that compiles becomes a compiled script file the
// script component loads; a text that does not, or a bad command line, writes nothing.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "toolbox/osa/ScriptData.h"

namespace {

namespace fs = std::filesystem;

class ScriptCompilerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test name keeps the two tests' files apart and the process ID keeps runs apart;
    // remove_all first clears whatever an interrupted run left.
    mDir = fs::temp_directory_path() /
           ("scriptc-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(mDir);
    fs::create_directories(mDir);
  }
  void TearDown() override { fs::remove_all(mDir); }

  // Runs scriptc with the arguments; the exit status, standard error in *err.
  int Run(const std::string& args, std::string* err) {
    const fs::path errFile = mDir / "stderr";
    // Z_SCRIPTC is the tool's path given by the build; standard error goes to a file the test
    // reads back, and standard output is dropped.
    const std::string command =
        std::string(Z_SCRIPTC) + " " + args + " 2>" + errFile.string() + " >/dev/null";
    const int status = std::system(command.c_str());
    *err = Read(errFile);
    // A run ended by a signal counts as -1, which no case expects.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  static std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  void Write(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
  }
  fs::path mDir;
};

TEST_F(ScriptCompilerTest, CompiledFileHoldsTheSource) {
  const std::string source = "print(\"café\")\nreturn 1\n";
  Write(mDir / "hello.lua", source);
  std::string err;
  ASSERT_EQ(Run((mDir / "hello.lua").string() + " " + (mDir / "Hello.scpt").string(), &err), 0)
      << err;
  const std::string bytes = Read(mDir / "Hello.scpt");
  ASSERT_GE(bytes.size(), sizeof toolbox::osa::kScriptFileSignature);
  EXPECT_EQ(bytes.compare(0, 8, toolbox::osa::kScriptFileSignature, 8), 0);
  // The decoded source must equal the text written, é included, byte for byte.
  const auto data = toolbox::osa::DecodeScriptData(bytes);
  ASSERT_TRUE(data);
  EXPECT_EQ(data->source, source);
  // No ".part" file may remain beside the output once the compile succeeds.
  EXPECT_FALSE(fs::exists(mDir / "Hello.scpt.part"));
}

TEST_F(ScriptCompilerTest, RefusalsWriteNothing) {
  Write(mDir / "bad.lua", "x = 1\nif then\n");
  Write(mDir / "Old.scpt", "kept");
  struct Case {
    const char* name;
    std::string args;
    int status;
    const char* message;  // part of standard error
  };
  // Exit status 1 marks a source that fails to compile or cannot be read; 2 marks a command line
  // that scriptc does not accept.
  const Case cases[] = {
      {"syntax error", (mDir / "bad.lua").string() + " " + (mDir / "Old.scpt").string(), 1,
       "line 2:"},
      {"missing source", (mDir / "none.lua").string() + " " + (mDir / "x.scpt").string(), 1,
       "cannot read"},
      {"one argument", (mDir / "bad.lua").string(), 2, "usage:"},
      {"unknown option", "--frobnicate " + (mDir / "x.scpt").string(), 2, "usage:"},
  };
  for (const Case& c : cases) {
    std::string err;
    EXPECT_EQ(Run(c.args, &err), c.status) << c.name;
    EXPECT_NE(err.find(c.message), std::string::npos) << c.name << ": " << err;
  }
  EXPECT_EQ(Read(mDir / "Old.scpt"), "kept");  // a failed compile leaves the old file
  // x.scpt was named by the missing-source and unknown-option cases, and neither may create it.
  EXPECT_FALSE(fs::exists(mDir / "x.scpt"));
}

}  // namespace
