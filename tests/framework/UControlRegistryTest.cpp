// The control registry: the order of its tables, what each entry point registers, that the
// Appearance implementations are registered whatever the environment says, that repeated
// registrations leave one entry per ID, and which implementation a pane gets once a later
// registration replaced some.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "framework/LAMControlImp.h"
#include "framework/LAMPushButtonImp.h"
#include "framework/LAMTrackActionImp.h"
#include "framework/LControlImp.h"
#include "framework/UControlRegistry.h"
#include "framework/UEnvironment.h"
#include "framework/URegistrar.h"

namespace {

// Packs four characters into a class ID with the first character in the top byte, so ID("push")
// holds 'p' in bits 24 to 31 and 'h' in bits 0 to 7. The UInt8 casts keep a character with its
// high bit set from sign-extending into the bytes above it.
ClassIDT ID(const char* s) {
  return (ClassIDT(UInt8(s[0])) << 24) | (ClassIDT(UInt8(s[1])) << 16) |
         (ClassIDT(UInt8(s[2])) << 8) | ClassIDT(UInt8(s[3]));
}

// Reverses ID() byte by byte, top byte first, so Text(ID("push")) gives back "push" and test
// failures print readable IDs rather than numbers.
std::string Text(ClassIDT id) {
  return {char(id >> 24), char(id >> 16), char(id >> 8), char(id)};
}

// Keeps the table's order, so comparing against Split() catches a reordered table as well as a
// missing or extra ID.
std::vector<std::string> IDs(std::span<const UControlRegistry::Entry> table) {
  std::vector<std::string> ids;
  for (const auto& e : table) ids.push_back(Text(e.classID));
  return ids;
}

// Steps by five to skip the single space after each four-character ID, so "push rdbt" gives
// {"push", "rdbt"}. The i + 4 <= size check drops a trailing group shorter than four, and a
// doubled space would shift every later ID by one character.
std::vector<std::string> Split(const std::string& text) {
  std::vector<std::string> out;
  for (size_t i = 0; i + 4 <= text.size(); i += 5) out.push_back(text.substr(i, 4));
  return out;
}

// One row per registry table: a trace name, the accessor that returns the table, and the IDs it
// must list in order.
struct TableCase {
  const char* name;
  std::span<const UControlRegistry::Entry> (*table)();
  const char* ids;  // four-character IDs separated by one space
};

// The first row lists 'popb' twice, and RegisteringAgainLeavesOneEntryPerID depends on that
// duplicate being present.
const TableCase kTables[] = {
    {"control classes, then the program's", &UControlRegistry::AbstractionClasses,
     "bbut carr chbx cbgb clck cbbt dtri etxt ictl iwel larr picd plcd popb pgbx pbar push rdbt "
     "sbar sepl slid stxt tabs tgbx winh dcbc comb comT sear dbrc dnav popb tbut edtN NavS slbp "
     "volT DBRN icnA NavA NavR NavC rcbc"},
    {"Appearance implementations, then the program's", &UControlRegistry::AMImpClasses,
     "icar icbx idtr iicl ipcd iplc irad isep itab ilar ipbr isba isld ibbt icbg iclk ietx iiwl "
     "ipop ipgb ipus istx itgb iwnh idcb icom isea idbc inav rdcb"},
    {"grayscale implementations", &UControlRegistry::GAImpClasses,
     "ibbt icar icbx icbg idtr ietx iicl iiwl ilar ipcd iplc ipop ipgb ipbr ipus irad isep isld "
     "istx itab itgb iwnh"},
    {"grayscale additions with the Appearance Manager",
     &UControlRegistry::GAImpClassesWithAppearance, "isba iclk"},
    {"grayscale additions without it", &UControlRegistry::GAImpClassesWithoutAppearance, "isba"},
    {"other classes", &UControlRegistry::OtherClasses, "rgpv mpvw sclv wtha dlog cswt gfbd"},
};

class UControlRegistryTest : public ::testing::Test {
 protected:
  // Unregistering everything and resetting the environment features on both sides keeps one test's
  // classes and feature flags from reaching the next.
  void SetUp() override {
    URegistrar::UnregisterAll();
    UEnvironment::ResetFeatures();
  }
  void TearDown() override {
    URegistrar::UnregisterAll();
    UEnvironment::ResetFeatures();
  }
  // The implementation class ID builds (without a stream: no data to read).
  template <class T>
  static bool Builds(const char* impID) {
    // With a null stream, only the class's constructor runs. The result is true only when the
    // built object converts to T, and the object is deleted either way.
    SStreamObject o = URegistrar::CreateObject(ID(impID), nullptr);
    const bool ok = o.As<T>() != nullptr;
    o.Delete();
    return ok;
  }
};

TEST_F(UControlRegistryTest, TablesListTheirIDsInOrder) {
  for (const TableCase& c : kTables) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(IDs(c.table()), Split(c.ids));
  }
}

TEST_F(UControlRegistryTest, RowsOfClassesThatExistRegisterAndTheOthersAreSkipped) {
  UControlRegistry::RegisterClasses();
  // Rows with a null registerClass must stay unregistered. The printed ID points at the row that
  // failed.
  for (const auto& e : UControlRegistry::AbstractionClasses())
    EXPECT_EQ(URegistrar::IsRegistered(e.classID), e.registerClass != nullptr)
        << ClassIDText(e.classID);
  for (const auto& e : UControlRegistry::AMImpClasses())
    EXPECT_EQ(URegistrar::IsRegistered(e.classID), e.registerClass != nullptr)
        << ClassIDText(e.classID);
}

