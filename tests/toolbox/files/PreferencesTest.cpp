// The preferences file: values round the file, damaged files read as the defaults and stay
// until a good file replaces them, failed writes lose nothing, and two processes changing
// one value under the lock lose none of each other's changes.
#include "toolbox/files/Preferences.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "toolbox/files/FileCatalog.h"

namespace {

using toolbox::files::DecodePreferences;
using toolbox::files::EncodePreferences;
using toolbox::files::PreferenceEntry;
using toolbox::files::PreferencesReadResult;

std::vector<UInt8> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::string& path, const std::vector<UInt8>& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

CFArrayValue Array(std::initializer_list<std::string> items) {
  CFArrayValue out;
  for (const std::string& s : items) out.emplace_back(s.begin(), s.end());
  return out;
}

const std::vector<PreferenceEntry> kSample = {
    {"File-Aliases", Array({"one", "", std::string("\0\xff\x01", 3)})},
    {"Dir-Aliases", {}},
    {"K", Array({std::string(300, 'x')})}};

TEST(PreferencesEncodingTest, ValuesRoundTheBytes) {
  const std::vector<std::vector<PreferenceEntry>> cases = {{}, {kSample[1]}, kSample};
  for (const auto& entries : cases) {
    const std::vector<UInt8> bytes = EncodePreferences(entries);
    std::vector<PreferenceEntry> back;
    ASSERT_EQ(DecodePreferences(bytes.data(), bytes.size(), back), PreferencesReadResult::good);
    ASSERT_EQ(back.size(), entries.size());
    for (std::size_t i = 0; i < back.size(); ++i) {
      EXPECT_EQ(back[i].key, entries[i].key);
      EXPECT_EQ(back[i].value, entries[i].value);
    }
  }
}

// Every cut, every changed byte and every added byte makes a file this reader refuses
// (a changed version field: a file of another version), never a different set of values.
TEST(PreferencesEncodingTest, DamagedBytesAreRefused) {
  const std::vector<UInt8> good = EncodePreferences(kSample);
  std::vector<PreferenceEntry> out;
  for (std::size_t n = 0; n < good.size(); ++n) {
    SCOPED_TRACE("cut at " + std::to_string(n));
    EXPECT_EQ(DecodePreferences(good.data(), n, out), PreferencesReadResult::corrupt);
    EXPECT_TRUE(out.empty());
  }
  for (std::size_t i = 0; i < good.size(); ++i) {
    std::vector<UInt8> bad = good;
    bad[i] ^= 0x5A;
    SCOPED_TRACE("byte " + std::to_string(i));
    const PreferencesReadResult want = (i == 4 || i == 5) ? PreferencesReadResult::otherVersion
                                                          : PreferencesReadResult::corrupt;
    EXPECT_EQ(DecodePreferences(bad.data(), bad.size(), out), want);
  }
  std::vector<UInt8> longer = good;
  longer.push_back(0);
  EXPECT_EQ(DecodePreferences(longer.data(), longer.size(), out), PreferencesReadResult::corrupt);
}

// Counts that promise more than the file holds are refused before anything is allocated.
TEST(PreferencesEncodingTest, HugeCountsAreRefused) {
  // A well sealed payload that holds only an impossible entry count.
  const std::vector<UInt8> payload = {0xFF, 0xFF, 0xFF, 0xFF};
  std::vector<UInt8> sealed = EncodePreferences({});
  sealed.resize(8);
  const UInt32 length = UInt32(payload.size());
  for (int i = 3; i >= 0; --i) sealed.push_back(UInt8(length >> (8 * i)));
  UInt32 h = 2166136261u;
  for (UInt8 b : payload) h = (h ^ b) * 16777619u;
  for (int i = 3; i >= 0; --i) sealed.push_back(UInt8(h >> (8 * i)));
  sealed.insert(sealed.end(), payload.begin(), payload.end());
  std::vector<PreferenceEntry> out;
  EXPECT_EQ(DecodePreferences(sealed.data(), sealed.size(), out), PreferencesReadResult::corrupt);
}

// A file refused part of the way through gives no entries, not the ones read before the fault.
TEST(PreferencesEncodingTest, ARefusedFileGivesNothing) {
  const struct {
    const char* what;
    std::vector<PreferenceEntry> entries;
  } cases[] = {{"a key twice", {{"A", Array({"1"})}, {"A", Array({"2"})}}},
               {"an empty key after a good entry", {{"A", Array({"1"})}, {"", Array({"2"})}}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<UInt8> bytes = EncodePreferences(c.entries);
    std::vector<PreferenceEntry> out = {{"left over", {}}};
    EXPECT_EQ(DecodePreferences(bytes.data(), bytes.size(), out), PreferencesReadResult::corrupt);
    EXPECT_TRUE(out.empty());
  }
}

// A configuration folder of its own for each test.
class PreferencesFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/zprefsXXXXXX";
    base_ = mkdtemp(pattern);
    if (const char* old = std::getenv("XDG_CONFIG_HOME")) saved_ = old, hadSaved_ = true;
    setenv("XDG_CONFIG_HOME", (base_ + "/config").c_str(), 1);
    toolbox::files::ResetPreferences();
    path_ = toolbox::files::PreferencesFilePath();
    folder_ = toolbox::files::ParentPath(path_);
  }
  void TearDown() override {
    for (const std::string& m : mounts_) umount2(m.c_str(), MNT_DETACH);
    toolbox::files::ResetPreferences();
    if (hadSaved_) setenv("XDG_CONFIG_HOME", saved_.c_str(), 1);
    else unsetenv("XDG_CONFIG_HOME");
    const std::string cmd = "rm -rf '" + base_ + "'";
    if (std::system(cmd.c_str()) != 0) {
    }
  }
  void MakeFolder() {
    const std::string cmd = "mkdir -p '" + folder_ + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
  }
  // A small file system of its own at the preferences folder, when the machine lets us.
  bool MountSmallFolder(const char* options) {
    MakeFolder();
    if (mount("none", folder_.c_str(), "tmpfs", 0, options) != 0) return false;
    mounts_.push_back(folder_);
    return true;
  }
  // Writes a value as another run of the program would have (nothing pending here after).
  void Store(const char* key, const CFArrayValue& value) {
    CFPreferencesSetAppValue(key, &value, kCFPreferencesCurrentApplication);
    ASSERT_TRUE(CFPreferencesAppSynchronize(kCFPreferencesCurrentApplication));
    toolbox::files::ResetPreferences();
  }
  bool Copy(const char* key, CFArrayValue& out) {
    return CFPreferencesCopyAppValue(key, kCFPreferencesCurrentApplication, &out);
  }
  int FilesInFolder() {
    int n = 0;
    for (const std::string& name : {std::string("preferences"), std::string("preferences.lock"),
                                    std::string("preferences.old")}) {
      struct stat st;
      if (stat((folder_ + "/" + name).c_str(), &st) == 0) ++n;
    }
    const std::string cmd = "ls -A '" + folder_ + "' | wc -l > '" + base_ + "/count'";
    if (std::system(cmd.c_str()) != 0) return -1;
    std::ifstream in(base_ + "/count");
    int all = 0;
    in >> all;
    return all - n;  // files other than the known ones: left-over temporary files
  }

