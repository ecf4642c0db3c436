// The desktop's Trash (the freedesktop Trash: the home Trash in the user's data folder, and
// through GIO the Trash of another file system). Items moved there can be put back by the
// desktop, which reads where they came from.
#pragma once

#include <string>

#include "toolbox/base/MacTypes.h"

namespace toolbox::files {

// The folder that shows the Trash's items.
bool TrashFolderPath(std::string& path);
// Moves the item at a host path into the Trash; `newPath` says where it went ("" when a
// Trash of another file system does not show it).
OSErr MoveToTrash(const std::string& path, std::string* newPath);
// Uses a Trash rooted in a given folder (its "files" and "info" folders) instead of the
// desktop's, writing the same records; an empty path returns to the desktop's (tests).
void SetTrashRootForTesting(const std::string& root);

}  // namespace toolbox::files
