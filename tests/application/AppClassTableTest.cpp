// The class IDs the application registers: the table's order, the classes that are built
// answer from the layout reader's registry, the ones still to come are skipped.
#include <gtest/gtest.h>

#include <string>

#include "application/AppClassTable.h"
#include "application/PendingLayoutClasses.h"
#include "framework/LView.h"
#include "framework/UControlRegistry.h"
#include "framework/URegistrar.h"
#include "toolkit/LAMColumnDataBrowserimp.h"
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
    {"radg", "LRadioGroup", true},       {"winS", "LWindowSheet", true},
    {"tabg", "LTabGroup", true},         {"view", "LView", true},
    {"pict", "LPicture", true},          {"wind", "LWindow", true},
    {"undo", "LUndoer", true},            {"txtv", "LTextEditView", true},
    {"pctl", "LPageController", true},   {"wtha", "LWindowThemeAttachment", true},
    {"cmat", "LCMAttachment", true},     {"Cmaw", "CCMWindowAttachment", true},
    {"UrlC", "CURLCaption", true},       {"Cu2C", "CCMURLAttachment", true},
    {"winT", "LWindowToolbar", true},    {"vieT", "LToolbarView", true},
    {"winD", "LWindowDrawer", true},      {"OpGL", "GLPane", true},
    {"OpG3", "GLPaneShape", true},        {"OpGP", "GLPaneShape_PARAM", true},
    {"OpGC", "GLPaneShape_CART", true},   {"winT", "LWindowToolbar", true},
    {"vieT", "LToolbarView", true},      {"Gr2D", "Graph2D", true},
    {"Gr2C", "Graph2D_CART", true},       {"GrPA", "Graph2D_PARAM", true},
    {"GrIN", "Graph2D_INE", true},        {"GrPO", "Graph2D_POL", true},
    {"dbrw", "LDataBrowser", true},      {"idbr", "LDataBrowserImp", true},
    {"DBRW", "CDemoDataBrowser", true},  {"dial", "Dial", true},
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
  URegistrar::UnregisterAll();
  application::RegisterAppClasses();
  for (const ClassCase& c : kOrder) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(URegistrar::IsRegistered(Code(c.id)), c.built);
  }
}

// The classes the layouts name before they are part of the program build as their bases,
// and a class registered under such an ID is never replaced by its stand-in.
TEST_F(AppClassRegistration, PendingLayoutClassesGetStandInsOnlyWhereNothingIsRegistered) {
  URegistrar::UnregisterAll();
  if (application::PendingLayoutClasses().empty()) {
    EXPECT_EQ(application::RegisterPendingLayoutClasses(), 0);
    return;
  }
  const ClassIDT taken = application::PendingLayoutClasses().front().classID;
  URegistrar::RegisterClass<LView>(taken);
  const int registered = application::RegisterPendingLayoutClasses();
  EXPECT_EQ(registered, int(application::PendingLayoutClasses().size()) - 1);
  for (const application::PendingLayoutClass& c : application::PendingLayoutClasses()) {
    SCOPED_TRACE(c.className);
    EXPECT_TRUE(URegistrar::IsRegistered(c.classID));
  }
  EXPECT_EQ(application::RegisterPendingLayoutClasses(), 0);
}

// The control registry's rows for the column browser, its implementation, the splitter and
// the application icon are the toolkit's classes: the program fills them in, so the control
// registrations (Appearance or grayscale) register them.
TEST_F(AppClassRegistration, TheControlRegistryRegistersTheToolkitsColumnBrowserSplitterAndIcon) {
  app_test::RecordingApp app;
  for (const char* id : {"dbrc", "idbc", "slbp", "icnA"}) {
    SCOPED_TRACE(id);
    EXPECT_TRUE(URegistrar::IsRegistered(Code(id)));
  }
  SStreamObject imp = URegistrar::CreateObject(Code("idbc"), nullptr);
  EXPECT_NE(imp.As<LAMColumnDataBrowserimp>(), nullptr);
  imp.Delete();

  // The grayscale flavour registers the program's classes but none of its implementations.
  URegistrar::UnregisterAll();
  UControlRegistry::RegisterGAClasses();
  EXPECT_TRUE(URegistrar::IsRegistered(Code("dbrc")));
  EXPECT_TRUE(URegistrar::IsRegistered(Code("slbp")));
  EXPECT_TRUE(URegistrar::IsRegistered(Code("icnA")));
  EXPECT_FALSE(URegistrar::IsRegistered(Code("idbc")));
}

TEST_F(AppClassRegistration, RegisteringTwiceGivesTheSameRegistry) {
  const int first = application::RegisterAppClasses();
  const size_t count = URegistrar::CountClasses();
  EXPECT_EQ(application::RegisterAppClasses(), first);
  EXPECT_EQ(URegistrar::CountClasses(), count);
}

}  // namespace
