// File Manager calls over the host's files.
#include "toolbox/files/Files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "toolbox/base/MacRoman.h"
#include "toolbox/files/FileCatalog.h"
#include "toolbox/files/FolderLookup.h"
#include "toolbox/files/Folders.h"
#include "toolbox/files/Trash.h"
#include "toolbox/files/VolumeList.h"

using namespace toolbox::files;

namespace {

std::string NameOf(ConstStr255Param p) {
  // A null pointer gives an empty string. Otherwise the first byte is the length and the bytes
  // after it are the name.
  return p ? std::string(reinterpret_cast<const char*>(p + 1), p[0]) : std::string();
}

// The folder a (vRefNum, dirID) pair names; dirID 0 is the volume's root.
OSErr FolderOf(SInt16 vRefNum, SInt32 dirID, Item& folder) {
  VolumeInfo vol;
  if (!FindVolume(vRefNum, vol)) return nsvErr;
  if (dirID == 0) dirID = fsRtDirID;
  // The parent of the root is not a folder item, so it cannot serve as a containing folder here.
  if (dirID == fsRtParID) return dirNFErr;
  // The node must exist and be a folder; the ID of a file gives dirNFErr.
  if (!ItemOfNode(vol.vRefNum, UInt32(dirID), folder) || !folder.IsFolder()) return dirNFErr;
  return noErr;
}

void SetSpec(FSSpec* spec, SInt16 vRefNum, SInt32 parID, const std::string& name) {
  *spec = FSSpec();
  spec->vRefNum = vRefNum;
  spec->parID = parID;
  // The name is cut to its first 63 bytes before it is stored as a Pascal string.
  toolbox::text::StringToPascal(name.substr(0, 63), spec->name);
}

// A name, or a partial path (":a:b", "::c") or a full path ("Volume:a:b") with ':' between
// folders, as the classic calls take them.
OSErr Walk(SInt16 vRefNum, SInt32 dirID, const std::string& name, FSSpec* spec) {
  Item folder;
  std::string rest = name;
  // A colon anywhere except at the start marks a full path. A leading colon, or no colon at all,
  // is resolved relative to (vRefNum, dirID).
  if (name.find(':') != std::string::npos && name[0] != ':') {
    // A full path: the first part names the volume.
    std::string volName = name.substr(0, name.find(':'));
    bool found = false;
    for (auto& v : Volumes()) {
      Item root;
      // The volume is found by exact comparison of its root's spec name with the text before the
      // first colon.
      if (ItemAtPath(v.root, root) && SpecNameOfItem(root) == volName) {
        folder = root;
        found = true;
        break;
      }
    }
    if (!found) return nsvErr;
    // rest keeps its leading colon, so the parse below treats the remainder as relative to that
    // volume's root.
    rest = name.substr(name.find(':'));
  } else {
    OSErr err = FolderOf(vRefNum, dirID, folder);
    if (err) return err;
  }
  // Split the rest at colons; a leading colon means "in this folder", each further empty
  // part means "up one folder".
  std::vector<std::string> parts;
  size_t i = 0;
  // Example: ":a:b" splits into "a" and "b", "::c" into "" and "c" (up one, then c), and a name
  // with no colon is a single part.
  if (!rest.empty() && rest[0] == ':') i = 1;
  while (i <= rest.size()) {
    size_t j = rest.find(':', i);
    if (j == std::string::npos) j = rest.size();
    parts.push_back(rest.substr(i, j - i));
    i = j + 1;
  }
  // A trailing colon: the path names a folder, and only a folder.
  const bool folderOnly = !rest.empty() && rest.back() == ':';
  // Example: "Vol:a:" leaves rest ":a:", which splits into "a" and "". The trailing empty part is
  // dropped and folderOnly is set.
  if (folderOnly) parts.pop_back();
  for (size_t k = 0; k < parts.size(); ++k) {
    const std::string& part = parts[k];
    bool last = k + 1 == parts.size();
    if (part.empty()) {
      // Going up from the root fails, since nothing lies above it.
      if (folder.nodeID == UInt32(fsRtDirID)) return dirNFErr;
      Item up;
      if (!ItemOfNode(folder.vRefNum, folder.parentID, up)) return dirNFErr;
      folder = up;
      continue;
    }
    // A part longer than 63 bytes is refused before any lookup.
    if (part.size() > 63) return bdNamErr;
    Item child;
    if (!FindEntry(folder, part, child)) {
      if (!last) return dirNFErr;
      // A missing last part still fills in the spec with the parent folder and the name, and
      // returns fnfErr. Create calls rely on this. A missing middle part gives dirNFErr instead.
      SetSpec(spec, folder.vRefNum, SInt32(folder.nodeID), part);
      return fnfErr;
    }
    // A file named with a trailing colon does not end here. It falls through to the alias step
    // below, which must lead to a folder or fail.
    if (last && !(folderOnly && !child.IsFolder())) {
      SpecOfItem(child, *spec);
      return noErr;
    }
    if (!child.IsFolder()) {
      Item target;  // an alias file of a folder leads on
      if (!ResolveLinkItem(child, target) || !target.IsFolder()) return dirNFErr;
      child = target;
    }
    folder = child;
  }
  // Reached when the last part moved up a folder, or when a folder-only path ended on a folder or
  // on an alias to one.
  SpecOfItem(folder, *spec);  // the path named a folder itself
  return noErr;
}

OSErr ItemOfSpec(const FSSpec* spec, Item& item) {
  if (!spec) return paramErr;
  std::string path;
  return LocateSpec(*spec, path, item);
}

OSErr ItemOfRefChecked(const FSRef* ref, Item& item) {
  if (!ref) return paramErr;
  return ItemOfRef(*ref, item) ? noErr : errFSBadFSRef;
}

}  // namespace

