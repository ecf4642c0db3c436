// exprcalc as a newcomer meets it: the exit status says whether the texts compiled, an error
// code comes with its meaning, a mistyped option is refused with the usage, --help explains
// the output, and the evaluator's mark of an undefined value is named.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

struct ToolRun {
  int status = -1;
  std::string out;
  std::string err;
};

std::string ReadAll(int fd) {
  std::string text;
  char buffer[4096];
  ssize_t n;
  while ((n = read(fd, buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<size_t>(n));
  return text;
}

// Runs the tool with the arguments (no shell), standard input from `input`.
ToolRun Exprcalc(const std::vector<std::string>& args, const std::string& input = "") {
  int in[2], out[2], err[2];
  EXPECT_EQ(0, pipe(in));
  EXPECT_EQ(0, pipe(out));
  EXPECT_EQ(0, pipe(err));
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(in[0], 0);
    dup2(out[1], 1);
    dup2(err[1], 2);
    for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) close(fd);
    std::vector<char*> argv{const_cast<char*>(Z_EXPRCALC_PATH)};
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(Z_EXPRCALC_PATH, argv.data());
    _exit(127);
  }
  close(in[0]);
  close(out[1]);
  close(err[1]);
  if (!input.empty()) {
    EXPECT_EQ(static_cast<ssize_t>(input.size()), write(in[1], input.data(), input.size()));
  }
  close(in[1]);
  ToolRun r;
  r.out = ReadAll(out[0]);  // small outputs: the pipes never fill while the other waits
  r.err = ReadAll(err[0]);
  close(out[0]);
  close(err[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

struct CompileCase {
  const char* text;
  int status;
  const char* erreurLine;  // the whole "erreur:" line printed
};

class ExprcalcCompileTest : public ::testing::TestWithParam<CompileCase> {};

TEST_P(ExprcalcCompileTest, ExitStatusAndErrorMeaning) {
  const CompileCase c = GetParam();
  const ToolRun r = Exprcalc({"--", c.text});
  EXPECT_EQ(r.status, c.status) << r.out << r.err;
  EXPECT_NE(r.out.find(std::string("\n") + c.erreurLine + "\n"), std::string::npos) << r.out;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ExprcalcCompileTest,
    ::testing::Values(
        CompileCase{"2x^2-3", 0, "erreur: 0"},
        CompileCase{"", 1,
                    "erreur: 1 (lexical error at byte 1 of \"()$\" (the text without blanks, "
                    "wrapped): it stops after \"(\")"},
        CompileCase{"2 +", 1,
                    "erreur: 3 (lexical error at byte 3 of \"(2+)$\" (the text without blanks, "
                    "wrapped): it stops after \"(2+\")"},
        CompileCase{"SIN(x", 1, "erreur: -1557 (\")\" is missing after a group or an argument)"},
        CompileCase{"x)", 1,
                    "erreur: -1558 (tokens are left after a complete expression (an extra "
                    "\")\"?))"},
        CompileCase{"SIN", 1, "erreur: -1556 (a function word is not followed by \"(\")"},
        CompileCase{"SIN(x;2)", 1, "erreur: -1510 (\";\" at the top of the argument of SIN)"},
        CompileCase{"f(x)+f", 1,
                    "erreur: -1 (the name f stands where it may not: a function name used as "
                    "a variable, a variable used as a function, or a misplaced differential)"},
        CompileCase{"MAT{{1;2};{3}}", 1,
                    "erreur: -1600 (a matrix holds variables, or its rows differ in length)"}));

TEST(ExprcalcTest, OneFailedTextAmongSeveralFailsTheRun) {
  EXPECT_EQ(Exprcalc({"x+1", "2+", "y"}).status, 1);
  EXPECT_EQ(Exprcalc({}, "x+1\n2+\n").status, 1);
  EXPECT_EQ(Exprcalc({}, "x+1\ny\n").status, 0);
}

TEST(ExprcalcTest, UnknownOptionIsRefusedWithTheUsage) {
  const ToolRun r = Exprcalc({"--surfac", "x"});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, "");  // nothing compiled
  EXPECT_NE(r.err.find("unknown option --surfac"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("usage: exprcalc"), std::string::npos) << r.err;
  // After "--" the same text is an expression (one that does not compile).
  EXPECT_EQ(Exprcalc({"--", "--surfac"}).status, 1);
  // A leading unary minus is an expression, not an option.
  EXPECT_EQ(Exprcalc({"-x"}).status, 0);
}

TEST(ExprcalcTest, HelpExplainsEveryOutputLine) {
  const ToolRun r = Exprcalc({"--help"});
  EXPECT_EQ(r.status, 0);
  for (const char* word : {"usage: exprcalc", "erreur:", "tokens:", "postfix:", "constants:",
                           "variables:", "value at", "(undefined)", "Exit status"}) {
    EXPECT_NE(r.out.find(word), std::string::npos) << word;
  }
}

struct ValueCase {
  const char* text;
  const char* x;
  const char* valueLine;
};

class ExprcalcValueTest : public ::testing::TestWithParam<ValueCase> {};

TEST_P(ExprcalcValueTest, UndefinedValueIsNamed) {
  const ValueCase c = GetParam();
  const ToolRun r = Exprcalc({"--at", c.x, "0", c.text});
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find(std::string("\n") + c.valueLine + "\n"), std::string::npos) << r.out;
}

INSTANTIATE_TEST_SUITE_P(
    Points, ExprcalcValueTest,
    ::testing::Values(
        ValueCase{"1/x", "0",
                  "value at (0, 0): double 10000000 (undefined) float 10000000 (undefined)"},
        ValueCase{"SQRT(x)", "-1",
                  "value at (-1, 0): double 10000000 (undefined) float 10000000 (undefined)"},
        // One more than the mark is an ordinary value.
        ValueCase{"SQRT(x)+1", "-1", "value at (-1, 0): double 10000001 float 10000001"},
        ValueCase{"2x^2-3", "1.5", "value at (1.5, 0): double 1.5 float 1.5"}));

}  // namespace
