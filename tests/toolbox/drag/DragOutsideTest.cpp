// A drag that the pointer takes out of the host's window: what its first item offers the
// desktop (a picture as PNG data, a promised file written into the folder of the drop), how
// TrackDrag ends with each answer of the host, and the drags that stay the program's.
#include <string>
#include <vector>

#include "tests/toolbox/drag/DragTestSupport.h"
#include "toolbox/drag/DragFileURL.h"
#include "toolbox/host/Host.h"
#include "toolbox/memory/MacMemory.h"
#include "toolbox/quickdraw/QDPen.h"
#include "toolbox/quickdraw/QDPictures.h"
#include "toolbox/quickdraw/QDPng.h"
#include "toolbox/quickdraw/QDPorts.h"
#include "toolbox/quickdraw/QDShapes.h"

namespace drag_test {
namespace {

using toolbox::host::DesktopDragEnd;
using toolbox::host::DesktopDragOffer;
using toolbox::host::DesktopDragResult;

// A host whose pointer is outside its window; the desktop drag answers `end`, after the
// drop target's folder (when given) was handed to the offer's writer.
class OutsideHost : public toolbox::host::Host {
 public:
  OutsideHost() : Host(1024, 768) {}
  bool IsHeadless() const override { return true; }
  void Present(const toolbox::host::Framebuffer&) override {}
  bool WaitForInput(UInt32) override { return false; }
  OSErr PlaySound(std::span<const std::byte>, bool) override { return noErr; }
  void Beep() override {}
  bool PointerOutsideWindow() const override { return outside; }
  DesktopDragResult DragOnDesktop(const DesktopDragOffer& offer) override {
    ++drags;
    seenOffer = offer;
    if (offer.save && !folder.empty()) saved = offer.save(folder);
    return {end};
  }
  bool outside = true;
  DesktopDragEnd end = DesktopDragEnd::Dropped;
  std::string folder;
  int drags = 0;
  DesktopDragOffer seenOffer;
  bool saved = false;

