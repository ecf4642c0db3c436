// Typing into the toolbar window's combo box and search field in the program's real SDL window
// under the X display, through XTest: the typed key completes the combo box's text from its
// list, the arrow opens the list under the field, the typed text shows in the search field
// and its cancel button clears it. Each state is compared with the same steps run headless
// by a script, whose screenshot shows what the field must look like; each is also checked to
// differ from the state before, so that a key that went nowhere cannot pass. Skipped without
// an X display.
#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/application/DesktopSession.h"
#include "toolbox/host/PNGFile.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using desktop_test::DesktopSession;
using desktop_test::WindowShot;

void Sleep(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

class TempDir {
 public:
  TempDir() {
    std::string templ = (fs::temp_directory_path() / "zfieldsXXXXXX").string();
    path_ = mkdtemp(templ.data());
  }
  ~TempDir() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// Screen rectangles [left, right) × [top, bottom) of the toolbar window's fields (window 140's
// content starts at 300, 168 below its toolbar).
struct Area {
  int left, top, right, bottom;
};
constexpr Area kCombo{312, 358, 512, 384};
constexpr Area kComboList{314, 384, 512, 470};  // where the list drops down
constexpr Area kSearch{530, 358, 730, 385};
constexpr int kComboTextH = 360, kComboTextV = 371;
constexpr int kComboArrowH = 501, kComboArrowV = 371;
constexpr int kSearchTextH = 600, kSearchTextV = 371;
constexpr int kSearchCancelH = 716, kSearchCancelV = 372;

// Runs the program headless with the script's lines after the start-up wait, and reads the
// screenshot it ends with.
std::optional<toolbox::host::ScreenImage> HeadlessShot(const fs::path& dir,
                                                       const std::vector<std::string>& lines,
                                                       const std::string& name) {
  const fs::path script = dir / (name + ".script");
  const fs::path png = dir / (name + ".png");
  {
    std::ofstream out(script);
    out << "wait 60\n";
    for (const std::string& l : lines) out << l << "\nwait 10\n";
    out << "screenshot " << png.string() << "\n";
  }
  std::string program = Z_PROGRAM_PATH, flag = "--script", path = script.string();
  char* argv[] = {program.data(), flag.data(), path.data(), nullptr};
  pid_t pid = -1;
  if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv, environ) != 0) return std::nullopt;
  int status = 0;
  waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return toolbox::host::ReadPNG(png.string());
}

// Pixels of the area where the window's shot and the headless screen differ.
int Differences(const DesktopSession& s, const WindowShot& shot,
                const toolbox::host::ScreenImage& image, const Area& a) {
  int n = 0;
  for (int v = a.top; v < a.bottom; ++v)
    for (int h = a.left; h < a.right; ++h)
      n += (s.ScreenPixel(shot, h, v) & 0xFFFFFF) != (image.At(h, v) & 0xFFFFFF);
  return n;
}
int Differences(const toolbox::host::ScreenImage& a, const toolbox::host::ScreenImage& b,
                const Area& r) {
  int n = 0;
  for (int v = r.top; v < r.bottom; ++v)
    for (int h = r.left; h < r.right; ++h) n += (a.At(h, v) & 0xFFFFFF) != (b.At(h, v) & 0xFFFFFF);
  return n;
}

// A blinking caret may show in one picture and not in the other: a caret's worth of pixels.
constexpr int kCaretAllowance = 24;

class EditFieldsDesktopTest : public ::testing::Test {
 public:
  // A click at a screen point, at a user's pace.
  void Click(int h, int v) {
    session_->MoveTo(h, v);
    Sleep(80);
    session_->Press();
    Sleep(80);
    session_->Release();
    Sleep(150);
  }

