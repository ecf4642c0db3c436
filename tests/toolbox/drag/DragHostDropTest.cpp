// Files dropped on the screen by other programs reach the window under the drop point as a
// drag from outside; file URLs carry their paths.
#include <optional>
#include <string>
#include <vector>

#include "tests/toolbox/drag/DragTestSupport.h"
#include "toolbox/drag/DragFileURL.h"
#include "toolbox/drag/DragHostDrop.h"
#include "toolbox/events/CarbonEvents.h"
#include "toolbox/host/HeadlessHost.h"
#include "toolbox/host/HostEventBridge.h"

namespace drag_test {
namespace {

using toolbox::drag::DeliverHostFileDrop;

// What a receiver read of a drop: per item its flavours and its URL's path.
struct Received {
  // Stays null unless the receiver was called for this window.
  WindowRef window = nullptr;
  DragAttributes attributes = 0;
  std::vector<std::vector<FlavorType>> flavours;
  std::vector<std::string> paths;
};

// The receiver walks items 1..n and records each item's flavour types in order. It then reads the
// file URL flavour into a string sized from GetFlavorDataSize and stores the decoded path, or "?"
// when the URL does not decode.
OSErr ReadingReceiver(WindowRef window, void* refCon, DragRef drag) {
  auto* r = static_cast<Received*>(refCon);
  r->window = window;
  GetDragAttributes(drag, &r->attributes);
  UInt16 n = 0;
  CountDragItems(drag, &n);
  for (UInt16 i = 1; i <= n; ++i) {
    DragItemRef item = 0;
    GetDragItemReferenceNumber(drag, i, &item);
    UInt16 f = 0;
    CountDragItemFlavors(drag, item, &f);
    std::vector<FlavorType> types;
    for (UInt16 k = 1; k <= f; ++k) {
      FlavorType t = 0;
      GetFlavorType(drag, item, k, &t);
      types.push_back(t);
    }
    r->flavours.push_back(types);
    Size size = 0;
    GetFlavorDataSize(drag, item, kDragFlavorTypeFileURL, &size);
    std::string url(std::size_t(size), '\0');
    GetFlavorData(drag, item, kDragFlavorTypeFileURL, url.data(), &size, 0);
    r->paths.push_back(toolbox::drag::PathFromFileURL(url).value_or("?"));
  }
  return noErr;
}

// Window a spans x 50..350 and b spans x 500..800, both at y 100..400. Each window's receiver
// fills its own Received.
class HostDropTest : public DragTest {
 protected:
  void SetUp() override {
    DragTest::SetUp();
    a = Make(kDocumentWindowClass, 0, R(50, 100, 350, 400));
    b = Make(kDocumentWindowClass, 0, R(500, 100, 800, 400));
    InstallReceiveHandler(&ReadingReceiver, a, &inA);
    InstallReceiveHandler(&ReadingReceiver, b, &inB);
  }
  void TearDown() override {
    // Clears the maker so a later test does not inherit one set here.
    toolbox::drag::SetHostFileFlavorMaker(nullptr);
    DragTest::TearDown();
  }
  WindowRef a = nullptr, b = nullptr;
  Received inA, inB;
};

// (600, 250) lies in b only. The paths, with a space, a '#' and non-ASCII letters, must come back
// unchanged through the URL. With no file maker set, each item carries only the URL flavour.
TEST_F(HostDropTest, FilesArriveAtTheWindowUnderTheDropPoint) {
  const std::vector<std::string> files = {"/home/u/notes.txt", "/home/u/Été 2024/photo #1.jpg"};
  EXPECT_EQ(DeliverHostFileDrop(files, P(600, 250)), noErr);
  EXPECT_EQ(inA.window, nullptr);
  ASSERT_EQ(inB.window, b);
  EXPECT_EQ(inB.paths, files);
  ASSERT_EQ(inB.flavours.size(), 2u);
  EXPECT_EQ(inB.flavours[0], std::vector<FlavorType>{kDragFlavorTypeFileURL});
  // From another program: it has left its window and is not inside the sender application.
  EXPECT_EQ(inB.attributes, kDragHasLeftSenderWindow);
  EXPECT_EQ(toolbox::drag::LiveDragCount(), 0);
}

// The maker yields 80 bytes for "/tmp/a" and nothing for "/tmp/nope". The first item therefore
// gets the HFS flavour ahead of the URL, and the second only the URL. (100, 200) is in a.
TEST_F(HostDropTest, TheFileLayerAddsItsFileFlavourFirst) {
  toolbox::drag::SetHostFileFlavorMaker(
      [](const std::string& path) -> std::optional<std::vector<UInt8>> {
        if (path.find("nope") != std::string::npos) return std::nullopt;
        return std::vector<UInt8>(80, 0);
      });
  EXPECT_EQ(DeliverHostFileDrop({"/tmp/a", "/tmp/nope"}, P(100, 200)), noErr);
  ASSERT_EQ(inA.flavours.size(), 2u);
  EXPECT_EQ(inA.flavours[0], (std::vector<FlavorType>{flavorTypeHFS, kDragFlavorTypeFileURL}));
  EXPECT_EQ(inA.flavours[1], std::vector<FlavorType>{kDragFlavorTypeFileURL});
}

// (450, 600) lies below both windows and (450, 5) is beside them at the top, so both are
// cancelled. An empty list is a parameter error.
TEST_F(HostDropTest, DropsWhereNoWindowTakesThemAreNotAccepted) {
  struct Case {
    const char* what;
    Point where;
    std::vector<std::string> files;
    OSErr expected;
  };
  const Case cases[] = {
      {"the desktop", P(450, 600), {"/tmp/a"}, userCanceledErr},
      {"the menu bar", P(450, 5), {"/tmp/a"}, userCanceledErr},
      {"no files", P(100, 200), {}, paramErr},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DeliverHostFileDrop(c.files, c.where), c.expected) << c.what;
  }
  RemoveReceiveHandler(&ReadingReceiver, a);
  // (100, 200) is over a, but with its receiver removed the drop is refused rather than cancelled.
  EXPECT_EQ(DeliverHostFileDrop({"/tmp/a"}, P(100, 200)), dragNotAcceptedErr)
      << "a window without receivers";
  EXPECT_EQ(inA.window, nullptr);
  EXPECT_EQ(inB.window, nullptr);
}

// The bridge holds dropped files until the event loop's timers run. Both paths then reach b, under
// the mouse at (620, 300), in the order given, and no timer is left queued.
TEST_F(HostDropTest, TheBridgeDeliversDropsFromTheRunLoopAtTheMouse) {
  toolbox::host::HeadlessHost host(1280, 800);
  toolbox::host::HostEventBridge bridge(host);
  toolbox::drag::ConnectHostFileDrops(bridge);
  toolbox::events::SetHostPump(nullptr, nullptr);  // the test gives the input itself
  toolbox::events::HostMouseMoved(P(620, 300));
  toolbox::host::HostInputRecord r;
  r.kind = toolbox::host::HostInputKind::FileDropped;
  r.where = P(620, 300);
  r.path = "/tmp/one";
  bridge.HostInput(r);
  r.path = "/tmp/two";
  bridge.HostInput(r);
  EXPECT_EQ(inB.window, nullptr) << "not while the host hands over its input";
  toolbox::events::RunEventLoopTimers();
  ASSERT_EQ(inB.window, b);
  EXPECT_EQ(inB.paths, (std::vector<std::string>{"/tmp/one", "/tmp/two"}));
  EXPECT_EQ(toolbox::events::CountEventLoopTimers(), 0);
}

// Escaping turns a space into %20, '#' into %23 and '%' into %25, and each UTF-8 byte of "é" into
// an uppercase %XX pair. Decoding reverses it exactly.
TEST(DragFileURLTest, PathsSurviveTheURLForm) {
  struct Case {
    std::string path;
    std::string url;
  };
  const Case cases[] = {
      {"/home/u/a.txt", "file:///home/u/a.txt"},
      {"/home/u/my file#1%.jpg", "file:///home/u/my%20file%231%25.jpg"},
      {"/tmp/\xC3\xA9t\xC3\xA9/", "file:///tmp/%C3%A9t%C3%A9/"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(toolbox::drag::FileURLFromPath(c.path), c.url);
    EXPECT_EQ(toolbox::drag::PathFromFileURL(c.url).value_or("?"), c.path);
  }
  // A "localhost" host is accepted and dropped from the path.
  EXPECT_EQ(toolbox::drag::PathFromFileURL("file://localhost/tmp/x").value_or("?"), "/tmp/x");
  using namespace std::string_literals;
  // A NUL would cut the path where it is used: raw or escaped, the URL names no file.
  for (const std::string& bad :
       {"http://x/y"s, "file:/tmp"s, "file:///a%2"s, "file:///a%zz"s, "file:///a%00b"s,
        "file:///a\0b"s, "file:///tmp/x.txt\0/../../etc/passwd"s})
    EXPECT_FALSE(toolbox::drag::PathFromFileURL(bad).has_value()) << bad;
}

}  // namespace
}  // namespace drag_test
