// The places list: its table set-up, what its rows stand for and where the separation lines
// go, the geometry of a row (icon, name, eject icon and its hot zone), the two selection
// ramps and the bands made of them, what a row looks like, the eject icon under the mouse,
// and what a click on a row does to the browser and the default button.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <string>

#include "framework/LTableSelector.h"
#include "tests/filedialogs/PlacesFixture.h"
#include "tests/support/PixelTestUtil.h"
#include "toolbox/controls/Appearance.h"
#include "toolbox/controls/AppearanceCollection.h"
#include "toolbox/quickdraw/QDPorts.h"

namespace places_test {
namespace {

using testsupport::Pixel;
using testsupport::ViewOf;

unsigned Red(std::uint32_t p) { return (p >> 16) & 0xFF; }
unsigned Green(std::uint32_t p) { return (p >> 8) & 0xFF; }
unsigned Blue(std::uint32_t p) { return p & 0xFF; }
bool IsWhite(std::uint32_t p) { return (p & 0xFFFFFF) == 0xFFFFFF; }

// ---- Geometry and rows, without a window ------------------------------------------------

TEST(LVolumeTableGeometry, RowParts) {
  struct Case {
    Rect cell;
    SInt16 room;
    Rect icon, eject;
    Point pen;
  };
  const Case cases[] = {
      // The first row of a list 170 wide: icon at 3, name pen at 46, eject at W − 35.
      {{0, 0, 38, 500}, 170, {4, 3, 36, 35}, {11, 135, 27, 151}, {23, 46}},
      // The third row: (76 + 114) / 2 − 8 = 87.
      {{76, 0, 114, 500}, 170, {80, 3, 112, 35}, {87, 135, 103, 151}, {99, 46}},
      // A row scrolled partly above the frame: the middle rounds toward zero (−1 / 2 = 0).
      {{-20, 0, 18, 500}, 160, {-16, 3, 16, 35}, {-9, 125, 7, 141}, {3, 46}},
      {{-39, 0, -1, 500}, 160, {-35, 3, -3, 35}, {-28, 125, -12, 141}, {-16, 46}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cell.top);
    const Rect icon = LVolumeTable::IconRectOf(c.cell);
    const Rect eject = LVolumeTable::EjectIconRectOf(c.cell, c.room);
    const Point pen = LVolumeTable::NamePenOf(c.cell);
    EXPECT_EQ(icon.top, c.icon.top);
    EXPECT_EQ(icon.left, c.icon.left);
    EXPECT_EQ(icon.bottom, c.icon.bottom);
    EXPECT_EQ(icon.right, c.icon.right);
    EXPECT_EQ(eject.top, c.eject.top);
    EXPECT_EQ(eject.left, c.eject.left);
    EXPECT_EQ(eject.bottom, c.eject.bottom);
    EXPECT_EQ(eject.right, c.eject.right);
    EXPECT_EQ(pen.v, c.pen.v);
    EXPECT_EQ(pen.h, c.pen.h);
  }
}

TEST(LVolumeTableGeometry, EjectHotZoneIsStrictlyInsideItsEdges) {
  struct Case {
    SInt16 h;
    SInt16 room;
    bool hot;
  };
  const Case cases[] = {
      {135, 170, false}, {136, 170, true}, {143, 170, true}, {151, 170, true},
      {152, 170, false}, {20, 170, false}, {160, 170, false},
      {125, 160, false}, {126, 160, true}, {141, 160, true}, {142, 160, false},
      {-35, 0, false}, {-30, 0, true}, {-18, 0, false},  // no pane 44: left of the list
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.h) + " in " + std::to_string(c.room));
    EXPECT_EQ(LVolumeTable::InEjectZone(c.h, c.room), c.hot);
  }
}