bool EqualFSSpec(const FSSpec& a, const FSSpec& b) {
  const UInt8 n = FSSpecNameLength(a);
  // Names are compared byte for byte, so two specs whose names differ only in case are unequal.
  return a.vRefNum == b.vRefNum && a.parID == b.parID && n == FSSpecNameLength(b) &&
         std::memcmp(a.name + 1, b.name + 1, n) == 0;
}

OSErr FSMakeFSSpec(SInt16 vRefNum, SInt32 dirID, ConstStr255Param fileName, FSSpec* spec) {
  if (!spec) return paramErr;
  std::string name = NameOf(fileName);
  // A null or empty name makes the spec name the folder (vRefNum, dirID) itself.
  if (name.empty()) {
    Item folder;
    OSErr err = FolderOf(vRefNum, dirID, folder);
    if (err) return err;
    SpecOfItem(folder, *spec);
    return noErr;
  }
  // A full path is routed to Walk even under fsRtParID, since it names its volume itself.
  if (dirID == fsRtParID && name.find(':') == std::string::npos) {
    // The parent of the root holds only the root, under the volume's name.
    VolumeInfo vol;
    Item root;
    if (!FindVolume(vRefNum, vol) || !ItemAtPath(vol.root, root)) return nsvErr;
    if (SpecNameOfItem(root) != name) return fnfErr;
    SpecOfItem(root, *spec);
    return noErr;
  }
  return Walk(vRefNum, dirID, name, spec);
}

OSErr FSpMakeFSRef(const FSSpec* source, FSRef* newRef) {
  Item item;
  OSErr err = ItemOfSpec(source, item);
  if (err) return err;
  // newRef may be null, in which case the call only checks that the spec names an existing item.
  if (newRef) RefOfItem(item, *newRef);
  return noErr;
}

OSErr FSRefMakeFSSpec(const FSRef* ref, FSSpec* spec) {
  return FSGetCatalogInfo(ref, kFSCatInfoNone, nullptr, nullptr, spec, nullptr);
}

OSErr FSMakeFSRefUnicode(const FSRef* parentRef, UniCharCount nameLength, const UniChar* name,
                         UInt32, FSRef* newRef) {
  Item parent;
  OSErr err = ItemOfRefChecked(parentRef, parent);
  if (err) return err;
  if (!parent.IsFolder()) return errFSNotAFolder;
  std::string host = UnicodeToHostName(name, nameLength);
  // "." and ".." are refused so the name cannot refer to the folder itself or to its parent. The
  // text encoding hint is not used.
  if (host.empty() || host.size() > 255 || host == "." || host == "..") return bdNamErr;
  Item item;
  if (!ItemInFolder(parent, host, item)) return fnfErr;
  if (newRef) RefOfItem(item, *newRef);
  return noErr;
}

