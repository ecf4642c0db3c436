// The desktop's Trash (the freedesktop Trash, through GIO). Items moved there can be put
// back by the desktop, which reads where they came from.
#pragma once

#include <string>

#include "toolbox/base/MacTypes.h"

namespace toolbox::files {

// The folder that shows the Trash's items.
bool TrashFolderPath(std::string& path);
// Moves the item at a host path into the Trash; `newPath`, when known, says where it went.
OSErr MoveToTrash(const std::string& path, std::string* newPath);
// Uses a Trash rooted in a given folder (its "files" and "info" folders) instead of the
// desktop's, writing the same records; an empty path returns to the desktop's (tests).
void SetTrashRootForTesting(const std::string& root);

}  // namespace toolbox::files
