// A folder held open while its entries are looked up one by one (a listing, an iteration):
// each entry is then found from the folder itself, and the host walks no path down to it
// again for every entry.
#pragma once

#include <string>

#include "toolbox/files/FileCatalog.h"

namespace toolbox::files {

class FolderLookup {
 public:
  explicit FolderLookup(const Item& folder);
  ~FolderLookup();
  FolderLookup(const FolderLookup&) = delete;
  FolderLookup& operator=(const FolderLookup&) = delete;

  // The entry by its host name, as ItemInFolder finds it; by the folder's path when the
  // folder could not be opened.
  bool Find(const std::string& hostName, Item& item) const;
  const Item& Folder() const { return mFolder; }

 private:
  Item mFolder;
  int mFd;
};

}  // namespace toolbox::files
