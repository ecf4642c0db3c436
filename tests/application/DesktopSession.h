// The built program in its real SDL window on an X display of its own (a private Xvfb, or
// the one DISPLAY names when there is no Xvfb), driven as a user drives it:
// XTest moves the pointer, presses the button and types keys, and the X server's own copy
// of the window's pixels shows what the user sees. Screen points (the program's) map to
// window pixels through the host's viewport, so the window may have any size.
#pragma once

// GoogleTest first: Xlib defines macros (None, Bool) that its headers would trip on.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "toolbox/base/MacTypes.h"

namespace desktop_test {

// What the window showed at one moment, in window pixels (0x00RRGGBB).
struct WindowShot {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
  std::uint32_t At(int x, int y) const {
    return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)];
  }
  bool Valid() const { return width > 0 && height > 0; }
};

class DesktopSession {
 public:
  // Starts the X server and the program (extra arguments after its path) in `dir`. Check
  // Ready() before driving it.
  DesktopSession(const std::filesystem::path& dir, std::vector<std::string> args = {});
  ~DesktopSession();
  DesktopSession(const DesktopSession&) = delete;
  DesktopSession& operator=(const DesktopSession&) = delete;

  // Whether the window showed; otherwise Why() says what went wrong.
  bool Ready() const { return window_ != 0; }
  std::string Why() const;
  Display* XDisplay() const { return display_; }
  Window XWindow() const { return window_; }
  pid_t Pid() const { return pid_; }

  // The window's size in pixels and its name on the desktop.
  void WindowSize(int* width, int* height) const;
  std::string Title() const;
  void Resize(int width, int height);

  // Input at screen points (mapped through the window's current viewport) or, for the
  // pointer, at a point of the X screen itself.
  void MoveTo(int h, int v);
  void MoveToRoot(int x, int y);
  // The button: 1 the left one, 3 the right one (the program's Control-click).
  void Press(unsigned button = 1);
  void Release(unsigned button = 1);
  void Key(const char* keysymName, bool control = false);
  // Asks the window to close, as the close button of its frame does.
  void Close();

  // The window's pixels now, and the pixel under screen point (h, v) of such a shot.
  WindowShot Shot();
  std::uint32_t ScreenPixel(const WindowShot& shot, int h, int v) const;
  // Waits up to `seconds` until `done(shot)` holds for a fresh shot; returns the last shot.
  template <class Pred>
  WindowShot WaitForShot(Pred done, double seconds = 10.0);

  // CPU seconds (user and system) the program has used so far.
  double CpuSeconds() const;
  // Waits for the program to end; its exit status, or -1 (killed when it did not end).
  int WaitExit(double seconds = 30.0);
  bool Running();
  std::string ErrorOutput() const;

  static constexpr int kScreenWidth = 1280;
  static constexpr int kScreenHeight = 800;

 private:
  void FindWindow(double seconds);
  void Settle();
  void WindowPoint(int h, int v, int* x, int* y) const;

  Display* display_ = nullptr;
  int (*previousHandler_)(Display*, XErrorEvent*) = nullptr;
  pid_t pid_ = -1;
  pid_t xvfb_ = -1;  // the X server of this session, when it started one
  Window window_ = 0;
  bool exited_ = false;
  int status_ = -1;
  std::filesystem::path errFile_;
  std::string why_;
};

template <class Pred>
WindowShot DesktopSession::WaitForShot(Pred done, double seconds) {
  WindowShot shot;
  const int tries = int(seconds * 20);
  for (int i = 0; i <= tries; ++i) {
    shot = Shot();
    if (shot.Valid() && done(shot)) return shot;
    Settle();
  }
  return shot;
}

// Whether the two shots differ anywhere in the screen rectangle [h1,h2) × [v1,v2).
bool ShotsDiffer(const DesktopSession& session, const WindowShot& a, const WindowShot& b,
                 int h1, int v1, int h2, int v2);
// How many different colours the shot shows in the screen rectangle (stepping by `step`).
int ColourCount(const DesktopSession& session, const WindowShot& shot, int h1, int v1, int h2,
                int v2, int step = 4);

// A test of the program in its desktop window. SetUp makes a fresh folder (dir_), lets the
// test fill it or set its environment (PrepareFolder), and starts the program there; where
// there is no X display or no XTest the test is skipped. TearDown ends the program and
// removes the folder.
class DesktopProgramTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  virtual void PrepareFolder() {}
  // A click as a hand makes it: move, press, release, each given time to arrive.
  void ClickAt(int h, int v);

  std::filesystem::path dir_;
  std::unique_ptr<DesktopSession> session_;
};

}  // namespace desktop_test
