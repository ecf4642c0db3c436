// Helper-kit calls over the File Manager.
#include "toolbox/files/FileHelpers.h"

#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "toolbox/base/MacRoman.h"
#include "toolbox/files/FileCatalog.h"
#include "toolbox/memory/MacMemory.h"

using namespace toolbox::files;

namespace {

// Resolves a spec to its catalog item. The host path that LocateSpec also fills in is dropped. A
// null spec gives paramErr, and any other error comes straight from LocateSpec.
OSErr ItemOf(const FSSpec* spec, Item& item) {
  if (!spec) return paramErr;
  std::string path;
  return LocateSpec(*spec, path, item);
}

void FillRecord(const Item& item, CInfoPBRec& pb, Str255 name) {
  pb = CInfoPBRec();
  toolbox::text::StringToPascal(SpecNameOfItem(item), name);
  FSCatalogInfo info;
  CatalogInfoOfItem(item, info);
  HFileInfo& f = pb.hFileInfo;
  f.ioNamePtr = name;
  f.ioVRefNum = item.vRefNum;
  // Bit 0x10 marks a folder, and the lock bit is copied from the catalog's node flags, so a locked
  // folder carries both bits.
  f.ioFlAttrib = SInt8((item.IsFolder() ? 0x10 : 0) | (info.nodeFlags & kFSNodeLockedMask));
  // Local seconds since 1904, as the classic records keep them.
  UInt32 zone = MacSecondsLocal(item.info.st_mtim) - MacSecondsUTC(item.info.st_mtim);
  // zone is local minus UTC seconds in UInt32 arithmetic. For a zone west of UTC the subtraction
  // wraps around, and adding it to the UTC creation date wraps back, so an offset of -3600 still
  // takes an hour off.
  UInt32 created = info.createDate.lowSeconds + zone;
  UInt32 modified = MacSecondsLocal(item.info.st_mtim);
  if (item.IsFolder()) {
    DirInfo& d = pb.dirInfo;
    std::memcpy(&d.ioDrUsrWds, info.finderInfo, sizeof(DInfo));
    d.ioDrDirID = SInt32(item.nodeID);
    // Folders holding more than 65535 items report 0xFFFF, because the field is only 16 bits.
    d.ioDrNmFls = UInt16(info.valence > 0xFFFF ? 0xFFFF : info.valence);
    d.ioDrCrDat = created;
    d.ioDrMdDat = modified;
    d.ioDrParID = SInt32(item.parentID);
  } else {
    std::memcpy(&f.ioFlFndrInfo, info.finderInfo, sizeof(FInfo));
    f.ioDirID = SInt32(item.nodeID);
    // Data lengths above 0x7FFFFFFF are clamped to that value so the signed 32-bit field never
    // turns negative.
    f.ioFlLgLen = SInt32(std::min<UInt64>(info.dataLogicalSize, 0x7FFFFFFF));
    f.ioFlCrDat = created;
    f.ioFlMdDat = modified;
    f.ioFlParID = SInt32(item.parentID);
  }
}

// Returns true when the walk was asked to stop.
bool Walk(const Item& folder, UInt16 level, UInt16 maxLevels, IterateFilterProcPtr filter,
          void* data) {
  std::vector<std::string> names;
  // ListFolder's result is not checked, so an unreadable folder yields no names and that branch of
  // the walk ends quietly.
  ListFolder(folder.path, names);
  for (const std::string& name : names) {
    Item item;
    // An entry that can no longer be found, for example one removed after the listing, is skipped
    // rather than ending the walk.
    if (!ItemInFolder(folder, name, item)) continue;
    CInfoPBRec pb;
    Str255 specName;
    FillRecord(item, pb, specName);
    Boolean quit = false;
    // The callback sees each item before any descent into it, which is what puts a folder ahead of
    // its contents.
    filter(&pb, &quit, data);
    if (quit) return true;
    // Example with maxLevels 2: items of the start folder are level 1, and their sub-folders are
    // entered as level 2. Sub-folders found there are reported but not entered. maxLevels 0 sets
    // no limit. A stop request deep in the recursion returns true through every level.
    if (item.IsFolder() && (maxLevels == 0 || level < maxLevels) &&
        Walk(item, UInt16(level + 1), maxLevels, filter, data))
      return true;
  }
  return false;
}

}  // namespace

