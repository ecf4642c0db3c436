/*
 * Helpers shared by the file dialogs' sheets. They find a window's browser and places list by pane
 * ID and answer the browsing buttons. They fill the places list with volumes, favourites and
 * recent folders, and keep its volume rows in step as volumes come and go through a count the
 * caller holds. They check names and turn them into Unicode, create an empty file, and replace an
 * existing one through a hidden temporary file and renames. The recent-list services sit in one
 * shared, replaceable object reached through NavRecent().
 */
#include "filedialogs/LWindowNavSupport.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "filedialogs/LAMNAVDataBrowserimp.h"
#include "filedialogs/LDataNAVBrowser.h"
#include "filedialogs/LVolumeTable.h"
#include "framework/LControl.h"
#include "framework/LControlPane.h"
#include "framework/LTableView.h"
#include "framework/LView.h"
#include "framework/UDebugging.h"
#include "framework/URecentItems.h"
#include "toolbox/base/MacRoman.h"
#include "toolbox/controls/DataBrowser.h"
#include "toolbox/files/Aliases.h"
#include "toolbox/files/FileCatalog.h"
#include "toolbox/files/FileHelpers.h"
#include "toolbox/files/Folders.h"
#include "toolbox/files/Processes.h"
#include "toolbox/files/Volumes.h"
#include "toolbox/gestalt/Gestalt.h"
#include "toolbox/memory/MacMemory.h"


