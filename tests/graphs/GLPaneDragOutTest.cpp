// Dragging a 3D graph out as a promised JPEG file: the promise and its flavours, the image,
// the file written into the folder of the drop at the export size, its name and numbering,
// and the drops that write nothing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "framework/UDebugging.h"
#include "graphs/DropFolderFile.h"
#include "graphs/GLPane.h"
#include "graphs/GLPaneShape_CART.h"
#include "graphs/GLPaneTask.h"
#include "tests/graphs/GraphDragTestSupport.h"
#include "tests/support/PixelTestUtil.h"
#include "toolbox/drag/DragFileURL.h"
#include "toolbox/drag/DragRecord.h"
#include "toolbox/quickdraw/QDPictures.h"

namespace dragout_test {
namespace {

struct SeenGL {
  int drags = 0;
  std::vector<FlavorType> types;
  std::vector<FlavorFlags> flags;
  std::vector<UInt8> promise;
  Rect itemBounds{};
  PixMapHandle image = nullptr;
  Point imageOffset{};
  DragImageFlags imageFlags = 0;
  OSErr jpegErr = 1;
  std::string jpegData;
};

class GLPaneDragOutTest : public DragOutTest {
 protected:
  void TearDown() override {
    aglSetCurrentContext(nullptr);
    DragOutTest::TearDown();
  }
  GLPane* Demo(LWindow* w, SInt16 width = 400, SInt16 height = 300) {
    return MakeIn<GLPane>(w, PaneBytes(width, height, 10, 30, false, {"setup"}));
  }
  // The desktop notes the drag, then asks for the promised file as the desktop does.
  void WatchDesktop(bool askForTheFile = true) {
    toolbox::drag::SetDesktopReceiver([this, askForTheFile](DragRef drag) {
      ++seen.drags;
      UInt16 n = 0;
      CountDragItemFlavors(drag, 1, &n);
      for (UInt16 i = 1; i <= n; ++i) {
        FlavorType t = 0;
        GetFlavorType(drag, 1, i, &t);
        FlavorFlags f = 0;
        GetFlavorFlags(drag, 1, t, &f);
        seen.types.push_back(t);
        seen.flags.push_back(f);
      }
      seen.promise.resize(32);
      Size size = 32;
      if (GetFlavorData(drag, 1, flavorTypePromiseHFS, seen.promise.data(), &size, 0) == noErr)
        seen.promise.resize(static_cast<std::size_t>(size));
      GetDragItemBounds(drag, 1, &seen.itemBounds);
      seen.image = drag->image;
      seen.imageOffset = drag->imageOffset;
      seen.imageFlags = drag->imageFlags;
      if (!askForTheFile) return dragNotAcceptedErr;
      Size dataSize = 0;
      seen.jpegErr = GetFlavorDataSize(drag, 1, kJPEGFlavor, &dataSize);
      if (seen.jpegErr == noErr) {
        seen.jpegData.resize(static_cast<std::size_t>(dataSize));
        GetFlavorData(drag, 1, kJPEGFlavor, seen.jpegData.data(), &dataSize, 0);
      }
      return seen.jpegErr;
    });
  }
  // Sets the virtual clock so that the low 16 bits of the tick count are `low`.
  static void SetTicksLow16(UInt16 low) {
    const UInt16 now = static_cast<UInt16>(TickCount());
    toolbox::events::AdvanceClockTicks(static_cast<UInt16>(low - now));
  }
  SeenGL seen;
};

TEST_F(GLPaneDragOutTest, TheItemPromisesAJPEGFileAndShowsTheCurrentFrame) {
  LWindow* w = Document();
  GLPane* pane = Demo(w);
  WatchDesktop(false);
  Click(pane, 100, 100, HoldAndDropAt(kDesktopPoint));
  ASSERT_EQ(seen.drags, 1);
  EXPECT_EQ(seen.types, (std::vector<FlavorType>{FourCC("phfs"), FourCC("JPEG")}));
  // The promise record: type 'JPEG', creator 0, no Finder flags, the 'JPEG' flavour.
  EXPECT_EQ(seen.promise, (std::vector<UInt8>{'J', 'P', 'E', 'G', 0, 0, 0, 0, 0, 0, 'J', 'P',
                                              'E', 'G'}));
  EXPECT_EQ(seen.flags[0], 0u);
  EXPECT_EQ(seen.flags[1] & ~flavorDataPromised, 0u);  // only marked as promised
  const Point topLeft = OnScreen(pane, 10, 30);  // a pane's local points are its window's
  EXPECT_EQ(seen.itemBounds, (Rect{topLeft.v, topLeft.h, static_cast<SInt16>(topLeft.v + 300),
                                   static_cast<SInt16>(topLeft.h + 400)}));
  EXPECT_EQ(seen.image, GetGWorldPixMap(pane->GetBuffer()));
  EXPECT_EQ(seen.imageOffset, topLeft);
  EXPECT_EQ(seen.imageFlags, kDragDarkTranslucency);
  EXPECT_FALSE(pane->GetExportFlag());
  // Refused by the desktop and never asked for: no file.
  EXPECT_TRUE(DesktopFiles().empty());
  delete w;
}

TEST_F(GLPaneDragOutTest, TheRecordHoldsTheFrameAndThePane) {
  LWindow* w = Document();
  GLPane* pane = Demo(w);
  ItemDataGL data;
  pane->FillDataStruct(data);
  EXPECT_EQ(data.h, 10);
  EXPECT_EQ(data.v, 30);
  EXPECT_EQ(data.width, 400);
  EXPECT_EQ(data.height, 300);
  EXPECT_EQ(data.pane, static_cast<void*>(pane));
  delete w;
}

struct FileCase {
  const char* name;
  const char* width;
  const char* height;
  bool inSheet;
  int jpegWidth;
  int jpegHeight;
};

class GLPaneDropOnDesktop : public GLPaneDragOutTest,
                            public ::testing::WithParamInterface<FileCase> {};

TEST_P(GLPaneDropOnDesktop, WritesAG3DJPEGOfTheExportSize) {
  const FileCase& c = GetParam();
  LWindow* w = c.inSheet ? Sheet(c.width, c.height) : Document();
  GLPane* pane = Demo(w);
  pane->SetView(30, 20, 1.0f);
  pane->Redraw();
  WatchDesktop();
  Click(pane, 100, 100, HoldAndDropAt(kDesktopPoint));
  ASSERT_EQ(seen.drags, 1);
  ASSERT_EQ(seen.jpegErr, noErr);
  EXPECT_TRUE(UDebugging::RecordedThrowAlerts().empty());
  const std::vector<fs::path> files = DesktopFiles();
  ASSERT_EQ(files.size(), 1u);
  const std::string name = files[0].string();
  EXPECT_EQ(name.substr(0, 3), "G3D");
  EXPECT_EQ(name.substr(name.size() - 4), ".jpg");
  // The flavour's data names the file.
  EXPECT_EQ(toolbox::drag::PathFromFileURL(seen.jpegData),
            (fs::canonical(desktop) / files[0]).string());
  const Decoded d = Decode((desktop / files[0]).string());
  EXPECT_EQ(d.width, c.jpegWidth);
  EXPECT_EQ(d.height, c.jpegHeight);
  ASSERT_EQ(d.components, 3);
  // The scene stretched to the export size: the same picture as the pane's own frame at
  // the same fractions of the width and height (the cleared background, the torus, a face
  // of the pyramid), within what JPEG and the resampling change.
  const testsupport::PixelView frame = testsupport::ViewOf(pane->GetBuffer());
  if (d.width >= 50 && d.height >= 50) {  // a one-pixel image has nothing to compare
    for (auto [fx, fy] : {std::pair{0.05, 0.05}, std::pair{0.5, 0.55}, std::pair{0.8, 0.8}}) {
      SCOPED_TRACE(testing::Message() << fx << ", " << fy);
      const std::uint32_t exported = RgbAt(d, int(fx * d.width), int(fy * d.height));
      const std::uint32_t shown = testsupport::Pixel(frame, int(fx * 400), int(fy * 300));
      for (int shift : {16, 8, 0})
        EXPECT_NEAR(int((exported >> shift) & 0xFF), int((shown >> shift) & 0xFF), 40) << shift;
    }
  }
  delete w;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GLPaneDropOnDesktop,
    ::testing::Values(FileCase{"sheet_1024_by_768", "1024", "768", true, 1024, 768},
                      FileCase{"no_sheet", "1024", "768", false, 400, 300},
                      FileCase{"negative_low_bits", "-1", "120", true, 400, 120},
                      FileCase{"empty_field", "", "90", true, 1, 90},
                      // Beyond the renderer's 16384 a side: the largest it gives, in the
                      // proportions asked for, and no alert.
                      FileCase{"above_the_renderer_limit", "20000", "100", true, 16384, 82}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GLPaneDragOutTest, TheExportOfASheetIsLookedAtInAPicture) {
  // The export drawn for looking: a 1024 × 768 rendering of a 400 × 300 pane.
  LWindow* w = Sheet("1024", "768");
  GLPane* pane = Demo(w);
  pane->SetView(30, 20, 1.0f);
  WatchDesktop();
  Click(pane, 100, 100, HoldAndDropAt(kDesktopPoint));
  const std::vector<fs::path> files = DesktopFiles();
  ASSERT_EQ(files.size(), 1u);
  const std::string copy = ::testing::UnitTest::GetInstance()->current_test_info()->name() +
                           std::string("-export.jpg");
  fs::copy_file(desktop / files[0], copy, fs::copy_options::overwrite_existing);
  delete w;
}

TEST_F(GLPaneDragOutTest, FileNamesComeFromTheLow16BitsAndNeverReplaceAFile) {
  struct Case {
    const char* name;
    SInt16 first;
    std::vector<std::string> existing;
    const char* expected;
  } cases[] = {
      {"12345", 12345, {}, "G3D12345.jpg"},
      {"0x9C40 is negative", static_cast<SInt16>(0x9C40), {}, "G3D-25536.jpg"},
      {"zero", 0, {}, "G3D0.jpg"},
      {"taken: the next number", 12345, {"G3D12345.jpg"}, "G3D12346.jpg"},
      {"two taken", 7, {"G3D7.jpg", "G3D8.jpg"}, "G3D9.jpg"},
      {"past the largest number", 32767, {"G3D32767.jpg"}, "G3D-32768.jpg"},
      {"a folder of that name", 5, {"G3D5.jpg/"}, "G3D6.jpg"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path folder = desktop / "case";
    fs::remove_all(folder);
    fs::create_directory(folder);
    for (const std::string& e : c.existing) {
      if (e.back() == '/') {
        fs::create_directory(folder / e.substr(0, e.size() - 1));
      } else {
        std::ofstream(folder / e) << "keep me";
      }
    }
    graphs::CreatedFile file;
    ASSERT_EQ(graphs::CreateNumberedFile(folder, c.first, &file), noErr);
    EXPECT_EQ(file.Name(), c.expected);
    EXPECT_TRUE(file.IsOpen());
    file.Close();
    for (const std::string& e : c.existing) {
      if (e.back() == '/') continue;
      std::ifstream in(folder / e);
      std::string text;
      std::getline(in, text);
      EXPECT_EQ(text, "keep me") << e;
    }
  }
}

TEST_F(GLPaneDragOutTest, CreateTemporaryFileNumbersFromTheTickCount) {
  SetTicksLow16(0x9C40);
  graphs::CreatedFile file;
  ASSERT_EQ(CreateTemporaryFile(desktop, &file), noErr);
  EXPECT_EQ(file.Name(), "G3D-25536.jpg");
  EXPECT_TRUE(fs::exists(desktop / "G3D-25536.jpg"));
}

TEST_F(GLPaneDragOutTest, TwoDropsInTheSameTickWriteTwoFiles) {
  LWindow* w = Document();
  GLPane* pane = Demo(w, 120, 90);
  WatchDesktop();
  SetTicksLow16(500);
  Click(pane, 50, 50, HoldAndDropAt(kDesktopPoint));
  // The clock goes back to the same tick count for the second drop.
  SetTicksLow16(500);
  Click(pane, 50, 50, HoldAndDropAt(kDesktopPoint));
  ASSERT_EQ(seen.drags, 2);
  const std::vector<fs::path> files = DesktopFiles();
  ASSERT_EQ(files.size(), 2u);
  EXPECT_NE(files[0], files[1]);
  for (const fs::path& f : files) {
    const Decoded d = Decode((desktop / f).string());
    EXPECT_EQ(d.width, 120);
    EXPECT_EQ(d.height, 90);
  }
  delete w;
}

// The send proc on its own, with the drop location set as a receiver would.
class SendDataTest : public GLPaneDragOutTest {
 protected:
  void SetUp() override {
    GLPaneDragOutTest::SetUp();
    ASSERT_EQ(NewDrag(&drag), noErr);
    ASSERT_EQ(AddDragItemFlavor(drag, 1, kJPEGFlavor, nullptr, 0, 0), noErr);
    const Rect bounds{0, 0, 20, 30};
    ASSERT_EQ(NewGWorld(&world, 32, &bounds, nullptr, nullptr, 0), noErr);
  }
  void TearDown() override {
    DisposeDrag(drag);
    DisposeGWorld(world);
    GLPaneDragOutTest::TearDown();
  }
  void DropOn(DescType type, const std::string& data) {
    AEDesc d;
    AECreateDesc(type, data.data(), static_cast<Size>(data.size()), &d);
    SetDropLocation(drag, &d);
    AEDisposeDesc(&d);
  }
  static std::string URL(const fs::path& p) { return toolbox::drag::FileURLFromPath(p.string()); }
  Size DataSize() const {
    Size size = -1;
    drag->seenFromOutside = false;
    for (auto& item : drag->items)
      for (auto& f : item.flavors)
        if (f.type == kJPEGFlavor && !(f.flags & flavorDataPromised))
          size = static_cast<Size>(f.data.size());
    return size;
  }
  std::size_t FileCount(const fs::path& folder) const {
    std::size_t n = 0;
    for (const auto& e : fs::recursive_directory_iterator(folder)) n += e.is_regular_file();
    return n;
  }
  DragRef drag = nullptr;
  GWorldPtr world = nullptr;
};

TEST_F(SendDataTest, OnlyAFolderGetsAFile) {
  const fs::path folder = desktop / "folder";
  fs::create_directory(folder);
  fs::create_directory_symlink(folder, desktop / "link");
  std::ofstream(desktop / "plain.txt") << "x";
  struct Case {
    const char* name;
    DescType type;
    std::string data;
    OSErr result;
    bool written;
  } cases[] = {
      {"a folder", typeFileURL, URL(folder), noErr, true},
      {"a link to a folder", typeFileURL, URL(desktop / "link"), noErr, true},
      {"a plain file", typeFileURL, URL(desktop / "plain.txt"), noErr, false},
      {"a missing folder", typeFileURL, URL(desktop / "missing"), noErr, false},
      {"not a file URL", typeFileURL, "http://example.com/", noErr, false},
      {"text", typeChar, folder.string(), noErr, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::size_t before = FileCount(desktop);
    DropOn(c.type, c.data);
    EXPECT_EQ(GLPaneTask::SendDataProc(kJPEGFlavor, world, 1, drag), c.result);
    EXPECT_EQ(FileCount(desktop), before + (c.written ? 1 : 0));
    if (c.written) {
      EXPECT_GT(DataSize(), 0);
    }
  }
  // Both files went into the one real folder.
  EXPECT_EQ(FileCount(folder), 2u);
}

TEST_F(SendDataTest, FailuresAnswerBadFlavorAndLeaveNoFile) {
  DropOn(typeFileURL, URL(desktop));
  // Another flavour than the promised one.
  EXPECT_EQ(GLPaneTask::SendDataProc(FourCC("PICT"), world, 1, drag), badDragFlavorErr);
  // No rendering to export: the file made for it is taken away again.
  EXPECT_EQ(GLPaneTask::SendDataProc(kJPEGFlavor, nullptr, 1, drag), badDragFlavorErr);
  EXPECT_EQ(FileCount(desktop), 0u);
  // An item the drag does not have: its data cannot be set.
  EXPECT_EQ(GLPaneTask::SendDataProc(kJPEGFlavor, world, 9, drag), badDragFlavorErr);
  EXPECT_EQ(FileCount(desktop), 0u);
  // A folder the file cannot be made in.
  if (geteuid() != 0) {
    const fs::path locked = desktop / "locked";
    fs::create_directory(locked);
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
    DropOn(typeFileURL, URL(locked));
    EXPECT_EQ(GLPaneTask::SendDataProc(kJPEGFlavor, world, 1, drag), badDragFlavorErr);
    fs::permissions(locked, fs::perms::owner_all);
    EXPECT_EQ(FileCount(locked), 0u);
  }
}

TEST_F(GLPaneDragOutTest, ADropOnAWindowWritesNothing) {
  // The window's receiver takes the drag without the file, or asks for it where the drop
  // names no folder.
  struct Case {
    const char* name;
    bool ask;
  } cases[] = {{"does not ask", false}, {"asks", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LWindow* target = Sheet(nullptr, nullptr);
    LWindow* w = Document();
    GLPane* pane = Demo(w, 120, 90);
    struct Received {
      bool ask;
      int drops = 0;
      OSErr err = 1;
    } received{c.ask};
    auto receive = [](WindowRef, void* refCon, DragRef d) -> OSErr {
      auto* r = static_cast<Received*>(refCon);
      ++r->drops;
      if (r->ask) {
        Size size = 0;
        r->err = GetFlavorDataSize(d, 1, kJPEGFlavor, &size);
      }
      return noErr;
    };
    InstallReceiveHandler(receive, target->GetMacWindow(), &received);
    Rect content;
    target->GetGlobalBounds(content);
    Click(pane, 50, 50, HoldAndDropAt(Point{static_cast<SInt16>(content.top + 200),
                                            static_cast<SInt16>(content.left + 200)}));
    EXPECT_EQ(received.drops, 1);
    if (c.ask) {
      EXPECT_NE(received.err, noErr);
    }
    EXPECT_TRUE(DesktopFiles().empty());
    RemoveReceiveHandler(receive, target->GetMacWindow());
    delete w;
    delete target;
  }
}

TEST_F(GLPaneDragOutTest, ASurfacePaneExportsItsSurfaceAndBox) {
  LWindow* w = Sheet("600", "450");
  auto* pane = MakeIn<GLPaneShape_CART>(
      w, PaneBytes(300, 225, 10, 30, false, {"setup", "sin(x)*cos(y)", "-3;3;30;-3;3;30;-1;1"}));
  pane->SetView(30, 25, 1.0f);
  WatchDesktop();
  Click(pane, 100, 100, HoldAndDropAt(kDesktopPoint));
  const std::vector<fs::path> files = DesktopFiles();
  ASSERT_EQ(files.size(), 1u);
  const Decoded d = Decode((desktop / files[0]).string());
  EXPECT_EQ(d.width, 600);
  EXPECT_EQ(d.height, 450);
  // Lit surface cells and the green box show: many pixels are not black.
  int lit = 0;
  for (int v = 0; v < d.height; v += 5)
    for (int h = 0; h < d.width; h += 5) lit += (RgbAt(d, h, v) & 0xC0C0C0) != 0;
  EXPECT_GT(lit, 500);
  fs::copy_file(desktop / files[0], "glpaneshape-export.jpg", fs::copy_options::overwrite_existing);
  delete w;
}

TEST_F(GLPaneDragOutTest, CreatePictRecordsARenderingOfTheExportSize) {
  LWindow* w = Document();
  GLPane* pane = Demo(w, 120, 90);
  PicHandle pict = pane->CreatePict();
  ASSERT_NE(pict, nullptr);
  Rect bounds;
  QDGetPictureBounds(pict, &bounds);
  EXPECT_EQ(bounds.right - bounds.left, 120);
  EXPECT_EQ(bounds.bottom - bounds.top, 90);
  KillPicture(pict);
  delete w;
}

}  // namespace
}  // namespace dragout_test
