// The theme collection (name, variant, tint, highlight colour), the Collection Manager under
// it, theme cursors and client registration.
#include <cstring>
#include <string>

#include "tests/toolbox/controls/ThemeTestSupport.h"
#include "toolbox/controls/AppearanceCollection.h"

namespace theme_test {
namespace {

using AppearanceThemeTest = ThemeTest;

// Reads a Pascal-string item with ID 0 into a 256-byte buffer, which is enough for any length
// byte. It returns the characters, or "<missing>" when the item can't be read.
std::string ReadString(Collection c, CollectionTag tag) {
  UInt8 buf[256] = {0};
  SInt32 size = sizeof buf;
  if (GetCollectionItem(c, tag, 0, &size, buf) != noErr) return "<missing>";
  return std::string(reinterpret_cast<char*>(buf + 1), buf[0]);
}

TEST_F(AppearanceThemeTest, VariantNameFollowsTheSetting) {
  struct Case {
    const char* set;
    const char* read;
  } cases[] = {{nullptr, "Blue"}, {"Graphite", "Graphite"}, {"Blue", "Blue"}, {"Purple", "Blue"}};
  for (const Case& c : cases) {
    if (c.set) toolbox::controls::SetThemeVariant(c.set);
    Collection coll = NewCollection();
    ASSERT_EQ(noErr, GetTheme(coll));
    // The theme name stays Aqua whatever the variant.
    EXPECT_EQ("Aqua", ReadString(coll, kThemeNameTag));
    EXPECT_EQ(c.read, ReadString(coll, kThemeVariantNameTag)) << (c.set ? c.set : "default");
    RGBColor tint, hcol, lm;
    SInt32 size = sizeof tint;
    EXPECT_EQ(noErr, GetCollectionItem(coll, kThemeVariantBaseTintTag, 0, &size, &tint));
    size = sizeof hcol;
    EXPECT_EQ(noErr, GetCollectionItem(coll, kThemeHighlightColorTag, 0, &size, &hcol));
    LMGetHiliteRGB(&lm);
    // For every variant, the collection's highlight colour must equal the low-memory highlight
    // colour.
    EXPECT_TRUE(lm == hcol);
    DisposeCollection(coll);
  }
}

TEST_F(AppearanceThemeTest, SetThemeTakesVariantAndColoursFromACollection) {
  Collection coll = NewCollection();
  // The variant name is stored as a Pascal string: length byte 8, then eight characters.
  const UInt8 graphite[] = {8, 'G', 'r', 'a', 'p', 'h', 'i', 't', 'e'};
  const RGBColor hcol{0x1111, 0x2222, 0x3333};
  AddCollectionItem(coll, kThemeVariantNameTag, 0, sizeof graphite, graphite);
  AddCollectionItem(coll, kThemeHighlightColorTag, 0, sizeof hcol, &hcol);
  ASSERT_EQ(noErr, SetTheme(coll));
  RGBColor lm;
  LMGetHiliteRGB(&lm);
  // SetTheme copies the collection's highlight colour into the low-memory highlight straight away.
  EXPECT_TRUE(lm == hcol);
  EmptyCollection(coll);
  GetTheme(coll);
  EXPECT_EQ("Graphite", ReadString(coll, kThemeVariantNameTag));
  // A variant item whose length byte claims more than the item holds reads only the item.
  EmptyCollection(coll);
  // Length byte 200 is followed by only four characters. SetTheme must still return noErr while
  // reading no more than the five-byte item.
  const UInt8 lying[] = {200, 'B', 'l', 'u', 'e'};
  AddCollectionItem(coll, kThemeVariantNameTag, 0, sizeof lying, lying);
  EXPECT_EQ(noErr, SetTheme(coll));
  DisposeCollection(coll);
}

TEST_F(AppearanceThemeTest, CollectionItemsCopyNoMoreThanTheBufferTakes) {
  Collection coll = NewCollection();
  const char text[] = "0123456789";
  ASSERT_EQ(noErr, AddCollectionItem(coll, FourCC("data"), 5, 10, text));
  char small[4] = {'x', 'x', 'x', 'x'};
  SInt32 size = 3;
  ASSERT_EQ(noErr, GetCollectionItem(coll, FourCC("data"), 5, &size, small));
  // Only 3 bytes go into the buffer, so its fourth keeps 'x'. Yet size is set to the full 10.
  EXPECT_EQ(10, size);  // the whole item's size comes back
  EXPECT_EQ(0, std::memcmp(small, "012x", 4));
  SInt32 onlySize = 0;
  // A null buffer just asks for the item's size.
  EXPECT_EQ(noErr, GetCollectionItem(coll, FourCC("data"), 5, &onlySize, nullptr));
  EXPECT_EQ(10, onlySize);
  // The same tag with another ID is a different item, so it is not found.
  EXPECT_EQ(collectionItemNotFoundErr, GetCollectionItem(coll, FourCC("data"), 6, &size, small));
  // Adding with an existing tag and ID replaces the item, so the count stays 1. A negative size is
  // refused with paramErr.
  ASSERT_EQ(noErr, AddCollectionItem(coll, FourCC("data"), 5, 2, "ab"));  // replaces
  EXPECT_EQ(1, CountCollectionItems(coll));
  EXPECT_EQ(paramErr, AddCollectionItem(coll, FourCC("data"), 1, -1, text));
  EXPECT_EQ(noErr, RemoveCollectionItem(coll, FourCC("data"), 5));
  EXPECT_EQ(0, CountCollectionItems(coll));
  DisposeCollection(coll);
}

TEST_F(AppearanceThemeTest, CursorsAndClientsAreRecorded) {
  // Before any SetThemeCursor call, the current theme cursor is the arrow.
  EXPECT_EQ(kThemeArrowCursor, toolbox::controls::CurrentThemeCursor());
  struct Case {
    ThemeCursor set;
    OSStatus err;
    ThemeCursor current;
  } cases[] = {{kThemeOpenHandCursor, noErr, kThemeOpenHandCursor},
               {kThemeClosedHandCursor, noErr, kThemeClosedHandCursor},
               {99, paramErr, kThemeClosedHandCursor},
               {kThemeArrowCursor, noErr, kThemeArrowCursor}};
  for (const Case& c : cases) {
    EXPECT_EQ(c.err, SetThemeCursor(c.set));
    EXPECT_EQ(c.current, toolbox::controls::CurrentThemeCursor());
  }
  // IsAppearanceClient with a null argument is false before registering, true after, and false
  // again after unregistering.
  EXPECT_FALSE(IsAppearanceClient(nullptr));
  EXPECT_EQ(noErr, RegisterAppearanceClient());
  EXPECT_TRUE(IsAppearanceClient(nullptr));
  EXPECT_EQ(noErr, UnregisterAppearanceClient());
  EXPECT_FALSE(IsAppearanceClient(nullptr));
}

}  // namespace
}  // namespace theme_test
