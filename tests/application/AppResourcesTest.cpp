// The program's own resources as the compiled file holds them: the menus name the commands
// the application and the framework answer, the menu bars list existing menus, the Apple
// event table names the four required events, the graph window's template fits the screen.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/application/AppTestSupport.h"
#include "toolbox/memory/MacMemory.h"

namespace {

using app_test::RecordingApp;

// One item of a 'MENU' resource as ReadMenu decodes it: its text, key byte, mark byte and 32-bit
// command; the icon and style fields are read past and not kept.
struct MenuItemData {
  std::string text;
  UInt8 key = 0;
  UInt8 mark = 0;
  SInt32 command = 0;
};

// A decoded 'MENU' resource; when the resource is missing, id stays 0 and items stays empty, which
// the callers' checks on id catch.
struct MenuData {
  SInt16 id = 0;
  std::string title;
  std::vector<MenuItemData> items;
};

// Reads fields from a handle's bytes in order; reading past the end yields zero bytes instead of
// failing, so a short resource shows up as wrong values or a failed AtEnd check rather than a
// crash.
class Reader {
 public:
  // Keeps a raw pointer into the handle's block and the size taken once, so the handle must not be
  // resized or freed while the reader is in use.
  explicit Reader(Handle h) : p_(reinterpret_cast<const UInt8*>(*h)), n_(GetHandleSize(h)) {}
  // Returns the next byte and advances, or returns 0 without advancing once all n_ bytes are read.
  UInt8 U8() { return at_ < n_ ? p_[at_++] : 0; }
  SInt16 S16() { return SInt16((U8() << 8) | U8()); }
  SInt32 S32() { return SInt32((UInt32(UInt16(S16())) << 16) | UInt16(S16())); }
  // A length byte, then that many bytes, so at most 255 characters; for example, the bytes 3, 'N',
  // 'e', 'w' give "New".
  std::string PStr() {
    const UInt8 len = U8();
    std::string s;
    for (int i = 0; i < len; ++i) s.push_back(char(U8()));
    return s;
  }
  // True only when every byte has been consumed; ReadMenu uses this to show that the layout it
  // reads accounts for the whole resource.
  bool AtEnd() const { return at_ == n_; }

