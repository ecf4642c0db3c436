// Alias records (path plus identity) and alias files (symbolic links).
#include "toolbox/files/Aliases.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "toolbox/files/FileCatalog.h"
#include "toolbox/memory/MacMemory.h"

using namespace toolbox::files;

namespace {

// Private part, big-endian, after the 8 bytes of the header: magic, version, flags (bit 0:
// a folder; bit 1: a time follows; bit 2: it is the birth time, else the change time),
// device, inode, then in version 2 the time (seconds, nanoseconds), path length, path bytes
// (UTF-8). Version 1 records hold no time.
constexpr UInt32 kAliasMagic = FourCC("zALS");
constexpr UInt16 kAliasVersion = 2;
constexpr std::size_t kHeader = 8;
constexpr std::size_t kFixedV1 = kHeader + 4 + 2 + 2 + 8 + 8 + 2;
constexpr std::size_t kFixedV2 = kFixedV1 + 8 + 4;
constexpr UInt16 kFlagFolder = 1, kFlagTime = 2, kFlagBirth = 4;

void Put(std::vector<UInt8>& out, UInt64 value, int bytes) {
  for (int i = bytes - 1; i >= 0; --i) out.push_back(UInt8(value >> (8 * i)));
}

UInt64 Get(const UInt8* p, int bytes) {
  UInt64 v = 0;
  for (int i = 0; i < bytes; ++i) v = (v << 8) | p[i];
  return v;
}

struct Record {
  std::string path;
  bool folder = false;
  UInt64 device = 0;  // 0: a record of an item that did not exist (path alone)
  UInt64 inode = 0;
  bool hasTime = false;
  bool birth = false;
  SInt64 seconds = 0;
  UInt32 nanoseconds = 0;
};

std::vector<UInt8> Encode(const Record& r, OSType userType) {
  std::vector<UInt8> out(kHeader, 0);
  Put(out, kAliasMagic, 4);
  Put(out, kAliasVersion, 2);
  Put(out, (r.folder ? kFlagFolder : 0) | (r.hasTime ? kFlagTime : 0) | (r.birth ? kFlagBirth : 0),
      2);
  Put(out, r.device, 8);
  Put(out, r.inode, 8);
  Put(out, UInt64(r.seconds), 8);
  Put(out, r.nanoseconds, 4);
  Put(out, r.path.size(), 2);
  out.insert(out.end(), r.path.begin(), r.path.end());
  AliasRecord head;
  head.userType = userType;
  head.aliasSize = UInt16(out.size());
  std::memcpy(out.data(), &head.userType, sizeof head.userType);  // not the padding
  std::memcpy(out.data() + offsetof(AliasRecord, aliasSize), &head.aliasSize, sizeof head.aliasSize);
  return out;
}

bool Decode(const UInt8* p, std::size_t size, Record& r) {
  if (size < kFixedV1 || Get(p + kHeader, 4) != kAliasMagic) return false;
  const UInt64 version = Get(p + kHeader + 4, 2);
  if (version != 1 && version != 2) return false;
  const std::size_t fixed = version == 1 ? kFixedV1 : kFixedV2;
  if (size < fixed) return false;
  const UInt16 flags = UInt16(Get(p + kHeader + 6, 2));
  r.folder = flags & kFlagFolder;
  r.device = Get(p + kHeader + 8, 8);
  r.inode = Get(p + kHeader + 16, 8);
  if (version == 2) {
    r.hasTime = flags & kFlagTime;
    r.birth = flags & kFlagBirth;
    r.seconds = SInt64(Get(p + kHeader + 24, 8));
    r.nanoseconds = UInt32(Get(p + kHeader + 32, 4));
  }
  std::size_t length = std::size_t(Get(p + fixed - 2, 2));
  if (fixed + length > size) return false;
  r.path.assign(reinterpret_cast<const char*>(p + fixed), length);
  return !r.path.empty() && r.path[0] == '/';
}

Record RecordOf(const Item& item) {
  Record r{item.path, item.IsFolder(), UInt64(item.info.st_dev), UInt64(item.info.st_ino)};
  // The birth time where the file system keeps one, else the change time.
  const struct timespec& t = item.hasBirth ? item.birth : item.info.st_ctim;
  r.hasTime = true;
  r.birth = item.hasBirth;
  r.seconds = SInt64(t.tv_sec);
  r.nanoseconds = UInt32(t.tv_nsec);
  return r;
}

// Whether an item is the one a record was made of: same device and inode, and the same
// birth time, so that a file that got a deleted file's inode is not taken for it. A change
// time (where no birth time is kept) moves with every write; it is held to only for an item
// found away from the record's path.
bool IsRecordedItem(const Item& item, const Record& r, bool atRecordedPath) {
  if (UInt64(item.info.st_dev) != r.device || UInt64(item.info.st_ino) != r.inode) return false;
  if (!r.hasTime || (!r.birth && atRecordedPath)) return true;
  if (r.birth && !item.hasBirth) return false;
  const struct timespec& t = r.birth ? item.birth : item.info.st_ctim;
  return SInt64(t.tv_sec) == r.seconds && UInt32(t.tv_nsec) == r.nanoseconds;
}

OSErr Store(const Record& r, AliasHandle* alias) {
  if (!alias) return paramErr;
  std::vector<UInt8> bytes = Encode(r, 0);
  if (bytes.size() > 0xFFFF) return paramErr;
  Handle h = nullptr;
  if (OSErr err = PtrToHand(bytes.data(), &h, Size(bytes.size()))) return err;
  *alias = reinterpret_cast<AliasHandle>(h);
  return noErr;
}

OSErr Rewrite(const Record& r, AliasHandle alias, Boolean* wasChanged) {
  if (!alias || !*alias) return paramErr;
  Handle h = reinterpret_cast<Handle>(alias);
  std::vector<UInt8> bytes = Encode(r, (*alias)->userType);
  bool changed = Size(bytes.size()) != GetHandleSize(h) ||
                 std::memcmp(*h, bytes.data(), bytes.size()) != 0;
  if (changed) {
    SetHandleSize(h, Size(bytes.size()));
    if (MemError()) return MemError();
    std::memcpy(*h, bytes.data(), bytes.size());
  }
  if (wasChanged) *wasChanged = changed;
  return noErr;
}

// Path first; then the item's identity among the items seen in this run. Only the item the
// record was made of answers: never another item now at its path, nor one that took its
// inode.
OSErr Resolve(AliasHandle alias, Item& item, Boolean* wasChanged) {
  if (wasChanged) *wasChanged = false;
  if (!alias || !*alias) return paramErr;
  Handle h = reinterpret_cast<Handle>(alias);
  Record r;
  if (!Decode(reinterpret_cast<const UInt8*>(*h), std::size_t(GetHandleSize(h)), r)) return paramErr;
  Item atPath;
  const bool pathHolds = ItemAtPath(r.path, atPath);
  if (pathHolds && (!r.device || IsRecordedItem(atPath, r, true))) {
    item = atPath;
    return noErr;
  }
  // Without a time a record cannot tell its item from one that took the inode since.
  if (!r.device || !r.hasTime) return fnfErr;
  struct timespec birth = {time_t(r.seconds), long(r.nanoseconds)};
  if (ItemOfIdentity(dev_t(r.device), ino_t(r.inode), r.birth ? &birth : nullptr, r.path, item) &&
      IsRecordedItem(item, r, false))
    return Rewrite(RecordOf(item), alias, wasChanged);
  return fnfErr;
}

OSErr ItemOf(const FSSpec* spec, Item& item) {
  if (!spec) return paramErr;
  std::string path;
  return LocateSpec(*spec, path, item);
}

OSErr ItemOf(const FSRef* ref, Item& item) {
  if (!ref) return paramErr;
  return ItemOfRef(*ref, item) ? noErr : errFSBadFSRef;
}

// Follows alias files from `item`: one step, or until an item that is not one.
OSErr FollowLinks(Item& item, bool chains, bool& wasAliased) {
  wasAliased = false;
  if (!S_ISLNK(item.info.st_mode)) return noErr;
  wasAliased = true;
  Item current = item;
  for (int step = 0; step < 32; ++step) {
    Item target;
    if (!ResolveLinkItem(current, target)) return fnfErr;
    current = target;
    if (!chains || !S_ISLNK(current.info.st_mode)) {
      item = current;
      return noErr;
    }
  }
  return fnfErr;  // a loop of alias files
}

}  // namespace

