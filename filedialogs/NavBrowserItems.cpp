// The file browser's item records, folder chain, listing, filter and order.
#include "filedialogs/NavBrowserItems.h"

#include <cstring>

#include "toolbox/files/Aliases.h"
#include "toolbox/files/FileCatalog.h"
#include "toolbox/files/FileHelpers.h"
#include "toolbox/files/FolderLookup.h"
#include "toolbox/memory/MacMemory.h"
#include "toolbox/textutils/TextUtils.h"

namespace filedialogs {

// The folder chain of the last show, shared by every instance: record pointers from the shown item
// up toward the volume root, ended by a null entry, with itemTreeSize counting the entries the
// listing may still use.
FSSpec** NavBrowserItems::theItemTree = nullptr;
SInt16 NavBrowserItems::itemTreeSize = 0;

namespace {

// Parent IDs must match and the Pascal names must match byte for byte, length first, so names that
// differ only in case do not match.
bool SameParentAndName(const FSSpec& a, SInt32 parID, ConstStr255Param name) {
  return a.parID == parID && a.name[0] == name[0] && std::memcmp(a.name + 1, name + 1, name[0]) == 0;
}

// Each append copies the pointers into an array one longer and frees the old array; the records
// pointed at are not freed here.
void AppendToTree(FSSpec* record) {
  FSSpec** grown = new FSSpec*[size_t(NavBrowserItems::itemTreeSize) + 1];
  for (SInt16 i = 0; i < NavBrowserItems::itemTreeSize; ++i) grown[i] = NavBrowserItems::theItemTree[i];
  grown[NavBrowserItems::itemTreeSize] = record;
  delete[] NavBrowserItems::theItemTree;
  NavBrowserItems::theItemTree = grown;
  ++NavBrowserItems::itemTreeSize;
}

// Modification date of an item in seconds since 1904; 0 when it cannot be read.
UInt32 ModificationDate(const FSSpec& spec) {
  FSRef ref;
  FSCatalogInfo info;
  if (FSpMakeFSRef(&spec, &ref) != noErr ||
      FSGetCatalogInfo(&ref, kFSCatInfoContentMod, &info, nullptr, nullptr, nullptr) != noErr)
    return 0;
  return info.contentModDate.lowSeconds;
}

}  // namespace

NavBrowserItems::NavBrowserItems(Boolean filesEnabled, Boolean showInvisibles, OSType creator,
                                 std::vector<OSType> types)
    : mFilesEnabled(filesEnabled), mShowInvisibles(showInvisibles), mCreator(creator),
      mTypeCount(SInt16(types.size())) {
  if (!types.empty()) {
    mTypes = new OSType[types.size()];
    std::copy(types.begin(), types.end(), mTypes);
  }
}

NavBrowserItems::~NavBrowserItems() {
  delete[] mTypes;
  for (FSSpec* record : mRecords) DisposeItem(record);
}

// Records adopted here are deleted by the destructor or by Dispose; a null record passes through
// without being adopted.
FSSpec* NavBrowserItems::Adopt(FSSpec* record) const {
  if (record) mRecords.insert(record);
  return record;
}

FSSpec* NavBrowserItems::ShowPlace(ControlRef browser, const FSSpec& spec) {
  if (browser) SetDataBrowserTarget(browser, kDataBrowserNoItem);
  FSSpec* record = Adopt(NewItem(spec));
  itemTreeSize = 0;
  OSErr err = FSSpecToparIDS(*record);
  for (SInt16 i = 0; i < itemTreeSize; ++i) Adopt(theItemTree[i]);
  // The chain for an item in /Vol/A/B is [item, B, A, Vol, null], five entries; dropping two
  // leaves three, so the listing matches A first, then B, then the item, and never the root entry
  // or the null end.
  itemTreeSize = SInt16(itemTreeSize - 2);
  // On a complete walk the chain's copy of the item becomes the target, so the row the listing
  // gives for it is that same record; otherwise the fresh copy is the target. Whichever copy goes
  // unused is left for ReleaseStrays.
  mChainTargeted = err == noErr && theItemTree && theItemTree[0];
  mTarget = mChainTargeted ? theItemTree[0] : record;
  if (browser) {
    SetDataBrowserTarget(browser, IDOf(mTarget));
    RevealDataBrowserItem(browser, IDOf(mTarget), kDataBrowserNoItem, kDataBrowserRevealOnly);
  }
  // The chain lasts only through the target and reveal calls above, so only listings the control
  // makes during those calls can match it.
  ReleaseItemTree();
  return mTarget;
}

// Strays are collected first and disposed after both loops, because Dispose erases from mRecords
// while the first loop is walking it. Without a browser, every checked record but the target is a
// stray.
void NavBrowserItems::ReleaseStrays(ControlRef browser) {
  // The listings' records the control reported as rows stay rows until it reports them
  // removed: only the others are asked about.
  std::vector<FSSpec*> strays;
  auto check = [&](FSSpec* record) {
    if (record == mTarget) return;
    DataBrowserItemState state;
    if (!browser || GetDataBrowserItemState(browser, IDOf(record), &state) != noErr)
      strays.push_back(record);
    else
      mRows.MarkRow(record);
  };
  for (FSSpec* record : mRecords) check(record);
  for (FSSpec* record : mRows.Unconfirmed()) check(record);
  for (FSSpec* record : strays) Dispose(record);
}

void NavBrowserItems::Dispose(FSSpec* record) {
  // The target is never disposed, so the shown place keeps its record; a pointer that mRows.Free
  // does not take and that is not in mRecords is left alone.
  if (!record || record == mTarget) return;
  if (mRows.Free(record)) return;
  if (!mRecords.erase(record)) return;
  DisposeItem(record);
}

void NavBrowserItems::ItemRemoved(DataBrowserItemID item) { Dispose(ItemOf(item)); }

void NavBrowserItems::ItemAdded(DataBrowserItemID item) { mRows.MarkRow(ItemOf(item)); }

FSSpec* NavBrowserItems::NewItem(const FSSpec& spec) {
  FSSpec* item = new FSSpec;
  item->vRefNum = spec.vRefNum;
  item->parID = spec.parID;
  // Names longer than 63 bytes are cut: a 70-byte name keeps its first 63 bytes and a length byte
  // of 63.
  std::memcpy(item->name, spec.name, size_t(std::min<UInt8>(spec.name[0], 63)) + 1);
  item->name[0] = std::min<UInt8>(spec.name[0], 63);
  return item;
}

void NavBrowserItems::DisposeItem(FSSpec* item) { delete item; }

// Walks from the item's parent up to the root, one catalog lookup per folder. An index of -1 makes
// the lookup describe folder dirID itself, giving its name and its own parent for the next step.
OSErr NavBrowserItems::FSSpecToparIDS(const FSSpec& spec) {
  ReleaseItemTree();
  itemTreeSize = 0;
  SInt32 dirID = spec.parID;
  bool first = true;
  OSErr err = noErr;
  while (true) {
    // Bounds the walk: a chain reaching kMaxChainDepth entries ends with dirNFErr.
    if (itemTreeSize >= kMaxChainDepth) {
      err = dirNFErr;
      break;
    }
    CInfoPBRec pb;
    Str255 name = {};
    pb.dirInfo.ioNamePtr = name;
    pb.dirInfo.ioVRefNum = spec.vRefNum;
    pb.dirInfo.ioDrDirID = dirID;
    pb.dirInfo.ioFDirIndex = -1;
    err = PBGetCatInfoSync(&pb);
    if (err) break;
    // The item's own record goes in only after the first lookup succeeds, so a failure there
    // leaves a chain holding just the null end, and ShowPlace targets its fresh copy.
    if (first) {
      AppendToTree(NewItem(spec));
      first = false;
    }
    FSSpec folder;
    folder.vRefNum = spec.vRefNum;
    folder.parID = pb.dirInfo.ioDrParID;
    std::memcpy(folder.name, name, size_t(std::min<UInt8>(name[0], 63)) + 1);
    folder.name[0] = std::min<UInt8>(name[0], 63);
    AppendToTree(NewItem(folder));
    if (dirID == fsRtDirID) break;
    dirID = pb.dirInfo.ioDrParID;
  }
  AppendToTree(nullptr);  // the empty entry that ends the chain
  return err;
}

void NavBrowserItems::ReleaseItemTree() {
  delete[] theItemTree;
  theItemTree = nullptr;
  itemTreeSize = 0;
}

// The alias is resolved in place, so resolved starts as a copy. The method answers whether
// resolution succeeded; on failure, the item counts as a folder only if the directory lookup says
// so.
bool NavBrowserItems::ResolveItem(const FSSpec& item, FSSpec& resolved, Boolean& isFolder) {
  resolved = item;
  Boolean wasAliased = false;
  isFolder = false;
  if (ResolveAliasFile(&resolved, false, &isFolder, &wasAliased) != noErr) {
    resolved = item;  // unresolved: judged as the record itself
    SInt32 id;
    if (FSpGetDirectoryID(&item, &id, &isFolder) != noErr) isFolder = false;
    return false;
  }
  return true;
}

Boolean NavBrowserItems::PassesFilter(const FSSpec& item) const {
  FSSpec resolved;
  Boolean isFolder = false;
  ResolveItem(item, resolved, isFolder);
  if (isFolder) return true;
  // Folders always pass. With no types, or with files disabled, a file passes exactly when files
  // are enabled; otherwise its type must be the first listed type and its creator the given
  // creator.
  if (mTypeCount == 0 || !mFilesEnabled) return mFilesEnabled;
  FInfo info;
  if (FSpGetFInfo(&resolved, &info) != noErr) return false;
  return info.fdType == mTypes[0] && info.fdCreator == mCreator;
}

Boolean NavBrowserItems::IsContainer(const FSSpec& item) const {
  FSSpec resolved;
  Boolean isFolder = false;
  ResolveItem(item, resolved, isFolder);
  return isFolder;
}

OSStatus NavBrowserItems::StateProperty(DataBrowserItemID item, DataBrowserPropertyID property,
                                        Boolean setValue, Boolean* answer) const {
  // Only reads are answered. A write or the empty item gets the not-supported status, which
  // GetSetItemData passes back unchanged.
  if (setValue || item == kDataBrowserNoItem) return errDataBrowserPropertyNotSupported;
  const FSSpec& spec = *ItemOf(item);
  switch (property) {
    case kDataBrowserItemIsActiveProperty:
    case kDataBrowserItemIsSelectableProperty: *answer = PassesFilter(spec); return noErr;
    case kDataBrowserItemIsEditableProperty: *answer = false; return noErr;
    case kDataBrowserItemIsContainerProperty: *answer = IsContainer(spec); return noErr;
    default: return errDataBrowserPropertyNotSupported;
  }
}

OSStatus NavBrowserItems::GetSetItemData(DataBrowserItemID item, DataBrowserPropertyID property,
                                         DataBrowserItemDataRef itemData, Boolean setValue) const {
  Boolean answer = false;
  OSStatus status = StateProperty(item, property, setValue, &answer);
  if (status == noErr) status = SetDataBrowserItemDataBooleanValue(itemData, answer);
  return status;
}

Boolean NavBrowserItems::Compare(DataBrowserItemID one, DataBrowserItemID two,
                                 DataBrowserPropertyID sortProperty) {
  if (one == kDataBrowserNoItem || two == kDataBrowserNoItem) return false;
  const FSSpec& a = *ItemOf(one);
  const FSSpec& b = *ItemOf(two);
  // Dates sort oldest first, with unreadable dates counted as 0; any other sort property orders by
  // name through CompareString.
  if (sortProperty == FourCC("date")) return ModificationDate(a) < ModificationDate(b);
  return CompareString(a.name, b.name, nullptr) < 0;
}

void NavBrowserItems::MyFillLDataNAVBrowserProc(const CInfoPBRec* const entry, Boolean* quit,
                                                void* context) {
  auto* c = static_cast<ListContext*>(context);
  *quit = false;
  const HFileInfo& f = entry->hFileInfo;
  ConstStr255Param name = f.ioNamePtr;
  // Empty names and names starting with a dot are never listed, whatever mShowInvisibles says.
  if (!name || name[0] == 0 || name[1] == '.') return;
  // Bit 0x10 of the attributes marks a folder, whose parent is read from the directory fields; a
  // file's parent comes from the file fields.
  bool folder = f.ioFlAttrib & 0x10;
  SInt32 parID = folder ? entry->dirInfo.ioDrParID : f.ioFlParID;
  // The folders on the path of a shown folder are listed under the chain's own records, so
  // that the records the show operation names as target and selection are rows.
  if (c->columnView && itemTreeSize > 0 && theItemTree) {
    // The last usable chain entry is matched and then consumed, so each deeper listing looks one
    // entry lower.
    FSSpec* next = theItemTree[itemTreeSize - 1];
    if (next && SameParentAndName(*next, parID, name)) {
      (*c->addRow)(c->container, next);
      --itemTreeSize;
      return;
    }
  } else if (theItemTree && theItemTree[0] && SameParentAndName(*theItemTree[0], parID, name)) {
    (*c->addRow)(c->container, theItemTree[0]);
    // Outside column view, only the chain's first record, the shown item itself, is reused, and it
    // is not consumed.
    return;
  }
  UInt16 flags = folder ? entry->dirInfo.ioDrUsrWds.frFlags : f.ioFlFndrInfo.fdFlags;
  // Invisible items are skipped unless invisibles are shown; chain records matched above were
  // added before this check.
  if ((flags & kIsInvisible) && !c->items->mShowInvisibles) return;
  FSSpec spec;
  spec.vRefNum = f.ioVRefNum;
  spec.parID = parID;
  std::memcpy(spec.name, name, size_t(std::min<UInt8>(name[0], 63)) + 1);
  spec.name[0] = std::min<UInt8>(name[0], 63);
  (*c->addRow)(c->container, c->items->mRows.Make(spec));
}

void NavBrowserItems::ListContainer(const AddRowProc& addRow, DataBrowserItemID opened,
                                    Boolean columnView, const ProgressProc* progress) {
  if (opened == kDataBrowserNoItem) return;
  const FSSpec& item = *ItemOf(opened);
  FSSpec folder;
  Boolean isFolder = false;
  // An alias opens as the folder it resolves to; anything else is listed as the record itself.
  if (!ResolveItem(item, folder, isFolder) || !isFolder) folder = item;
  // The children of a volume root go in at the browser's top level, since no container is named
  // for them.
  ListContext context{this, &addRow, item.parID == fsRtParID ? kDataBrowserNoItem : opened,
                      columnView, progress};
  IterateOneLevel(folder, &context);
}

// One level of a folder, as the folder iteration hands it, with only what the listing reads
// (name, volume, parent, the folder bit and the Finder flags): a big folder is listed
// without reading each file's content for its type. Dot names are left out before they
// are even looked up, as the listing skips them.
void NavBrowserItems::IterateOneLevel(const FSSpec& folder, ListContext* context) {
  std::string path;
  toolbox::files::Item folderItem;
  if (toolbox::files::PathOfSpec(folder, path) != noErr ||
      !toolbox::files::ItemAtPath(path, folderItem) || !folderItem.IsFolder())
    return;
  std::vector<std::string> names;
  toolbox::files::ListFolder(folderItem.path, names);
  const std::size_t total = names.size();
  // Progress is reported only for folders larger than one slice: once every kListingSlice entries
  // with the index reached, then once more with the total.
  const ProgressProc* progress = total > kListingSlice ? context->progress : nullptr;
  std::size_t sliceLeft = kListingSlice;
  const toolbox::files::FolderLookup lookup(folderItem);
  toolbox::files::Item item;  // one for every entry: its path's buffer is reused
  for (std::size_t i = 0; i < total; ++i) {
    if (progress && --sliceLeft == 0) {
      sliceLeft = kListingSlice;
      (*progress)(i, total);
    }
    const std::string& hostName = names[i];
    if (hostName.empty() || hostName[0] == '.') continue;
    if (!lookup.Find(hostName, item)) continue;
    CInfoPBRec pb;
    Str255 name;
    toolbox::files::SpecNameOfItem(item, name);
    UInt8 finder[16] = {};
    toolbox::files::StoredFinderInfo(item, finder);
    HFileInfo& f = pb.hFileInfo;
    f.ioNamePtr = name;
    f.ioVRefNum = item.vRefNum;
    // The entry is built in the shape MyFillLDataNAVBrowserProc reads: the folder bit, then the
    // stored Finder bytes copied as DInfo or FInfo, with the IDs in the matching fields.
    f.ioFlAttrib = SInt8(item.IsFolder() ? 0x10 : 0);
    if (item.IsFolder()) {
      std::memcpy(&pb.dirInfo.ioDrUsrWds, finder, sizeof(DInfo));
      pb.dirInfo.ioDrDirID = SInt32(item.nodeID);
      pb.dirInfo.ioDrParID = SInt32(item.parentID);
    } else {
      std::memcpy(&f.ioFlFndrInfo, finder, sizeof(FInfo));
      f.ioDirID = SInt32(item.nodeID);
      f.ioFlParID = SInt32(item.parentID);
    }
    Boolean quit = false;
    MyFillLDataNAVBrowserProc(&pb, &quit, context);
    if (quit) break;
  }
  if (progress) (*progress)(total, total);
}

// Each row is added to the control on its own, one item per call, under the container the listing
// names.
void NavBrowserItems::ListContainer(ControlRef browser, DataBrowserItemID opened, Boolean columnView) {
  ListContainer(
      [browser](DataBrowserItemID container, FSSpec* row) {
        DataBrowserItemID id = IDOf(row);
        AddDataBrowserItems(browser, container, 1, &id, kDataBrowserItemNoProperty);
      },
      opened, columnView);
}

}  // namespace filedialogs
