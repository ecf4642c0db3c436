// Other programs' files in the folders the program lists: a FIFO another program waits to
// write to, device nodes and sockets are never opened; and the desktop's Trash in the
// user's data folder gives the moved item's place.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>

#include <chrono>
#include <string>
#include <thread>

#include "tests/toolbox/files/FileTestSupport.h"
#include "toolbox/files/FileHelpers.h"
#include "toolbox/files/Files.h"
#include "toolbox/files/Folders.h"

using namespace toolbox::files;
using namespace toolbox::files::testing;

namespace {

class OtherProgramsTest : public ::testing::Test {
 protected:
  TempVolume vol;
};

// Everything a listing asks of every item of a folder.
void ListWithEverything(const FSRef& folder, int& count) {
  count = 0;
  FSIterator it = nullptr;
  ASSERT_EQ(FSOpenIterator(&folder, kFSIterateFlat, &it), noErr);
  FSCatalogInfo infos[8];
  FSSpec specs[8];
  FSRef refs[8];
  ItemCount n = 0;
  while (FSGetCatalogInfoBulk(it, 8, &n, nullptr, kFSCatInfoGettableInfo, infos, refs, specs,
                              nullptr) == noErr) {
    for (ItemCount i = 0; i < n; ++i) {
      FInfo info;
      FSpGetFInfo(&specs[i], &info);
      FSCheckLock(&refs[i]);
      ++count;
    }
  }
  FSCloseIterator(it);
}

TEST_F(OtherProgramsTest, ListingNeverOpensAFifoAnotherProgramWritesTo) {
  vol.MakeFolder("shared");
  vol.MakeFile("shared/plain.txt", "p");
  const std::string fifo = vol.Path("shared/pipe");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // Device-like entries: a socket, and a character device where the system lets us make one.
  const std::string socketPath = vol.Path("shared/sock");
  int s = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", socketPath.c_str());
  ASSERT_EQ(bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  const bool device = mknod(vol.Path("shared/null").c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0;

  // The writer waits in open() until someone opens the FIFO for reading.
  const pid_t writer = fork();
  ASSERT_GE(writer, 0);
  if (writer == 0) {
    int fd = open(fifo.c_str(), O_WRONLY);
    if (fd >= 0 && write(fd, "x", 1) == 1) _exit(0);
    _exit(1);
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  int count = 0;
  ListWithEverything(vol.Ref("shared"), count);
  EXPECT_EQ(count, device ? 4 : 3);
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  int status = 0;
  EXPECT_EQ(waitpid(writer, &status, WNOHANG), 0) << "the writer was let through";
  kill(writer, SIGKILL);
  waitpid(writer, &status, 0);
  close(s);
}

TEST_F(OtherProgramsTest, TheTrashInTheUsersDataFolderGivesTheMovedItemsPlace) {
  SetTrashRootForTesting("");  // the desktop's Trash, in $XDG_DATA_HOME
  const std::string data = vol.Base() + "/data";
  setenv("XDG_DATA_HOME", data.c_str(), 1);
  vol.MakeFile("gone.txt", "bye");
  vol.MakeFolder("other");
  vol.MakeFile("other/gone.txt", "bye too");
  FSRef trash;
  ASSERT_EQ(FSFindFolder(kOnSystemDisk, kTrashFolderType, kCreateFolder, &trash), noErr);
  struct Case {
    const char* item;
    const char* trashed;  // its name in the Trash
  };
  const Case cases[] = {{"gone.txt", "gone.txt"}, {"other/gone.txt", "gone.txt.2"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    FSRef item = vol.Ref(c.item), moved;
    ASSERT_EQ(FSMoveObject(&item, &trash, &moved), noErr);
    std::string path;
    ASSERT_EQ(PathOfRef(moved, path), noErr);
    EXPECT_EQ(path, data + "/Trash/files/" + c.trashed);
    std::ifstream info(data + "/Trash/info/" + c.trashed + ".trashinfo");
    std::string line1, line2;
    std::getline(info, line1);
    std::getline(info, line2);
    EXPECT_EQ(line1, "[Trash Info]");
    EXPECT_EQ(line2, "Path=" + vol.Path(c.item));
    FSRef parent;
    ASSERT_EQ(FSGetCatalogInfo(&moved, kFSCatInfoNone, nullptr, nullptr, nullptr, &parent), noErr);
    EXPECT_EQ(FSCompareFSRefs(&parent, &trash), noErr);
  }
}

}  // namespace