OSErr NewAlias(const FSSpec*, const FSSpec* target, AliasHandle* alias) {
  Item item;
  if (OSErr err = ItemOf(target, item)) return err;
  return Store(RecordOf(item), alias);
}

OSErr NewAliasMinimal(const FSSpec* target, AliasHandle* alias) {
  if (!target) return paramErr;
  std::string path;
  Item item;
  OSErr err = LocateSpec(*target, path, item);
  if (err == noErr) return Store(RecordOf(item), alias);
  if (err != fnfErr) return err;
  Record r;
  r.path = path;
  return Store(r, alias);
}

OSErr FSNewAlias(const FSRef*, const FSRef* target, AliasHandle* alias) {
  Item item;
  if (OSErr err = ItemOf(target, item)) return err;
  return Store(RecordOf(item), alias);
}

OSErr UpdateAlias(const FSSpec*, const FSSpec* target, AliasHandle alias, Boolean* wasChanged) {
  Item item;
  if (OSErr err = ItemOf(target, item)) return err;
  return Rewrite(RecordOf(item), alias, wasChanged);
}

OSErr FSUpdateAlias(const FSRef*, const FSRef* target, AliasHandle alias, Boolean* wasChanged) {
  Item item;
  if (OSErr err = ItemOf(target, item)) return err;
  return Rewrite(RecordOf(item), alias, wasChanged);
}

