/*
 * Picks a system icon type for a file-system item and fetches that icon. IconTypeOfItem locates
 * the spec, looks through a link to what it leads to, and chooses by kind: a volume root by
 * whether the volume is ejectable, a file by its user-execute bit, and a folder by matching it
 * against the special folders. GetIconRefOfItem chains IconTypeOfItem into GetSystemIconRef, which
 * maps the list's own icon names to theme icons first.
 */
#include "filedialogs/PlacesIcons.h"

#include <sys/stat.h>

#include <string>

#include "toolbox/files/FileCatalog.h"
#include "toolbox/files/Folders.h"
#include "toolbox/files/Volumes.h"

namespace filedialogs::places {
namespace {

// Matches by device and inode, so a folder reached by another path still matches. The result is
// false when the special folder's path cannot be found or stat fails on it.
bool SameItem(const struct stat& item, OSType folderType) {
  std::string path;
  struct stat st;
  return toolbox::files::SpecialFolderPath(folderType, path) && stat(path.c_str(), &st) == 0 &&
         st.st_dev == item.st_dev && st.st_ino == item.st_ino;
}

}  // namespace

OSType IconTypeOfItem(const FSSpec& spec) {
  std::string path;
  toolbox::files::Item item;
  if (toolbox::files::LocateSpec(spec, path, item) != noErr) return 0;
  // An alias file is shown as what it leads to when that is still there.
  struct stat shown = item.info;
  // A link whose target cannot be stat'ed gets the generic folder icon.
  if (S_ISLNK(shown.st_mode) && stat(item.path.c_str(), &shown) != 0) return kGenericFolderIcon;
  // Node ID 2 is a volume's root directory, as in HFS.
  if (item.nodeID == 2) {
    GetVolParmsInfoBuffer parms;
    HParamBlockRec pb;
    pb.ioParam.ioVRefNum = spec.vRefNum;
    pb.ioParam.ioBuffer = reinterpret_cast<Ptr>(&parms);
    pb.ioParam.ioReqCount = 32;
    // A failed query counts as not ejectable, so the hard-disk icon is the fallback.
    const bool ejectable = PBHGetVolParmsSync(&pb) == noErr && volIsEjectable(&parms);
    return ejectable ? kGenericRemovableMediaIcon : kGenericHardDiskIcon;
  }
  if (!S_ISDIR(shown.st_mode))
    return (shown.st_mode & S_IXUSR) ? kGenericApplicationIcon : kGenericDocumentIcon;
  // Checked in order; the first match wins, and an unmatched folder gets the generic folder icon.
  if (SameItem(shown, kCurrentUserFolderType)) return kToolbarHomeIcon;
  if (SameItem(shown, kDesktopFolderType)) return kDesktopIcon;
  if (SameItem(shown, kDocumentsFolderType)) return kDocumentsFolderIcon;
  if (SameItem(shown, kFavoritesFolderType)) return kFavoritesFolderIcon;
  return kGenericFolderIcon;
}

OSErr GetSystemIconRef(OSType iconType, IconRef* icon) {
  if (iconType == kFavoritesIcon) iconType = kFavoritesFolderIcon;
  if (iconType == kApplicationsIcon) iconType = kGenericApplicationIcon;
  return GetIconRef(kOnSystemDisk, kSystemIconsCreator, iconType, icon);
}

OSErr GetIconRefOfItem(const FSSpec& spec, IconRef* icon) {
  // The null check comes first; clearing *icon then leaves it null on every later failure.
  if (!icon) return paramErr;
  *icon = nullptr;
  const OSType type = IconTypeOfItem(spec);
  if (type == 0) return fnfErr;
  return GetSystemIconRef(type, icon);
}

}  // namespace filedialogs::places
