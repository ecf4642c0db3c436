// Alias records (path plus identity) and alias files (symbolic links).
#include "toolbox/files/Aliases.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "toolbox/files/FileCatalog.h"
#include "toolbox/memory/MacMemory.h"

using namespace toolbox::files;

namespace {

// Private part, big-endian, after the 8 bytes of the header: magic, version, flags (bit 0:
// a folder), device, inode, path length, path bytes (UTF-8).
constexpr UInt32 kAliasMagic = FourCC("zALS");
constexpr UInt16 kAliasVersion = 1;
constexpr std::size_t kHeader = 8;
constexpr std::size_t kFixed = kHeader + 4 + 2 + 2 + 8 + 8 + 2;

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
  UInt64 device = 0;
  UInt64 inode = 0;
};

std::vector<UInt8> Encode(const Record& r, OSType userType) {
  std::vector<UInt8> out(kHeader, 0);
  Put(out, kAliasMagic, 4);
  Put(out, kAliasVersion, 2);
  Put(out, r.folder ? 1 : 0, 2);
  Put(out, r.device, 8);
  Put(out, r.inode, 8);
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
  if (size < kFixed || Get(p + kHeader, 4) != kAliasMagic || Get(p + kHeader + 4, 2) != kAliasVersion)
    return false;
  r.folder = Get(p + kHeader + 6, 2) & 1;
  r.device = Get(p + kHeader + 8, 8);
  r.inode = Get(p + kHeader + 16, 8);
  std::size_t length = std::size_t(Get(p + kHeader + 24, 2));
  if (kFixed + length > size) return false;
  r.path.assign(reinterpret_cast<const char*>(p + kFixed), length);
  return !r.path.empty() && r.path[0] == '/';
}

Record RecordOf(const Item& item) {
  return {item.path, item.IsFolder(), UInt64(item.info.st_dev), UInt64(item.info.st_ino)};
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

// Path first; then the item's identity among the items seen in this run.
OSErr Resolve(AliasHandle alias, Item& item, Boolean* wasChanged) {
  if (wasChanged) *wasChanged = false;
  if (!alias || !*alias) return paramErr;
  Handle h = reinterpret_cast<Handle>(alias);
  Record r;
  if (!Decode(reinterpret_cast<const UInt8*>(*h), std::size_t(GetHandleSize(h)), r)) return paramErr;
  if (ItemAtPath(r.path, item)) {
    if (r.device && (UInt64(item.info.st_dev) != r.device || UInt64(item.info.st_ino) != r.inode))
      return Rewrite(RecordOf(item), alias, wasChanged);  // another item now has that path
    return noErr;
  }
  if (r.device && ItemOfIdentity(dev_t(r.device), ino_t(r.inode), r.path, item))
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
  return Store({path, false, 0, 0}, alias);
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

}  // namespace toolbox::files
