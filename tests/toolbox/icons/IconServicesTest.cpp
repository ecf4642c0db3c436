// Icon Services: system icons from an icon theme laid out by the test (and the program's
// own drawings where it has none), icons registered from an icon family of a resource file,
// owners, and plotting.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "toolbox/files/FileCatalog.h"
#include "toolbox/icons/IconServices.h"
#include "toolbox/quickdraw/QDPng.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/resources/ResourceFile.h"
#include "toolbox/resources/Resources.h"
#include "tools/rezc/RezCompiler.h"

namespace {

namespace fs = std::filesystem;
using toolbox::icons::Image;

// Writes a square PNG of one colour.
void WriteSquare(const fs::path& path, int side, UInt32 rgb) {
  // Creates the theme's size and category folders, such as 16x16/places, before the PNG is written
  // into them.
  fs::create_directories(path.parent_path());
  // Each pixel is ARGB with the alpha forced to 0xFF, so the square is opaque; row bytes are side
  // * 4, so a 16-pixel square has 256 pixels and 64-byte rows.
  std::vector<UInt32> pixels(std::size_t(side) * side, 0xFF000000u | rgb);
  ASSERT_TRUE(toolbox::quickdraw::WritePNG(path.c_str(), pixels.data(), side * 4, side, side));
}

// Points HOME and XDG_DATA_DIRS into a temporary tree for each test, so icon theme lookups see
// only the files written here, and restores the caller's environment afterwards.
class IconServicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process ID in the name keeps test processes that run at the same time apart, and
    // remove_all clears anything left by an earlier run with the same ID.
    mRoot = fs::temp_directory_path() / ("icons-test-" + std::to_string(::getpid()));
    fs::remove_all(mRoot);
    fs::create_directories(mRoot / "home");
    // Each variable is saved before it is overwritten, so TearDown can put it back.
    Save("HOME");
    Save("XDG_DATA_HOME");
    Save("XDG_DATA_DIRS");
    setenv("HOME", (mRoot / "home").c_str(), 1);
    // With XDG_DATA_HOME unset, the XDG default is a path under HOME, which now lies inside the
    // temporary tree as well.
    unsetenv("XDG_DATA_HOME");
    setenv("XDG_DATA_DIRS", (mRoot / "share").c_str(), 1);
    // A theme with the folder at 16 and 32 pixels, and the home folder only at 48.
    const fs::path theme = mRoot / "share/icons/hicolor";
    WriteSquare(theme / "16x16/places/folder.png", 16, 0x112233);
    WriteSquare(theme / "32x32/places/folder.png", 32, 0x445566);
    WriteSquare(theme / "48x48/places/user-home.png", 48, 0x778899);
    // Reset here and in TearDown, so counts such as the two owners expected in
    // OwnersKeepAnIconAlive start from nothing left by an earlier test.
    toolbox::icons::ResetIconServices();
  }
  void TearDown() override {
    toolbox::icons::ResetIconServices();
    // An empty saved value means unset, so a variable that was set but empty before the test comes
    // back unset.
    for (auto& [name, value] : mSaved) {
      if (value.empty()) unsetenv(name.c_str());
      else setenv(name.c_str(), value.c_str(), 1);
    }
    fs::remove_all(mRoot);
  }
  void Save(const std::string& name) {
    const char* v = std::getenv(name.c_str());
    // A missing variable is recorded as "".
    mSaved.emplace_back(name, v ? v : "");
  }
  // Returns the pixel at (size/2, size/2), at index row * size + column, so size 16 reads index 8
  // * 16 + 8 = 136; an empty image gives 0 and fails the caller's colour check.
  static UInt32 Centre(IconRef icon, int size) {
    Image image;
    EXPECT_TRUE(toolbox::icons::IconImageOf(icon, size, image));
    return image.pixels.empty() ? 0 : image.pixels[std::size_t(size / 2) * size + size / 2];
  }

  fs::path mRoot;
  std::vector<std::pair<std::string, std::string>> mSaved;
};