TEST(LVolumeTableRamps, GaussianRampsOverTheBand) {
  struct Case {
    CGFloat t;
    double k;  // e^(−t²)
  };
  const Case cases[] = {{-0.7f, 0.61262639}, {0.0f, 1.0}, {0.5f, 0.77880078}, {1.0f, 0.36787944}};
  RGBColor h{0x2D2B, 0x5E46, 0xAC7F};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.t);
    CGFloat out[4] = {};
    LVolumeTable::Interpolate(&h, &c.t, out);
    EXPECT_NEAR(out[0], 0x2D2B * c.k / 65535.0, 1e-6);
    EXPECT_NEAR(out[1], 0x5E46 * c.k / 65535.0, 1e-6);
    EXPECT_NEAR(out[2], 0xAC7F * c.k / 65535.0, 1e-6);
    EXPECT_EQ(out[3], 1.0f);
    LVolumeTable::InterpolateGray(nullptr, &c.t, out);
    EXPECT_NEAR(out[0], 0.6 * c.k, 1e-6);
    EXPECT_EQ(out[0], out[1]);
    EXPECT_EQ(out[1], out[2]);
    EXPECT_EQ(out[3], 1.0f);
  }
}

TEST(LVolumeTableRamps, ActiveColourIsEightyPercentOfTheThemeHighlight) {
  Collection theme = NewCollection();
  ASSERT_EQ(GetTheme(theme), noErr);
  RGBColor saved;
  SInt32 size = sizeof saved;
  ASSERT_EQ(GetCollectionItem(theme, kThemeHighlightColorTag, 0, &size, &saved), noErr);
  struct Case {
    RGBColor hcol, expected;
  };
  const Case cases[] = {
      {{0xFFFF, 0x8000, 0x0001}, {0xCCCC, 0x6666, 0x0000}},  // integer arithmetic
      {{0xB5D5, 0xD5FF, 0xFFFF}, {0x9177, 0xAB32, 0xCCCC}},
      {{0, 0, 0}, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    AddCollectionItem(theme, kThemeHighlightColorTag, 0, sizeof c.hcol, &c.hcol);
    ASSERT_EQ(SetTheme(theme), noErr);
    const RGBColor got = LVolumeTable::ActiveHiliteColour();
    EXPECT_EQ(got.red, c.expected.red);
    EXPECT_EQ(got.green, c.expected.green);
    EXPECT_EQ(got.blue, c.expected.blue);
  }
  AddCollectionItem(theme, kThemeHighlightColorTag, 0, sizeof saved, &saved);
  SetTheme(theme);
  DisposeCollection(theme);
}

// ---- The list in its window -----------------------------------------------------------

class LVolumeTableTest : public PlacesTest {};

TEST_F(LVolumeTableTest, TableSetUp) {
  ASSERT_NE(OpenList({}, 0, 0), nullptr);
  TableIndexT rows = 9, cols = 0;
  list->GetTableSize(rows, cols);
  EXPECT_EQ(rows, 0u);
  EXPECT_EQ(cols, 1u);
  EXPECT_EQ(list->GetSeparationLineVol(), 0u);
  EXPECT_EQ(list->GetSeparationLineFav(), 0u);
  EXPECT_TRUE(list->GetCustomHilite());
  for (const FSSpec& spec : UsualRows()) list->InsertSpec(list->CountRows(), spec);
  EXPECT_EQ(list->GetRowHeight(1), LVolumeTable::kRowHeight);
  EXPECT_EQ(list->GetColWidth(1), LVolumeTable::kColumnWidth);
  EXPECT_EQ(list->GetNameRoomWidth(), 170);
  // One row selected at most.
  list->SelectCell(STableCell{2, 1});
  list->SelectCell(STableCell{4, 1});
  EXPECT_FALSE(list->CellIsSelected(STableCell{2, 1}));
  EXPECT_TRUE(list->CellIsSelected(STableCell{4, 1}));
  // Rows are stored as the specs they were given, in order.
  const std::vector<FSSpec> expected = UsualRows();
  for (TableIndexT row = 1; row <= expected.size(); ++row) {
    FSSpec spec;
    ASSERT_TRUE(list->GetRowSpec(row, spec));
    EXPECT_TRUE(EqualFSSpec(spec, expected[row - 1])) << row;
    UInt32 size = 70;
    FSSpec raw;
    list->GetCellData(STableCell{row, 1}, &raw, size);
    EXPECT_EQ(size, 70u);
  }
  FSSpec none;
  EXPECT_FALSE(list->GetRowSpec(6, none));
  EXPECT_FALSE(list->GetRowSpec(0, none));
  // The separation setters only set.
  list->SetSeparationLines(2, 3);
  list->SetSeparationLineVol(4);
  EXPECT_EQ(list->GetSeparationLineVol(), 4u);
  EXPECT_EQ(list->GetSeparationLineFav(), 3u);
}

TEST_F(LVolumeTableTest, RowKindsAndSeparationLines) {
  ASSERT_NE(OpenList(UsualRows(), 0, 0), nullptr);
  using K = LVolumeTable::RowKind;
  struct Case {
    long volumes, favourites;
    std::vector<K> kinds;        // rows 1 to 5
    std::vector<bool> lines;     // a line above rows 1 to 6
  };
  const Case cases[] = {
      {2, 2, {K::Volume, K::Volume, K::Favourite, K::Favourite, K::RecentFolder},
       {false, false, true, false, true, false}},
      // No volumes: a line above row 1.
      {0, 2, {K::Favourite, K::Favourite, K::RecentFolder, K::RecentFolder, K::RecentFolder},
       {true, false, true, false, false, false}},
      // No favourites: the two lines coincide above row V + 1.
      {2, 0, {K::Volume, K::Volume, K::RecentFolder, K::RecentFolder, K::RecentFolder},
       {false, false, true, false, false, false}},
      {0, 0, {K::RecentFolder, K::RecentFolder, K::RecentFolder, K::RecentFolder, K::RecentFolder},
       {true, false, false, false, false, false}},
      {5, 0, {K::Volume, K::Volume, K::Volume, K::Volume, K::Volume},
       {false, false, false, false, false, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.volumes) + "/" + std::to_string(c.favourites));
    list->SetSeparationLines(c.volumes, c.favourites);
    for (TableIndexT row = 1; row <= 5; ++row) EXPECT_EQ(list->KindOfRow(row), c.kinds[row - 1]) << row;
    for (TableIndexT row = 1; row <= 6; ++row)
      EXPECT_EQ(bool(list->HasSeparationLineAbove(row)), c.lines[row - 1]) << row;
  }
  // Counts are unsigned: a negative count is a huge one, so every row is a volume.
  list->SetSeparationLines(-1, 0);
  EXPECT_EQ(list->KindOfRow(5), K::Volume);
}

TEST_F(LVolumeTableTest, InactiveBandIsTheGreyRampMadeOnce) {
  ASSERT_NE(OpenList({}, 0, 0), nullptr);
  GWorldPtr image = list->GetInactiveHiliteImage();
  ASSERT_NE(image, nullptr);
  const testsupport::PixelView band = ViewOf(image);
  EXPECT_EQ(band.bounds.right - band.bounds.left, 500);
  EXPECT_EQ(band.bounds.bottom - band.bounds.top, 38);
  // t runs from −0.7 along the top edge to 1.0 along the bottom: grey 0.6·e^(−t²).
  for (int v = 0; v < 38; ++v) {
    const double t = -0.7 + 1.7 * (v + 0.5) / 38.0;
    const double expected = 255.0 * 0.6 * std::exp(-t * t);
    for (int h : {0, 250, 499}) {
      const std::uint32_t p = Pixel(band, h, v);
      EXPECT_NEAR(double(Red(p)), expected, 3.0) << v;
      EXPECT_EQ(Red(p), Green(p));
      EXPECT_EQ(Green(p), Blue(p));
    }
  }
  // Lightest about 15.6 pixels below the top edge.
  EXPECT_NEAR(Red(Pixel(band, 10, 15)), 153u, 2u);
  EXPECT_NEAR(Red(Pixel(band, 10, 0)), 95u, 3u);
  EXPECT_NEAR(Red(Pixel(band, 10, 37)), 57u, 3u);
}

TEST_F(LVolumeTableTest, RowsDrawIconNameEjectIconAndLines) {
  std::vector<FSSpec> rows = UsualRows();
  rows.push_back(UsbSpec("Photos"));  // a recent folder on the ejectable volume
  ASSERT_NE(OpenList(rows, 2, 2), nullptr);
  testsupport::SaveForLooking(ViewOf(list->GetMacPort()), "places-rows");
  const testsupport::PixelView port = ListPixels();
  auto at = [&](int h, int v) { return Pixel(port, h, v); };
  auto inked = [&](const Rect& r) {
    int n = 0;
    for (int v = r.top; v < r.bottom; ++v)
      for (int h = r.left; h < r.right; ++h) n += !IsWhite(at(h, v));
    return n;
  };
  for (TableIndexT row = 1; row <= 6; ++row) {
    SCOPED_TRACE(row);
    const Rect cell = RowRect(row);
    // Every row has an icon and a name.
    EXPECT_GT(inked(LVolumeTable::IconRectOf(cell)), 50);
    EXPECT_GT(inked(Rect{SInt16(cell.top + 8), 46, SInt16(cell.bottom - 8), 90}), 5);
    // The eject icon on the rows of the ejectable volume (its root and its folder) only.
    const bool ejectable = row == 2 || row == 6;
    const Rect eject = LVolumeTable::EjectIconRectOf(cell, 170);
    EXPECT_EQ(inked(eject) > 10, ejectable);
  }
  // The separation lines: 2 pixels of grey B1 above rows 3 and 5, from x = 1.
  for (TableIndexT row : {3u, 5u}) {
    const Rect cell = RowRect(row);
    for (int h : {1, 80, 168}) {
      EXPECT_EQ(at(h, cell.top) & 0xFFFFFF, 0xB1B1B1u) << row << " " << h;
      EXPECT_EQ(at(h, cell.top + 1) & 0xFFFFFF, 0xB1B1B1u) << row << " " << h;
    }
    EXPECT_TRUE(IsWhite(at(0, cell.top)));
  }
  EXPECT_TRUE(IsWhite(at(80, RowRect(2).top)));
  EXPECT_TRUE(IsWhite(at(80, RowRect(4).top)));
}

TEST_F(LVolumeTableTest, LongNamesEndInAnEllipsisWithinTheirRoom) {
  ASSERT_NE(OpenList({vol.Spec("Long " + std::string(60, 'n'))}, 0, 0), nullptr);
  const testsupport::PixelView port = ListPixels();
  const Rect cell = RowRect(1);
  int rightmost = 0;
  for (int v = cell.top + 4; v < cell.bottom - 4; ++v)
    for (int h = 46; h < 170; ++h) {
      if (!IsWhite(Pixel(port, h, v))) rightmost = std::max(rightmost, h);
    }
  EXPECT_GT(rightmost, 46 + 60);
  EXPECT_LE(rightmost, 46 + 170 - 77);
}

TEST_F(LVolumeTableTest, SelectedRowsShowTheirBandAndAWhiteName) {
  ASSERT_NE(OpenList(UsualRows(), 2, 2), nullptr);
  const testsupport::PixelView port = ListPixels();
  auto at = [&](int h, int v) { return Pixel(port, h, v); };
  const RGBColor hcol = LVolumeTable::ActiveHiliteColour();
  list->SelectCell(STableCell{5, 1});
  list->Draw(nullptr);
  list->FocusDraw();
  testsupport::SaveForLooking(port, "places-selected-active");
  const Rect cell = RowRect(5);
  // The active band: the highlight colour times e^(−t²) from the top edge down.
  for (int v : {2, 15, 36}) {
    const double t = -0.7 + 1.7 * (v + 0.5) / 38.0;
    const double k = std::exp(-t * t);
    const std::uint32_t p = at(160, cell.top + v);
    EXPECT_NEAR(double(Red(p)), 255.0 * hcol.red / 65535.0 * k, 4.0) << v;
    EXPECT_NEAR(double(Blue(p)), 255.0 * hcol.blue / 65535.0 * k, 4.0) << v;
  }
  // The name is white on the band: the name's part of the row holds white pixels.
  int white = 0;
  for (int v = cell.top + 10; v < cell.bottom - 10; ++v)
    for (int h = 46; h < 120; ++h) white += IsWhite(at(h, v));
  EXPECT_GT(white, 10);
  // Inactive: the grey band.
  list->Deactivate();
  list->Draw(nullptr);
  list->FocusDraw();
  testsupport::SaveForLooking(port, "places-selected-inactive");
  const std::uint32_t grey = at(160, cell.top + 15);
  EXPECT_NEAR(Red(grey), 153u, 3u);
  EXPECT_EQ(Red(grey), Blue(grey));
}

// ---- The eject icon under the mouse ---------------------------------------------------

TEST_F(LVolumeTableTest, EjectIconLightsUpUnderTheMouseOnVolumeRowsOnly) {
  std::vector<FSSpec> rows = UsualRows();
  rows.push_back(UsbSpec("Photos"));
  ASSERT_NE(OpenList(rows, 2, 2), nullptr);
  const testsupport::PixelView port = ListPixels();
  auto darkest = [&](TableIndexT row) {
    const Rect eject = LVolumeTable::EjectIconRectOf(RowRect(row), 170);
    unsigned dark = 255;
    for (int v = eject.top; v < eject.bottom; ++v)
      for (int h = eject.left; h < eject.right; ++h) dark = std::min(dark, Red(Pixel(port, h, v)));
    return dark;
  };
  const unsigned plain = darkest(2);
  auto hover = [&](Point local) {
    Point portPt = local;
    list->LocalToPortPoint(portPt);
    EventRecord ev{};
    list->MouseWithin(portPt, ev);
  };
  struct Step {
    Point where;
    bool hot;
  };
  const Step steps[] = {
      {EjectPoint(2), true},    // the volume's eject icon
      {RowPoint(2), false},     // the same row, left of it: the list is redrawn plain
      {EjectPoint(6), false},   // a recent folder on that volume: drawn, never hot
      {EjectPoint(1), false},   // a volume that cannot be ejected
      {EjectPoint(2), true},
      {Pt(20, 290), false},     // under the last row
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(std::to_string(s.where.h) + "," + std::to_string(s.where.v));
    hover(s.where);
    EXPECT_EQ(bool(LVolumeTable::EjectIconIsHot()), s.hot);
    if (s.hot) {
      EXPECT_LT(darkest(2), plain);
    } else {
      EXPECT_EQ(darkest(2), plain);
    }
  }
  list->MouseLeave();
  EXPECT_EQ(darkest(2), plain);
}

// ---- Clicks ----------------------------------------------------------------------------

// The rows of the click tables: a volume, favourites (an alias of a folder, of a file, of a
// folder that is gone), a folder nobody may write to, a recent folder.
std::vector<FSSpec> ClickRows(const toolbox::files::testing::TempVolume& vol) {
  return {vol.Spec(""),       vol.Spec("toProjet1"), vol.Spec("toPlan"),
          vol.Spec("toGone"), vol.Spec("ReadOnly"),  vol.Spec("Projets")};
}

TEST_F(LVolumeTableTest, ClickShowsThePlaceInTheBrowser) {
  ASSERT_NE(OpenList(ClickRows(vol), 1, 3), nullptr);
  browser->SetFSSpec(vol.Spec("Applications"));
  struct Case {
    TableIndexT row;
    const char* shown;  // what the browser shows afterwards
  };
  const Case cases[] = {
      {1, "TestVol"},
      {2, "Projet1"},   // a favourite alias: its folder
      {6, "Projets"},
      {5, "ReadOnly"},
      {3, "ReadOnly"},  // an alias to a file is no folder: nothing shown
      {4, "ReadOnly"},  // its folder is gone
      {2, "Projet1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    ClickAt(RowPoint(c.row));
    EXPECT_TRUE(list->CellIsSelected(STableCell{c.row, 1}));
    EXPECT_TRUE(list->IsTarget());
    EXPECT_EQ(Shown(), c.shown);
  }
}

TEST_F(LVolumeTableTest, ClickSetsTheDefaultButtonByTheFoldersRights) {
  // Without a browser, which sets the button by its own selection afterwards.
  ASSERT_NE(OpenList(ClickRows(vol), 1, 3, 502), nullptr);
  struct Case {
    TableIndexT row;
    bool enabled;
  };
  // No right to write in the read-only folder (unless the tests run as the superuser).
  const bool readOnlyWritable = access(vol.Path("ReadOnly").c_str(), W_OK) == 0;
  const Case cases[] = {
      {1, true}, {2, true}, {6, true},
      {5, readOnlyWritable},
      {2, true},
      {3, false},  // a file's rights cannot be read as a folder's: not writable
      {4, false},  // the alias's folder is gone
      {6, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    ClickAt(RowPoint(c.row));
    EXPECT_EQ(bool(DefaultButton()->IsEnabled()), c.enabled);
  }
}

TEST_F(LVolumeTableTest, ClickWithoutDefaultButtonStillShowsThePlace) {
  ASSERT_NE(OpenList(UsualRows(), 2, 2, 501), nullptr);
  ClickAt(RowPoint(5));
  EXPECT_EQ(Shown(), "Projets");
}

TEST_F(LVolumeTableTest, ClickOnARowWhoseVolumeIsGoneLeavesTheBrowser) {
  ASSERT_NE(OpenList(UsualRows(), 2, 2), nullptr);
  browser->SetFSSpec(vol.Spec("Projets"));
  ASSERT_TRUE(toolbox::files::RemoveVolume(usb));
  ClickAt(RowPoint(2));
  EXPECT_EQ(Shown(), "Projets");
  EXPECT_FALSE(DefaultButton()->IsEnabled());
}

TEST_F(LVolumeTableTest, EjectIconEjectsTheVolumeAndDoesNotBrowseIt) {
  std::vector<FSSpec> rows = UsualRows();
  rows.push_back(UsbSpec("Photos"));
  ASSERT_NE(OpenList(rows, 2, 2), nullptr);
  browser->SetFSSpec(vol.Spec("Projets"));
  // A recent folder on the ejectable volume: its icon does not eject, the click browses.
  ClickAt(EjectPoint(6));
  toolbox::files::VolumeInfo info;
  EXPECT_TRUE(toolbox::files::FindVolume(usb, info));
  EXPECT_EQ(Shown(), "Photos");
  // The volume's own eject icon.
  ClickAt(EjectPoint(2));
  EXPECT_FALSE(toolbox::files::FindVolume(usb, info));
  EXPECT_EQ(Shown(), "Photos");
  EXPECT_FALSE(DefaultButton()->IsEnabled());
}

// A list whose ejects fail, as when the volume is busy.
class RefusingEjectTable : public LVolumeTable {
 public:
  using LVolumeTable::LVolumeTable;
  OSErr EjectVolume(SInt16 volume) override {
    ++ejects;
    return fBsyErr;
  }
  static inline int ejects = 0;
};

class LVolumeTableFailingEjectTest : public PlacesTest {
 protected:
  void RegisterList() override {
    URegistrar::RegisterClass<RefusingEjectTable>(LVolumeTable::class_ID);
  }
};

TEST_F(LVolumeTableFailingEjectTest, AFailedEjectDoesNotBrowseTheVolume) {
  ASSERT_NE(OpenList(UsualRows(), 2, 2), nullptr);
  RefusingEjectTable::ejects = 0;
  browser->SetFSSpec(vol.Spec("Projets"));
  ClickAt(EjectPoint(2));
  EXPECT_EQ(RefusingEjectTable::ejects, 1);
  toolbox::files::VolumeInfo info;
  EXPECT_TRUE(toolbox::files::FindVolume(usb, info));
  EXPECT_EQ(Shown(), "Projets");
  // A click on the same row beside the icon browses it as usual.
  ClickAt(RowPoint(2));
  EXPECT_EQ(Shown(), "Clef");
  EXPECT_EQ(RefusingEjectTable::ejects, 1);
}

}  // namespace
}  // namespace places_test