namespace filedialogs {
namespace {

// The longest host file name, in bytes.
constexpr size_t kMaxHostNameBytes = 255;

// Builds the string from the length byte and the bytes that follow; nothing is converted, so the
// text stays in Mac Roman.
std::string NameString(ConstStringPtr name) {
  return std::string(reinterpret_cast<const char*>(name + 1), name[0]);
}

// Copies at most 63 bytes: a 70-byte name keeps its first 63 bytes and gets length 63.
void CopyName(ConstStringPtr from, Str63 to) {
  const UInt8 n = from[0] > 63 ? 63 : from[0];
  to[0] = n;
  std::memcpy(to + 1, from + 1, n);
}

ControlRef ControlOf(LDataNAVBrowser* browser) {
  return browser ? browser->GetMacControl() : nullptr;
}

}  // namespace

// ---- The browser ---------------------------------------------------------------------------

LDataNAVBrowser* NavBrowserOf(LView* window) {
  if (!window) return nullptr;
  return dynamic_cast<LDataNAVBrowser*>(window->FindPaneByID(kNavBrowserPaneID));
}

// Prefers the data browser's target, an item ID that is the address of an FSSpec; without one it
// falls back on the implementation's Target(). False when neither gives a folder.
bool NavBrowserShownFolder(LDataNAVBrowser* browser, FSSpec& outFolder) {
  if (!browser) return false;
  DataBrowserItemID target = kDataBrowserNoItem;
  if (ControlRef control = ControlOf(browser)) GetDataBrowserTarget(control, &target);
  const FSSpec* spec = reinterpret_cast<const FSSpec*>(target);
  if (!spec && browser->GetNavImp()) spec = browser->GetNavImp()->Target();
  if (!spec) return false;
  outFolder = *spec;
  return true;
}

void NavBrowserShow(LDataNAVBrowser* browser, const FSSpec& place) {
  if (browser) browser->SetFSSpec(place);
}

namespace {

// Reads the selected items under `container` (kDataBrowserNoItem for the root), nested containers
// included, and takes the first ID as an FSSpec's address. The handle is freed on every path;
// outFound stays false on an error or an empty selection, and the status is still returned.
OSStatus FirstItemOf(ControlRef control, DataBrowserItemID container, FSSpec& outItem,
                     bool& outFound) {
  outFound = false;
  Handle items = NewHandle(0);
  const OSStatus err =
      GetDataBrowserItems(control, container, true, kDataBrowserItemIsSelected, items);
  // A handle shorter than one ID means nothing is selected.
  if (err == noErr && GetHandleSize(items) >= Size(sizeof(DataBrowserItemID))) {
    DataBrowserItemID first = kDataBrowserNoItem;
    std::memcpy(&first, *items, sizeof first);
    if (first != kDataBrowserNoItem) {
      outItem = *reinterpret_cast<const FSSpec*>(first);
      outFound = true;
    }
  }
  DisposeHandle(items);
  return err;
}

}  // namespace

// Searches only inside the shown folder; a browser without a control gives noErr with nothing
// found.
OSStatus NavBrowserSelectionInFolder(LDataNAVBrowser* browser, FSSpec& outItem, bool& outFound) {
  outFound = false;
  ControlRef control = ControlOf(browser);
  if (!control) return noErr;
  DataBrowserItemID target = kDataBrowserNoItem;
  GetDataBrowserTarget(control, &target);
  return FirstItemOf(control, target, outItem, outFound);
}

// Unlike NavBrowserSelectionInFolder, this searches from the root and throws when the read fails.
bool NavBrowserFirstSelected(LDataNAVBrowser* browser, FSSpec& outItem) {
  ControlRef control = ControlOf(browser);
  bool found = false;
  if (control)
    if (const OSStatus err = FirstItemOf(control, kDataBrowserNoItem, outItem, found); err != noErr)
      Throw_(err);
  return found;
}

// True when `message` is one of the browsing controls (1, 2, 5, 6, 7) and was handled here, so the
// caller skips it; false for any other message.
bool NavBrowsingMessage(LView* window, MessageT message, bool& ioSettingButtons) {
  LDataNAVBrowser* browser = NavBrowserOf(window);
  switch (message) {
    case 1:
    case 2: {
      // The flag is raised around the SetValue calls below, so any message they cause while
      // re-entering this method is ignored.
      if (ioSettingButtons) return true;
      auto* pressed = dynamic_cast<LControl*>(window->FindPaneByID(PaneIDT(message)));
      auto* other = dynamic_cast<LControl*>(window->FindPaneByID(message == 1 ? 2 : 1));
      if (!pressed || !other) return true;
      // Read before the pair is forced to one on and one off: when the click turned the pressed
      // button off, it is set back on and the view is not toggled.
      const bool turnedOn = pressed->GetValue() == 1;
      ioSettingButtons = true;
      other->SetValue(0);
      pressed->SetValue(1);
      ioSettingButtons = false;
      if (turnedOn && browser) browser->Toogle();
      return true;
    }
    case 5: {
      auto* pathPopup = dynamic_cast<LControl*>(window->FindPaneByID(5));
      // The popup's value counts levels from the shown folder: 1 is the folder itself and changes
      // nothing, 3 climbs two parents.
      const SInt32 v = pathPopup ? pathPopup->GetValue() : 1;
      FSSpec place;
      if (v <= 1 || !NavBrowserShownFolder(browser, place)) return true;
      for (SInt32 step = 1; step < v; ++step) {
        FSSpec up;
        if (!ParentFolder(place, up)) return true;  // a step failed: nothing changes
        place = up;
      }
      NavBrowserShow(browser, place);
      return true;
    }
    case 6:
      if (browser) browser->ThePreviousSpec();
      return true;
    case 7:
      if (browser) browser->TheNextSpec();
      return true;
    default:
      return false;
  }
}

// ---- The recent lists ----------------------------------------------------------------------

namespace {

// Any member can be replaced through NavRecent(); ResetNavRecent puts these defaults back.
NavRecentServices DefaultRecent() {
  NavRecentServices s;
  s.recentFolders = [](bool dropDead) { return framework::RecentFolders(dropDead); };
  s.recordFolder = [](const FSSpec& folder) { return Update_Preferences_Dir(folder); };
  s.recordFile = [](const FSSpec& file) { return Update_Preferences_File(file); };
  s.sendOpenDocuments = [](const FSSpec& file) {
    return LAMNAVDataBrowserimp::SendOpenDocumentsEvent(file);
  };
  return s;
}

}  // namespace

// A function-local static, built on first use and shared by every caller afterwards.
NavRecentServices& NavRecent() {
  static NavRecentServices services = DefaultRecent();
  return services;
}

void ResetNavRecent() { NavRecent() = DefaultRecent(); }

// ---- The places list ------------------------------------------------------------------------

LTableView* NavPlacesListOf(LView* window) {
  return window ? dynamic_cast<LTableView*>(window->FindPaneByID(kNavPlacesListPaneID)) : nullptr;
}

SInt32 PlacesRowCount(LTableView* list) {
  TableIndexT rows = 0, cols = 0;
  if (list) list->GetTableSize(rows, cols);
  return SInt32(rows);
}

// Reads the FSSpec stored in column 1 of `row`; rows count from 1.
FSSpec PlacesRow(LTableView* list, SInt32 row) {
  FSSpec spec;
  UInt32 size = sizeof spec;
  if (list) list->GetCellData(STableCell{TableIndexT(row), 1}, &spec, size);
  return spec;
}

// Inserts after `afterRow`: 0 puts the row at the top, the current row count at the bottom.
void InsertPlacesRow(LTableView* list, SInt32 afterRow, const FSSpec& spec) {
  if (list) list->InsertRows(1, TableIndexT(afterRow), &spec, sizeof spec, true);
}

// Only an LVolumeTable draws separation lines; any other table is left as it is.
void SetPlacesSeparation(LTableView* list, SInt32 volumeRows, SInt32 favouriteRows) {
  if (auto* places = dynamic_cast<LVolumeTable*>(list))
    places->SetSeparationLines(volumeRows, favouriteRows);
}

void SetPlacesSeparationVol(LTableView* list, SInt32 volumeRows) {
  if (auto* places = dynamic_cast<LVolumeTable*>(list)) places->SetSeparationLineVol(volumeRows);
}

void RedrawPlaces(LTableView* list) {
  if (list) list->Refresh();
}

bool SystemHasSidebar() {
  SInt32 version = 0;
  // A failed Gestalt query is taken as a system that has a sidebar.
  if (Gestalt(gestaltSystemVersion, &version) != noErr) return true;
  return version >= 0x1030;
}

// Keeps the sidebar's order and skips any path that no longer resolves.
std::vector<FSSpec> SidebarFavourites() {
  std::vector<FSSpec> out;
  for (const std::string& path : toolbox::files::SidebarBookmarkPaths()) {
    FSRef ref;
    Boolean isFolder = false;
    if (FSPathMakeRef(reinterpret_cast<const UInt8*>(path.c_str()), &ref, &isFolder) != noErr)
      continue;
    FSSpec spec;
    if (FSRefMakeFSSpec(&ref, &spec) == noErr) out.push_back(spec);
  }
  return out;
}

bool VolumeRoot(SInt16 volume, FSSpec& outRoot) {
  FSRef root;
  if (FSGetVolumeInfo(volume, 0, nullptr, kFSVolInfoNone, nullptr, nullptr, &root) != noErr)
    return false;
  return FSRefMakeFSSpec(&root, &outRoot) == noErr;
}

bool IsHiddenMountPoint(const FSSpec& root) {
  // Only a volume's root itself, whose parent is fsRtParID, can match, and only by one of these
  // exact names.
  if (root.parID != fsRtParID) return false;
  const std::string name(reinterpret_cast<const char*>(root.name + 1), FSSpecNameLength(root));
  return name == "automount" || name == "Servers" || name == "automount/Servers";
}

namespace {

// Searches rows 1 to `count`, the volume rows that lead the list, so a volume is compared only
// with volumes.
bool ListedAmongFirst(LTableView* list, SInt32 count, const FSSpec& spec) {
  for (SInt32 row = 1; row <= count; ++row)
    if (EqualFSSpec(PlacesRow(list, row), spec)) return true;
  return false;
}

}  // namespace

// Iteration callback for the favourites folder: only an alias that resolves to a folder is added.
// The row holds the alias file's own spec, not its target, and goes to the top. Empty names and
// names starting with '.' are skipped.
void FillFavouriteAliasRow(const CInfoPBRec* info, LTableView* list) {
  const StringPtr name = info->hFileInfo.ioNamePtr;
  if (!name || name[0] == 0 || name[1] == '.') return;
  FSSpec spec;
  spec.vRefNum = info->hFileInfo.ioVRefNum;
  spec.parID = info->hFileInfo.ioFlParID;
  CopyName(name, spec.name);
  FSRef ref;
  if (FSpMakeFSRef(&spec, &ref) != noErr) return;
  Boolean isFolder = false, wasAliased = false;
  if (FSResolveAliasFile(&ref, false, &isFolder, &wasAliased) != noErr) return;
  if (wasAliased && isFolder) InsertPlacesRow(list, 0, spec);
}

// Builds the list from the bottom up by inserting at row 0: recents, then favourites above them,
// then volumes on top. With 2 recents, 3 favourites and 4 volumes, rows 1–4 are volumes, 5–7
// favourites and 8–9 recents. The returned volume count is the ioVolumeCount later inserts and
// deletes need.
SInt32 FillPlacesList(LTableView* list, NavFillProc favouritesFolderProc) {
  list->RemoveAllRows(false);
  // The recent folders, in order; those that no longer resolve leave the stored list.
  const std::vector<FSSpec> recent = NavRecent().recentFolders(true);
  for (const FSSpec& folder : recent) InsertPlacesRow(list, PlacesRowCount(list), folder);
  const SInt32 recentRows = SInt32(recent.size());
  // The favourites above them, in the sidebar's order.
  if (SystemHasSidebar()) {
    const std::vector<FSSpec> favourites = SidebarFavourites();
    // Walking backwards while inserting at the top leaves the favourites in the sidebar's order.
    for (auto it = favourites.rbegin(); it != favourites.rend(); ++it) InsertPlacesRow(list, 0, *it);
  } else {
    FSSpec favourites;
    if (SpecialFolderSpec(kFavoritesFolderType, favourites) && favouritesFolderProc)
      FSpIterateDirectory(&favourites, 1, favouritesFolderProc, list);
    FSSpec network;
    network.vRefNum = -100;
    network.parID = 2;
    static const unsigned char kNetWork[] = "\x07NetWork";
    CopyName(kNetWork, network.name);
    InsertPlacesRow(list, 0, network);
  }
  // Whatever was added above the recents counts as favourites, so the aliases found by the folder
  // callback need no count of their own.
  const SInt32 favouriteRows = PlacesRowCount(list) - recentRows;
  // The volumes at the top, in the reverse order of their index.
  SInt32 volumeCount = 0;
  // Volumes are taken by index until FSGetVolumeInfo fails; a root that cannot become an FSSpec is
  // skipped rather than ending the loop.
  for (ItemCount index = 1;; ++index) {
    FSRef root;
    if (FSGetVolumeInfo(0, index, nullptr, kFSVolInfoNone, nullptr, nullptr, &root) != noErr)
      break;
    FSSpec spec;
    if (FSRefMakeFSSpec(&root, &spec) != noErr) continue;
    // A volume already among the rows inserted so far is not listed twice.
    if (IsHiddenMountPoint(spec) || ListedAmongFirst(list, volumeCount, spec)) continue;
    InsertPlacesRow(list, 0, spec);
    ++volumeCount;
  }
  SetPlacesSeparation(list, volumeCount, favouriteRows);
  RedrawPlaces(list);
  return volumeCount;
}

// Adds one volume at the top. It refuses a volume without a root, one already among the first
// ioVolumeCount rows, or a hidden mount point, and then leaves the count unchanged.
bool InsertVolumeRow(LTableView* list, SInt32& ioVolumeCount, SInt16 volume, FSSpec& outRoot) {
  if (!VolumeRoot(volume, outRoot)) return false;
  if (ListedAmongFirst(list, ioVolumeCount, outRoot)) return false;
  if (IsHiddenMountPoint(outRoot)) return false;
  InsertPlacesRow(list, 0, outRoot);
  ++ioVolumeCount;
  return true;
}

// Only the volume rows at the top are searched; the first whose vRefNum matches is removed.
bool DeleteVolumeRow(LTableView* list, SInt32& ioVolumeCount, SInt16 volume) {
  for (SInt32 row = 1; row <= ioVolumeCount; ++row) {
    if (PlacesRow(list, row).vRefNum != volume) continue;
    list->RemoveRows(1, TableIndexT(row), true);
    --ioVolumeCount;
    return true;
  }
  return false;
}

// After a mount the browser moves to the new root; nothing happens when the window has no places
// list or no row was added.
void NavVolumeCame(LView* window, SInt32& ioVolumeCount, SInt16 volume) {
  LTableView* list = NavPlacesListOf(window);
  FSSpec root;
  if (!list || !InsertVolumeRow(list, ioVolumeCount, volume, root)) return;
  NavBrowserShow(NavBrowserOf(window), root);
  SetPlacesSeparationVol(list, ioVolumeCount);
  RedrawPlaces(list);
}

void NavVolumeWent(LView* window, SInt32& ioVolumeCount, SInt16 volume) {
  LTableView* list = NavPlacesListOf(window);
  // The browser hears of the lost volume only when a row was actually removed.
  if (!list || !DeleteVolumeRow(list, ioVolumeCount, volume)) return;
  if (LDataNAVBrowser* browser = NavBrowserOf(window)) browser->DelRefNum(volume);
  SetPlacesSeparationVol(list, ioVolumeCount);
  RedrawPlaces(list);
}

// ---- Folders ------------------------------------------------------------------------------

bool ParentFolder(const FSSpec& item, FSSpec& outParent) {
  // Goes through an FSRef to get the parent; false when the item cannot be found or any conversion
  // fails.
  FSRef ref, parent;
  if (FSpMakeFSRef(&item, &ref) != noErr) return false;
  if (FSGetCatalogInfo(&ref, kFSCatInfoNone, nullptr, nullptr, nullptr, &parent) != noErr)
    return false;
  return FSRefMakeFSSpec(&parent, &outParent) == noErr;
}

bool NavStartFolder(FSSpec& outFolder) {
  // The most recent folder is used, read without dropping dead entries; failing that, the climb
  // stops early at the top, so fewer than four levels may be taken.
  const std::vector<FSSpec> recent = NavRecent().recentFolders(false);
  if (!recent.empty()) {
    outFolder = recent.front();
    return true;
  }
  // The folder holding the bundle: four folders up from the program's file.
  ProcessSerialNumber psn{0, kCurrentProcess};
  FSSpec app;
  ProcessInfoRec info;
  info.processAppSpec = &app;
  if (GetProcessInformation(&psn, &info) != noErr) return false;
  FSSpec spec = app;
  for (int i = 0; i < 4; ++i) {
    FSSpec up;
    if (!ParentFolder(spec, up)) break;
    spec = up;
  }
  outFolder = spec;
  return true;
}

bool SpecialFolderSpec(OSType folderType, FSSpec& outFolder) {
  FSRef ref;
  // Looks only in the user domain and never creates the folder, so a missing folder gives false.
  if (FSFindFolder(kUserDomain, folderType, kDontCreateFolder, &ref) != noErr) return false;
  return FSRefMakeFSSpec(&ref, &outFolder) == noErr;
}

// ---- Writing a new file -----------------------------------------------------------------------

std::string NavNameProblem(ConstStringPtr name) {
  // Returns a message for the first rule the name breaks, or an empty string when it passes.
  // Length is measured in UTF-8 bytes, so 200 accented Mac Roman characters, two bytes each, make
  // 400 bytes and are refused.
  const std::string mac = NameString(name);
  if (mac.empty()) return "Le nom du fichier est vide.";
  if (mac == "." || mac == "..")
    return "Le nom « " + toolbox::text::MacRomanToUTF8(mac) + " » est réservé par le système.";
  if (mac.find('/') != std::string::npos)
    return "Un nom de fichier ne peut pas contenir « / ».";
  if (mac.find('\0') != std::string::npos)
    return "Un nom de fichier ne peut pas contenir de caractère nul.";
  if (toolbox::text::MacRomanToUTF8(mac).size() > kMaxHostNameBytes)
    return "Le nom du fichier est trop long.";
  return {};
}

bool NavNameToUnicode(ConstStringPtr name, std::vector<UniChar>& outName) {
  outName.clear();
  // The index is wider than the length byte, so that a name of 255 bytes ends.
  for (int i = 1; i <= name[0]; ++i) {
    const char32_t c = toolbox::text::MacRomanToUnicode(name[i]);
    // A character beyond U+FFFF cannot fit in one UniChar, so the whole name is refused.
    if (c > 0xFFFF) return false;
    outName.push_back(UniChar(c));
  }
  return outName.size() <= 255;
}

namespace {

OSErr FolderRef(const FSSpec& folder, FSRef& ref) { return FSpMakeFSRef(&folder, &ref); }

}  // namespace

// True only when the item is found; a folder that cannot be reached or a name that cannot be
// converted counts as not taken.
bool NavNameTaken(const FSSpec& folder, ConstStringPtr name) {
  FSRef parent, item;
  std::vector<UniChar> uni;
  if (FolderRef(folder, parent) != noErr || !NavNameToUnicode(name, uni)) return false;
  return FSMakeFSRefUnicode(&parent, uni.size(), uni.data(), 0, &item) == noErr;
}

// Creates an empty file; an unconvertible name gives bdNamErr, and other failures come back from
// FSCreateFileUnicode as they are.
OSErr NavCreateFile(const FSSpec& folder, ConstStringPtr name, FSSpec& outFile) {
  FSRef parent;
  if (OSErr err = FolderRef(folder, parent); err != noErr) return err;
  std::vector<UniChar> uni;
  if (!NavNameToUnicode(name, uni)) return bdNamErr;
  return FSCreateFileUnicode(&parent, uni.size(), uni.data(), kFSCatInfoNone, nullptr, nullptr,
                             &outFile);
}

namespace {

// Gives the new file the old one's group (where the user may) and mode, with the owner's write
// bit kept for the document's own write; the exact mode follows once the data is in.
void TakeOldAccess(int fd, const struct stat& old) {
  if (fchown(fd, uid_t(-1), old.st_gid) != 0) {
    // Not a group of the user's: the file keeps the user's own group.
  }
  // The mask drops the file-type bits, and S_IWUSR is added so the owner can write: an old mode of
  // 0444 gives 0644 until the exact mode is restored.
  fchmod(fd, (old.st_mode & 07777) | S_IWUSR);
}

// Puts the file at `newPath` under `finalPath` and the item that stood there under `newPath`,
// in one step where the file system can; else through a second hidden name (`asidePath`),
// so that the old item has a name at every moment. The path the old item now has, or empty.
std::string SwapIn(const std::string& newPath, const std::string& finalPath,
                   const std::string& asidePath) {
  // RENAME_EXCHANGE swaps both names in one step; afterwards the old item stands at newPath.
  if (renameat2(AT_FDCWD, newPath.c_str(), AT_FDCWD, finalPath.c_str(), RENAME_EXCHANGE) == 0)
    return newPath;
  // Only a file system without the exchange falls back to two renames; any other failure ends here
  // with errno set.
  if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return {};
  if (std::rename(finalPath.c_str(), asidePath.c_str()) != 0) return {};
  if (std::rename(newPath.c_str(), finalPath.c_str()) != 0) {
    // A failed second rename puts the old item back under its name before reporting.
    std::rename(asidePath.c_str(), finalPath.c_str());
    return {};
  }
  return asidePath;
}

void SyncFolder(const std::string& folderPath) {
  // Flushes the folder's entries so the renames and the unlink reach the disk; a folder that
  // cannot be opened is passed over.
  const int dir = open(folderPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return;
  fsync(dir);
  close(dir);
}

}  // namespace

// The order is: find the host paths, refuse a missing target or a folder, make a uniquely named
// hidden file beside it, give it the old access, swap it into the final name, let `write` fill it,
// restore the mode, fsync, then unlink the old item and sync the folder. Each failure after the
// swap renames the old item back.
OSErr NavReplaceFile(const FSSpec& folder, ConstStringPtr name,
                     const std::function<void(FSSpec& file)>& write, FSSpec& outFile) {
  FSRef parent;
  if (OSErr err = FolderRef(folder, parent); err != noErr) return err;
  std::string folderPath;
  if (OSErr err = toolbox::files::PathOfRef(parent, folderPath); err != noErr) return err;
  std::vector<UniChar> uni;
  if (!NavNameToUnicode(name, uni)) return bdNamErr;
  const std::string hostName = toolbox::files::UnicodeToHostName(uni.data(), uni.size());
  const std::string finalPath = toolbox::files::JoinPath(folderPath, hostName);
  struct stat old;
  // lstat judges a link at the final name by itself, not by its target; a missing item ends here
  // with its errno's OSErr.
  if (lstat(finalPath.c_str(), &old) != 0) return toolbox::files::ErrnoToOSErr(errno);
  // A folder is never written over by a file.
  if (S_ISDIR(old.st_mode)) return toolbox::files::ErrnoToOSErr(EISDIR);
  // A hidden temporary name beside the old file, so that the renames stay on its volume.
  std::string tempName;
  FSRef tempRef;
  FSSpec tempSpec;
  OSErr err = dupFNErr;
  // Tries up to 100 suffixes while the name is taken: for "report" and process 412 the first is
  // ".report.sb-412-0", then ".report.sb-412-1".
  for (int n = 0; n < 100 && err == dupFNErr; ++n) {
    char suffix[32];
    std::snprintf(suffix, sizeof suffix, ".sb-%d-%d", int(getpid()), n);
    tempName = "." + hostName.substr(0, 200) + suffix;
    HFSUniStr255 tempUni;
    toolbox::files::HostNameToUnicode(tempName, &tempUni);
    err = FSCreateFileUnicode(&parent, tempUni.length, tempUni.unicode, kFSCatInfoNone, nullptr,
                              &tempRef, &tempSpec);
  }
  if (err != noErr) return err;
  const std::string tempPath = toolbox::files::JoinPath(folderPath, tempName);
  // The new file as made, never through a link planted under its name since.
  const int fd = open(tempPath.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  struct stat made;
  // The opened file must be a regular file owned by the effective user; otherwise it is closed and
  // removed, and a check failing after a good open is reported as EPERM.
  if (fd < 0 || fstat(fd, &made) != 0 || !S_ISREG(made.st_mode) || made.st_uid != geteuid()) {
    const OSErr openErr = toolbox::files::ErrnoToOSErr(fd < 0 ? errno : EPERM);
    if (fd >= 0) close(fd);
    unlink(tempPath.c_str());
    // An errno that maps to noErr still reports failure, as ioErr.
    return openErr == noErr ? ioErr : openErr;
  }
  // Nothing is written into the new file before it has the old one's access: a private file
  // never stands readable by others, even for a moment.
  if (S_ISREG(old.st_mode)) TakeOldAccess(fd, old);
  // The new, empty file takes the final name; the old one waits under a hidden name until
  // the document has written the new one, and comes back if it cannot.
  char asideSuffix[32];
  std::snprintf(asideSuffix, sizeof asideSuffix, ".sb-%d-old", int(getpid()));
  const std::string asidePath =
      toolbox::files::JoinPath(folderPath, "." + hostName.substr(0, 200) + asideSuffix);
  // From here the old item is at oldPath: the temporary path after an exchange, or asidePath after
  // the fallback.
  const std::string oldPath = SwapIn(tempPath, finalPath, asidePath);
  if (oldPath.empty()) {
    const OSErr swapErr = toolbox::files::ErrnoToOSErr(errno);
    close(fd);
    unlink(tempPath.c_str());
    return swapErr == noErr ? ioErr : swapErr;
  }
  FSRef finalRef;
  FSSpec finalSpec;
  // The file now at the final name is looked up to be handed to `write`; a failed lookup puts the
  // old item back and gives fnfErr.
  if (FSMakeFSRefUnicode(&parent, uni.size(), uni.data(), 0, &finalRef) != noErr ||
      FSRefMakeFSSpec(&finalRef, &finalSpec) != noErr) {
    std::rename(oldPath.c_str(), finalPath.c_str());
    close(fd);
    return fnfErr;
  }
  try {
    // `write` gets the FSSpec, not fd; fd serves only for the final mode and the fsync.
    write(finalSpec);
  } catch (...) {
    // The old item takes its name back over the half-written file.
    std::rename(oldPath.c_str(), finalPath.c_str());
    close(fd);
    throw;
  }
  // The data reaches the disk before the old file is let go, and the names after it.
  if (S_ISREG(old.st_mode)) fchmod(fd, old.st_mode & 07777);
  const bool synced = fsync(fd) == 0;
  close(fd);
  // A failed fsync brings the old item back over the new data.
  if (!synced) {
    const OSErr syncErr = toolbox::files::ErrnoToOSErr(errno);
    std::rename(oldPath.c_str(), finalPath.c_str());
    return syncErr == noErr ? ioErr : syncErr;
  }
  unlink(oldPath.c_str());
  SyncFolder(folderPath);
  outFile = finalSpec;
  return noErr;
}

// Maps the common creation errors to a French reason; an unlisted code such as -36 shows as «
// erreur -36 ».
std::string NavCreateErrorMessage(ConstStringPtr name, OSErr err) {
  const std::string shown = toolbox::text::MacRomanToUTF8(NameString(name));
  std::string why;
  switch (err) {
    case dskFulErr: why = "le disque est plein"; break;
    case wPrErr:
    case vLckdErr: why = "le volume est verrouillé"; break;
    case fLckdErr:
    case permErr:
    case afpAccessDenied: why = "vous n'avez pas l'autorisation d'écrire dans ce dossier"; break;
    case bdNamErr: why = "ce nom n'est pas accepté"; break;
    case dirNFErr:
    case fnfErr: why = "le dossier n'existe plus"; break;
    default: why = "erreur " + std::to_string(err); break;
  }
  return "Impossible de créer « " + shown + " » : " + why + ".";
}

}  // namespace filedialogs
