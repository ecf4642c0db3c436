// Entries looked up from an open folder.
#include "toolbox/files/FolderLookup.h"

#include <fcntl.h>
#include <unistd.h>

namespace toolbox::files {

FolderLookup::FolderLookup(const Item& folder)
    : mFolder(folder),
      // A reference to the folder only: nothing is read through it, and opening it never
      // blocks or needs the right to read the folder.
      mFd(open(folder.path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC)) {}

FolderLookup::~FolderLookup() {
  if (mFd >= 0) close(mFd);
}

bool FolderLookup::Find(const std::string& hostName, Item& item) const {
  return ItemInFolder(mFolder, mFd >= 0 ? mFd : AT_FDCWD, hostName, item);
}

}  // namespace toolbox::files