OSErr FSCompareFSRefs(const FSRef* ref1, const FSRef* ref2) {
  Item a, b;
  if (!ref1 || !ref2) return paramErr;
  if (!ItemOfRef(*ref1, a) || !ItemOfRef(*ref2, b)) return errFSBadFSRef;
  // Refs to two different items give diffVolErr, even when both are on the same volume.
  return a.vRefNum == b.vRefNum && a.nodeID == b.nodeID ? noErr : diffVolErr;
}

OSErr FSPathMakeRef(const UInt8* path, FSRef* ref, Boolean* isDirectory) {
  // Only absolute host paths are accepted; a relative one gives paramErr.
  if (!path || path[0] != '/') return paramErr;
  Item item;
  if (!ItemAtPath(reinterpret_cast<const char*>(path), item)) return fnfErr;
  if (ref) RefOfItem(item, *ref);
  if (isDirectory) *isDirectory = item.IsFolder();
  return noErr;
}

OSErr FSRefMakePath(const FSRef* ref, UInt8* path, UInt32 maxPathSize) {
  Item item;
  OSErr err = ItemOfRefChecked(ref, item);
  if (err) return err;
  // The buffer must also hold the terminating NUL. Example: "/a/b" needs maxPathSize of at least
  // 5.
  if (!path || item.path.size() + 1 > maxPathSize) return paramErr;
  std::memcpy(path, item.path.c_str(), item.path.size() + 1);
  return noErr;
}

OSErr FSGetCatalogInfo(const FSRef* ref, FSCatalogInfoBitmap whichInfo, FSCatalogInfo* catalogInfo,
                       HFSUniStr255* outName, FSSpec* fsSpec, FSRef* parentRef) {
  Item item;
  OSErr err = ItemOfRefChecked(ref, item);
  if (err) return err;
  if (catalogInfo) CatalogInfoOfItem(item, *catalogInfo, whichInfo);
  if (outName) {
    // The root folder's name is the volume's name, not the last component of its host path.
    if (item.nodeID == UInt32(fsRtDirID)) {
      VolumeInfo vol;
      FindVolume(item.vRefNum, vol);
      HostNameToUnicode(vol.name, outName);
    } else {
      HostNameToUnicode(LeafName(item.path), outName);
    }
  }
  if (fsSpec) SpecOfItem(item, *fsSpec);
  if (parentRef) {
    *parentRef = FSRef();  // the root folder has none
    Item parent;
    // If the parent cannot be found, parentRef stays zeroed, just as it does for the root.
    if (item.nodeID != UInt32(fsRtDirID) && ItemOfNode(item.vRefNum, item.parentID, parent))
      RefOfItem(parent, *parentRef);
  }
  return noErr;
}

OSErr FSSetCatalogInfo(const FSRef* ref, FSCatalogInfoBitmap whichInfo,
                       const FSCatalogInfo* catalogInfo) {
  Item item;
  OSErr err = ItemOfRefChecked(ref, item);
  if (err) return err;
  if (!catalogInfo) return paramErr;
  // Of the requested bits, only kFSCatInfoFinderInfo changes anything. The call returns noErr
  // whatever else is requested.
  if (whichInfo & kFSCatInfoFinderInfo) StoreFinderInfo(item, catalogInfo->finderInfo);
  return noErr;
}

