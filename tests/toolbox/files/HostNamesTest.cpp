// Host names on real users' folders: names that are not UTF-8, real names shaped like
// another item's short form, long names in large folders, and a trailing colon.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "tests/toolbox/files/FileTestSupport.h"
#include "toolbox/files/FileForks.h"
#include "toolbox/files/Files.h"

using namespace toolbox::files;
using namespace toolbox::files::testing;

namespace {

bool Exists(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0;
}

std::string LongName(char c, const std::string& ext = ".txt") { return std::string(70, c) + ext; }

// Every item of a folder as the iterator lists it: its FSSpec and its long name.
struct Listed {
  FSSpec spec;
  std::string hostName;
};
std::vector<Listed> List(const FSRef& folder) {
  std::vector<Listed> out;
  FSIterator it = nullptr;
  if (FSOpenIterator(&folder, kFSIterateFlat, &it) != noErr) return out;
  FSSpec specs[16];
  HFSUniStr255 names[16];
  ItemCount n = 0;
  while (FSGetCatalogInfoBulk(it, 16, &n, nullptr, kFSCatInfoNone, nullptr, nullptr, specs,
                              names) == noErr)
    for (ItemCount i = 0; i < n; ++i)
      out.push_back({specs[i], UnicodeToHostName(names[i].unicode, names[i].length)});
  FSCloseIterator(it);
  return out;
}

class HostNamesTest : public ::testing::Test {
 protected:
  TempVolume vol;
};

// A host file may be named exactly like another item's short form. The two never share an
// FSSpec, and deleting through the long-named file's FSSpec deletes that file only.
TEST_F(HostNamesTest, ARealNameShapedLikeAShortFormNeverTakesOne) {
  const std::string longName = LongName('l');
  vol.MakeFile(longName, "long");
  const FSSpec longSpec = vol.Spec(longName);
  const std::string shortForm = NameOf(longSpec);
  ASSERT_NE(shortForm.find('#'), std::string::npos) << shortForm;
  const std::string impostor = HostNameOfSpecName(shortForm);
  vol.MakeFile(impostor, "impostor");

  const FSSpec impostorSpec = vol.Spec(impostor);
  EXPECT_FALSE(EqualFSSpec(longSpec, impostorSpec));
  std::set<std::string> names;
  for (const Listed& l : List(vol.Ref(""))) names.insert(NameOf(l.spec));
  EXPECT_EQ(names.size(), 2u) << "two items, two FSSpec names";
  std::string path;
  ASSERT_EQ(PathOfSpec(impostorSpec, path), noErr);
  EXPECT_EQ(path, vol.Path(impostor));

  ASSERT_EQ(FSpDelete(&longSpec), noErr);
  EXPECT_FALSE(Exists(vol.Path(longName)));
  EXPECT_TRUE(Exists(vol.Path(impostor)));
  // Gone, its short form names nothing: not the file that bears it as a real name.
  EXPECT_EQ(FSpDelete(&longSpec), fnfErr);
  EXPECT_TRUE(Exists(vol.Path(impostor)));
  // A new item cannot be given a name of that shape: its FSSpec could never name it.
  FSSpec fresh;
  ASSERT_EQ(FSMakeFSSpec(vol.VRefNum(), fsRtDirID, PStr("new#1F.txt"), &fresh), fnfErr);
  EXPECT_EQ(FSpCreate(&fresh, 0, 0, 0), bdNamErr);
  EXPECT_FALSE(Exists(vol.Path("new#1F.txt")));
}

TEST_F(HostNamesTest, NamesThatAreNotUTF8KeepTheirBytes) {
  struct Case {
    const char* what;
    std::string host;
    UInt16 units;  // UTF-16 units of the long name: one a stray byte
  };
  const Case cases[] = {
      {"a Latin-1 byte", "latin\xE9.txt", 10},
      {"a lead byte with no continuation", "lead\xC3(.txt", 10},
      {"a truncated sequence at the end", "end\xE2\x82", 5},
      {"an overlong slash", "over\xC0\xAFlong", 10},
      {"an encoded surrogate", "sur\xED\xA0\x80.txt", 10},
      {"past the last code point", "big\xF4\x90\x80\x80", 7},
      {"valid UTF-8 beside a stray byte", "caf\xC3\xA9\xFF", 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    vol.MakeFile(c.host, c.what);
    FSRef ref = vol.Ref(c.host);
    HFSUniStr255 name;
    FSSpec spec;
    ASSERT_EQ(FSGetCatalogInfo(&ref, kFSCatInfoNone, nullptr, &name, &spec, nullptr), noErr);
    EXPECT_EQ(name.length, c.units);
    EXPECT_EQ(UnicodeToHostName(name.unicode, name.length), c.host);
    // The long name finds the file again, and so does its FSSpec.
    FSRef parent = vol.Ref(""), again;
    ASSERT_EQ(FSMakeFSRefUnicode(&parent, name.length, name.unicode, 0, &again), noErr);
    EXPECT_EQ(FSCompareFSRefs(&ref, &again), noErr);
    std::string path;
    ASSERT_EQ(PathOfSpec(spec, path), noErr);
    EXPECT_EQ(path, vol.Path(c.host));
    SInt16 fork = 0;
    ASSERT_EQ(FSpOpenDF(&spec, fsRdPerm, &fork), noErr);
    FSClose(fork);
  }
  // A name made through the Unicode calls with such a character makes those bytes.
  FSRef parent = vol.Ref(""), made;
  const UniChar stray[] = {'n', 0xDCE9};
  ASSERT_EQ(FSCreateFileUnicode(&parent, 2, stray, kFSCatInfoNone, nullptr, &made, nullptr),
            noErr);
  EXPECT_TRUE(Exists(vol.Path("n\xE9")));
}

// Every item of a folder of long names is found through the FSSpec its listing gives, and
// the FSSpec names no other item.
TEST_F(HostNamesTest, EveryLongNameInAFolderResolvesToItsOwnItem) {
  vol.MakeFolder("many");
  for (int i = 0; i < 300; ++i) {
    char name[128];
    std::snprintf(name, sizeof name, "many/%s-%03d.data", std::string(64, 'x').c_str(), i);
    std::ofstream(vol.Path(name)) << i;
  }
  const std::vector<Listed> listed = List(vol.Ref("many"));
  ASSERT_EQ(listed.size(), 300u);
  std::set<std::string> names;
  for (const Listed& l : listed) {
    names.insert(NameOf(l.spec));
    std::string path;
    ASSERT_EQ(PathOfSpec(l.spec, path), noErr) << l.hostName;
    EXPECT_EQ(path, vol.Path("many/" + l.hostName));
  }
  EXPECT_EQ(names.size(), 300u);
}

// A short form carries its item's number: it finds that item only, in its own folder, while
// the item still bears that FSSpec name; the number follows a file another program renames.
TEST_F(HostNamesTest, AShortFormFindsTheItemItsNumberNamesWhileItBearsIt) {
  vol.MakeFile("A/" + LongName('a'), "a");
  vol.MakeFile("A/" + LongName('b'), "b");
  vol.MakeFile("B/" + LongName('c'), "c");
  const FSSpec a = vol.Spec("A/" + LongName('a'));
  const FSSpec b = vol.Spec("A/" + LongName('b'));
  const FSSpec c = vol.Spec("B/" + LongName('c'));
  const std::string aName = NameOf(a), bName = NameOf(b);
  const size_t hash = aName.rfind('#');
  ASSERT_NE(hash, std::string::npos) << aName;
  const std::string number = aName.substr(hash + 1, aName.rfind('.') - hash - 1);
  // a's number under b's prefix, and nine digits that hold no number.
  const std::string otherPrefix = bName.substr(0, bName.rfind('#')) + "#" + number + ".txt";
  const std::string tooLong = std::string(20, 'a') + "#1" + std::string(8, '0') + ".txt";
  struct Case {
    const char* what;
    SInt32 folder;
    std::string name;
    const char* path;  // below the root; nullptr: fnfErr
  };
  const Case cases[] = {
      {"its own short form", a.parID, aName, "A/aaaa"},
      {"the other file's", a.parID, bName, "A/bbbb"},
      {"its number with another prefix", a.parID, otherPrefix, nullptr},
      {"its short form in another folder", c.parID, aName, nullptr},
      {"a number past 32 bits", a.parID, tooLong, nullptr},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    FSSpec found;
    const OSErr err = FSMakeFSSpec(vol.VRefNum(), k.folder, PStr(k.name), &found);
    if (!k.path) {
      EXPECT_EQ(err, fnfErr);
      continue;
    }
    ASSERT_EQ(err, noErr);
    std::string path;
    ASSERT_EQ(PathOfSpec(found, path), noErr);
    EXPECT_EQ(path.substr(0, vol.Path(k.path).size()), vol.Path(k.path));
  }
  // Renamed by another program: the old short form names nothing, the new one carries the
  // same number.
  ASSERT_EQ(std::rename(vol.Path("A/" + LongName('a')).c_str(),
                        vol.Path("A/" + LongName('d')).c_str()),
            0);
  FSSpec found;
  EXPECT_EQ(FSMakeFSSpec(vol.VRefNum(), a.parID, a.name, &found), fnfErr);
  const std::string renamed = NameOf(vol.Spec("A/" + LongName('d')));
  EXPECT_EQ(renamed.substr(renamed.rfind('#')), aName.substr(hash));
  ASSERT_EQ(FSMakeFSSpec(vol.VRefNum(), a.parID, PStr(renamed), &found), noErr);
  std::string path;
  ASSERT_EQ(PathOfSpec(found, path), noErr);
  EXPECT_EQ(path, vol.Path("A/" + LongName('d')));
}

TEST_F(HostNamesTest, ATrailingColonNamesAFolderOnly) {
  vol.MakeFile("Scripts", "a file");
  vol.MakeFolder("Folder");
  vol.MakeLink("FolderAlias", vol.Path("Folder"));
  struct Case {
    const char* name;
    OSErr result;
    const char* path;  // below the root, for noErr
  };
  const Case cases[] = {
      {":Scripts:", dirNFErr, nullptr},
      {":Scripts", noErr, "Scripts"},    {":Folder:", noErr, "Folder"},
      {":FolderAlias:", noErr, "Folder"}, {"TestVol:Scripts:", dirNFErr, nullptr},
      {":..", fnfErr, nullptr},           {":Folder:..", fnfErr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FSSpec spec;
    EXPECT_EQ(FSMakeFSSpec(vol.VRefNum(), fsRtDirID, PStr(c.name), &spec), c.result);
    if (c.path) {
      std::string path;
      ASSERT_EQ(PathOfSpec(spec, path), noErr);
      EXPECT_EQ(path, vol.Path(c.path));
    }
  }
}

}  // namespace
