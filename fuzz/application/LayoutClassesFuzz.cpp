// Layouts built from every class the program registers, inside a window that is then shown
// and drawn. The input either is a whole layout stream (first byte 0xFF) or describes one:
// a sequence of steps, each a step byte and what it needs,
//   step % 4 == 0      'begs': the following objects go inside the one read last
//   step % 4 == 1      'ends'
//   step % 4 == 2      'imp ' of the next object: a class byte
//   otherwise          an object: class byte, data length byte, that many data bytes; with
//                      bit 0x80 of the step, a well-formed pane record (from 5 more bytes:
//                      pane ID, width/4, height/4, left/4, top/4) comes before the data
// A class byte picks the registered class IDs in ascending order (modulo their count). The
// layout sits in a plain window ('wind'); levels left open are closed at the end.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "application/AppClassTable.h"
#include "application/CZidarereriRizeApp.h"
#include "framework/LPane.h"
#include "framework/LWindow.h"
#include "framework/UControlRegistry.h"
#include "framework/UDebugging.h"
#include "framework/URegistrar.h"
#include "fuzz/application/FuzzSupport.h"
#include "toolbox/windows/WindowScreen.h"

namespace {

constexpr SInt16 kLayoutID = 1000;  // the sample layout, whose window template is WIND 1000

CZidarereriRizeApp& App() {
  static CZidarereriRizeApp* app = [] {
    toolbox::events::UseVirtualClock(true);
    toolbox::windows::SetScreenSize(fuzz_support::kFuzzScreenWidth,
                                    fuzz_support::kFuzzScreenHeight);
    const SInt16 ref = OpenResFileAtPath(Z_RESOURCE_FILE_PATH);
    auto* a = new CZidarereriRizeApp;
    CloseResFile(ref);
    return a;
  }();
  return *app;
}

// Every class ID of the program's registration tables that the registry holds, in ascending
// order: the class IDs the program's layouts may name.
std::vector<ClassIDT> RegisteredClasses() {
  std::vector<ClassIDT> ids;
  auto add = [&](ClassIDT id) {
    if (URegistrar::IsRegistered(id)) ids.push_back(id);
  };
  for (auto table : {UControlRegistry::AbstractionClasses(), UControlRegistry::AMImpClasses(),
                     UControlRegistry::GAImpClasses(),
                     UControlRegistry::GAImpClassesWithAppearance(),
                     UControlRegistry::GAImpClassesWithoutAppearance(),
                     UControlRegistry::OtherClasses()})
    for (const auto& entry : table) add(entry.classID);
  for (const auto& entry : application::AppClassTable()) add(entry.classID);
  std::sort(ids.begin(), ids.end());
  ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
  if (ids.empty()) std::abort();
  return ids;
}

class Writer {
 public:
  void U8(UInt8 v) { out.push_back(v); }
  void U16(UInt16 v) {
    U8(UInt8(v >> 8));
    U8(UInt8(v));
  }
  void U32(UInt32 v) {
    U16(UInt16(v >> 16));
    U16(UInt16(v));
  }
  void Bytes(const uint8_t* p, size_t n) { out.insert(out.end(), p, p + n); }
  std::vector<uint8_t> out;
};

class Reader {
 public:
  Reader(const uint8_t* p, size_t n) : p_(p), n_(n) {}
  bool AtEnd() const { return at_ >= n_; }
  UInt8 U8() { return at_ < n_ ? p_[at_++] : 0; }
  size_t Take(size_t n, const uint8_t** where) {
    *where = p_ + at_;
    const size_t k = n < n_ - at_ ? n : n_ - at_;
    at_ += k;
    return k;
  }

 private:
  const uint8_t* p_;
  size_t n_;
  size_t at_ = 0;
};

void WindowObject(Writer& w) {
  w.U32(FourCC("objd"));
  w.U32(4 + 24);
  w.U32(FourCC("wind"));
  w.U16(UInt16(kLayoutID));  // template
  w.U16(2);                  // regular layer
  w.U32(0x08000000u | 0x00400000u | 0x00200000u);  // title bar, enabled, targetable
  for (UInt16 v : {50, 50, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF}) w.U16(v);  // size limits
  w.U32(0);
}

std::vector<uint8_t> LayoutOf(const uint8_t* data, size_t size,
                              const std::vector<ClassIDT>& classes) {
  Writer w;
  w.U16(2);
  WindowObject(w);
  w.U32(FourCC("begs"));
  int open = 1;
  Reader r(data, size);
  while (!r.AtEnd()) {
    const UInt8 step = r.U8();
    switch (step % 4) {
      case 0:
        w.U32(FourCC("begs"));
        ++open;
        break;
      case 1:
        if (open > 1) {
          w.U32(FourCC("ends"));
          --open;
        }
        break;
      case 2:
        w.U32(FourCC("imp "));
        w.U32(classes[r.U8() % classes.size()]);
        break;
      default: {
        const ClassIDT id = classes[r.U8() % classes.size()];
        const UInt8 length = r.U8();
        Writer pane;
        if (step & 0x80) {
          pane.U32(r.U8());                // pane ID
          pane.U16(UInt16(r.U8() * 4));    // width
          pane.U16(UInt16(r.U8() * 4));    // height
          pane.U8(1);                      // visible
          pane.U8(1);                      // enabled
          pane.U32(0);                     // no bindings
          pane.U32(UInt32(r.U8() * 4));    // left
          pane.U32(UInt32(r.U8() * 4));    // top
          pane.U32(0);                     // user constant
          pane.U32(0xFFFFFFFFu);           // inside the default view
        }
        const uint8_t* body = nullptr;
        const size_t n = r.Take(length, &body);
        w.U32(FourCC("objd"));
        w.U32(UInt32(4 + pane.out.size() + n));
        w.U32(id);
        w.Bytes(pane.out.data(), pane.out.size());
        w.Bytes(body, n);
        break;
      }
    }
  }
  while (open-- > 0) w.U32(FourCC("ends"));
  w.U32(FourCC("end."));
  return w.out;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz_support::PreferLeakCheckAtExit(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0 || size > 4096) return 0;
  App();
  static const std::vector<ClassIDT> classes = RegisteredClasses();
  std::vector<uint8_t> layout = data[0] == 0xFF ? std::vector<uint8_t>(data + 1, data + size)
                                                : LayoutOf(data, size, classes);
  const SInt16 ref =
      fuzz_support::OpenWithResource(FourCC("PPob"), kLayoutID, layout.data(), layout.size());
  LWindow* window = nullptr;
  try {
    window = LWindow::CreateWindow(kLayoutID, &App());
    if (window) {
      window->Show();
      window->UpdatePort();
      toolbox::windows::CompositeScreen();
    }
  } catch (const LException&) {
  }
  delete window;
  CloseResFile(ref);
  // Whatever the layout made goes with its window; nothing may be left as a default.
  if (LPane::GetDefaultView() != nullptr) std::abort();
  toolbox::events::ResetEventState();
  return 0;
}
