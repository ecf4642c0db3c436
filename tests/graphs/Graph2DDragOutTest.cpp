// Dragging a 2D graph out of its window: the hold that starts it, the item's flavours and
// their data (the private record's bytes, the picture at the export size of the host sheet),
// the outline and the half-translucent image, and the sheet's range fields.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "framework/LCommander.h"
#include "graphs/DragItemData.h"
#include "graphs/Graph2D.h"
#include "graphs/Graph2DTask.h"
#include "graphs/Graph2D_CART.h"
#include "graphs/Graph2D_INE.h"
#include "tests/graphs/GraphDragTestSupport.h"
#include "tests/support/PixelTestUtil.h"
#include "toolbox/drag/DragRecord.h"
#include "toolbox/memory/MacMemory.h"
#include "toolbox/quickdraw/QDPictures.h"
#include "toolbox/quickdraw/QDRegions.h"

namespace dragout_test {
namespace {

constexpr const char* kFive = "xmin=-5,xmax=5,ymin=-5,ymax=5,xtick=1,ytick=1";

// What a receiver saw of the drag.
struct Seen {
  int drags = 0;
  UInt16 items = 0;
  DragItemRef ref = 0;
  std::vector<FlavorType> types;
  std::vector<FlavorFlags> flags;
  std::vector<UInt8> record;
  std::vector<UInt8> picture;
  Rect itemBounds{};
  Rect regionBounds{};
  bool ringInsideEmpty = false;
  PixMapHandle image = nullptr;
  Point imageOffset{};
  DragImageFlags imageFlags = 0;
  bool exporting = false;
};

class Graph2DDragOutTest : public DragOutTest {
 protected:
  // The desktop takes the drag's contents down and refuses it (a picture is no file).
  void WatchDesktop(Graph2D* pane) {
    toolbox::drag::SetDesktopReceiver([this, pane](DragRef drag) {
      ++seen.drags;
      seen.exporting = pane->IsExporting();
      CountDragItems(drag, &seen.items);
      GetDragItemReferenceNumber(drag, 1, &seen.ref);
      UInt16 n = 0;
      CountDragItemFlavors(drag, seen.ref, &n);
      for (UInt16 i = 1; i <= n; ++i) {
        FlavorType t = 0;
        GetFlavorType(drag, seen.ref, i, &t);
        FlavorFlags f = 0;
        GetFlavorFlags(drag, seen.ref, t, &f);
        seen.types.push_back(t);
        seen.flags.push_back(f);
      }
      seen.record = Data(drag, kGraph2DFlavor);
      seen.picture = Data(drag, kPictureFlavor);
      GetDragItemBounds(drag, seen.ref, &seen.itemBounds);
      GetRegionBounds(drag->dragRgn, &seen.regionBounds);
      // The outline is a ring: a point one pixel inside the edge is not in it.
      Point inside{static_cast<SInt16>(seen.regionBounds.top + 2),
                   static_cast<SInt16>(seen.regionBounds.left + 2)};
      seen.ringInsideEmpty = !PtInRgn(inside, drag->dragRgn);
      seen.image = drag->image;
      seen.imageOffset = drag->imageOffset;
      seen.imageFlags = drag->imageFlags;
      return dragNotAcceptedErr;
    });
  }
  static std::vector<UInt8> Data(DragRef drag, FlavorType type) {
    Size size = 0;
    if (GetFlavorDataSize(drag, 1, type, &size) != noErr) return {};
    std::vector<UInt8> bytes(static_cast<std::size_t>(size));
    GetFlavorData(drag, 1, type, bytes.data(), &size, 0);
    return bytes;
  }
  // The picture flavour as a picture handle the caller kills.
  PicHandle SeenPicture() const {
    Handle h = NewHandle(static_cast<Size>(seen.picture.size()));
    std::memcpy(*h, seen.picture.data(), seen.picture.size());
    return reinterpret_cast<PicHandle>(h);
  }
  Graph2D* Cartesian(LWindow* w, SInt16 width, SInt16 height, SInt32 left, SInt32 top,
                     const char* expression = "x*0+2") {
    return MakeIn<Graph2D_CART>(w, PaneBytes(width, height, left, top, true, {kFive, expression}));
  }
  Seen seen;
};

TEST_F(Graph2DDragOutTest, OnlyAStillHoldOfMoreThanEightyTicksStartsTheDrag) {
  struct Case {
    const char* name;
    std::vector<MouseStep> steps;
    int drags;
  } cases[] = {
      {"eighty ticks", {{80, false, {}, false}, {0, false, {}, true}}, 0},
      {"eighty-one ticks", HoldAndDropAt(kDesktopPoint), 1},
      {"a one-pixel move first", {{1, true, {0, 0}, false}, {90, false, {}, false},
                                  {0, false, {}, true}}, 0},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    LWindow* w = Document();
    Graph2D* g = Cartesian(w, 400, 300, 10, 30);
    seen = Seen{};
    WatchDesktop(g);
    // A move is one pixel right of the press (100, 100), off the axes.
    for (MouseStep& s : c.steps)
      if (s.move && s.where.h == 0) s.where = OnScreen(g, 101, 100);
    Click(g, 100, 100, c.steps);
    EXPECT_EQ(seen.drags, c.drags);
    EXPECT_FALSE(g->IsExporting());
    delete w;
  }
}

TEST_F(Graph2DDragOutTest, TheItemCarriesTheRecordAndThePictureWithNoFlags) {
  LWindow* w = Document();
  Graph2D* g = Cartesian(w, 400, 300, 10, 30);
  WatchDesktop(g);
  Click(g, 100, 100, HoldAndDropAt(kDesktopPoint));
  ASSERT_EQ(seen.drags, 1);
  EXPECT_TRUE(seen.exporting);
  EXPECT_EQ(seen.items, 1);
  EXPECT_EQ(seen.ref, 1u);
  EXPECT_EQ(seen.types, (std::vector<FlavorType>{FourCC("2DVi"), FourCC("PICT")}));
  EXPECT_EQ(seen.flags, (std::vector<FlavorFlags>{0, 0}));

  // Port position (10, 30), frame 400 × 300, then the pane's address, big-endian.
  std::vector<UInt8> expected{0x00, 0x00, 0x00, 0x0A, 0x00, 0x00, 0x00, 0x1E,
                              0x01, 0x90, 0x01, 0x2C};
  const auto address = reinterpret_cast<std::uintptr_t>(static_cast<Graph2D*>(g));
  for (int i = int(sizeof(void*)) - 1; i >= 0; --i)
    expected.push_back(static_cast<UInt8>(address >> (8 * i)));
  EXPECT_EQ(seen.record, expected);
  EXPECT_EQ(seen.record.size(), graphs::kItemDataSize);

  // Without a sheet the picture has the frame size.
  PicHandle pict = SeenPicture();
  Rect bounds;
  QDGetPictureBounds(pict, &bounds);
  EXPECT_EQ(bounds.right - bounds.left, 400);
  EXPECT_EQ(bounds.bottom - bounds.top, 300);
  KillPicture(pict);
  delete w;
}

TEST_F(Graph2DDragOutTest, OutlineAndImageShowThePaneWhereItIs) {
  LWindow* w = Document();
  Graph2D* g = Cartesian(w, 400, 300, 10, 30);
  WatchDesktop(g);
  Click(g, 100, 100, HoldAndDropAt(kDesktopPoint));
  ASSERT_EQ(seen.drags, 1);
  const Point topLeft = OnScreen(g, 0, 0);
  const Rect global{topLeft.v, topLeft.h, static_cast<SInt16>(topLeft.v + 300),
                    static_cast<SInt16>(topLeft.h + 400)};
  EXPECT_EQ(seen.itemBounds, global);
  EXPECT_EQ(seen.regionBounds, global);
  EXPECT_TRUE(seen.ringInsideEmpty);
  // The image: the pane's own buffer at its frame size, half translucent, at the frame.
  ASSERT_NE(g->GetDragImage(), nullptr);
  EXPECT_EQ(seen.image, GetGWorldPixMap(g->GetDragImage()));
  EXPECT_EQ(seen.imageOffset.h, topLeft.h);
  EXPECT_EQ(seen.imageOffset.v, topLeft.v);
  EXPECT_EQ(seen.imageFlags, kDragDarkTranslucency);
  const testsupport::PixelView image = testsupport::ViewOf(g->GetDragImage());
  EXPECT_EQ(image.bounds.right, 400);
  EXPECT_EQ(image.bounds.bottom, 300);
  testsupport::SaveForLooking(image, "graph2d-drag-image");
  // White margin, a dark y axis in the middle column, the red curve y = 2 across.
  EXPECT_EQ(testsupport::Pixel(image, 5, 5) & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_LT(testsupport::Pixel(image, 200, 60) & 0xFF, 0x80u);
  int red = 0;
  for (int v = 20; v < 280; ++v) {
    const std::uint32_t p = testsupport::Pixel(image, 100, v) & 0xFFFFFF;
    if ((p >> 16) > 0xC0 && (p & 0xFF) < 0x60) ++red;
  }
  EXPECT_GT(red, 0);
  // A later drag-out replaces the image.
  delete w;
}

struct ExportCase {
  const char* name;
  const char* width;   // null: the sheet has no such field
  const char* height;
  bool inSheet;
  int pictureWidth;
  int pictureHeight;
};

class Graph2DExportSize : public Graph2DDragOutTest,
                          public ::testing::WithParamInterface<ExportCase> {};

TEST_P(Graph2DExportSize, ThePictureTakesTheSheetsExportSizeTheImageTheFrames) {
  const ExportCase& c = GetParam();
  LWindow* w = c.inSheet ? Sheet(c.width, c.height) : Document();
  Graph2D* g = Cartesian(w, 400, 300, 10, 30);
  EXPECT_EQ(g->GetHostSheet() != nullptr, c.inSheet);
  WatchDesktop(g);
  Click(g, 100, 100, HoldAndDropAt(kDesktopPoint));
  ASSERT_EQ(seen.drags, 1);
  PicHandle pict = SeenPicture();
  Rect bounds;
  QDGetPictureBounds(pict, &bounds);
  EXPECT_EQ(bounds.right - bounds.left, c.pictureWidth);
  EXPECT_EQ(bounds.bottom - bounds.top, c.pictureHeight);
  KillPicture(pict);
  const testsupport::PixelView image = testsupport::ViewOf(g->GetDragImage());
  EXPECT_EQ(image.bounds.right, 400);
  EXPECT_EQ(image.bounds.bottom, 300);
  // Outside a drag the pane draws at its frame size again.
  PicHandle after = g->CreatePict();
  QDGetPictureBounds(after, &bounds);
  EXPECT_EQ(bounds.right - bounds.left, 400);
  KillPicture(after);
  delete w;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Graph2DExportSize,
    ::testing::Values(ExportCase{"sheet 800 by 600", "800", "600", true, 800, 600},
                      ExportCase{"decimal comma", "300,7", "200", true, 300, 200},
                      ExportCase{"negative low bits", "-1", "40000", true, 400, 300},
                      ExportCase{"low 16 bits of 70000", "70000", "20", true, 4464, 20},
                      ExportCase{"empty fields", "", "", true, 0, 0},
                      ExportCase{"no fields", nullptr, nullptr, true, 400, 300},
                      ExportCase{"no sheet", "800", "600", false, 400, 300}),
    [](const auto& info) {
      std::string s = info.param.name;
      for (char& ch : s)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return s;
    });

TEST_F(Graph2DDragOutTest, TheExportPictureIsThePlotRedrawnAtThatSize) {
  LWindow* w = Sheet("800", "600");
  Graph2D* g = Cartesian(w, 400, 300, 10, 30);
  WatchDesktop(g);
  Click(g, 100, 100, HoldAndDropAt(kDesktopPoint));
  ASSERT_EQ(seen.drags, 1);
  PicHandle pict = SeenPicture();
  const Rect bounds{0, 0, 600, 800};
  GWorldPtr world = nullptr;
  ASSERT_EQ(NewGWorld(&world, 32, &bounds, nullptr, nullptr, 0), noErr);
  CGrafPtr savedPort = nullptr;
  GDHandle savedDevice = nullptr;
  GetGWorld(&savedPort, &savedDevice);
  SetGWorld(world, nullptr);
  DrawPicture(pict, &bounds);
  SetGWorld(savedPort, savedDevice);
  KillPicture(pict);
  const testsupport::PixelView view = testsupport::ViewOf(world);
  testsupport::SaveForLooking(view, "graph2d-export-800x600");
  // The axes cross in the middle of the 800 × 600 box; the margin is white.
  EXPECT_EQ(testsupport::Pixel(view, 10, 10) & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_LT(testsupport::Pixel(view, 400, 100) & 0xFF, 0x80u);
  EXPECT_LT(testsupport::Pixel(view, 100, 300) & 0xFF, 0x80u);
  DisposeGWorld(world);
  delete w;
}

// Counts the plots of its region and the sizes they were made at.
class CountingIne : public Graph2D_INE {
 public:
  using Graph2D_INE::Graph2D_INE;
  void DrawShape(Rect r) override {
    plots.push_back(r);
    Graph2D_INE::DrawShape(r);
  }
  std::vector<Rect> plots;
};

// The image under the pointer and the picture flavour come from one plot at the export
// size: an inequality costs one evaluation a pixel there.
TEST_F(Graph2DDragOutTest, AnInequalityIsPlottedOnceAtTheExportSize) {
  LWindow* w = Sheet("800", "600");
  auto* g = MakeIn<CountingIne>(
      w, PaneBytes(400, 300, 10, 30, true,
                   {"xmin=-2,xmax=2,ymin=-2,ymax=2,xtick=1,ytick=1", "X*X+Y*Y<1"}));
  WatchDesktop(g);
  g->plots.clear();
  Click(g, 100, 100, HoldAndDropAt(kDesktopPoint));
  ASSERT_EQ(seen.drags, 1);
  ASSERT_EQ(g->plots.size(), 1u);
  EXPECT_EQ(g->plots[0], (Rect{0, 0, 600, 800}));
  EXPECT_EQ(g->GetExportPicture(), nullptr);  // released with the drag
  // The flavour holds that plot: the red disk at 800 × 600.
  PicHandle pict = SeenPicture();
  const Rect bounds{0, 0, 600, 800};
  GWorldPtr world = nullptr;
  ASSERT_EQ(NewGWorld(&world, 32, &bounds, nullptr, nullptr, 0), noErr);
  CGrafPtr savedPort = nullptr;
  GDHandle savedDevice = nullptr;
  GetGWorld(&savedPort, &savedDevice);
  SetGWorld(world, nullptr);
  DrawPicture(pict, &bounds);
  SetGWorld(savedPort, savedDevice);
  KillPicture(pict);
  const testsupport::PixelView view = testsupport::ViewOf(world);
  EXPECT_EQ(testsupport::Pixel(view, 300, 250) & 0xFFFFFF, 0xFF0000u);  // inside the disk
  EXPECT_EQ(testsupport::Pixel(view, 60, 60) & 0xFFFFFF, 0xFFFFFFu);    // outside
  // The image is the same plot at the pane's size: red at its centre.
  const testsupport::PixelView image = testsupport::ViewOf(g->GetDragImage());
  EXPECT_EQ(testsupport::Pixel(image, 150, 125) & 0xFF0000, 0xFF0000u);
  DisposeGWorld(world);
  delete w;
}

TEST_F(Graph2DDragOutTest, InASheetTheClickTargetsThePaneAndTheRangeFieldsFollow) {
  LWindow* w = Sheet("800", "600", true);
  Graph2D* g = Cartesian(w, 400, 300, 10, 30);
  ASSERT_EQ(g->GetHostSheet(), w);
  // A press on the y axis (column 200) released without moving pushes the range again.
  Click(g, 200, 100, {{1, false, {}, true}});
  EXPECT_TRUE(g->IsTarget());
  EXPECT_EQ(FieldText(w, 221), "-5");
  EXPECT_EQ(FieldText(w, 222), "5");
  EXPECT_EQ(FieldText(w, 242), "-5");
  EXPECT_EQ(FieldText(w, 243), "5");
  // A band zoom to the box's left half writes the new range.
  const Point to = OnScreen(g, 200, 280);
  Click(g, 20, 20, {{1, true, to, false}, {1, false, {}, true}});
  EXPECT_EQ(FieldText(w, 221), "-5");
  EXPECT_EQ(FieldText(w, 222), "0");
  EXPECT_EQ(FieldText(w, 243), "5");
  delete w;
}

TEST_F(Graph2DDragOutTest, APaneOutsideASheetHasNoHostSheetEvenBesideOne) {
  LWindow* sheet = Sheet("800", "600");
  LWindow* w = Document();
  Graph2D* g = Cartesian(w, 400, 300, 10, 30);
  EXPECT_EQ(g->GetHostSheet(), nullptr);
  Click(g, 200, 100, {{1, false, {}, true}});
  EXPECT_FALSE(g->IsTarget());
  delete w;
  delete sheet;
}

}  // namespace
}  // namespace dragout_test
