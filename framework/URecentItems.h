// The recent files and recent folders: two lists of alias records in the application's
// preferences ("File-Aliases" and "Dir-Aliases"), newest first, ten entries at most; the
// Open Recent menu (MENU 200) built from the first; and the open-documents event the
// program sends itself for a chosen file.
#pragma once

#include <vector>

#include "framework/FrameworkTypes.h"
#include "toolbox/files/Files.h"

// The Open Recent menu and its commands: entry n of the recent-file list is command
// cmd_OpenRecent + n (32 to 41); cmd_ClearRecent empties the list.
inline constexpr ResIDT theResPref = 200;
inline constexpr CommandT cmd_OpenRecent = 32;
inline constexpr CommandT cmd_ClearRecent = 42;
inline constexpr int kMaxRecentItems = 10;

// Records a folder the user saved into at the front of the recent-folder list (an entry for
// the same folder moves to the front). False when no alias could be made (the list is left as
// it was) or the preferences could not be written.
Boolean Update_Preferences_Dir(const FSSpec& folder);
// Records a file the user opened or saved at the front of the recent-file list, dropping the
// entries that no longer resolve, then rebuilds the Open Recent menu.
Boolean Update_Preferences_File(const FSSpec& file);

namespace framework {

// The preference keys of the two lists.
inline constexpr const char* kRecentFilesKey = "File-Aliases";
inline constexpr const char* kRecentFoldersKey = "Dir-Aliases";

// One stored entry, resolved.
struct RecentEntry {
  int index = 0;         // position in the stored list (0: newest)
  FSSpec spec{};         // valid when resolved
  bool resolved = false;
  bool offline = false;  // not resolved because its volume is not mounted now
};

// The first ten entries of a list, newest first, resolved (nothing is kept in memory: each
// call reads the preferences again).
std::vector<RecentEntry> ReadRecentEntries(const char* key);

// The recent folders that resolve, newest first. With dropDead, entries whose folder is gone
// (and any past the tenth) are removed from the stored list first; entries on a volume that
// is merely not mounted now are kept (they come back with their volume) but not returned.
std::vector<FSSpec> RecentFolders(bool dropDead);
// The recent files that resolve, newest first (dead entries stay stored).
std::vector<FSSpec> RecentFiles();

// Removes the dead entries of the recent-file list (kept: those on volumes not mounted now)
// and any past the tenth; true when the list changed and was written.
bool DropDeadRecentFiles();
// Empties the recent-file list when it exists; false when there was none.
bool ClearRecentFiles();
// Whether the recent-file list exists and holds at least one entry.
bool HasRecentFiles();

// Rebuilds the Open Recent menu from the stored list: the recent-file items above the menu's
// two fixed items, enabled, one per entry that resolves. Nothing when the menu bar has no
// MENU 200.
void RebuildRecentFilesMenu();

// Sends the program the open-documents event ('aevt'/'odoc') for one file, its direct object
// the file's FSSpec ('fss '), no reply wanted. Errors of the Apple Event Manager are thrown.
void SendOpenDocumentsEvent(const FSSpec& file);

}  // namespace framework