TEST_F(IconServicesTest, SystemIconsComeFromTheNearestThemeFile) {
  const fs::path theme = mRoot / "share/icons/hicolor";
  struct Case {
    OSType type;
    int size;
    std::string file;  // "" for the program's own drawing
  };
  // Checks size choice: 16 matches exactly, 20 takes the next larger file (32), and 64 falls back
  // to the largest one (32). The documents folder falls back to the folder file. Home exists only
  // at 48, so it is used for 16. Trash and an unknown type have no file.
  const Case cases[] = {
      {kGenericFolderIcon, 16, (theme / "16x16/places/folder.png").string()},
      {kGenericFolderIcon, 20, (theme / "32x32/places/folder.png").string()},   // next larger
      {kGenericFolderIcon, 64, (theme / "32x32/places/folder.png").string()},   // largest
      {kDocumentsFolderIcon, 16, (theme / "16x16/places/folder.png").string()}, // fallback name
      {kToolbarHomeIcon, 16, (theme / "48x48/places/user-home.png").string()},
      {kTrashIcon, 16, ""},
      {FourCC("zzzz"), 16, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(toolbox::icons::SystemIconSource(c.type, c.size), c.file)
        << "type " << c.type << " at " << c.size;

  IconRef folder = nullptr;
  ASSERT_EQ(GetIconRef(0, kSystemIconsCreator, kGenericFolderIcon, &folder), noErr);
  // The mask drops the alpha; different colours at 16 and 32 show that the requested size chooses
  // the file.
  EXPECT_EQ(Centre(folder, 16) & 0xFFFFFF, 0x112233u);
  EXPECT_EQ(Centre(folder, 32) & 0xFFFFFF, 0x445566u);
  // Where the theme has nothing, the program draws its own: something visible.
  IconRef trash = nullptr;
  ASSERT_EQ(GetIconRef(0, kSystemIconsCreator, kTrashIcon, &trash), noErr);
  // The top byte is alpha, so 0xFF means the program's own drawing has an opaque centre.
  EXPECT_EQ(Centre(trash, 16) >> 24, 0xFFu);
  ReleaseIconRef(folder);
  ReleaseIconRef(trash);
}

TEST_F(IconServicesTest, OwnersKeepAnIconAlive) {
  IconRef a = nullptr, b = nullptr;
  ASSERT_EQ(GetIconRef(0, kSystemIconsCreator, kGenericFolderIcon, &a), noErr);
  ASSERT_EQ(GetIconRef(0, kSystemIconsCreator, kGenericFolderIcon, &b), noErr);
  // The same creator and type give the same IconRef, and each GetIconRef adds an owner.
  EXPECT_EQ(a, b);
  UInt16 owners = 0;
  EXPECT_EQ(GetIconRefOwners(a, &owners), noErr);
  EXPECT_EQ(owners, 2);
  // Acquire raises the count to 3; three releases bring it to zero, after which the ref is invalid
  // for both release and owner queries.
  EXPECT_EQ(AcquireIconRef(a), noErr);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(ReleaseIconRef(a), noErr);
  EXPECT_EQ(ReleaseIconRef(a), invalidIconRefErr);
  EXPECT_EQ(GetIconRefOwners(a, &owners), invalidIconRefErr);

  // Set to a non-null value first, so the test shows that a failed lookup writes nullptr.
  IconRef none = reinterpret_cast<IconRef>(&owners);
  EXPECT_EQ(GetIconRef(0, FourCC("DeMo"), FourCC("ics8"), &none), noSuchIconErr);
  EXPECT_EQ(none, nullptr);
  EXPECT_EQ(GetIconRef(0, kSystemIconsCreator, kGenericFolderIcon, nullptr), paramErr);
}

TEST_F(IconServicesTest, RegisteredFamiliesComeFromTheirResourceFile) {
  WriteSquare(mRoot / "family-16.png", 16, 0xAA0000);
  WriteSquare(mRoot / "family-32.png", 32, 0x00AA00);
  rezc::Compiler compiler;
  // The PNGs sit in mRoot, beside the given source path mRoot/icons.zr, which matches the relative
  // names in the 'icns' 300 resource.
  compiler.CompileSource((mRoot / "icons.zr").string(),
                         "resource 'icns' 300 { files = [\"family-16.png\", \"family-32.png\"] }\n");
  std::vector<unsigned char> bytes;
  std::string message;
  // On failure, message holds the builder's reason, which the assertion prints.
  ASSERT_TRUE(toolbox::resources::BuildResourceFile(compiler.Resources(), bytes, message))
      << message;
  const fs::path file = mRoot / "icons.rsrc";
  // The temporary stream closes at the end of the statement, so the file is complete before
  // SpecOfPath and the registration read it.
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  FSSpec spec{};
  ASSERT_EQ(toolbox::files::SpecOfPath(file.string(), spec), noErr);

  // Whether or not the program has the file open, the family is read from it.
  for (bool open : {false, true}) {
    // -1 marks the pass where the file was never opened, so CloseResFile runs only for the opened
    // pass.
    const SInt16 refNum = open ? OpenResFileAtPath(file.string()) : SInt16(-1);
    IconRef icon = nullptr;
    ASSERT_EQ(RegisterIconRefFromResource(FourCC("DeMo"), FourCC("ics8"), &spec, 300, &icon),
              noErr) << open;
    EXPECT_EQ(Centre(icon, 16) & 0xFFFFFF, 0xAA0000u);
    EXPECT_EQ(Centre(icon, 32) & 0xFFFFFF, 0x00AA00u);
    IconRef again = nullptr;
    ASSERT_EQ(GetIconRef(0, FourCC("DeMo"), FourCC("ics8"), &again), noErr);
    // After registration, GetIconRef with the same creator and type returns the registered ref;
    // each reference is released once.
    EXPECT_EQ(again, icon);
    ReleaseIconRef(again);
    ReleaseIconRef(icon);
    if (open) CloseResFile(refNum);
  }

  IconRef icon = nullptr;
  // The file has no resource 301.
  EXPECT_EQ(RegisterIconRefFromResource(FourCC("DeMo"), FourCC("ics8"), &spec, 301, &icon),
            resNotFound);
  FSSpec missing = spec;
  // A Pascal name: a length byte of 3, then "nul", naming a file that was never written in the
  // directory.
  missing.name[0] = 3;
  std::memcpy(missing.name + 1, "nul", 3);
  EXPECT_NE(RegisterIconRefFromResource(FourCC("DeMo"), FourCC("ics8"), &missing, 300, &icon),
            noErr);
  // Neither failed registration stores an IconRef.
  EXPECT_EQ(icon, nullptr);
}

TEST_F(IconServicesTest, PlotBlendsTheIconIntoThePort) {
  Rect bounds{0, 0, 40, 40};
  GWorldPtr world = nullptr;
  // A 40 by 40 GWorld with 32-bit pixels is made the current port, so the plot lands in memory the
  // test can read.
  ASSERT_EQ(NewGWorld(&world, 32, &bounds, nullptr, nullptr, 0), noErr);
  SetGWorld(world, nullptr);
  IconRef folder = nullptr;
  ASSERT_EQ(GetIconRef(0, kSystemIconsCreator, kGenericFolderIcon, &folder), noErr);
  // Reads row v at byte offset v * rowBytes, then column h, and masks off the alpha.
  auto pixel = [&](int h, int v) {
    PixMapHandle pm = GetGWorldPixMap(world);
    auto* base = reinterpret_cast<UInt8*>(GetPixBaseAddr(pm));
    return reinterpret_cast<UInt32*>(base + v * GetPixRowBytes(pm))[h] & 0xFFFFFF;
  };
  struct Case {
    IconTransformType transform;
    UInt32 centre;
  };
  // 0x112233 over white at full, half (disabled) and darkened (selected).
  const Case cases[] = {{kTransformNone, 0x112233},
                        {kTransformDisabled, 0x889199},
                        {kTransformSelected, 0x0B1622}};
  for (const Case& c : cases) {
    // Repaints the background between cases, so one case's plot cannot carry into the next.
    EraseRect(&bounds);
    // Rect order is top, left, bottom, right, so (12, 12) lies inside the icon and (30, 30) lies
    // outside it.
    const Rect where{4, 4, 20, 20};
    ASSERT_EQ(PlotIconRef(&where, kAlignNone, c.transform, kIconServicesNormalUsageFlag, folder),
              noErr);
    EXPECT_EQ(pixel(12, 12), c.centre) << c.transform;
    EXPECT_EQ(pixel(30, 30), 0xFFFFFFu) << "outside the rectangle";
  }
  // A null IconRef is rejected, even with a valid rectangle.
  EXPECT_EQ(PlotIconRef(&bounds, kAlignNone, kTransformNone, 0, nullptr), invalidIconRefErr);
  ReleaseIconRef(folder);
  DisposeGWorld(world);
}

}  // namespace
