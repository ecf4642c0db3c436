// A drag that leaves the SDL host's window goes on as a drag of the desktop (XDND): a small
// drop target of the test's own, on the same X display, takes PNG data or a file saved
// into its folder (XdndDirectSave0), or refuses; the pointer is driven with XTest. Needs a
// display (the suite runs under Xvfb); skipped without one.
#include "toolbox/host/SDLHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/toolbox/host/RecordingSink.h"

// Last: X11's macros (None, Bool) would clash with the headers above.
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace toolbox::host {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// A top-level window that takes XDND drops: it answers every position with its verdict,
// and on a drop asks for image/png, or for a direct save into its folder when the source
// offers one.
class DropTarget {
 public:
  DropTarget(int x, int y, bool accepts, std::string folder)
      : accepts_(accepts), folder_(std::move(folder)) {
    dpy_ = XOpenDisplay(nullptr);
    window_ = XCreateSimpleWindow(dpy_, DefaultRootWindow(dpy_), x, y, 200, 200, 0, 0, 0xFFFFFF);
    XSetWindowAttributes a;
    a.override_redirect = True;  // placed where asked, whatever manages the windows
    XChangeWindowAttributes(dpy_, window_, CWOverrideRedirect, &a);
    const long version = 5;
    XChangeProperty(dpy_, window_, Intern("XdndAware"), XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&version), 1);
    XMapRaised(dpy_, window_);
    XSync(dpy_, False);
  }
  ~DropTarget() {
    XDestroyWindow(dpy_, window_);
    XCloseDisplay(dpy_);
  }
  ::Atom Intern(const char* name) { return XInternAtom(dpy_, name, False); }

  // Handles what has come; call often.
  void Pump() {
    while (XPending(dpy_)) {
      XEvent e;
      XNextEvent(dpy_, &e);
      if (e.type == ClientMessage) Message(e.xclient);
      if (e.type == SelectionNotify) Arrived(e.xselection);
    }
  }

  std::vector<std::string> types;
  int positions = 0;
  bool dropped = false;
  bool finished = false;
  std::string data;        // what the selection gave
  ::Atom dataType = 0;
  ::Atom action = 0;

 private:
  void Reply(::Atom type, long l1, long l2, long l3, long l4) {
    XEvent r{};
    r.xclient.type = ClientMessage;
    r.xclient.window = source_;
    r.xclient.message_type = type;
    r.xclient.format = 32;
    r.xclient.data.l[0] = static_cast<long>(window_);
    r.xclient.data.l[1] = l1;
    r.xclient.data.l[2] = l2;
    r.xclient.data.l[3] = l3;
    r.xclient.data.l[4] = l4;
    XSendEvent(dpy_, source_, False, NoEventMask, &r);
    XFlush(dpy_);
  }
  void Message(const XClientMessageEvent& m) {
    if (m.message_type == Intern("XdndEnter")) {
      source_ = static_cast<Window>(m.data.l[0]);
      types.clear();
      std::vector<::Atom> list;
      if (m.data.l[1] & 1) {
        ::Atom type;
        int format;
        unsigned long n, after;
        unsigned char* p = nullptr;
        XGetWindowProperty(dpy_, source_, Intern("XdndTypeList"), 0, 64, False, XA_ATOM, &type,
                           &format, &n, &after, &p);
        for (unsigned long i = 0; i < n; ++i) list.push_back(reinterpret_cast<unsigned long*>(p)[i]);
        if (p) XFree(p);
      } else {
        for (int i = 2; i < 5; ++i)
          if (m.data.l[i]) list.push_back(static_cast<::Atom>(m.data.l[i]));
      }
      for (::Atom a : list) {
        char* name = XGetAtomName(dpy_, a);
        types.push_back(name);
        XFree(name);
      }
    } else if (m.message_type == Intern("XdndPosition")) {
      ++positions;
      action = static_cast<::Atom>(m.data.l[4]);
      Reply(Intern("XdndStatus"), accepts_ ? 1 : 0, 0, 0, accepts_ ? m.data.l[4] : 0);
    } else if (m.message_type == Intern("XdndDrop")) {
      dropped = true;
      const Time time = static_cast<Time>(m.data.l[2]);
      if (std::find(types.begin(), types.end(), "XdndDirectSave0") != types.end()) {
        // The file's place: our folder, under the name the source suggested.
        ::Atom type;
        int format;
        unsigned long n, after;
        unsigned char* p = nullptr;
        XGetWindowProperty(dpy_, source_, Intern("XdndDirectSave0"), 0, 1024, False,
                           AnyPropertyType, &type, &format, &n, &after, &p);
        const std::string name = p ? std::string(reinterpret_cast<char*>(p), n) : "";
        if (p) XFree(p);
        const std::string uri = "file://localhost" + folder_ + "/" + name;
        XChangeProperty(dpy_, source_, Intern("XdndDirectSave0"), Intern("text/plain"), 8,
                        PropModeReplace, reinterpret_cast<const unsigned char*>(uri.data()),
                        int(uri.size()));
        XConvertSelection(dpy_, Intern("XdndSelection"), Intern("XdndDirectSave0"), Intern("ZDROP"),
                          window_, time);
      } else {
        XConvertSelection(dpy_, Intern("XdndSelection"), Intern("image/png"), Intern("ZDROP"),
                          window_, time);
      }
      XFlush(dpy_);
    }
  }
  void Arrived(const XSelectionEvent& s) {
    if (s.property != 0) {
      ::Atom type;
      int format;
      unsigned long n, after;
      unsigned char* p = nullptr;
      XGetWindowProperty(dpy_, window_, s.property, 0, 1 << 24, True, AnyPropertyType, &type,
                         &format, &n, &after, &p);
      if (p) {
        data.assign(reinterpret_cast<char*>(p), n);
        dataType = type;
        XFree(p);
      }
    }
    finished = true;
    Reply(Intern("XdndFinished"), s.property != 0 ? 1 : 0, 0,
          static_cast<long>(Intern("XdndActionCopy")), 0);
  }

  Display* dpy_ = nullptr;
  Window window_ = 0;
  Window source_ = 0;
  bool accepts_;
  std::string folder_;
};

class XdndDragTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no X display";
    XInitThreads();
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::string error;
    host_ = SDLHost::Open(320, 200, &error);
    if (!host_) GTEST_SKIP() << error;
    host_->SetInputSink(&sink_);
    folder_ = fs::temp_directory_path() / ("xdnd-test-" + std::to_string(getpid()));
    fs::create_directories(folder_);
    driver_ = XOpenDisplay(nullptr);
    int event, error2, major, minor;
    if (!XTestQueryExtension(driver_, &event, &error2, &major, &minor)) GTEST_SKIP() << "no XTest";
    // The SDL window's place on the root window.
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    SDL_GetWindowWMInfo(host_->Window(), &info);
    Window child;
    XTranslateCoordinates(driver_, info.info.x11.window, DefaultRootWindow(driver_), 0, 0,
                          &windowX_, &windowY_, &child);
  }
  void TearDown() override {
    if (driver_) {
      XTestFakeButtonEvent(driver_, 1, False, CurrentTime);
      XCloseDisplay(driver_);
    }
    std::error_code ec;
    if (!folder_.empty()) fs::remove_all(folder_, ec);
  }
  void MoveTo(int x, int y) {
    XTestFakeMotionEvent(driver_, -1, x, y, CurrentTime);
    XFlush(driver_);
  }
  void Button(bool down) {
    XTestFakeButtonEvent(driver_, 1, down, CurrentTime);
    XFlush(driver_);
  }
  // Pumps the host until the test holds.
  template <class F>
  bool PumpUntil(F done, std::chrono::milliseconds limit = 3s) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (!done()) {
      if (std::chrono::steady_clock::now() > until) return false;
      host_->WaitForInput(1);
    }
    return true;
  }
  // Presses in the SDL window, leaves it towards the target, and hands the drag to the
  // host; a second thread moves on to (toX, toY), releases and serves the target.
  DesktopDragResult DragOut(DropTarget& target, const DesktopDragOffer& offer, int toX,
                            int toY) {
    MoveTo(windowX_ + 100, windowY_ + 100);
    PumpUntil([] { return false; }, 200ms);
    Button(true);
    MoveTo(windowX_ + 200, windowY_ + 100);
    MoveTo(windowX_ + 340, windowY_ + 100);  // beyond the window's right edge
    EXPECT_TRUE(PumpUntil([&] { return host_->PointerOutsideWindow(); }));
    std::atomic<bool> over{false};
    std::thread hand([&] {
      Display* d = XOpenDisplay(nullptr);
      std::this_thread::sleep_for(100ms);
      for (int i = 1; i <= 5; ++i) {
        XTestFakeMotionEvent(d, -1, windowX_ + 340 + (toX - windowX_ - 340) * i / 5,
                             windowY_ + 100 + (toY - windowY_ - 100) * i / 5, CurrentTime);
        XFlush(d);
        std::this_thread::sleep_for(30ms);
      }
      std::this_thread::sleep_for(100ms);
      XTestFakeButtonEvent(d, 1, False, CurrentTime);
      XFlush(d);
      XCloseDisplay(d);
      over = true;
    });
    std::thread serve([&] {
      using Clock = std::chrono::steady_clock;
      const auto limit = Clock::now() + 8s;
      Clock::time_point overAt{};
      while (Clock::now() < limit && !target.finished) {
        target.Pump();
        if (over && overAt == Clock::time_point{}) overAt = Clock::now();
        if (over && !target.dropped && Clock::now() - overAt > 500ms) break;  // no drop
        std::this_thread::sleep_for(5ms);
      }
    });
    sink_.records.clear();
    const DesktopDragResult result = host_->DragOnDesktop(offer);
    hand.join();
    serve.join();
    // The SDL window gets the release it never saw: the press ends for the program too.
    EXPECT_TRUE(PumpUntil([&] {
      return !sink_.records.empty() && sink_.records.back().kind == HostInputKind::MouseUp;
    }));
    EXPECT_FALSE(host_->PointerOutsideWindow());
    return result;
  }

  std::unique_ptr<SDLHost> host_;
  testing::RecordingSink sink_;
  fs::path folder_;
  Display* driver_ = nullptr;
  int windowX_ = 0, windowY_ = 0;
};

