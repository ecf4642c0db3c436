#include "framework/URecentItems.h"

#include <cstdio>
#include <cstring>

#include "framework/LMenu.h"
#include "framework/LMenuBar.h"
#include "framework/UDebugging.h"
#include "toolbox/appleevents/AppleEvents.h"
#include "toolbox/base/ProcessSerialNumber.h"
#include "toolbox/files/Aliases.h"
#include "toolbox/files/Preferences.h"
#include "toolbox/memory/MacMemory.h"
#include "toolbox/menus/Menus.h"

using toolbox::files::StPreferencesLock;

namespace framework {
namespace {

// The stored list; empty when the key has none. Only its first ten entries count: more can
// only come from another writer, and they are dropped when the list is next written.
CFArrayValue ReadList(const char* key, bool* exists = nullptr, bool* cut = nullptr) {
  CFArrayValue list;
  const bool found = CFPreferencesCopyAppValue(key, kCFPreferencesCurrentApplication, &list);
  if (exists) *exists = found;
  if (cut) *cut = list.size() > std::size_t(kMaxRecentItems);
  if (list.size() > std::size_t(kMaxRecentItems)) list.resize(kMaxRecentItems);
  return list;
}

Boolean StoreList(const char* key, const CFArrayValue& list) {
  CFPreferencesSetAppValue(key, &list, kCFPreferencesCurrentApplication);
  return CFPreferencesAppSynchronize(kCFPreferencesCurrentApplication);
}

enum class Resolution { resolved, dead, offline };

// Resolves a copy of the entry's bytes, so that the stored record is never rewritten.
Resolution Resolve(const CFDataValue& data, FSSpec& spec) {
  Handle block = NewHandle(Size(data.size()));
  if (!block) return Resolution::dead;
  if (!data.empty()) std::memcpy(*block, data.data(), data.size());
  Boolean wasChanged = false;
  const OSErr err =
      ResolveAlias(nullptr, reinterpret_cast<AliasHandle>(block), &spec, &wasChanged);
  DisposeHandle(block);
  if (err == noErr) return Resolution::resolved;
  return toolbox::files::AliasRecordOffline(data.data(), data.size()) ? Resolution::offline
                                                                      : Resolution::dead;
}

bool SameItem(const FSSpec& a, const FSSpec& b) {
  return a.vRefNum == b.vRefNum && a.parID == b.parID &&
         std::memcmp(a.name, b.name, std::size_t(a.name[0]) + 1) == 0;
}

// The bytes of a new alias record of the item; false (with the message on standard output)
// when none could be made.
bool MakeAliasBytes(const FSSpec& item, CFDataValue& out) {
  AliasHandle alias = nullptr;
  const OSErr err = NewAlias(nullptr, &item, &alias);
  if (err != noErr || !alias) {
    std::printf("\n NewAlias error: %ld.", long(err ? err : memFullErr));
    std::fflush(stdout);
    return false;
  }
  Handle h = reinterpret_cast<Handle>(alias);
  const auto* bytes = reinterpret_cast<const UInt8*>(*h);
  out.assign(bytes, bytes + GetHandleSize(h));
  DisposeHandle(h);
  return true;
}

// Puts the new entry at the front of the working copy, keeping ten entries at most.
void PushFront(CFArrayValue& list, CFDataValue entry) {
  if (list.size() >= std::size_t(kMaxRecentItems)) list.resize(kMaxRecentItems - 1);
  list.insert(list.begin(), std::move(entry));
}

// Removes the entries that name an item that is gone (and, with `same`, those that name it);
// true when one was removed.
bool RemoveDeadEntries(CFArrayValue& list, const FSSpec* same) {
  bool removed = false;
  for (std::size_t i = 0; i < list.size();) {
    FSSpec spec{};
    const Resolution r = Resolve(list[i], spec);
    if (r == Resolution::dead || (r == Resolution::resolved && same && SameItem(spec, *same))) {
      list.erase(list.begin() + long(i));
      removed = true;
    } else {
      ++i;
    }
  }
  return removed;
}

// Drops the dead entries of a list, and the entries past the tenth; true when it was written.
bool DropDeadEntries(const char* key) {
  // Most calls find nothing to drop: only then is the lock taken and the list read again.
  bool cut = false;
  CFArrayValue peek = ReadList(key, nullptr, &cut);
  if (!RemoveDeadEntries(peek, nullptr) && !cut) return false;
  StPreferencesLock lock;
  CFArrayValue list = ReadList(key, nullptr, &cut);
  if (!RemoveDeadEntries(list, nullptr) && !cut) return false;
  return StoreList(key, list);
}

}  // namespace

std::vector<RecentEntry> ReadRecentEntries(const char* key) {
  std::vector<RecentEntry> out;
  const CFArrayValue list = ReadList(key);
  for (std::size_t i = 0; i < list.size(); ++i) {
    RecentEntry e;
    e.index = int(i);
    const Resolution r = Resolve(list[i], e.spec);
    e.resolved = r == Resolution::resolved;
    e.offline = r == Resolution::offline;
    out.push_back(e);
  }
  return out;
}

std::vector<FSSpec> RecentFolders(bool dropDead) {
  if (dropDead) DropDeadEntries(kRecentFoldersKey);
  std::vector<FSSpec> out;
  for (const RecentEntry& e : ReadRecentEntries(kRecentFoldersKey))
    if (e.resolved) out.push_back(e.spec);
  return out;
}

std::vector<FSSpec> RecentFiles() {
  std::vector<FSSpec> out;
  for (const RecentEntry& e : ReadRecentEntries(kRecentFilesKey))
    if (e.resolved) out.push_back(e.spec);
  return out;
}

bool DropDeadRecentFiles() { return DropDeadEntries(kRecentFilesKey); }

bool ClearRecentFiles() {
  bool exists = false;
  ReadList(kRecentFilesKey, &exists);
  if (!exists) return false;
  StPreferencesLock lock;
  return StoreList(kRecentFilesKey, {});
}

bool HasRecentFiles() { return !ReadList(kRecentFilesKey).empty(); }

void RebuildRecentFilesMenu() {
  LMenuBar* bar = LMenuBar::GetCurrentMenuBar();
  LMenu* menu = bar ? bar->FetchMenu(theResPref) : nullptr;
  if (!menu) return;
  MenuHandle menuH = menu->GetMacMenuH();
  while (CountMenuItems(menuH) > 2) menu->RemoveItem(1);
  // One item per entry that resolves, in the list's order; each keeps its entry's command,
  // so a skipped entry moves none of the others onto another file.
  SInt16 after = 0;
  for (const RecentEntry& e : ReadRecentEntries(kRecentFilesKey)) {
    if (!e.resolved) continue;
    menu->InsertCommand(e.spec.name, cmd_OpenRecent + e.index, after);
    ++after;
    EnableMenuItem(menuH, MenuItemIndex(after));
  }
  if (after == 0) return;
  // The menu opens, and so do the items that lead to it, even if the last update of the
  // menus found nothing to open in it.
  EnableMenuItem(menuH, 0);
  LMenu* other = nullptr;
  while (bar->FindNextMenu(other)) {
    MenuHandle h = other->GetMacMenuH();
    for (UInt16 i = 1, n = CountMenuItems(h); i <= n; ++i) {
      MenuID sub = 0;
      GetMenuItemHierarchicalID(h, SInt16(i), &sub);
      if (sub == theResPref) EnableMenuItem(h, MenuItemIndex(i));
    }
  }
}

void SendOpenDocumentsEvent(const FSSpec& file) {
  ProcessSerialNumber self{0, kCurrentProcess};
  AEAddressDesc address;
  ThrowIfOSErr_(AECreateDesc(typeProcessSerialNumber, &self, sizeof self, &address));
  AppleEvent event;
  const OSErr made = AECreateAppleEvent(kCoreEventClass, kAEOpenDocuments, &address,
                                        kAutoGenerateReturnID, kAnyTransactionID, &event);
  AEDisposeDesc(&address);
  ThrowIfOSErr_(made);
  OSErr err = AEPutParamPtr(&event, keyDirectObject, typeFSS, &file, sizeof file);
  if (err == noErr)
    err = AESend(&event, nullptr, kAENoReply, kAENormalPriority, kAEDefaultTimeout, nullptr,
                 nullptr);
  AEDisposeDesc(&event);
  ThrowIfOSErr_(err);
}

}  // namespace framework

using namespace framework;

Boolean Update_Preferences_Dir(const FSSpec& folder) {
  StPreferencesLock lock;
  CFArrayValue list = ReadList(kRecentFoldersKey);
  // At most one entry goes: the first that names the folder. Dead entries stay.
  for (std::size_t i = 0; i < list.size(); ++i) {
    FSSpec spec{};
    if (Resolve(list[i], spec) == Resolution::resolved && SameItem(spec, folder)) {
      list.erase(list.begin() + long(i));
      break;
    }
  }
  CFDataValue entry;
  if (!MakeAliasBytes(folder, entry)) return false;
  PushFront(list, std::move(entry));
  return StoreList(kRecentFoldersKey, list);
}

Boolean Update_Preferences_File(const FSSpec& file) {
  Boolean stored = false;
  {
    StPreferencesLock lock;
    CFArrayValue list = ReadList(kRecentFilesKey);
    RemoveDeadEntries(list, &file);
    CFDataValue entry;
    if (!MakeAliasBytes(file, entry)) return false;
    PushFront(list, std::move(entry));
    stored = StoreList(kRecentFilesKey, list);
  }
  RebuildRecentFilesMenu();
  return stored;
}