OSErr ResolveAlias(const FSSpec*, AliasHandle alias, FSSpec* target, Boolean* wasChanged) {
  Item item;
  if (OSErr err = Resolve(alias, item, wasChanged)) return err;
  if (target) SpecOfItem(item, *target);
  return noErr;
}

OSErr FSResolveAlias(const FSRef*, AliasHandle alias, FSRef* target, Boolean* wasChanged) {
  Item item;
  if (OSErr err = Resolve(alias, item, wasChanged)) return err;
  if (target) RefOfItem(item, *target);
  return noErr;
}

OSErr FSResolveAliasFile(FSRef* theRef, Boolean resolveAliasChains, Boolean* targetIsFolder,
                         Boolean* wasAliased) {
  Item item;
  if (OSErr err = ItemOf(theRef, item)) return err;
  bool aliased = false;
  OSErr err = FollowLinks(item, resolveAliasChains, aliased);
  if (wasAliased) *wasAliased = aliased;
  if (err) return err;
  if (targetIsFolder) *targetIsFolder = item.IsFolder();
  RefOfItem(item, *theRef);
  return noErr;
}

OSErr FSResolveAliasFileWithMountFlags(FSRef* theRef, Boolean resolveAliasChains,
                                       Boolean* targetIsFolder, Boolean* wasAliased, UInt32) {
  return FSResolveAliasFile(theRef, resolveAliasChains, targetIsFolder, wasAliased);
}

OSErr ResolveAliasFile(FSSpec* theSpec, Boolean resolveAliasChains, Boolean* targetIsFolder,
                       Boolean* wasAliased) {
  Item item;
  if (OSErr err = ItemOf(theSpec, item)) return err;
  bool aliased = false;
  OSErr err = FollowLinks(item, resolveAliasChains, aliased);
  if (wasAliased) *wasAliased = aliased;
  if (err) return err;
  if (targetIsFolder) *targetIsFolder = item.IsFolder();
  SpecOfItem(item, *theSpec);
  return noErr;
}

OSErr FSIsAliasFile(const FSRef* fileRef, Boolean* aliasFileFlag, Boolean* folderFlag) {
  Item item;
  if (OSErr err = ItemOf(fileRef, item)) return err;
  if (aliasFileFlag) *aliasFileFlag = S_ISLNK(item.info.st_mode);
  if (folderFlag) *folderFlag = item.IsFolder();
  return noErr;
}

OSErr IsAliasFile(const FSSpec* fileFSSpec, Boolean* aliasFileFlag, Boolean* folderFlag) {
  Item item;
  if (OSErr err = ItemOf(fileFSSpec, item)) return err;
  if (aliasFileFlag) *aliasFileFlag = S_ISLNK(item.info.st_mode);
  if (folderFlag) *folderFlag = item.IsFolder();
  return noErr;
}

namespace toolbox::files {

OSErr MakeAliasFile(const FSRef& target, const FSRef& folder, const std::string& hostName,
                    FSRef* newRef) {
  Item to, in;
  if (!ItemOfRef(target, to) || !ItemOfRef(folder, in)) return errFSBadFSRef;
  if (!in.IsFolder()) return errFSNotAFolder;
  if (hostName.empty() || hostName.find('/') != std::string::npos) return bdNamErr;
  std::string path = JoinPath(in.path, hostName);
  if (symlink(to.path.c_str(), path.c_str()) != 0) return ErrnoToOSErr(errno, dirNFErr);
  Item made;
  if (newRef && ItemAtPath(path, made)) RefOfItem(made, *newRef);
  return noErr;
}

bool AliasRecordPath(const void* bytes, std::size_t size, std::string& path) {
  Record r;
  if (!bytes || !Decode(static_cast<const UInt8*>(bytes), size, r)) return false;
  path = r.path;
  return true;
}

bool AliasRecordOffline(const void* bytes, std::size_t size) {
  Record r;
  if (!bytes || !Decode(static_cast<const UInt8*>(bytes), size, r) || !r.device) return false;
  // The nearest folder of the path that exists: on the item's own device while its volume is
  // mounted (the item itself is gone then); on another device (the mount point's) while not.
  std::string path = r.path;
  struct stat info;
  while (stat(path.c_str(), &info) != 0) {
    if (path == "/") return false;
    path = ParentPath(path);
  }
  return UInt64(info.st_dev) != r.device;
}

}  // namespace toolbox::files
