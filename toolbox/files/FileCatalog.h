// The File Manager's view of the host's files: which volume a path lies on, the per-run
// numbers of items (folders and files, keyed by device and inode; a volume's root folder is
// 2, its parent 1), and the mapping between FSSpec/FSRef and host paths.
#pragma once

#include <sys/stat.h>

#include <string>
#include <string_view>
#include <vector>

#include "toolbox/files/Files.h"

namespace toolbox::files {

// Lexically normalised absolute path: no ".", "..", doubled or trailing slashes.
std::string NormalizePath(const std::string& path);
std::string ParentPath(const std::string& path);  // "/" for "/" and for "/x"
std::string LeafName(const std::string& path);    // "" for "/"
std::string JoinPath(const std::string& folder, const std::string& name);

// Host name to FSSpec name (Mac Roman, ':' shown as '/'): the plain conversion when it is
// exact, fits 63 bytes and does not have the shape of a short form; else the short form
// "prefix#ID.ext" with the item's number in hexadecimal. A real name never has the shape of
// a short form as its FSSpec name, so a short form names exactly one item of its folder.
std::string SpecNameOfHostName(const std::string& hostName, UInt32 nodeID);
// The same into a Pascal string, without a heap block.
void SpecNameOfHostName(std::string_view hostName, UInt32 nodeID, StringPtr out);
// Whether an FSSpec name has the shape of a short form: '#', upper-case hexadecimal digits
// without a leading zero, then nothing or '.' and at most four characters.
bool HasShortFormShape(std::string_view macRoman);
// FSSpec name (Mac Roman bytes) to the host name it stands for when it is not a short form.
std::string HostNameOfSpecName(const std::string& macRoman);
// The long Unicode name of a host name, decoded strictly: a byte that is not part of a
// well-formed UTF-8 sequence becomes one character of its own (U+DC80 to U+DCFF), so that
// the name maps back to the same host bytes. Longer than 255 UTF-16 units is truncated.
void HostNameToUnicode(const std::string& hostName, HFSUniStr255* out);
std::string UnicodeToHostName(const UniChar* name, UniCharCount length);

// An item found on the host.
struct Item {
  SInt16 vRefNum = 0;
  UInt32 nodeID = 0;    // 2 for a volume's root folder
  UInt32 parentID = 0;  // 1 for a volume's root folder
  std::string path;
  struct stat info = {};
  struct timespec birth = {};  // when the file system keeps it (hasBirth)
  bool hasBirth = false;
  bool IsFolder() const { return S_ISDIR(info.st_mode); }
};

// The item at a host path (not following a final symbolic link; links in the folders above
// it are followed, so an item's path and its folder chain are those of the real folders).
// False when missing or outside every volume.
bool ItemAtPath(const std::string& path, Item& item);
// The entry of a folder by its host name, without looking at the folders above it again.
bool ItemInFolder(const Item& folder, const std::string& hostName, Item& item);
// The same, the entry looked up from `folderFd`, a descriptor of that folder (FolderLookup
// holds one), so that the host walks no path down to it again.
bool ItemInFolder(const Item& folder, int folderFd, const std::string& hostName, Item& item);
// The path with every symbolic link above its last part resolved; "" when a folder on the
// way is missing.
std::string CanonicalPath(const std::string& path);
// The folder or file with a given number on a volume; false when it is gone.
bool ItemOfNode(SInt16 vRefNum, UInt32 nodeID, Item& item);
// The FSSpec of an existing item.
void SpecOfItem(const Item& item, FSSpec& spec);
void RefOfItem(const Item& item, FSRef& ref);
bool ItemOfRef(const FSRef& ref, Item& item);  // false for an invalid or stale reference

// Where an FSSpec points: fills `path` (the would-be path when the item is missing) and
// `item` (when it exists). noErr, fnfErr (the folder exists, the item not), dirNFErr,
// nsvErr or bdNamErr.
OSErr LocateSpec(const FSSpec& spec, std::string& path, Item& item);
// Finds the entry of a folder whose FSSpec name is `macName`; false when none.
bool FindEntry(const Item& folder, const std::string& macName, Item& item);
// The FSSpec name of an item, as a string or into a Pascal string.
std::string SpecNameOfItem(const Item& item);
void SpecNameOfItem(const Item& item, StringPtr out);

// Host path of an existing FSSpec or FSRef, for the layers that open files by path.
OSErr PathOfSpec(const FSSpec& spec, std::string& path);
OSErr PathOfRef(const FSRef& ref, std::string& path);
OSErr SpecOfPath(const std::string& path, FSSpec& spec);
OSErr RefOfPath(const std::string& path, FSRef& ref);

// The names of a folder's entries ("." and ".." left out), in byte order of their names.
bool ListFolder(const std::string& path, std::vector<std::string>& names);
// The target of an alias file (a symbolic link), one step; false when it leads nowhere.
bool ResolveLinkItem(const Item& link, Item& target);
// Catalogue information and Finder information of an item (derived, or as set in the run).
// The lock flag, the access rights, the Finder information and a folder's number of entries
// are filled in only when `whichInfo` asks for them (they cost calls of their own); the rest
// comes from the item's status and is always there.
void CatalogInfoOfItem(const Item& item, FSCatalogInfo& info,
                       FSCatalogInfoBitmap whichInfo = kFSCatInfoGettableInfo);
void FinderInfoOfItem(const Item& item, UInt8 (&finderInfo)[16]);
// Follows an item moved or renamed by this program: the numbers below it keep their items.
void NoteMovedPath(const std::string& from, const std::string& to);
// Whether an item is locked (immutable on the host); fLckdErr, wPrErr or noErr. Nothing but
// a regular file or a folder is ever opened to learn it, and nothing blocks.
OSErr ItemLockState(const Item& item);

// The item with that device and inode (and birth time, when given): where this run last saw
// it, else in the folder of its last path or in a folder seen in this run.
bool ItemOfIdentity(dev_t device, ino_t inode, const struct timespec* birth,
                    const std::string& lastPath, Item& item);

// Forgets the item numbers and the Finder information set during the run (tests).
void ResetCatalog();

// Finder information set by FSpSetFInfo/FSSetCatalogInfo for an item, if any.
bool StoredFinderInfo(const Item& item, UInt8 (&finderInfo)[16]);
void StoreFinderInfo(const Item& item, const UInt8 (&finderInfo)[16]);

// Maps a host errno to a File Manager result.
OSErr ErrnoToOSErr(int error, OSErr notFound = fnfErr);

// Seconds since 1904: UTC, and the local time the classic dates use.
UInt32 MacSecondsUTC(const struct timespec& t);
UInt32 MacSecondsLocal(const struct timespec& t);

}  // namespace toolbox::files