  std::string base_, saved_, path_, folder_;
  bool hadSaved_ = false;
  std::vector<std::string> mounts_;
};

TEST_F(PreferencesFileTest, ValuesLastAcrossRunsAndKeepOtherKeys) {
  CFArrayValue out;
  EXPECT_FALSE(Copy("File-Aliases", out)) << "no file: no value";
  Store("File-Aliases", Array({"a", "b"}));
  Store("Dir-Aliases", Array({"c"}));
  ASSERT_TRUE(Copy("File-Aliases", out));
  EXPECT_EQ(out, Array({"a", "b"}));
  ASSERT_TRUE(Copy("Dir-Aliases", out));
  EXPECT_EQ(out, Array({"c"}));
  // A value set and not yet written is seen; removing it, too.
  CFPreferencesSetAppValue("Dir-Aliases", nullptr, kCFPreferencesCurrentApplication);
  EXPECT_FALSE(Copy("Dir-Aliases", out));
  ASSERT_TRUE(CFPreferencesAppSynchronize(kCFPreferencesCurrentApplication));
  toolbox::files::ResetPreferences();
  EXPECT_FALSE(Copy("Dir-Aliases", out));
  EXPECT_TRUE(Copy("File-Aliases", out));
  EXPECT_EQ(FilesInFolder(), 0);
}

