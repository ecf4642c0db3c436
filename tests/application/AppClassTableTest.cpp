// The class IDs the application registers: the table's order, the classes that are built
// answer from the layout reader's registry, the ones still to come are skipped.
#include <gtest/gtest.h>

#include <string>

#include "application/AppClassTable.h"
#include "framework/URegistrar.h"
#include "tests/application/AppTestSupport.h"

namespace {

using application::AppClassTable;

struct ClassCase {
  const char* id;
  const char* className;
  bool built;
};

// In registration order; 'winT' and 'vieT' come twice.
const ClassCase kOrder[] = {
    {"radg", "LRadioGroup", false},       {"winS", "LWindowSheet", true},
    {"tabg", "LTabGroup", true},         {"view", "LView", true},
    {"pict", "LPicture", true},          {"wind", "LWindow", true},
    {"undo", "LUndoer", true},            {"txtv", "LTextEditView", true},
    {"pctl", "LPageController", true},   {"wtha", "LWindowThemeAttachment", true},
    {"cmat", "LCMAttachment", true},     {"Cmaw", "CCMWindowAttachment", false},
    {"UrlC", "CURLCaption", false},       {"Cu2C", "CCMURLAttachment", false},
    {"winT", "LWindowToolbar", true},    {"vieT", "LToolbarView", true},
    {"winD", "LWindowDrawer", true},      {"OpGL", "GLPane", true},
    {"OpG3", "GLPaneShape", true},        {"OpGP", "GLPaneShape_PARAM", true},
    {"OpGC", "GLPaneShape_CART", true},   {"winT", "LWindowToolbar", true},
    {"vieT", "LToolbarView", true},      {"Gr2D", "Graph2D", true},
    {"Gr2C", "Graph2D_CART", true},       {"GrPA", "Graph2D_PARAM", true},
    {"GrIN", "Graph2D_INE", true},        {"GrPO", "Graph2D_POL", true},
    {"dbrw", "LDataBrowser", true},      {"idbr", "LDataBrowserImp", true},
    {"DBRW", "CDemoDataBrowser", false},  {"dial", "Dial", true},
    {"donu", "bigDonutSlider", true},    {"mlte", "LMLTEPane", true},
};

ClassIDT Code(const char* s) { return app_test::CodeOf(s); }

TEST(AppClassTable, KeepsEveryEntryInRegistrationOrder) {
  const auto table = AppClassTable();
  ASSERT_EQ(table.size(), std::size(kOrder));
  for (size_t i = 0; i < table.size(); ++i) {
    SCOPED_TRACE(kOrder[i].id);
    EXPECT_EQ(table[i].classID, Code(kOrder[i].id));
    EXPECT_EQ(std::string(table[i].className), kOrder[i].className);
    EXPECT_EQ(table[i].registerClass != nullptr, kOrder[i].built);
  }
}

class AppClassRegistration : public app_test::AppTest {};

TEST_F(AppClassRegistration, TheApplicationRegistersTheBuiltClassesOnly) {
  app_test::RecordingApp app;
  for (const ClassCase& c : kOrder) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(URegistrar::IsRegistered(Code(c.id)), c.built);
  }
}

TEST_F(AppClassRegistration, RegisteringTwiceGivesTheSameRegistry) {
  const int first = application::RegisterAppClasses();
  const size_t count = URegistrar::CountClasses();
  EXPECT_EQ(application::RegisterAppClasses(), first);
  EXPECT_EQ(URegistrar::CountClasses(), count);
}

}  // namespace
