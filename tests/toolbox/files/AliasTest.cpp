// Alias records (path first, then the item's identity) and alias files (symbolic links).
#include <gtest/gtest.h>

#include <cstdio>

#include "tests/toolbox/files/FileTestSupport.h"
#include "toolbox/files/Aliases.h"
#include "toolbox/memory/MacMemory.h"

using namespace toolbox::files;
using namespace toolbox::files::testing;

namespace {

// Each test gets a temporary volume holding the folder Work/Deep and the one-byte file
// Work/report.txt.
class AliasTest : public ::testing::Test {
 protected:
  void SetUp() override {
    vol.MakeFolder("Work/Deep");
    vol.MakeFile("Work/report.txt", "r");
  }
  TempVolume vol;
};

TEST_F(AliasTest, RecordResolvesByPathThenByIdentity) {
  FSSpec target = vol.Spec("Work/report.txt");
  AliasHandle alias = nullptr;
  ASSERT_EQ(NewAlias(nullptr, &target, &alias), noErr);
  ASSERT_TRUE(alias);
  // The size in the record's header equals the handle's size.
  EXPECT_EQ((*alias)->aliasSize, GetHandleSize(reinterpret_cast<Handle>(alias)));

  FSSpec resolved;
  // Preset to true, so the false after resolving shows that ResolveAlias wrote it.
  Boolean changed = true;
  ASSERT_EQ(ResolveAlias(nullptr, alias, &resolved, &changed), noErr);
  EXPECT_TRUE(EqualFSSpec(resolved, target));
  EXPECT_FALSE(changed);

  // Moved within the run into a folder the run has seen: found by its identity, and the
  // record follows it.
  vol.DirID("Work/Deep");
  // The file is renamed on disk directly, so the path stored in the record no longer leads to it.
  ASSERT_EQ(std::rename(vol.Path("Work/report.txt").c_str(), vol.Path("Work/Deep/report.txt").c_str()), 0);
  ASSERT_EQ(ResolveAlias(nullptr, alias, &resolved, &changed), noErr);
  EXPECT_TRUE(changed);
  EXPECT_EQ(resolved.parID, vol.DirID("Work/Deep"));
  std::string path;
  // AliasRecordPath reads the path stored in the record; it now holds the new location, which
  // shows the record was rewritten.
  ASSERT_TRUE(AliasRecordPath(*alias, size_t(GetHandleSize(reinterpret_cast<Handle>(alias))), path));
  EXPECT_EQ(path, vol.Path("Work/Deep/report.txt"));

  // Gone: the entry is dead.
  std::remove(vol.Path("Work/Deep/report.txt").c_str());
  // With the file deleted, neither the path nor the identity finds it.
  EXPECT_EQ(ResolveAlias(nullptr, alias, &resolved, &changed), fnfErr);
  DisposeHandle(reinterpret_cast<Handle>(alias));
}

TEST_F(AliasTest, RecordBytesSurviveACopy) {
  FSSpec folder = vol.Spec("Work/Deep");
  AliasHandle alias = nullptr;
  ASSERT_EQ(NewAlias(nullptr, &folder, &alias), noErr);
  Handle copy = reinterpret_cast<Handle>(alias);
  // HandToHand replaces `copy` with a new handle holding the same bytes. Resolving the copy shows
  // the record depends only on its bytes, and both handles are disposed separately.
  ASSERT_EQ(HandToHand(&copy), noErr);
  FSSpec resolved;
  Boolean changed;
  ASSERT_EQ(ResolveAlias(nullptr, reinterpret_cast<AliasHandle>(copy), &resolved, &changed), noErr);
  EXPECT_TRUE(EqualFSSpec(resolved, folder));
  DisposeHandle(copy);
  DisposeHandle(reinterpret_cast<Handle>(alias));
}

TEST_F(AliasTest, Errors) {
  FSSpec missing;
  FSMakeFSSpec(vol.VRefNum(), vol.DirID("Work"), PStr("none"), &missing);
  AliasHandle alias = nullptr;
  // NewAlias refuses a missing item, while NewAliasMinimal records it anyway. That record then
  // resolves once a file of that name exists.
  EXPECT_EQ(NewAlias(nullptr, &missing, &alias), fnfErr);
  ASSERT_EQ(NewAliasMinimal(&missing, &alias), noErr);
  FSSpec resolved;
  Boolean changed;
  EXPECT_EQ(ResolveAlias(nullptr, alias, &resolved, &changed), fnfErr);
  vol.MakeFile("Work/none", "now");
  EXPECT_EQ(ResolveAlias(nullptr, alias, &resolved, &changed), noErr);
  DisposeHandle(reinterpret_cast<Handle>(alias));

  const char junk[] = "not an alias record at all, just bytes";
  Handle h = nullptr;
  // The bytes copied include the string's terminating zero.
  PtrToHand(junk, &h, sizeof junk);
  EXPECT_EQ(ResolveAlias(nullptr, reinterpret_cast<AliasHandle>(h), &resolved, &changed), paramErr);
  Handle tiny = NewHandle(3);
  // A three-byte handle, junk bytes and a null handle all give paramErr, not a resolved item.
  EXPECT_EQ(ResolveAlias(nullptr, reinterpret_cast<AliasHandle>(tiny), &resolved, &changed), paramErr);
  DisposeHandle(h);
  DisposeHandle(tiny);
  EXPECT_EQ(ResolveAlias(nullptr, nullptr, &resolved, &changed), paramErr);
}

TEST_F(AliasTest, UpdateRewritesTheRecord) {
  FSSpec a = vol.Spec("Work/report.txt");
  FSSpec b = vol.Spec("Work/Deep");
  AliasHandle alias = nullptr;
  ASSERT_EQ(NewAlias(nullptr, &a, &alias), noErr);
  Boolean changed = false;
  // Updating to the same target reports no change; updating to a different one reports a change
  // and resolves to the new target.
  ASSERT_EQ(UpdateAlias(nullptr, &a, alias, &changed), noErr);
  EXPECT_FALSE(changed);
  ASSERT_EQ(UpdateAlias(nullptr, &b, alias, &changed), noErr);
  EXPECT_TRUE(changed);
  FSSpec resolved;
  ASSERT_EQ(ResolveAlias(nullptr, alias, &resolved, &changed), noErr);
  EXPECT_TRUE(EqualFSSpec(resolved, b));
  DisposeHandle(reinterpret_cast<Handle>(alias));
}

TEST_F(AliasTest, AliasFiles) {
  vol.MakeLink("toDeep", vol.Path("Work/Deep"));
  // This target is relative, so it is read from the folder holding the link, here the root.
  vol.MakeLink("toReport", "Work/report.txt");  // relative to the link's folder
  vol.MakeLink("chain", vol.Path("toDeep"));
  vol.MakeLink("broken", vol.Path("nothing"));
  vol.MakeLink("loop1", vol.Path("loop2"));
  vol.MakeLink("loop2", vol.Path("loop1"));
  struct Case {
    const char* item;
    bool chains;
    OSErr result;
    bool aliased;
    bool folder;
    const char* lands;  // path below the root; nullptr: unchanged
  };
  // Without chaining, "chain" stops after one step at the link toDeep, which is not a folder. With
  // chaining it reaches Work/Deep. Plain items stay as they are. A broken link and a loop give
  // fnfErr, leave the ref unchanged and still report an alias.
  const Case cases[] = {
      {"toDeep", false, noErr, true, true, "Work/Deep"},
      {"toReport", false, noErr, true, false, "Work/report.txt"},
      {"chain", false, noErr, true, false, "toDeep"},
      {"chain", true, noErr, true, true, "Work/Deep"},
      {"Work/report.txt", true, noErr, false, false, "Work/report.txt"},
      {"Work", true, noErr, false, true, "Work"},
      {"broken", true, fnfErr, true, false, nullptr},
      {"loop1", true, fnfErr, true, false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.item) + (c.chains ? " chains" : ""));
    FSRef ref = vol.Ref(c.item);
    FSRef before = ref;
    // Both outputs are preset to the opposite of the expected values, so a pass shows the call
    // wrote them.
    Boolean folder = !c.folder, aliased = !c.aliased;
    EXPECT_EQ(FSResolveAliasFile(&ref, c.chains, &folder, &aliased), c.result);
    EXPECT_EQ(bool(aliased), c.aliased);
    if (c.lands) {
      EXPECT_EQ(bool(folder), c.folder);
      FSRef expect = vol.Ref(c.lands);
      EXPECT_EQ(FSCompareFSRefs(&ref, &expect), noErr);
    } else {
      EXPECT_EQ(FSCompareFSRefs(&ref, &before), noErr);
    }
    FSSpec spec = vol.Spec(c.item);
    Boolean isAlias = false, isFolder = false;
    // IsAliasFile on the item itself agrees with `aliased` in every row, including broken and
    // looping links.
    ASSERT_EQ(IsAliasFile(&spec, &isAlias, &isFolder), noErr);
    EXPECT_EQ(bool(isAlias), c.aliased);
  }
}

TEST_F(AliasTest, MakingAnAliasFile) {
  FSRef target = vol.Ref("Work/Deep");
  FSRef folder = vol.Ref("");
  FSRef made;
  // The new link goes in the volume's root under the given name. Resolving it one step lands on
  // the target folder.
  ASSERT_EQ(MakeAliasFile(target, folder, "Deep alias", &made), noErr);
  Boolean isFolder = false, aliased = false;
  ASSERT_EQ(FSResolveAliasFile(&made, false, &isFolder, &aliased), noErr);
  EXPECT_TRUE(aliased);
  EXPECT_TRUE(isFolder);
  EXPECT_EQ(FSCompareFSRefs(&made, &target), noErr);
  // A second file with the same name is refused with dupFNErr, even when no ref is asked for.
  EXPECT_EQ(MakeAliasFile(target, folder, "Deep alias", nullptr), dupFNErr);
}

}  // namespace