OSErr PBGetCatInfoSync(CInfoPBPtr pb) {
  if (!pb) return paramErr;
  HFileInfo& f = pb->hFileInfo;
  Item item;
  OSErr err = noErr;
  // A negative index, or index 0 with no name, asks about the folder (ioVRefNum, ioDirID) itself.
  // A positive index picks an entry of that folder. Otherwise the name is looked up.
  if (f.ioFDirIndex < 0 || (f.ioFDirIndex == 0 && (!f.ioNamePtr || f.ioNamePtr[0] == 0))) {
    err = FolderOf(f.ioVRefNum, f.ioDirID, item);
  } else if (f.ioFDirIndex > 0) {
    Item folder;
    err = FolderOf(f.ioVRefNum, f.ioDirID, folder);
    if (!err) {
      std::vector<std::string> names;
      ListFolder(folder.path, names);
      // The index is 1-based into the folder's current listing, so an index past the last entry
      // gives fnfErr.
      if (size_t(f.ioFDirIndex) > names.size() ||
          !ItemInFolder(folder, names[size_t(f.ioFDirIndex) - 1], item))
        err = fnfErr;
    }
  } else {
    FSSpec spec;
    err = FSMakeFSSpec(f.ioVRefNum, f.ioDirID, f.ioNamePtr, &spec);
    if (!err) err = ItemOfSpec(&spec, item);
  }
  if (err) {
    // The error is stored in ioResult as well as returned, as the parameter-block callers expect.
    f.ioResult = err;
    return err;
  }
  // In indexed and folder modes the item's name is written back. In name mode the caller's name is
  // left as given.
  if (f.ioNamePtr && f.ioFDirIndex != 0)
    toolbox::text::StringToPascal(SpecNameOfItem(item), f.ioNamePtr);
  FSCatalogInfo info;
  CatalogInfoOfItem(item, info);
  f.ioVRefNum = item.vRefNum;
  f.ioFlAttrib = SInt8((item.IsFolder() ? 0x10 : 0) | (info.nodeFlags & kFSNodeLockedMask));
  f.ioACUser = 0;
  // Local seconds since 1904, as the classic records keep them.
  UInt32 zone = MacSecondsLocal(item.info.st_mtim) - MacSecondsUTC(item.info.st_mtim);
  UInt32 created = info.createDate.lowSeconds + zone;
  UInt32 modified = MacSecondsLocal(item.info.st_mtim);
  if (item.IsFolder()) {
    // The folder fields are written through the dirInfo view of the same parameter block that f
    // refers to.
    DirInfo& d = pb->dirInfo;
    std::memcpy(&d.ioDrUsrWds, info.finderInfo, sizeof(DInfo));
    d.ioDrDirID = SInt32(item.nodeID);
    d.ioDrNmFls = UInt16(info.valence > 0xFFFF ? 0xFFFF : info.valence);
    d.ioDrCrDat = created;
    d.ioDrMdDat = modified;
    d.ioDrParID = SInt32(item.parentID);
  } else {
    std::memcpy(&f.ioFlFndrInfo, info.finderInfo, sizeof(FInfo));
    f.ioDirID = SInt32(item.nodeID);
    f.ioFlLgLen = SInt32(std::min<UInt64>(info.dataLogicalSize, 0x7FFFFFFF));
    f.ioFlPyLen = SInt32(std::min<UInt64>(info.dataPhysicalSize, 0x7FFFFFFF));
    // Resource fork lengths are always reported as 0.
    f.ioFlRLgLen = 0;
    f.ioFlRPyLen = 0;
    f.ioFlCrDat = created;
    f.ioFlMdDat = modified;
    f.ioFlParID = SInt32(item.parentID);
  }
  f.ioResult = noErr;
  return noErr;
}

OSErr FSpGetFInfo(const FSSpec* spec, FInfo* fndrInfo) {
  Item item;
  OSErr err = ItemOfSpec(spec, item);
  if (err) return err;
  // Folders have no FInfo, so they give notAFileErr.
  if (item.IsFolder()) return notAFileErr;
  UInt8 fi[16];
  FinderInfoOfItem(item, fi);
  // The item's 16 bytes of Finder info are fetched, and only sizeof(FInfo) of them reach the
  // caller. fndrInfo may be null.
  if (fndrInfo) std::memcpy(fndrInfo, fi, sizeof(FInfo));
  return noErr;
}

OSErr FSpSetFInfo(const FSSpec* spec, const FInfo* fndrInfo) {
  Item item;
  OSErr err = ItemOfSpec(spec, item);
  if (err) return err;
  if (item.IsFolder()) return notAFileErr;
  if (!fndrInfo) return paramErr;
  UInt8 fi[16];
  // 16 bytes are taken from the caller's FInfo and stored as the item's Finder info.
  std::memcpy(fi, fndrInfo, 16);
  StoreFinderInfo(item, fi);
  return noErr;
}

