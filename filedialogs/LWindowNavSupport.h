// What the open window and the save sheet share: their collaborators behind small functions
// (the browser of pane 'BRON', the places list of pane 45, the recent lists and the
// open-documents event), the filling of the places list and its volume rows, the start
// folder, and the checks and steps of writing a new file safely.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "framework/FrameworkTypes.h"
#include "toolbox/files/Files.h"

class LDataNAVBrowser;
class LPane;
class LTableView;
class LView;

namespace filedialogs {

inline constexpr SInt32 kNavBrowserPaneID = FourCC("BRON");
inline constexpr SInt32 kNavPlacesListPaneID = 45;

// ---- The browser of a dialog --------------------------------------------------------------
// The implementation behind pane 'BRON' of `window`, or null when the pane is missing or is
// no file browser.
LDataNAVBrowser* NavBrowserOf(LView* window);
// The folder the browser shows; false when it shows none.
bool NavBrowserShownFolder(LDataNAVBrowser* browser, FSSpec& outFolder);
void NavBrowserShow(LDataNAVBrowser* browser, const FSSpec& place);
// The first selected item inside the shown folder, its whole subtree searched; `outFound`
// false when nothing is selected there. Answers the control's error.
OSStatus NavBrowserSelectionInFolder(LDataNAVBrowser* browser, FSSpec& outItem, bool& outFound);
// The first selected item of the whole browser, all containers; false when none.
bool NavBrowserFirstSelected(LDataNAVBrowser* browser, FSSpec& outItem);

// The messages both dialogs answer alike: the view buttons 1 and 2 (a radio pair whose
// pressed button, when it turns on, switches the browser's view; `ioSettingButtons` keeps the
// values set here from coming back as presses), the path popup 5 (its item v shows the
// (v - 1)th folder above the one shown), back 6 and forward 7. False for other messages.
bool NavBrowsingMessage(LView* window, MessageT message, bool& ioSettingButtons);

// ---- The recent lists and the open-documents event ----------------------------------------
// Replaceable as a whole (tests put fakes in); the defaults use the preferences store.
struct NavRecentServices {
  // The resolved recent folders, newest first; `dropDead` removes the entries that no longer
  // resolve from the stored list.
  std::function<std::vector<FSSpec>(bool dropDead)> recentFolders;
  std::function<Boolean(const FSSpec& folder)> recordFolder;
  std::function<Boolean(const FSSpec& file)> recordFile;
  // Sends the program its own open-documents event for a file; false when it was not sent.
  std::function<bool(const FSSpec& file)> sendOpenDocuments;
};
NavRecentServices& NavRecent();
// Puts the defaults back.
void ResetNavRecent();

// ---- The places list ----------------------------------------------------------------------
// Pane 45 of `window` as a table, or null.
LTableView* NavPlacesListOf(LView* window);
SInt32 PlacesRowCount(LTableView* list);
FSSpec PlacesRow(LTableView* list, SInt32 row);
void InsertPlacesRow(LTableView* list, SInt32 afterRow, const FSSpec& spec);
// Tells the list its group sizes (volumes; volumes and favourites); nothing for a table that
// is no places list.
void SetPlacesSeparation(LTableView* list, SInt32 volumeRows, SInt32 favouriteRows);
void SetPlacesSeparationVol(LTableView* list, SInt32 volumeRows);
void RedrawPlaces(LTableView* list);

// The favourite folders of the desktop's sidebar that resolve, in the sidebar's order.
std::vector<FSSpec> SidebarFavourites();
// Whether the version of the system has the sidebar (10.3 and later, or unknown).
bool SystemHasSidebar();
// The root of a volume: its number, parent 1 and its name; false for no such volume.
bool VolumeRoot(SInt16 volume, FSSpec& outRoot);
// The mount points that are never listed: "automount", "Servers", "automount/Servers".
bool IsHiddenMountPoint(const FSSpec& root);

// Fills the list as both dialogs do: the recent folders (dead ones dropped from the stored
// list), then the favourites above them, then the volumes at the top; sets the group sizes
// and redraws. Answers the number of volume rows. `favouritesFolderProc` is the
// iteration callback used for the Favorites folder before the sidebar existed.
using NavFillProc = void (*)(const CInfoPBRec* info, Boolean* quit, void* data);
SInt32 FillPlacesList(LTableView* list, NavFillProc favouritesFolderProc);
// A favourite of the Favorites folder: an alias file whose target is a folder is inserted at
// the top of `list` (the alias file itself).
void FillFavouriteAliasRow(const CInfoPBRec* info, LTableView* list);

// A volume came: its row goes at the top unless it is listed already or a hidden mount
// point. Answers whether a row was added (and the root in `outRoot`).
bool InsertVolumeRow(LTableView* list, SInt32& ioVolumeCount, SInt16 volume, FSSpec& outRoot);
// A volume went: its volume row goes. Answers whether one did.
bool DeleteVolumeRow(LTableView* list, SInt32& ioVolumeCount, SInt16 volume);

// What a dialog does when a volume comes: its row at the top of the list of `window`, the
// browser moved to it, the group sizes told. And when it goes: its row removed, the browser
// told to forget it.
void NavVolumeCame(LView* window, SInt32& ioVolumeCount, SInt16 volume);
void NavVolumeWent(LView* window, SInt32& ioVolumeCount, SInt16 volume);

// ---- Folders ------------------------------------------------------------------------------
bool ParentFolder(const FSSpec& item, FSSpec& outParent);
// The start folder of both dialogs: the newest recent folder, else the folder that holds the
// application bundle.
bool NavStartFolder(FSSpec& outFolder);
// The user's special folder of a kind, when it exists.
bool SpecialFolderSpec(OSType folderType, FSSpec& outFolder);

// ---- Writing a new file -------------------------------------------------------------------
// Why a typed name cannot name a new file (empty, ".", "..", holding '/' or a NUL, or longer
// than a file name may be), as the message the user sees; empty when the name is fine.
std::string NavNameProblem(ConstStringPtr name);
// The name as UTF-16 for the Unicode File Manager calls; false when it cannot be converted.
bool NavNameToUnicode(ConstStringPtr name, std::vector<UniChar>& outName);
// Whether an item of that name exists in the folder.
bool NavNameTaken(const FSSpec& folder, ConstStringPtr name);
// Creates an empty file of that name in the folder; its record in `outFile`.
OSErr NavCreateFile(const FSSpec& folder, ConstStringPtr name, FSSpec& outFile);
// Writes over an existing item without ever losing it. A new empty file with the old one's
// mode and group takes the item's name while the item waits under a hidden name beside it;
// `write` is handed the new file's record (under the final name) and, only when it returns
// and the data is on the disk, the old item goes. When it throws, the old item takes its name
// back. A folder is never written over. The final file's record is in `outFile`.
OSErr NavReplaceFile(const FSSpec& folder, ConstStringPtr name,
                     const std::function<void(FSSpec& file)>& write, FSSpec& outFile);
// The message shown when a new file cannot be made for another reason than a taken name.
std::string NavCreateErrorMessage(ConstStringPtr name, OSErr err);

}  // namespace filedialogs