 protected:
  std::optional<std::string> HostClipboardUTF8() override { return std::nullopt; }
  void SetHostClipboardUTF8(const std::string&) override {}
};

struct Sender {
  int calls = 0;
  std::string location;
};
OSErr SendFile(FlavorType type, void* refCon, DragItemRef item, DragRef drag) {
  auto* s = static_cast<Sender*>(refCon);
  ++s->calls;
  AEDesc loc;
  GetDropLocation(drag, &loc);
  s->location.assign(std::size_t(AEGetDescDataSize(&loc)), '\0');
  AEGetDescData(&loc, s->location.data(), Size(s->location.size()));
  AEDisposeDesc(&loc);
  return SetDragItemFlavorData(drag, item, type, "file", 4, 0);
}

const UInt8 kPromise[14] = {'J', 'P', 'E', 'G', 0, 0, 0, 0, 0, 0, 'J', 'P', 'E', 'G'};

class OutsideTest : public DragTest {
 protected:
  void SetUp() override {
    DragTest::SetUp();
    saved_ = toolbox::host::ActiveHost();
    toolbox::host::SetActiveHost(&host);
    b = Make(kDocumentWindowClass, 0, R(500, 100, 800, 400));
    InstallReceiveHandler(&LoggingReceiver, b, &windowLog);
  }
  void TearDown() override {
    toolbox::host::SetActiveHost(saved_);
    DragTest::TearDown();
  }
  // Pressed at (100, 200), moved, released over window B at (600, 250).
  OSErr Drag(DragRef d) {
    EventRecord down = PressAt(P(100, 200));
    ScriptedMouse::Get().MoveTo(P(120, 210));
    ScriptedMouse::Get().Release(P(600, 250));
    return TrackDrag(d, &down, nullptr);
  }
  // A 30 × 20 picture: a red square on white.
  static std::vector<UInt8> Picture() {
    const Rect frame{0, 0, 20, 30};
    OpenCPicParams params;
    params.srcRect = frame;
    params.hRes = params.vRes = 72 << 16;
    params.version = -2;
    PicHandle pict = OpenCPicture(&params);
    const RGBColor red{0xFFFF, 0, 0};
    RGBForeColor(&red);
    const Rect square{5, 5, 15, 15};
    PaintRect(&square);
    ClosePicture();
    std::vector<UInt8> bytes(*reinterpret_cast<UInt8**>(pict),
                             *reinterpret_cast<UInt8**>(pict) +
                                 GetHandleSize(reinterpret_cast<Handle>(pict)));
    KillPicture(pict);
    return bytes;
  }
  OutsideHost host;
  toolbox::host::Host* saved_ = nullptr;
  WindowRef b = nullptr;
  ReceiveLog windowLog;
};

TEST_F(OutsideTest, APromisedFileIsWrittenIntoTheFolderOfTheDrop) {
  host.folder = "/home/tester/Pictures";
  DragRef d = nullptr;
  NewDrag(&d);
  AddDragItemFlavor(d, 1, flavorTypePromiseHFS, kPromise, 14, 0);
  AddDragItemFlavor(d, 1, FourCC("JPEG"), nullptr, 0, 0);
  Sender sender;
  SetDragSendProc(d, &SendFile, &sender);
  EXPECT_EQ(Drag(d), noErr);
  EXPECT_EQ(host.drags, 1);
  EXPECT_EQ(host.seenOffer.saveName, "Untitled.jpg");
  EXPECT_TRUE(host.seenOffer.data.empty());
  EXPECT_TRUE(host.saved);
  EXPECT_EQ(sender.calls, 1);
  EXPECT_EQ(sender.location, "file:///home/tester/Pictures/");
  EXPECT_EQ(windowLog.calls, 0);  // not dropped in the program as well
  EXPECT_FALSE(Button());         // the press is over
  DisposeDrag(d);
}

TEST_F(OutsideTest, APictureGoesAsPNGOfItsSize) {
  host.end = DesktopDragEnd::Refused;
  DragRef d = nullptr;
  NewDrag(&d);
  const std::vector<UInt8> pict = Picture();
  AddDragItemFlavor(d, 1, FourCC("PICT"), pict.data(), Size(pict.size()), 0);
  // No program took it: dropped nowhere, as before.
  EXPECT_EQ(Drag(d), userCanceledErr);
  ASSERT_EQ(host.seenOffer.data.size(), 1u);
  EXPECT_EQ(host.seenOffer.data[0].type, "image/png");
  EXPECT_FALSE(host.seenOffer.save);
  const std::string& png = host.seenOffer.data[0].bytes;
  std::vector<std::uint32_t> pixels;
  int w = 0, h = 0;
  ASSERT_TRUE(toolbox::quickdraw::DecodePNG(png.data(), png.size(), pixels, w, h));
  EXPECT_EQ(w, 30);
  EXPECT_EQ(h, 20);
  EXPECT_EQ(pixels[10 * 30 + 10] & 0xFFFFFF, 0xFF0000u);
  EXPECT_EQ(pixels[1 * 30 + 1] & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_EQ(windowLog.calls, 0);
  DisposeDrag(d);
}

// Drags that stay the program's, dropped on window B: back over the window, a host without
// a desktop, nothing the desktop could take, or the pointer never outside.
struct StayCase {
  const char* what;
  bool outside;
  DesktopDragEnd end;
  bool withPicture;
  int desktopDrags;
};

class StayTest : public OutsideTest, public ::testing::WithParamInterface<StayCase> {};

TEST_P(StayTest, DroppedInTheProgram) {
  const StayCase& c = GetParam();
  host.outside = c.outside;
  host.end = c.end;
  DragRef d = TextDrag();
  if (c.withPicture) {
    const std::vector<UInt8> pict = Picture();
    AddDragItemFlavor(d, 1, FourCC("PICT"), pict.data(), Size(pict.size()), 0);
  }
  Drag(d);
  EXPECT_EQ(host.drags, c.desktopDrags);
  EXPECT_EQ(windowLog.calls, 1);
  DisposeDrag(d);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StayTest,
    ::testing::Values(StayCase{"ReleasedInside", true, DesktopDragEnd::ReleasedInside, true, 1},
                      StayCase{"Unsupported", true, DesktopDragEnd::Unsupported, true, 1},
                      StayCase{"NothingToOffer", true, DesktopDragEnd::Dropped, false, 0},
                      StayCase{"NeverOutside", false, DesktopDragEnd::Dropped, true, 0}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace drag_test