// Iteration ------------------------------------------------------------------------------

struct OpaqueFSIterator {
  // The lookup is built from the folder once, when the iterator is opened, and serves every later
  // Find.
  explicit OpaqueFSIterator(const Item& folder) : container(folder), lookup(folder) {}
  Item container;
  FolderLookup lookup;  // the entries are looked up from the open folder
  // The names are a snapshot of the folder taken when the iterator opens. next indexes the first
  // name not yet handed out.
  std::vector<std::string> names;
  size_t next = 0;
};

OSErr FSOpenIterator(const FSRef* container, FSIteratorFlags iteratorFlags, FSIterator* iterator) {
  if (!iterator) return paramErr;
  *iterator = nullptr;
  // Only flat iteration is supported; any other flag gives paramErr and leaves *iterator null.
  if (iteratorFlags != kFSIterateFlat) return paramErr;
  Item folder;
  OSErr err = ItemOfRefChecked(container, folder);
  if (err) return err;
  if (!folder.IsFolder()) return errFSNotAFolder;
  auto* it = new OpaqueFSIterator(folder);
  if (!ListFolder(folder.path, it->names)) {
    // errno is saved before delete, which could change it.
    int e = errno;
    delete it;
    return ErrnoToOSErr(e, dirNFErr);
  }
  *iterator = it;
  return noErr;
}

OSErr FSCloseIterator(FSIterator iterator) {
  if (!iterator) return paramErr;
  delete iterator;
  return noErr;
}

OSErr FSGetCatalogInfoBulk(FSIterator it, ItemCount maximumObjects, ItemCount* actualObjects,
                           Boolean* containerChanged, FSCatalogInfoBitmap whichInfo,
                           FSCatalogInfo* catalogInfos, FSRef* refs, FSSpec* specs,
                           HFSUniStr255* names) {
  if (!it || !actualObjects) return paramErr;
  *actualObjects = 0;
  if (containerChanged) *containerChanged = false;
  while (*actualObjects < maximumObjects && it->next < it->names.size()) {
    Item item;
    const std::string& name = it->names[it->next++];
    // A vanished entry uses no output slot, so the arrays stay packed and k counts only the items
    // returned.
    if (!it->lookup.Find(name, item)) continue;  // gone meanwhile
    ItemCount k = (*actualObjects)++;
    if (catalogInfos) CatalogInfoOfItem(item, catalogInfos[k], whichInfo);
    if (refs) RefOfItem(item, refs[k]);
    if (specs) SpecOfItem(item, specs[k]);
    if (names) HostNameToUnicode(name, &names[k]);
  }
  // errFSNoMoreItems is returned whenever nothing was returned, including a call with
  // maximumObjects 0.
  return *actualObjects ? noErr : errFSNoMoreItems;
}

// Creating and deleting ------------------------------------------------------------------

namespace {

OSErr CreateAt(const std::string& path, bool folder) {
  // O_EXCL makes creation fail if anything already exists at the path. The modes 0777 and 0666 are
  // further reduced by the process umask.
  int r = folder ? mkdir(path.c_str(), 0777) : open(path.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0666);
  if (r < 0) return ErrnoToOSErr(errno, dirNFErr);
  // A new file's descriptor is closed at once; only the file's existence is wanted.
  if (!folder) close(r);
  return noErr;
}

OSErr DeleteItem(const Item& item) {
  // The root folder of a volume cannot be deleted and gives fBsyErr.
  if (item.nodeID == UInt32(fsRtDirID)) return fBsyErr;
  OSErr lock = ItemLockState(item);
  if (lock) return lock;
  // rmdir removes only an empty folder, so a folder with contents fails and errno is mapped to an
  // OSErr.
  int r = item.IsFolder() ? rmdir(item.path.c_str()) : unlink(item.path.c_str());
  return r == 0 ? noErr : ErrnoToOSErr(errno);
}

OSErr CheckHostName(const std::string& name) {
  // A '/' would split the host path, and "." and ".." name existing folders, so all three are
  // refused along with empty and over-long names.
  if (name.empty() || name.size() > 255 || name.find('/') != std::string::npos || name == "." ||
      name == "..")
    return bdNamErr;
  return noErr;
}

// A new item made through an FSSpec must be named by that FSSpec afterwards: a name of the
// short forms' shape never is (a real name of that shape gets a short form of its own).
OSErr CheckSpecName(const FSSpec& spec) {
  const std::string name(reinterpret_cast<const char*>(spec.name + 1), FSSpecNameLength(spec));
  return HasShortFormShape(name) ? bdNamErr : noErr;
}

}  // namespace