TEST_F(UControlRegistryTest, ControlClassesCarryTheirDefaultImplementation) {
  // Registers only the abstraction classes. The default implementation ID is read straight from
  // the registrar, and 'cbbt' and 'tbut' both expect 'ibbt'.
  UControlRegistry::RegisterAMAbstractionClasses();
  const std::pair<const char*, const char*> kDefaults[] = {
      {"bbut", "ibbt"}, {"carr", "icar"}, {"chbx", "icbx"}, {"cbgb", "icbg"}, {"clck", "iclk"},
      {"cbbt", "ibbt"}, {"dtri", "idtr"}, {"ictl", "iicl"}, {"iwel", "iiwl"}, {"larr", "ilar"},
      {"picd", "ipcd"}, {"plcd", "iplc"}, {"popb", "ipop"}, {"pgbx", "ipgb"}, {"pbar", "ipbr"},
      {"push", "ipus"}, {"rdbt", "irad"}, {"sbar", "isba"}, {"sepl", "isep"}, {"slid", "isld"},
      {"tabs", "itab"}, {"tgbx", "itgb"}, {"winh", "iwnh"}, {"tbut", "ibbt"}};
  for (const auto& [cls, imp] : kDefaults)
    EXPECT_EQ(Text(URegistrar::DefaultImpID(ID(cls))), imp) << cls;
}

TEST_F(UControlRegistryTest, RegisterClassesWithoutTheAppearanceManagerStillRegistersItsImps) {
  // The feature is switched off before registration, so these checks prove the Appearance
  // implementations do not depend on it.
  UEnvironment::SetFeature(env_HasAppearance, false);
  UControlRegistry::RegisterClasses();
  EXPECT_TRUE(Builds<LAMPushButtonImp>("ipus"));
  EXPECT_TRUE(Builds<LAMTrackActionImp>("isba"));
  EXPECT_TRUE(Builds<LAMControlImp>("icbx"));
}

TEST_F(UControlRegistryTest, RegisteringAgainLeavesOneEntryPerID) {
  UControlRegistry::RegisterClasses();  // 'popb' is in the table twice
  // The first registration's count must equal the number of distinct IDs that have a register
  // function across the three tables. The set counts the duplicated 'popb' only once.
  const size_t once = URegistrar::CountClasses();
  std::set<ClassIDT> distinct;
  for (auto table : {UControlRegistry::AbstractionClasses(), UControlRegistry::AMImpClasses(),
                     UControlRegistry::OtherClasses()})
    for (const auto& e : table)
      if (e.registerClass) distinct.insert(e.classID);
  EXPECT_EQ(once, distinct.size());
  // The mixed repeat calls, in a different order, must leave the count exactly where the first
  // call left it.
  UControlRegistry::RegisterClasses();
  UControlRegistry::RegisterAMClasses();
  UControlRegistry::RegisterGAClasses();
  UControlRegistry::RegisterClasses();
  EXPECT_EQ(URegistrar::CountClasses(), once);
}

// After the grayscale registration the rows that exist replace the Appearance ones; the
// program's own implementations and the rows still to come keep what was there.
TEST_F(UControlRegistryTest, GrayscaleRegistrationReplacesOnlyTheRowsItHas) {
  // The Appearance implementations are registered first, so any row the grayscale table leaves
  // without a register function can be checked for what it kept.
  UControlRegistry::RegisterClasses();
  UControlRegistry::RegisterGAClasses();
  for (const auto& e : UControlRegistry::GAImpClasses()) {
    SCOPED_TRACE(e.className);
    EXPECT_TRUE(URegistrar::IsRegistered(e.classID));
    // A row with no register function must still build the Appearance implementation that was
    // registered before it.
    if (!e.registerClass) {
      SStreamObject o = URegistrar::CreateObject(e.classID, nullptr);
      EXPECT_NE(o.As<LAMControlImp>(), nullptr) << "kept its Appearance implementation";
      o.Delete();
    }
  }
  // With the Appearance Manager the scroll bar keeps its live tracker.
  EXPECT_TRUE(Builds<LAMTrackActionImp>("isba"));
}

TEST_F(UControlRegistryTest, GrayscaleRegistrationAloneDoesNotRegisterAppearanceImps) {
  // On its own, the grayscale registration registers 'push' and 'isba' but neither of the two
  // Appearance-only implementations.
  UControlRegistry::RegisterGAClasses();
  EXPECT_TRUE(URegistrar::IsRegistered(FourCC("push")));
  EXPECT_FALSE(URegistrar::IsRegistered(FourCC("icom")));
  EXPECT_FALSE(URegistrar::IsRegistered(FourCC("idcb")));
  EXPECT_TRUE(URegistrar::IsRegistered(FourCC("isba")));
  // With the feature off, after a fresh start, the grayscale registration follows
  // GAImpClassesWithoutAppearance, which lists 'isba' but not 'iclk'.
  UEnvironment::SetFeature(env_HasAppearance, false);
  URegistrar::UnregisterAll();
  UControlRegistry::RegisterGAClasses();
  EXPECT_FALSE(URegistrar::IsRegistered(FourCC("iclk"))) << "the clock needs the Appearance Manager";
}

}  // namespace