// A file that cannot be understood reads as the defaults, with one note on standard error
// however often it is read; reading never changes it; the next write puts a good file in its
// place and keeps the old bytes beside it.
TEST_F(PreferencesFileTest, ADamagedFileGivesTheDefaultsAndIsReplacedWhole) {
  std::vector<UInt8> good = EncodePreferences(kSample);
  std::vector<UInt8> otherVersion = good;
  otherVersion[5] = 9;
  const struct {
    const char* name;
    std::vector<UInt8> bytes;
    const char* note;
  } cases[] = {{"garbage", {'h', 'e', 'l', 'l', 'o'}, "damaged"},
               {"empty", {}, "damaged"},
               {"truncated", std::vector<UInt8>(good.begin(), good.begin() + long(good.size()) - 3),
                "damaged"},
               {"another version", otherVersion, "another version"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    toolbox::files::ResetPreferences();
    MakeFolder();
    unlink((path_ + ".old").c_str());
    WriteBytes(path_, c.bytes);
    ::testing::internal::CaptureStderr();
    CFArrayValue out;
    EXPECT_FALSE(Copy("File-Aliases", out));
    EXPECT_FALSE(Copy("File-Aliases", out));
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find(path_), std::string::npos) << err;
    EXPECT_NE(err.find(c.note), std::string::npos) << err;
    EXPECT_EQ(err.find('\n'), err.size() - 1) << "one note: " << err;
    EXPECT_EQ(ReadBytes(path_), c.bytes) << "reading leaves the file alone";
    const CFArrayValue fresh = Array({"new"});
    CFPreferencesSetAppValue("Dir-Aliases", &fresh, kCFPreferencesCurrentApplication);
    ASSERT_TRUE(CFPreferencesAppSynchronize(kCFPreferencesCurrentApplication));
    toolbox::files::ResetPreferences();
    ASSERT_TRUE(Copy("Dir-Aliases", out));
    EXPECT_EQ(out, fresh);
    EXPECT_EQ(ReadBytes(path_ + ".old"), c.bytes) << "the old file is kept aside";
  }
}

// A file that exists and cannot be read may be good: it is never written over.
TEST_F(PreferencesFileTest, AnUnreadableFileIsNeverReplaced) {
  MakeFolder();
  ASSERT_EQ(mkdir(path_.c_str(), 0700), 0);  // reads fail with EISDIR, whoever we are
  ::testing::internal::CaptureStderr();
  CFArrayValue out;
  EXPECT_FALSE(Copy("File-Aliases", out));
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("cannot be read"), std::string::npos) << err;
  const CFArrayValue value = Array({"x"});
  CFPreferencesSetAppValue("File-Aliases", &value, kCFPreferencesCurrentApplication);
  EXPECT_FALSE(CFPreferencesAppSynchronize(kCFPreferencesCurrentApplication));
  struct stat st;
  ASSERT_EQ(stat(path_.c_str(), &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));
}