TEST_F(XdndDragTest, APictureGoesAsPNGData) {
  DropTarget target(windowX_ + 500, windowY_, true, folder_.string());
  DesktopDragOffer offer;
  const std::string png = std::string("\x89PNG\r\n\x1a\n", 8) + std::string(5000, 'x');
  offer.data.push_back({"image/png", png});
  const DesktopDragResult result = DragOut(target, offer, windowX_ + 600, windowY_ + 100);
  EXPECT_EQ(result.end, DesktopDragEnd::Dropped);
  EXPECT_EQ(target.types, std::vector<std::string>{"image/png"});
  EXPECT_GT(target.positions, 0);
  EXPECT_EQ(target.data, png);
  char* type = XGetAtomName(driver_, target.dataType);
  EXPECT_STREQ(type, "image/png");
  XFree(type);
}

TEST_F(XdndDragTest, APromisedFileIsSavedIntoTheFolderOfTheDrop) {
  DropTarget target(windowX_ + 500, windowY_, true, folder_.string());
  DesktopDragOffer offer;
  offer.saveName = "Untitled.jpg";
  std::string savedInto;
  offer.save = [&](const std::string& folder) {
    savedInto = folder;
    std::ofstream(fs::path(folder) / "G3D7.jpg") << "jpeg";
    return true;
  };
  const DesktopDragResult result = DragOut(target, offer, windowX_ + 600, windowY_ + 100);
  EXPECT_EQ(result.end, DesktopDragEnd::Dropped);
  EXPECT_EQ(target.types, std::vector<std::string>{"XdndDirectSave0"});
  char* action = XGetAtomName(driver_, target.action);
  EXPECT_STREQ(action, "XdndActionDirectSave");
  XFree(action);
  EXPECT_EQ(savedInto, folder_.string());
  EXPECT_EQ(target.data, "S");  // saved
  EXPECT_TRUE(fs::exists(folder_ / "G3D7.jpg"));
}

TEST_F(XdndDragTest, ARefusingTargetGetsNothing) {
  DropTarget target(windowX_ + 500, windowY_, false, folder_.string());
  DesktopDragOffer offer;
  bool saved = false;
  offer.saveName = "Untitled.jpg";
  offer.save = [&](const std::string&) { return saved = true; };
  const DesktopDragResult result = DragOut(target, offer, windowX_ + 600, windowY_ + 100);
  EXPECT_EQ(result.end, DesktopDragEnd::Refused);
  EXPECT_FALSE(target.dropped);
  EXPECT_FALSE(saved);
}

TEST_F(XdndDragTest, ReleasedOverNothingOrBackInTheWindow) {
  DropTarget target(windowX_ + 500, windowY_, true, folder_.string());
  DesktopDragOffer offer;
  offer.data.push_back({"image/png", "png"});
  // Beside the target, over the bare root window.
  EXPECT_EQ(DragOut(target, offer, windowX_ + 400, windowY_ + 300).end,
            DesktopDragEnd::NotTaken);
  // Back over the SDL window: the program's own drop, where the release lands.
  EXPECT_EQ(DragOut(target, offer, windowX_ + 150, windowY_ + 100).end,
            DesktopDragEnd::ReleasedInside);
  EXPECT_EQ(sink_.records.back().where.h, 150);
  EXPECT_FALSE(target.dropped);
}

// After a drag that ended outside the window, the next click in the window is a whole click:
// its press is not taken for the end of the drag's own.
TEST_F(XdndDragTest, TheFirstClickAfterADragOutsideIsAClick) {
  DropTarget target(windowX_ + 500, windowY_, true, folder_.string());
  DesktopDragOffer offer;
  offer.data.push_back({"image/png", "png"});
  EXPECT_EQ(DragOut(target, offer, windowX_ + 400, windowY_ + 300).end,
            DesktopDragEnd::NotTaken);
  MoveTo(windowX_ + 60, windowY_ + 50);
  PumpUntil([] { return false; }, 200ms);
  sink_.records.clear();
  Button(true);
  PumpUntil([] { return false; }, 100ms);
  Button(false);
  auto count = [&](HostInputKind kind) {
    return std::count_if(sink_.records.begin(), sink_.records.end(),
                         [&](const HostInputRecord& r) { return r.kind == kind; });
  };
  EXPECT_TRUE(PumpUntil([&] { return count(HostInputKind::MouseUp) > 0; }));
  EXPECT_EQ(count(HostInputKind::MouseDown), 1);
  EXPECT_EQ(count(HostInputKind::MouseUp), 1);
  for (const HostInputRecord& r : sink_.records)
    if (r.kind == HostInputKind::MouseDown) {
      EXPECT_EQ(r.where.h, 60);
    }
}

}  // namespace
}  // namespace toolbox::host