// An FSSpec is built first and then converted, and the first error from either step is returned.
OSErr FSMakeFSRef(FSVolumeRefNum volRefNum, SInt32 dirID, ConstStr255Param name, FSRef* ref) {
  FSSpec spec;
  OSErr err = FSMakeFSSpec(volRefNum, dirID, name, &spec);
  if (err) return err;
  return FSpMakeFSRef(&spec, ref);
}

OSErr FSpGetDirectoryID(const FSSpec* spec, SInt32* theDirID, Boolean* isDirectory) {
  Item item;
  if (OSErr err = ItemOf(spec, item)) return err;
  // A link is replaced by its target only when the target resolves to a folder. Otherwise the
  // link's own node ID is reported, with isDirectory false.
  if (S_ISLNK(item.info.st_mode)) {
    Item target;
    if (ResolveLinkItem(item, target) && target.IsFolder()) item = target;
  }
  // Either output pointer may be null; only the non-null ones are written.
  if (theDirID) *theDirID = SInt32(item.nodeID);
  if (isDirectory) *isDirectory = item.IsFolder();
  return noErr;
}

OSErr GetDirectoryID(SInt16 vRefNum, SInt32 dirID, ConstStr255Param name, SInt32* theDirID,
                     Boolean* isDirectory) {
  FSSpec spec;
  OSErr err = FSMakeFSSpec(vRefNum, dirID, name, &spec);
  if (err) return err;
  return FSpGetDirectoryID(&spec, theDirID, isDirectory);
}

OSErr FSpIterateDirectory(const FSSpec* spec, UInt16 maxLevels, IterateFilterProcPtr iterateFilter,
                          void* yourDataPtr) {
  if (!iterateFilter) return paramErr;
  Item folder;
  if (OSErr err = ItemOf(spec, folder)) return err;
  if (S_ISLNK(folder.info.st_mode)) {
    Item target;
    // Unlike FSpGetDirectoryID, any resolvable target replaces the link here, and the folder test
    // below then decides.
    if (ResolveLinkItem(folder, target)) folder = target;
  }
  if (!folder.IsFolder()) return dirNFErr;
  // Whether the callback stopped the walk is not reported. Once the walk starts, the call returns
  // noErr.
  Walk(folder, 1, maxLevels, iterateFilter, yourDataPtr);
  return noErr;
}

OSErr IterateDirectory(SInt16 vRefNum, SInt32 dirID, ConstStr255Param name, UInt16 maxLevels,
                       IterateFilterProcPtr iterateFilter, void* yourDataPtr) {
  FSSpec spec;
  OSErr err = FSMakeFSSpec(vRefNum, dirID, name, &spec);
  if (err) return err;
  return FSpIterateDirectory(&spec, maxLevels, iterateFilter, yourDataPtr);
}

OSErr FSGetFileDirName(const FSRef* ref, HFSUniStr255* outName) {
  // Only the name output is requested; all the other outputs are passed as null.
  return FSGetCatalogInfo(ref, kFSCatInfoNone, nullptr, outName, nullptr, nullptr);
}

OSErr FSpGetFullPath(const FSSpec* spec, SInt16* fullPathLength, Handle* fullPath) {
  // Outputs are cleared first, so an early failure leaves a null handle and a zero length.
  if (fullPath) *fullPath = nullptr;
  if (fullPathLength) *fullPathLength = 0;
  Item item;
  OSErr err = ItemOf(spec, item);
  // fnfErr is let through because a spec naming a missing item still has a path: its parent
  // folder's path plus the name it gives.
  if (err && err != fnfErr) return err;
  std::string path;
  Item folder;
  if (err == fnfErr) {  // a missing item: its folder's path and the name as given
    // For a missing item the path starts with the spec's own name, with no colon, and the walk
    // upward starts at the folder named by parID.
    path.assign(reinterpret_cast<const char*>(spec->name + 1), FSSpecNameLength(*spec));
    if (!ItemOfNode(spec->vRefNum, UInt32(spec->parID), folder)) return dirNFErr;
  } else {
    // An existing item contributes its spec name, with ':' added for a folder. The root folder
    // needs no parent lookup.
    path = SpecNameOfItem(item) + (item.IsFolder() ? ":" : "");
    if (item.nodeID != UInt32(fsRtDirID) && !ItemOfNode(item.vRefNum, item.parentID, folder))
      return dirNFErr;
  }
  // Example: file b in folder a on volume V builds "b", then "a:b", then "V:a:b". The root folder
  // V itself skips the loop and gives "V:".
  if (err == fnfErr || item.nodeID != UInt32(fsRtDirID)) {
    while (true) {
      path = SpecNameOfItem(folder) + ":" + path;
      if (folder.nodeID == UInt32(fsRtDirID)) break;
      if (!ItemOfNode(folder.vRefNum, folder.parentID, folder)) return dirNFErr;
    }
  }
  Handle h = nullptr;
  // The handle holds the path bytes with no terminator. It is disposed of when the caller passed
  // no fullPath to receive it.
  if (OSErr e = PtrToHand(path.data(), &h, Size(path.size()))) return e;
  if (fullPath) *fullPath = h;
  else DisposeHandle(h);
  // The reported length is clamped to 0x7FFF to fit the 16-bit output, while the handle keeps the
  // whole path.
  if (fullPathLength) *fullPathLength = SInt16(std::min<size_t>(path.size(), 0x7FFF));
  // A missing item still returns fnfErr, even though a path and a handle were produced for it.
  return err;
}

