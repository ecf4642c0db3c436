// The volume list: numbers, listeners, parameters, information and ejecting.
#include <gtest/gtest.h>

#include <vector>

#include "tests/toolbox/files/FileTestSupport.h"
#include "toolbox/files/Volumes.h"

using namespace toolbox::files;
using namespace toolbox::files::testing;

namespace {

// Holds a listener for as long as it lives and records each volume change in order. The listener
// refers to this object, so it only sees changes made between construction and destruction.
struct Heard {
  std::vector<std::pair<VolumeChange, SInt16>> events;
  int token;
  Heard() {
    token = AddVolumeListener([this](VolumeChange c, SInt16 v) { events.push_back({c, v}); });
  }
  ~Heard() { RemoveVolumeListener(token); }
};

// A volume's number stays tied to it after it goes: the number of the dropped volume A is not
// handed to B, and looking it up fails. Looking up 0 finds the default volume, whose root is "/".
TEST(VolumesTest, NumbersAreNegativeAndNeverGivenAgain) {
  SInt16 first, second;
  {
    TempVolume a("A");
    first = a.VRefNum();
    EXPECT_LT(first, 0);
    EXPECT_NE(first, DefaultVolume());
  }
  TempVolume b("B");
  second = b.VRefNum();
  EXPECT_NE(first, second);
  VolumeInfo info;
  EXPECT_FALSE(FindVolume(first, info));
  EXPECT_TRUE(FindVolume(second, info));
  EXPECT_EQ(info.name, "B");
  EXPECT_TRUE(FindVolume(0, info));  // the default volume
  EXPECT_EQ(info.root, "/");
}

// The recorder is made before the volume, so it sees both the mount and the unmount. The second
// AddVolume inside the scope adds no event, which is why exactly two are expected.
TEST(VolumesTest, ListenersHearMountsAndUnmounts) {
  Heard heard;
  SInt16 n;
  {
    TempVolume v("Disk", true);
    n = v.VRefNum();
    // Adding the same root again keeps its number and tells nobody.
    EXPECT_EQ(AddVolume(v.Root(), "Disk", true), n);
  }
  ASSERT_EQ(heard.events.size(), 2u);
  EXPECT_EQ(heard.events[0], std::make_pair(VolumeChange::mounted, n));
  EXPECT_EQ(heard.events[1], std::make_pair(VolumeChange::unmounted, n));
  EXPECT_FALSE(RemoveVolume(DefaultVolume()));  // `/` stays
}

// The folder inside the volume reports the volume's own number, with the volume's root directory
// as its parent. Its Base path, by contrast, resolves to the default volume.
TEST(VolumesTest, ItemsBelongToTheInnermostVolume) {
  TempVolume v("Inner");
  v.MakeFolder("x");
  Item item;
  ASSERT_TRUE(ItemAtPath(v.Path("x"), item));
  EXPECT_EQ(item.vRefNum, v.VRefNum());
  EXPECT_EQ(item.parentID, UInt32(fsRtDirID));
  ASSERT_TRUE(ItemAtPath(v.Base(), item));
  EXPECT_EQ(item.vRefNum, DefaultVolume());
}

TEST(VolumesTest, ParametersSayWhetherAVolumeEjects) {
  struct Case {
    bool ejectable;
  };
  for (Case c : {Case{true}, Case{false}}) {
    SCOPED_TRACE(c.ejectable);
    TempVolume v("V", c.ejectable);
    GetVolParmsInfoBuffer buffer;
    HParamBlockRec pb;
    pb.ioParam.ioVRefNum = v.VRefNum();
    pb.ioParam.ioBuffer = reinterpret_cast<Ptr>(&buffer);
    // 32 bytes are asked for, and the call must report all 32 as written.
    pb.ioParam.ioReqCount = 32;
    ASSERT_EQ(PBHGetVolParmsSync(&pb), noErr);
    EXPECT_EQ(pb.ioParam.ioActCount, 32);
    EXPECT_EQ(buffer.vMVersion, kVolParmsVersion);
    EXPECT_EQ(volIsEjectable(&buffer), c.ejectable);
  }
  HParamBlockRec pb;
  // No volume holds this number, so the call fails with nsvErr before it reads any buffer.
  pb.ioParam.ioVRefNum = -30000;
  EXPECT_EQ(PBHGetVolParmsSync(&pb), nsvErr);
}

TEST(VolumesTest, InformationByNumberAndByIndex) {
  TempVolume v("Indexed");
  FSVolumeRefNum actual = 0;
  HFSUniStr255 name;
  FSRef root;
  ASSERT_EQ(FSGetVolumeInfo(v.VRefNum(), 0, &actual, kFSVolInfoNone, nullptr, &name, &root), noErr);
  EXPECT_EQ(actual, v.VRefNum());
  // The length counts the seven characters of "Indexed".
  EXPECT_EQ(name.length, 7);
  FSSpec rootSpec;
  ASSERT_EQ(FSRefMakeFSSpec(&root, &rootSpec), noErr);
  EXPECT_EQ(rootSpec.parID, fsRtParID);
  EXPECT_EQ(NameOf(rootSpec), "Indexed");
  // Index lookups count from 1, so index `count` is the last volume in the list, which must be the
  // one just made. `count + 1` runs past the end and gives nsvErr.
  ItemCount count = Volumes().size();
  ASSERT_EQ(FSGetVolumeInfo(0, count, &actual, kFSVolInfoNone, nullptr, nullptr, nullptr), noErr);
  EXPECT_EQ(actual, v.VRefNum());
  EXPECT_EQ(FSGetVolumeInfo(0, count + 1, &actual, kFSVolInfoNone, nullptr, nullptr, nullptr), nsvErr);
  EXPECT_EQ(FSGetVolumeInfo(-30000, 0, &actual, kFSVolInfoNone, nullptr, nullptr, nullptr), nsvErr);
}

TEST(VolumesTest, EjectingDropsTheVolume) {
  TempVolume v("Ejectable", true);
  // The recorder starts after the volume exists, so the mount is not heard and only the eject's
  // unmount is recorded.
  Heard heard;
  EXPECT_EQ(FSEjectVolumeSync(v.VRefNum(), 0, nullptr), noErr);
  VolumeInfo info;
  EXPECT_FALSE(FindVolume(v.VRefNum(), info));
  ASSERT_EQ(heard.events.size(), 1u);
  EXPECT_EQ(heard.events[0].first, VolumeChange::unmounted);
  // Once ejected, the number is unknown, so a second eject gives nsvErr. The default volume
  // refuses to eject at all.
  EXPECT_EQ(FSEjectVolumeSync(v.VRefNum(), 0, nullptr), nsvErr);
  EXPECT_NE(FSEjectVolumeSync(DefaultVolume(), 0, nullptr), noErr);
  // Items of a vanished volume can no longer be named.
  FSSpec spec;
  EXPECT_EQ(FSMakeFSSpec(v.VRefNum(), fsRtDirID, nullptr, &spec), nsvErr);
}

}  // namespace