 private:
  const UInt8* p_;
  Size n_;
  // Offset of the next byte to read; it never exceeds n_.
  Size at_ = 0;
};

// Reads the compiled menu layout in order: id, procID, enable flags, title, item count, then for
// each item its text, icon, key, mark, style and 32-bit command.
MenuData ReadMenu(SInt16 id) {
  MenuData m;
  Handle h = GetResource(FourCC("MENU"), id);
  // A missing resource gives an empty MenuData with id 0, so a caller's ASSERT_EQ on the id fails
  // instead of a null handle being read.
  if (!h) return m;
  Reader r(h);
  m.id = r.S16();
  r.S16();  // procID
  r.S32();  // enable flags
  m.title = r.PStr();
  const SInt16 count = r.S16();
  for (int i = 0; i < count; ++i) {
    MenuItemData item;
    item.text = r.PStr();
    r.S16();  // icon
    item.key = r.U8();
    item.mark = r.U8();
    r.U8();  // style
    item.command = r.S32();
    m.items.push_back(item);
  }
  // Leftover bytes mean this layout no longer matches the compiled menu; the id is streamed to say
  // which menu.
  EXPECT_TRUE(r.AtEnd()) << "menu " << id;
  return m;
}

// Returns the first item whose text matches exactly, or null; the pointer points into m and is
// valid only while m lives.
const MenuItemData* Find(const MenuData& m, const std::string& text) {
  for (const MenuItemData& i : m.items) {
    if (i.text == text) return &i;
  }
  return nullptr;
}

// Each test gets the shared fixture's reset toolbox and the program's resource file open.
class AppResources : public app_test::AppTest {};

struct ItemCase {
  SInt16 menu;
  const char* text;
  char key;
  SInt32 command;
};

TEST_F(AppResources, MenuItemsNameTheirCommands) {
  // Each case gives the menu ID, the exact item text, the expected key byte (0 for none) and the
  // command number.
  const ItemCase cases[] = {
      {128, "About ZidarereriRize\xC9", 0, cmd_About},
      {128, "Quit ZidarereriRize", 0, cmd_Quit},
      {129, "New Graph Window", 'N', cmd_NewGraphWindow},
      {129, "Open\xC9", 'O', cmd_OpenFileWindow},
      {129, "Save Sheet\xC9", 0, cmd_ShowSaveSheet},
      {129, "Close", 'W', cmd_Close},
      {129, "Quit", 'Q', cmd_Quit},
      {130, "Undo", 'Z', cmd_Undo},
      {130, "Cut", 'X', cmd_Cut},
      {130, "Copy", 'C', cmd_Copy},
      {130, "Paste", 'V', cmd_Paste},
      {130, "Clear", 0, cmd_Clear},
      {130, "Select All", 'A', cmd_SelectAll},
      {131, "Gallery (Appearance)", 0, cmd_AppearanceGallery},
      {131, "Gallery (Grayscale)", 0, cmd_GrayscaleGallery},
      {131, "Toolbar Window", 0, cmd_ToolbarWindow},
      {131, "Show/Hide Sheet", 0, cmd_ToggleSheet},
      {131, "Floating Window", 0, cmd_FloatingWindow},
      {131, "Dialog", 0, cmd_DemoDialog},
      {131, "Beep", 0, cmd_Beep},
      {200, "Clear Menu", 0, 42},
  };
  // The menu is read again for each case; the id check comes first because a missing menu comes
  // back with id 0.
  for (const ItemCase& c : cases) {
    SCOPED_TRACE(c.text);
    const MenuData m = ReadMenu(c.menu);
    ASSERT_EQ(m.id, c.menu);
    const MenuItemData* item = Find(m, c.text);
    ASSERT_NE(item, nullptr);
    // The char is cast to UInt8 so that the key is compared as the unsigned byte that MenuItemData
    // stores.
    EXPECT_EQ(item->key, UInt8(c.key));
    EXPECT_EQ(item->command, c.command);
  }
}

TEST_F(AppResources, OpenRecentIsASubMenuEndingInItsTwoFixedItems) {
  const MenuData file = ReadMenu(129);
  const MenuItemData* recent = Find(file, "Open Recent");
  ASSERT_NE(recent, nullptr);
  // A key byte of 0x1B marks a hierarchical item, whose mark byte then holds the submenu's ID,
  // here 200, the menu read next.
  EXPECT_EQ(recent->key, 0x1B);
  EXPECT_EQ(recent->mark, 200);
  const MenuData m = ReadMenu(200);
  // Needs at least two items, so that the index size() - 2 below cannot wrap round.
  ASSERT_GE(m.items.size(), 2u);
  EXPECT_EQ(m.items[m.items.size() - 2].text, "-");
  EXPECT_EQ(m.items.back().text, "Clear Menu");
}

TEST_F(AppResources, MenuBarsListMenusThatExist) {
  const struct {
    SInt16 id;
    std::vector<SInt16> menus;
  } bars[] = {{128, {128, 129, 130, 131}}, {129, {128, 129, 130}}};
  for (const auto& bar : bars) {
    Handle h = GetResource(FourCC("MBAR"), bar.id);
    ASSERT_NE(h, nullptr);
    Reader r(h);
    // An 'MBAR' resource is a count followed by that many menu IDs; the count sizes the vector and
    // the loop below fills it in order.
    std::vector<SInt16> menus(static_cast<size_t>(r.S16()));
    for (SInt16& m : menus) m = r.S16();
    EXPECT_EQ(menus, bar.menus);
    // Each listed menu must exist, since a missing one would come back with id 0.
    for (SInt16 m : menus) EXPECT_EQ(ReadMenu(m).id, m);
  }
}

TEST_F(AppResources, TheAppleEventTableNamesTheRequiredEvents) {
  Handle h = GetResource(FourCC("aedt"), 128);
  ASSERT_NE(h, nullptr);
  Reader r(h);
  std::vector<std::pair<SInt32, SInt32>> events;
  // Each entry is three 32-bit values: the event class, the event ID and a third value that is not
  // checked here.
  for (SInt16 n = r.S16(); n > 0; --n) {
    const SInt32 cls = r.S32();
    const SInt32 id = r.S32();
    r.S32();
    // Compared as unsigned, because the class is read as SInt32 while kCoreEventClass is an
    // unsigned code.
    EXPECT_EQ(UInt32(cls), kCoreEventClass);
    events.push_back({cls, id});
  }
  const std::vector<std::pair<SInt32, SInt32>> expected = {
      {SInt32(kCoreEventClass), SInt32(kAEOpenApplication)},
      {SInt32(kCoreEventClass), SInt32(kAEReopenApplication)},
      {SInt32(kCoreEventClass), SInt32(kAEShowPreferences)},
      {SInt32(kCoreEventClass), SInt32(kAEQuitApplication)}};
  // The vector comparison also checks order: the four events must appear in exactly this sequence.
  EXPECT_EQ(events, expected);
}

TEST_F(AppResources, TheGraphWindowTemplateFitsTheScreenBelowTheMenuBar) {
  Handle h = GetResource(FourCC("WIND"), PPob_GraphWindow);
  ASSERT_NE(h, nullptr);
  Reader r(h);
  // A 'WIND' template begins with the window's bounds as top, left, bottom and right.
  const SInt16 top = r.S16(), left = r.S16(), bottom = r.S16(), right = r.S16();
  EXPECT_GE(top, 22 + 20);  // below the menu bar and the window's title bar
  EXPECT_GE(left, 0);
  // The bounds must fit the 1280 by 800 screen that the headless host uses in these tests.
  EXPECT_LE(right, 1280);
  EXPECT_LE(bottom, 800);
  EXPECT_GT(right - left, 4 * 296);
  EXPECT_GT(bottom - top, 2 * 296);
}

// Every window layout has its template and colour table and builds as a window with the
// classes the program registers (those still to come as their stand-ins).
TEST_F(AppResources, EveryWindowLayoutBuildsWithItsTemplateAndColourTable) {
  RecordingApp app;
  // Windows are built and deleted one at a time, so the zero window count after the loop shows
  // that each delete removed its window.
  for (ResIDT id : {128, 129, 130, 135, 136, 140, 2000, 5000, 5001, 5004, 5005}) {
    SCOPED_TRACE(id);
    EXPECT_NE(GetResource(FourCC("WIND"), id), nullptr);
    EXPECT_NE(GetResource(FourCC("wctb"), id), nullptr);
    LWindow* w = nullptr;
    // The assignment sits inside EXPECT_NO_THROW, so after a throw w stays null and the delete
    // below does nothing.
    EXPECT_NO_THROW(w = LWindow::CreateWindow(id, &app));
    EXPECT_NE(w, nullptr);
    delete w;
  }
  // None of the builds may have recorded a framework signal.
  EXPECT_TRUE(UDebugging::RecordedSignals().empty());
  EXPECT_EQ(WindowCount(), 0u);
}

struct RequiredCase {
  const char* type;
  std::vector<SInt16> ids;
};

TEST_F(AppResources, ThePicturesIconsListsAndLinkListsTheCodeReadsExist) {
  const RequiredCase cases[] = {
      {"PICT", {1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 13, 14, 15, 16, 17, 18, 128, 129, 130, 131, 132,
                133, 134, 135, 136, 137, 138}},
      {"icns", {4041, 4042, 6000}},
      {"STR#", {128, 129}},
      {"MENU", {200}},
      {"RidL", {128, 1000, 1001, 1002, 130, 135, 140, 2000, 5000, 5001, 5002, 5003, 5004}},
      {"PPob", {128, 129, 130, 135, 136, 140, 1000, 1001, 1002, 1500, 2000, 5000, 5001, 5004,
                5005}},
  };
  for (const RequiredCase& c : cases) {
    for (SInt16 id : c.ids) {
      SCOPED_TRACE(std::string(c.type) + " " + std::to_string(id));
      // CodeOf builds each type code from the table's text, because FourCC needs a literal.
      EXPECT_NE(GetResource(app_test::CodeOf(c.type), id), nullptr);
    }
  }
  // The demo browser's lists hold ten strings at least.
  for (SInt16 list : {128, 129}) {
    // s starts zeroed, so a length byte still at 0 after the call means the list has no tenth
    // string.
    Str255 s{};
    GetIndString(s, list, 10);
    EXPECT_GT(s[0], 0) << list;
  }
  // The sound popup's items name sounds that exist.
  const MenuData sounds = ReadMenu(1100);
  // An empty or missing menu fails here, so the loop below cannot pass without checking anything.
  ASSERT_FALSE(sounds.items.empty());
  for (const MenuItemData& item : sounds.items) {
    Str255 name{};
    // Builds a Pascal string from the item text, length byte first; it holds the text only if the
    // text is at most 255 bytes.
    name[0] = UInt8(item.text.size());
    std::memcpy(name + 1, item.text.data(), item.text.size());
    // Each sound is looked up by its name, not by an ID.
    EXPECT_NE(GetNamedResource(FourCC("snd "), name), nullptr) << item.text;
  }
}

}  // namespace
