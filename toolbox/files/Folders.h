// Folder Manager: the user's special folders. Home is $HOME; Desktop and Documents are the
// XDG user folders (the XDG_…_DIR variables, else user-dirs.dirs, else ~/Desktop and
// ~/Documents); preferences live in the configuration folder ($XDG_CONFIG_HOME, else
// ~/.config); the Trash is the desktop's Trash (Trash.h); Favorites is a "Favorites" folder
// in the user's data folder. The sidebar's places are the GTK bookmarks file.
#pragma once

#include <string>
#include <vector>

#include "toolbox/files/Files.h"

inline constexpr SInt16 kOnSystemDisk = -32768;
inline constexpr SInt16 kOnAppropriateDisk = -32767;
inline constexpr SInt16 kLocalDomain = -32764;
inline constexpr SInt16 kUserDomain = -32763;
inline constexpr Boolean kCreateFolder = true;
inline constexpr Boolean kDontCreateFolder = false;

inline constexpr OSType kDesktopFolderType = FourCC("desk");
inline constexpr OSType kTrashFolderType = FourCC("trsh");
inline constexpr OSType kCurrentUserFolderType = FourCC("cusr");
inline constexpr OSType kDocumentsFolderType = FourCC("docs");
inline constexpr OSType kFavoritesFolderType = FourCC("favs");
inline constexpr OSType kPreferencesFolderType = FourCC("pref");
inline constexpr OSType kTemporaryFolderType = FourCC("temp");
inline constexpr OSType kApplicationSupportFolderType = FourCC("asup");

// fnfErr when the folder does not exist and is not to be created; paramErr for a kind of
// folder this system does not have.
OSErr FindFolder(SInt16 vRefNum, OSType folderType, Boolean createFolder, SInt16* foundVRefNum,
                 SInt32* foundDirID);
OSErr FSFindFolder(SInt16 vRefNum, OSType folderType, Boolean createFolder, FSRef* foundRef);

namespace toolbox::files {

// The host folder of a kind (whether or not it exists); false for an unknown kind.
bool SpecialFolderPath(OSType folderType, std::string& path);
std::string HomeFolderPath();
std::string ConfigFolderPath();  // $XDG_CONFIG_HOME or ~/.config
std::string DataFolderPath();    // $XDG_DATA_HOME or ~/.local/share
// Puts a kind of folder somewhere else for this run; an empty path forgets that (tests).
void SetSpecialFolderOverride(OSType folderType, const std::string& path);

// The folders of the desktop's sidebar bookmarks, in their order ("file://" entries only).
std::vector<std::string> SidebarBookmarkPaths();

}  // namespace toolbox::files