OSErr FSpCreate(const FSSpec* spec, OSType creator, OSType fileType, SInt16) {
  if (!spec) return paramErr;
  if (FSSpecNameLength(*spec) == 0) return bdNamErr;
  std::string path;
  Item item;
  OSErr err = LocateSpec(*spec, path, item);
  // Only fnfErr means the name is free. Any other error, such as a missing parent, is returned as
  // it stands.
  if (err == noErr) return dupFNErr;
  if (err != fnfErr) return err;
  // Two checks apply: the spec's Mac name must not look like a short form, and the host leaf name
  // must be usable on the host.
  if ((err = CheckSpecName(*spec)) || (err = CheckHostName(LeafName(path)))) return err;
  if ((err = CreateAt(path, false))) return err;
  // Type and creator are stored only if the new file can be found again; the call returns noErr
  // either way.
  if (ItemAtPath(path, item)) {
    FInfo f;
    f.fdType = fileType;
    f.fdCreator = creator;
    UInt8 fi[16];
    std::memcpy(fi, &f, 16);
    StoreFinderInfo(item, fi);
  }
  return noErr;
}

OSErr FSpDirCreate(const FSSpec* spec, SInt16, SInt32* createdDirID) {
  if (!spec) return paramErr;
  if (FSSpecNameLength(*spec) == 0) return bdNamErr;
  std::string path;
  Item item;
  OSErr err = LocateSpec(*spec, path, item);
  if (err == noErr) return dupFNErr;
  if (err != fnfErr) return err;
  if ((err = CheckSpecName(*spec)) || (err = CheckHostName(LeafName(path)))) return err;
  if ((err = CreateAt(path, true))) return err;
  // createdDirID is set to 0 when the new folder cannot be found again.
  if (createdDirID) *createdDirID = ItemAtPath(path, item) ? SInt32(item.nodeID) : 0;
  return noErr;
}

OSErr FSpDelete(const FSSpec* spec) {
  Item item;
  OSErr err = ItemOfSpec(spec, item);
  if (err) return err;
  return DeleteItem(item);
}

OSErr FSDeleteObject(const FSRef* ref) {
  Item item;
  OSErr err = ItemOfRefChecked(ref, item);
  if (err) return err;
  return DeleteItem(item);
}

namespace {
OSErr CreateUnicode(const FSRef* parentRef, UniCharCount nameLength, const UniChar* name,
                    FSCatalogInfoBitmap whichInfo, const FSCatalogInfo* catalogInfo, bool folder,
                    FSRef* newRef, FSSpec* newSpec, UInt32* newDirID) {
  Item parent;
  OSErr err = ItemOfRefChecked(parentRef, parent);
  if (err) return err;
  if (!parent.IsFolder()) return errFSNotAFolder;
  std::string host = UnicodeToHostName(name, nameLength);
  // Names from Unicode are not checked for short-form shape, since no FSSpec names the result
  // afterwards.
  if ((err = CheckHostName(host))) return err;
  std::string path = JoinPath(parent.path, host);
  if ((err = CreateAt(path, folder))) return err;
  Item item;
  // ioErr is returned here even though the item has already been created on disk.
  if (!ItemAtPath(path, item)) return ioErr;
  if (catalogInfo && (whichInfo & kFSCatInfoFinderInfo))
    StoreFinderInfo(item, catalogInfo->finderInfo);
  if (newRef) RefOfItem(item, *newRef);
  if (newSpec) SpecOfItem(item, *newSpec);
  if (newDirID) *newDirID = item.nodeID;
  return noErr;
}
}  // namespace