OSErr FSCheckLock(const FSRef* ref) {
  Item item;
  // A null ref and a ref that no longer resolves both give errFSBadFSRef.
  if (!ref || !ItemOfRef(*ref, item)) return errFSBadFSRef;
  return ItemLockState(item);
}

OSErr FSGetDirAccess(const FSRef* ref, SInt32* ownerID, SInt32* groupID, SInt32* accessRights) {
  Item item;
  if (!ref || !ItemOfRef(*ref, item)) return errFSBadFSRef;
  if (!item.IsFolder()) return dirNFErr;
  mode_t m = item.info.st_mode;
  auto bits = [](bool x, bool r, bool w) { return UInt32((x ? 1 : 0) | (r ? 2 : 0) | (w ? 4 : 0)); };
  // Owner rights sit in the low byte, group in the next, everyone in the third. Example: mode 0755
  // gives owner 7, group 3 and everyone 3, so rights is 0x00030307.
  UInt32 rights = bits(m & S_IXUSR, m & S_IRUSR, m & S_IWUSR) |
                  bits(m & S_IXGRP, m & S_IRGRP, m & S_IWGRP) << 8 |
                  bits(m & S_IXOTH, m & S_IROTH, m & S_IWOTH) << 16;
  // The user's own rights come from access() on the host path rather than from the mode bits. 0x80
  // is added when the process's effective user ID owns the folder.
  UInt32 user = bits(access(item.path.c_str(), X_OK) == 0, access(item.path.c_str(), R_OK) == 0,
                     access(item.path.c_str(), W_OK) == 0);
  if (item.info.st_uid == geteuid()) user |= 0x80;
  rights |= user << 24;
  if (ownerID) *ownerID = SInt32(item.info.st_uid);
  if (groupID) *groupID = SInt32(item.info.st_gid);
  if (accessRights) *accessRights = SInt32(rights);
  return noErr;
}

std::optional<std::vector<UInt8>> HFSFlavorRecordOfPath(const std::string& utf8Path) {
  FSRef ref;
  // A path with an embedded NUL is refused, because c_str() would cut it short and name a
  // different item.
  if (utf8Path.find('\0') != std::string::npos ||
      FSPathMakeRef(reinterpret_cast<const UInt8*>(utf8Path.c_str()), &ref, nullptr) != noErr)
    return std::nullopt;
  FSSpec spec;
  if (FSGetCatalogInfo(&ref, kFSCatInfoNone, nullptr, nullptr, &spec, nullptr) != noErr)
    return std::nullopt;
  FInfo info;
  // If the Finder info cannot be read, as for a folder, type, creator and flags all stay zero.
  if (FSpGetFInfo(&spec, &info) != noErr) info = FInfo{};
  // Layout: type at offset 0, creator at 4, flags at 8, then the FSSpec from offset 10. Each is
  // copied in host byte order.
  std::vector<UInt8> record(4 + 4 + 2 + sizeof spec);
  std::memcpy(record.data(), &info.fdType, 4);
  std::memcpy(record.data() + 4, &info.fdCreator, 4);
  std::memcpy(record.data() + 8, &info.fdFlags, 2);
  std::memcpy(record.data() + 10, &spec, sizeof spec);
  return record;
}
