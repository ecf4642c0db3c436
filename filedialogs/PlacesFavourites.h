// What the places list does to the user's files when favourites are dragged and dropped: a
// favourite sent to the Trash, and a dropped folder made a favourite (an alias file, that is
// a symbolic link, in the user's Favorites folder).
#pragma once

#include <sys/types.h>

#include <functional>

#include "toolbox/files/Files.h"

namespace filedialogs::places {

// The 'hfs ' flavour of a dragged file or folder: type, creator, Finder flags, its spec.
#pragma pack(push, 2)
struct PlaceFlavor {
  OSType fileType = 0;
  OSType fileCreator = 0;
  UInt16 fdFlags = 0;
  FSSpec fileSpec;
};
#pragma pack(pop)
static_assert(sizeof(PlaceFlavor) == 80);

// Which alias file (symbolic link) a favourite's row stood for, taken when the row is read,
// so that a later move acts on that link only, whatever has its name by then.
struct FavouriteIdentity {
  dev_t device = 0;
  ino_t inode = 0;
  bool known = false;
};
FavouriteIdentity IdentifyFavourite(const FSSpec& favourite);

// Moves the favourite itself (not what it leads to) into the user's Trash, only while the
// item of its name is still the link `identity` names (fnfErr otherwise: nothing moves). A
// name taken there is retried as "name 1", "name 2", … up to 998; when the move fails in the
// end the item keeps the name it had. The File Manager's result.
OSErr MoveFavouriteToTrash(const FSSpec& favourite, const FavouriteIdentity& identity);

// Asked before an item of the Favorites folder is replaced by a new favourite of the same
// name; true replaces it. The default asks the user in a caution alert.
using ReplaceQuestion = std::function<bool(const FSSpec& existing)>;
void SetReplaceQuestion(ReplaceQuestion question);  // an empty one restores the alert
bool AskReplaceFavourite(const FSSpec& existing);

// What became of a dropped item.
enum class DropResult {
  Made,            // a new favourite was written
  AlreadyThere,    // a favourite of that name already leads to the folder: nothing written
  Declined,        // the name is taken and the user kept the existing item
  NotAFolder,      // a file, an alias file, or an item that cannot be found
  Failed,          // the Favorites folder or the alias file could not be made
};
// Makes a favourite for a dropped folder: an alias file named as the folder in the
// Favorites folder. Whatever else has that name is replaced only when the user agrees.
DropResult MakeFavouriteForFolder(const PlaceFlavor& dropped);

}  // namespace filedialogs::places

// Renames an item to its name followed by a space and n ("%s %d"), cut to 255 UTF-16
// characters; the File Manager's result.
OSErr CopyRename(FSRef* item, short n);