// A write that fails part of the way (a full disk, a read-only file system) reports the
// failure and leaves the old file whole, with no temporary file behind; the values stay set
// for a later try.
TEST_F(PreferencesFileTest, AFailedWriteLosesNothing) {
  const struct {
    const char* name;
    bool readOnly;
  } cases[] = {{"full", false}, {"read-only", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (const std::string& m : mounts_) umount2(m.c_str(), MNT_DETACH);
    mounts_.clear();
    toolbox::files::ResetPreferences();
    if (!MountSmallFolder("size=64k")) GTEST_SKIP() << "no tmpfs can be mounted here";
    Store("File-Aliases", Array({"kept"}));
    const std::vector<UInt8> before = ReadBytes(path_);
    if (c.readOnly) {
      ASSERT_EQ(mount("none", folder_.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=64k"), 0);
    }
    const CFArrayValue big = Array({std::string(c.readOnly ? 10 : 200 * 1024, 'z')});
    CFPreferencesSetAppValue("File-Aliases", &big, kCFPreferencesCurrentApplication);
    EXPECT_FALSE(CFPreferencesAppSynchronize(kCFPreferencesCurrentApplication));
    EXPECT_EQ(ReadBytes(path_), before);
    EXPECT_EQ(FilesInFolder(), 0) << "no temporary file left";
    CFArrayValue out;
    ASSERT_TRUE(Copy("File-Aliases", out));
    EXPECT_EQ(out, big) << "the value waits for the next synchronisation";
    toolbox::files::ResetPreferences();
    ASSERT_TRUE(Copy("File-Aliases", out));
    EXPECT_EQ(out, Array({"kept"}));
  }
}

// Two processes each add entries to one value, reading, changing and writing it under the
// lock: every entry of both ends in the file.
TEST_F(PreferencesFileTest, TwoProcessesDoNotLoseEachOthersChanges) {
  constexpr int kRounds = 25;
  std::vector<pid_t> children;
  for (char who : {'a', 'b'}) {
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      for (int i = 0; i < kRounds; ++i) {
        toolbox::files::StPreferencesLock lock;
        CFArrayValue list;
        CFPreferencesCopyAppValue("List", kCFPreferencesCurrentApplication, &list);
        list.push_back({UInt8(who), UInt8(i)});
        CFPreferencesSetAppValue("List", &list, kCFPreferencesCurrentApplication);
        if (!CFPreferencesAppSynchronize(kCFPreferencesCurrentApplication)) _exit(2);
      }
      _exit(0);
    }
    children.push_back(pid);
  }
  for (pid_t pid : children) {
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  CFArrayValue list;
  ASSERT_TRUE(Copy("List", list));
  EXPECT_EQ(list.size(), std::size_t(2 * kRounds));
  EXPECT_EQ(FilesInFolder(), 0);
}

}  // namespace

namespace {

// ---- Hostile files in the preferences folder -------------------------------------------------

// Whatever stands in place of the preferences file, a read neither waits nor takes memory:
// the defaults with a note. A FIFO or a device is never written over; a file too large to be
// ours is set aside like a damaged one when a good file takes its place.
TEST_F(PreferencesFileTest, AFifoADeviceOrAHugeFileReadsAsTheDefaults) {
  const struct {
    const char* what;
    const char* make;  // shell command; $P is the preferences file
    bool replaced;
  } cases[] = {
      {"a FIFO", "mkfifo \"$P\"", false},
      {"a link to /dev/zero", "ln -s /dev/zero \"$P\"", false},
      {"a sparse file of 1 GB", "truncate -s 1G \"$P\"", true},
      {"a file just over 1 MB", "head -c 1048577 /dev/zero | tr '\\0' 'x' > \"$P\"", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    toolbox::files::ResetPreferences();
    const std::string clear = "rm -rf '" + folder_ + "'";
    ASSERT_EQ(std::system(clear.c_str()), 0);
    MakeFolder();
    setenv("P", path_.c_str(), 1);
    ASSERT_EQ(std::system(c.make), 0);
    unsetenv("P");
    ::testing::internal::CaptureStderr();
    CFArrayValue out;
    EXPECT_FALSE(Copy("File-Aliases", out));
    const CFArrayValue value = Array({"new"});
    CFPreferencesSetAppValue("File-Aliases", &value, kCFPreferencesCurrentApplication);
    EXPECT_EQ(bool(CFPreferencesAppSynchronize(kCFPreferencesCurrentApplication)), c.replaced);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find(path_), std::string::npos) << err;
    EXPECT_NE(err.find("the defaults are used"), std::string::npos) << err;
    toolbox::files::ResetPreferences();
    struct stat st;
    ASSERT_EQ(lstat(path_.c_str(), &st), 0);
    if (c.replaced) {
      EXPECT_TRUE(S_ISREG(st.st_mode));
      ASSERT_TRUE(Copy("File-Aliases", out));
      EXPECT_EQ(out, value);
      struct stat aside;
      EXPECT_EQ(stat((path_ + ".old").c_str(), &aside), 0) << "kept aside";
    } else {
      EXPECT_FALSE(S_ISREG(st.st_mode)) << "never written over";
    }
  }
}

// Nothing but a regular file of the user's is taken as the lock, and nothing is created
// through a link planted under its name; the change is dropped with a note and the file
// keeps what it held.
TEST_F(PreferencesFileTest, ALockThatIsNoFileOfTheUsersIsRefused) {
  const std::string outside = base_ + "/outside";
  const struct {
    const char* what;
    std::string make;
    const char* note;
    bool needsRoot;
  } cases[] = {
      {"a link to a file that does not exist", "ln -s '" + outside + "/made' '$L'",
       "symbolic link", false},
      {"a link to a file of the user's", "touch '" + outside + "/mine' && ln -s '" + outside +
           "/mine' '$L'", "symbolic link", false},
      {"a FIFO", "mkfifo '$L'", "not a regular file", false},
      {"another user's file", "touch '$L' && chown 65534 '$L'", "not a regular file", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.needsRoot && geteuid() != 0) continue;
    toolbox::files::ResetPreferences();
    const std::string clear = "rm -rf '" + folder_ + "' '" + outside + "' && mkdir -p '" +
                              outside + "'";
    ASSERT_EQ(std::system(clear.c_str()), 0);
    Store("File-Aliases", Array({"kept"}));
    const std::string lockPath = folder_ + "/preferences.lock";
    ASSERT_EQ(unlink(lockPath.c_str()), 0);
    std::string make = c.make;
    for (std::size_t at; (at = make.find("$L")) != std::string::npos;) make.replace(at, 2, lockPath);
    ASSERT_EQ(std::system(make.c_str()), 0);
    const std::vector<UInt8> before = ReadBytes(path_);
    ::testing::internal::CaptureStderr();
    const CFArrayValue value = Array({"new"});
    CFPreferencesSetAppValue("File-Aliases", &value, kCFPreferencesCurrentApplication);
    EXPECT_FALSE(CFPreferencesAppSynchronize(kCFPreferencesCurrentApplication));
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find(lockPath), std::string::npos) << err;
    EXPECT_NE(err.find(c.note), std::string::npos) << err;
    EXPECT_NE(err.find("the change is dropped"), std::string::npos) << err;
    struct stat st;
    EXPECT_NE(stat((outside + "/made").c_str(), &st), 0) << "nothing made through the link";
    EXPECT_EQ(ReadBytes(path_), before);
    CFArrayValue out;
    ASSERT_TRUE(Copy("File-Aliases", out));
    EXPECT_EQ(out, Array({"kept"})) << "the change is dropped, not kept for later";
  }
}

// Another process holds the lock and does not let it go: a change waits the lock's bounded
// time, is dropped with a note, and loses nothing of the file; once the lock is free again a
// change is written.
TEST_F(PreferencesFileTest, ALockHeldByAnotherProcessIsWaitedForABoundedTime) {
  Store("File-Aliases", Array({"kept"}));
  int held[2], release[2];
  ASSERT_EQ(pipe(held), 0);
  ASSERT_EQ(pipe(release), 0);
  const std::string lockPath = folder_ + "/preferences.lock";
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    close(held[0]);
    close(release[1]);
    const int fd = open(lockPath.c_str(), O_RDWR);
    if (fd < 0 || flock(fd, LOCK_EX) != 0) _exit(2);
    if (write(held[1], "x", 1) != 1) _exit(3);
    char c;
    while (read(release[0], &c, 1) > 0) {
    }
    _exit(0);
  }
  close(held[1]);
  close(release[0]);
  char c = 0;
  ASSERT_EQ(read(held[0], &c, 1), 1);
  const std::vector<UInt8> before = ReadBytes(path_);
  ::testing::internal::CaptureStderr();
  const CFArrayValue value = Array({"new"});
  CFPreferencesSetAppValue("File-Aliases", &value, kCFPreferencesCurrentApplication);
  EXPECT_FALSE(CFPreferencesAppSynchronize(kCFPreferencesCurrentApplication));
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("held by another program"), std::string::npos) << err;
  EXPECT_NE(err.find("the change is dropped"), std::string::npos) << err;
  EXPECT_EQ(ReadBytes(path_), before);
  CFArrayValue out;
  ASSERT_TRUE(Copy("File-Aliases", out));
  EXPECT_EQ(out, Array({"kept"}));
  close(release[1]);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  close(held[0]);
  CFPreferencesSetAppValue("File-Aliases", &value, kCFPreferencesCurrentApplication);
  EXPECT_TRUE(CFPreferencesAppSynchronize(kCFPreferencesCurrentApplication));
  toolbox::files::ResetPreferences();
  ASSERT_TRUE(Copy("File-Aliases", out));
  EXPECT_EQ(out, value);
}

}  // namespace