OSErr FSCreateFileUnicode(const FSRef* parentRef, UniCharCount nameLength, const UniChar* name,
                          FSCatalogInfoBitmap whichInfo, const FSCatalogInfo* catalogInfo,
                          FSRef* newRef, FSSpec* newSpec) {
  return CreateUnicode(parentRef, nameLength, name, whichInfo, catalogInfo, false, newRef, newSpec,
                       nullptr);
}

OSErr FSCreateDirectoryUnicode(const FSRef* parentRef, UniCharCount nameLength,
                               const UniChar* name, FSCatalogInfoBitmap whichInfo,
                               const FSCatalogInfo* catalogInfo, FSRef* newRef, FSSpec* newSpec,
                               UInt32* newDirID) {
  return CreateUnicode(parentRef, nameLength, name, whichInfo, catalogInfo, true, newRef, newSpec,
                       newDirID);
}

OSErr FSRenameUnicode(const FSRef* ref, UniCharCount nameLength, const UniChar* name, UInt32,
                      FSRef* newRef) {
  Item item;
  OSErr err = ItemOfRefChecked(ref, item);
  if (err) return err;
  if (item.nodeID == UInt32(fsRtDirID)) return paramErr;  // volumes are named by the desktop
  std::string host = UnicodeToHostName(name, nameLength);
  if ((err = CheckHostName(host))) return err;
  if ((err = ItemLockState(item))) return err;
  // A rename keeps the item in its parent folder. The same name is a no-op that still fills in
  // newRef.
  std::string to = JoinPath(ParentPath(item.path), host);
  if (to != item.path) {
    struct stat st;
    // lstat is used because rename would silently replace an existing target. A link counts as
    // taken, too.
    if (lstat(to.c_str(), &st) == 0) return dupFNErr;
    if (rename(item.path.c_str(), to.c_str()) != 0) return ErrnoToOSErr(errno);
    // NoteMovedPath is told the old and new paths only after the rename has succeeded.
    NoteMovedPath(item.path, to);
  }
  Item moved;
  if (newRef && ItemAtPath(to, moved)) RefOfItem(moved, *newRef);
  return noErr;
}

OSErr FSMoveObject(const FSRef* ref, const FSRef* destDirectory, FSRef* newRef) {
  Item item, dest;
  OSErr err = ItemOfRefChecked(ref, item);
  if (err) return err;
  if ((err = ItemOfRefChecked(destDirectory, dest))) return err;
  if (!dest.IsFolder()) return errFSNotAFolder;
  if (item.nodeID == UInt32(fsRtDirID)) return badMovErr;
  std::string trash;
  struct stat trashInfo;
  // The destination counts as the Trash only when it is the same host file, compared by device and
  // inode. Such moves skip the same-volume and lock checks below.
  if (TrashFolderPath(trash) && stat(trash.c_str(), &trashInfo) == 0 &&
      trashInfo.st_dev == dest.info.st_dev && trashInfo.st_ino == dest.info.st_ino) {
    std::string where;
    if ((err = MoveToTrash(item.path, &where))) return err;
    if (!newRef) return noErr;
    // Its place in the Trash; a move whose result cannot be found is reported as failed.
    Item moved;
    if (where.empty() || !ItemAtPath(where, moved)) return ioErr;
    RefOfItem(moved, *newRef);
    return noErr;
  }
  // Any move other than to the Trash must stay on one volume.
  if (item.vRefNum != dest.vRefNum) return diffVolErr;
  // A folder cannot move into itself or into a folder inside it. The added "/" keeps "/v/ab" from
  // counting as inside "/v/a". Example: moving "/v/a" into "/v/a/b" gives badMovErr.
  if (dest.path == item.path || dest.path.starts_with(item.path + "/")) return badMovErr;
  if ((err = ItemLockState(item))) return err;
  // The item keeps its leaf name. A move into its own parent leaves the path unchanged and renames
  // nothing.
  std::string to = JoinPath(dest.path, LeafName(item.path));
  if (to != item.path) {
    struct stat st;
    if (lstat(to.c_str(), &st) == 0) return dupFNErr;
    if (rename(item.path.c_str(), to.c_str()) != 0) return ErrnoToOSErr(errno);
    NoteMovedPath(item.path, to);
  }
  Item moved;
  if (newRef && ItemAtPath(to, moved)) RefOfItem(moved, *newRef);
  return noErr;
}