 protected:
  void SetUp() override {
    session_ = std::make_unique<DesktopSession>(dir_.path());
    if (!session_->Ready() && session_->Why().rfind("no X display", 0) == 0)
      GTEST_SKIP() << session_->Why();
    if (!session_->Ready() && session_->Why().find("XTest") != std::string::npos)
      GTEST_SKIP() << session_->Why();
    ASSERT_TRUE(session_->Ready()) << session_->Why();
    int w = 0, h = 0;
    session_->WindowSize(&w, &h);
    if (w < DesktopSession::kScreenWidth / 2) GTEST_SKIP() << "the window is " << w << "x" << h;
  }
  void TearDown() override {
    if (!session_ || !session_->Ready()) return;
    session_->Close();
    EXPECT_EQ(session_->WaitExit(), 0) << session_->ErrorOutput();
  }
  // Waits until the window's area looks like the headless screen's.
  WindowShot WaitLike(const toolbox::host::ScreenImage& image, const Area& a, int* diff) {
    DesktopSession& s = *session_;
    WindowShot shot = s.WaitForShot(
        [&](const WindowShot& sh) { return Differences(s, sh, image, a) <= kCaretAllowance; }, 8.0);
    *diff = shot.Valid() ? Differences(s, shot, image, a) : -1;
    return shot;
  }

  TempDir dir_;
  std::unique_ptr<DesktopSession> session_;
};

TEST_F(EditFieldsDesktopTest, TypedKeysCompleteTheComboBoxFillTheSearchFieldAndCancelClears) {
  DesktopSession& s = *session_;
  // The start-up windows, as the headless program shows them.
  std::vector<std::string> lines;
  const auto start = HeadlessShot(dir_.path(), lines, "start");
  ASSERT_TRUE(start) << "the headless run failed";
  int diff = 0;
  WaitLike(*start, kCombo, &diff);
  ASSERT_LE(diff, kCaretAllowance) << "the toolbar window's combo box does not show";

  struct Stage {
    const char* what;
    std::vector<std::string> script;  // the same input as a script
    void (*input)(EditFieldsDesktopTest&, DesktopSession&);
    Area area;
  } stages[] = {
      {"a key completes the combo box's text from its list",
       {"click 360 371", "key a cmd", "type v"},
       [](EditFieldsDesktopTest& t, DesktopSession& d) {
         t.Click(kComboTextH, kComboTextV);
         d.Key("a", /*control=*/true);
         Sleep(100);
         d.Key("v");
       },
       kCombo},
      {"the arrow opens the list under the field",
       {"click 501 371"},
       [](EditFieldsDesktopTest& t, DesktopSession&) { t.Click(kComboArrowH, kComboArrowV); },
       kComboList},
      {"the arrow again closes it",
       {"click 501 371"},
       [](EditFieldsDesktopTest& t, DesktopSession&) { t.Click(kComboArrowH, kComboArrowV); },
       kComboList},
      {"typed text shows in the search field",
       {"click 600 371", "type sin"},
       [](EditFieldsDesktopTest& t, DesktopSession& d) {
         t.Click(kSearchTextH, kSearchTextV);
         for (const char* k : {"s", "i", "n"}) {
           d.Key(k);
           Sleep(60);
         }
       },
       kSearch},
      {"the cancel button clears the search field",
       {"click 716 372"},
       [](EditFieldsDesktopTest& t, DesktopSession&) { t.Click(kSearchCancelH, kSearchCancelV); },
       kSearch},
  };
  toolbox::host::ScreenImage before = *start;
  int index = 0;
  for (const Stage& stage : stages) {
    SCOPED_TRACE(stage.what);
    lines.insert(lines.end(), stage.script.begin(), stage.script.end());
    const auto expected = HeadlessShot(dir_.path(), lines, "stage" + std::to_string(index++));
    ASSERT_TRUE(expected) << "the headless run failed";
    EXPECT_GT(Differences(before, *expected, stage.area), kCaretAllowance)
        << "the step changes nothing where it should show";
    stage.input(*this, s);
    WaitLike(*expected, stage.area, &diff);
    EXPECT_LE(diff, kCaretAllowance) << "the window does not show what the keys and clicks made";
    before = *expected;
  }
  ASSERT_TRUE(s.Running()) << s.ErrorOutput();
}

}  // namespace
