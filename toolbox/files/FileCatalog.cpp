// Host paths, item numbers and FSSpec names.
#include "toolbox/files/FileCatalog.h"

#include <dirent.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <map>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "toolbox/base/MacRoman.h"
#include "toolbox/files/VolumeList.h"

namespace toolbox::files {
namespace {

constexpr UInt32 kFirstNodeID = 16;  // numbers below are the system's own
constexpr UInt32 kRefMagic = 0x7A526566;  // marks a filled FSRef

struct Node {
  SInt16 vRefNum;
  std::string path;
  dev_t dev;
  ino_t ino;
};

struct Table {
  std::map<std::tuple<SInt16, dev_t, ino_t>, UInt32> byKey;
  std::unordered_map<UInt32, Node> byID;
  UInt32 next = kFirstNodeID;
  std::map<std::pair<dev_t, ino_t>, std::array<UInt8, 16>> finderInfo;
};

Table& T() {
  static Table table;
  return table;
}

UInt32 NodeIDOf(SInt16 vRefNum, const std::string& path, const struct stat& st) {
  auto key = std::make_tuple(vRefNum, st.st_dev, st.st_ino);
  auto it = T().byKey.find(key);
  if (it != T().byKey.end()) {
    T().byID[it->second].path = path;  // follows renames seen through the host
    return it->second;
  }
  UInt32 id = T().next++;
  T().byKey[key] = id;
  T().byID[id] = {vRefNum, path, st.st_dev, st.st_ino};
  return id;
}

bool ValidUTF8(const std::string& s) {
  size_t i = 0;
  while (i < s.size()) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (n == 0 || i + n > s.size()) return false;
    for (size_t k = 1; k < n; ++k)
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    i += n;
  }
  return true;
}

std::string Swap(std::string s, char from, char to) {
  for (char& c : s)
    if (c == from) c = to;
  return s;
}

}  // namespace

std::string NormalizePath(const std::string& path) {
  std::vector<std::string> parts;
  size_t i = 0;
  while (i <= path.size()) {
    size_t j = path.find('/', i);
    if (j == std::string::npos) j = path.size();
    std::string part = path.substr(i, j - i);
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    i = j + 1;
  }
  std::string out;
  for (auto& p : parts) out += "/" + p;
  return out.empty() ? "/" : out;
}

std::string ParentPath(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos || slash == 0) return "/";
  return path.substr(0, slash);
}

std::string LeafName(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string JoinPath(const std::string& folder, const std::string& name) {
  return folder == "/" ? "/" + name : folder + "/" + name;
}

std::string SpecNameOfHostName(const std::string& hostName, UInt32 nodeID) {
  std::string mac = text::UTF8ToMacRoman(Swap(hostName, ':', '/'));
  bool exact = ValidUTF8(hostName) && text::MacRomanToUTF8(mac) == Swap(hostName, ':', '/');
  if (exact && mac.size() <= 63 && !mac.empty()) return mac;
  char tag[16];
  std::snprintf(tag, sizeof tag, "#%X", unsigned(nodeID));
  std::string ext;
  size_t dot = mac.rfind('.');
  if (dot != std::string::npos && dot > 0 && mac.size() - dot <= 5) ext = mac.substr(dot);
  size_t room = 63 - std::strlen(tag) - ext.size();
  std::string prefix = mac.substr(0, std::min(room, dot != std::string::npos && !ext.empty()
                                                        ? dot
                                                        : mac.size()));
  return prefix + tag + ext;
}

std::string HostNameOfSpecName(const std::string& macRoman) {
  return Swap(text::MacRomanToUTF8(macRoman), '/', ':');
}

void HostNameToUnicode(const std::string& hostName, HFSUniStr255* out) {
  out->length = 0;
  std::string name = Swap(hostName, ':', '/');
  size_t i = 0;
  auto put = [&](UInt32 cp) {
    if (cp >= 0x10000) {
      if (out->length + 2 > 255) return false;
      cp -= 0x10000;
      out->unicode[out->length++] = UniChar(0xD800 + (cp >> 10));
      out->unicode[out->length++] = UniChar(0xDC00 + (cp & 0x3FF));
    } else {
      if (out->length + 1 > 255) return false;
      out->unicode[out->length++] = UniChar(cp);
    }
    return true;
  };
  while (i < name.size()) {
    unsigned char c = static_cast<unsigned char>(name[i]);
    UInt32 cp = c;
    size_t n = 1;
    if (c >= 0xF0 && i + 3 < name.size()) {
      cp = ((c & 0x07u) << 18) | ((name[i + 1] & 0x3Fu) << 12) | ((name[i + 2] & 0x3Fu) << 6) |
           (name[i + 3] & 0x3Fu);
      n = 4;
    } else if (c >= 0xE0 && i + 2 < name.size()) {
      cp = ((c & 0x0Fu) << 12) | ((name[i + 1] & 0x3Fu) << 6) | (name[i + 2] & 0x3Fu);
      n = 3;
    } else if (c >= 0xC0 && i + 1 < name.size()) {
      cp = ((c & 0x1Fu) << 6) | (name[i + 1] & 0x3Fu);
      n = 2;
    } else if (c >= 0x80) {
      cp = 0xFFFD;  // a byte that is not UTF-8
    }
    if (!put(cp)) break;
    i += n;
  }
}

std::string UnicodeToHostName(const UniChar* name, UniCharCount length) {
  std::string out;
  for (UniCharCount i = 0; i < length; ++i) {
    UInt32 cp = name[i];
    if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < length && name[i + 1] >= 0xDC00 &&
        name[i + 1] < 0xE000) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (name[i + 1] - 0xDC00);
      ++i;
    }
    if (cp < 0x80) {
      out += char(cp);
    } else if (cp < 0x800) {
      out += char(0xC0 | (cp >> 6));
      out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      out += char(0xE0 | (cp >> 12));
      out += char(0x80 | ((cp >> 6) & 0x3F));
      out += char(0x80 | (cp & 0x3F));
    } else {
      out += char(0xF0 | (cp >> 18));
      out += char(0x80 | ((cp >> 12) & 0x3F));
      out += char(0x80 | ((cp >> 6) & 0x3F));
      out += char(0x80 | (cp & 0x3F));
    }
  }
  return Swap(out, '/', ':');
}

bool ItemAtPath(const std::string& rawPath, Item& item) {
  std::string path = NormalizePath(rawPath);
  VolumeInfo vol;
  if (!VolumeOfPath(path, vol)) return false;
  struct stat st;
  if (lstat(path.c_str(), &st) != 0) return false;
  item.vRefNum = vol.vRefNum;
  item.path = path;
  item.info = st;
  if (path == vol.root) {
    item.nodeID = fsRtDirID;
    item.parentID = fsRtParID;
    return true;
  }
  item.nodeID = NodeIDOf(vol.vRefNum, path, st);
  std::string parent = ParentPath(path);
  if (parent == vol.root) {
    item.parentID = fsRtDirID;
  } else {
    struct stat pst;
    if (lstat(parent.c_str(), &pst) != 0) return false;
    item.parentID = NodeIDOf(vol.vRefNum, parent, pst);
  }
  return true;
}

bool ItemOfNode(SInt16 vRefNum, UInt32 nodeID, Item& item) {
  VolumeInfo vol;
  if (!FindVolume(vRefNum, vol)) return false;
  if (nodeID == UInt32(fsRtDirID)) return ItemAtPath(vol.root, item) && item.nodeID == 2;
  auto it = T().byID.find(nodeID);
  if (it == T().byID.end() || it->second.vRefNum != vol.vRefNum) return false;
  struct stat st;
  if (lstat(it->second.path.c_str(), &st) != 0 || st.st_dev != it->second.dev ||
      st.st_ino != it->second.ino)
    return false;  // gone, or something else now lives at its last path
  return ItemAtPath(it->second.path, item) && item.vRefNum == vol.vRefNum;
}

std::string SpecNameOfItem(const Item& item) {
  if (item.nodeID == UInt32(fsRtDirID)) {
    VolumeInfo vol;
    FindVolume(item.vRefNum, vol);
    return SpecNameOfHostName(vol.name, fsRtDirID);
  }
  return SpecNameOfHostName(LeafName(item.path), item.nodeID);
}

void SpecOfItem(const Item& item, FSSpec& spec) {
  spec = FSSpec();
  spec.vRefNum = item.vRefNum;
  spec.parID = SInt32(item.parentID);
  text::StringToPascal(SpecNameOfItem(item), spec.name);
}

void RefOfItem(const Item& item, FSRef& ref) {
  ref = FSRef();
  UInt32 magic = kRefMagic;
  std::memcpy(ref.hidden, &magic, 4);
  std::memcpy(ref.hidden + 4, &item.vRefNum, 2);
  std::memcpy(ref.hidden + 8, &item.nodeID, 4);
}

bool ItemOfRef(const FSRef& ref, Item& item) {
  UInt32 magic = 0;
  SInt16 vRefNum = 0;
  UInt32 nodeID = 0;
  std::memcpy(&magic, ref.hidden, 4);
  std::memcpy(&vRefNum, ref.hidden + 4, 2);
  std::memcpy(&nodeID, ref.hidden + 8, 4);
  if (magic != kRefMagic) return false;
  return ItemOfNode(vRefNum, nodeID, item);
}

bool FindEntry(const Item& folder, const std::string& macName, Item& item) {
  // The plain name first; a short form or a lossy name by scanning the folder.
  std::string direct = JoinPath(folder.path, HostNameOfSpecName(macName));
  if (ItemAtPath(direct, item) && SpecNameOfItem(item) == macName) return true;
  DIR* dir = opendir(folder.path.c_str());
  if (!dir) return false;
  bool found = false;
  while (struct dirent* e = readdir(dir)) {
    if (!std::strcmp(e->d_name, ".") || !std::strcmp(e->d_name, "..")) continue;
    Item candidate;
    if (ItemAtPath(JoinPath(folder.path, e->d_name), candidate) &&
        SpecNameOfItem(candidate) == macName) {
      item = candidate;
      found = true;
      break;
    }
  }
  closedir(dir);
  return found;
}

OSErr LocateSpec(const FSSpec& spec, std::string& path, Item& item) {
  VolumeInfo vol;
  if (!FindVolume(spec.vRefNum, vol)) return nsvErr;
  std::string name(reinterpret_cast<const char*>(spec.name + 1), FSSpecNameLength(spec));
  if (name.find(':') != std::string::npos) return bdNamErr;
  if (spec.parID == fsRtParID) {
    Item root;
    if (!ItemAtPath(vol.root, root)) return nsvErr;
    if (!name.empty() && name != SpecNameOfItem(root)) return fnfErr;
    path = vol.root;
    item = root;
    return noErr;
  }
  Item folder;
  if (!ItemOfNode(vol.vRefNum, UInt32(spec.parID), folder) || !folder.IsFolder()) return dirNFErr;
  if (name.empty()) {
    path = folder.path;
    item = folder;
    return noErr;
  }
  if (FindEntry(folder, name, item)) {
    path = item.path;
    return noErr;
  }
  path = JoinPath(folder.path, HostNameOfSpecName(name));
  return fnfErr;
}

OSErr PathOfSpec(const FSSpec& spec, std::string& path) {
  Item item;
  return LocateSpec(spec, path, item);
}

OSErr PathOfRef(const FSRef& ref, std::string& path) {
  Item item;
  if (!ItemOfRef(ref, item)) return errFSBadFSRef;
  path = item.path;
  return noErr;
}

OSErr SpecOfPath(const std::string& path, FSSpec& spec) {
  Item item;
  if (!ItemAtPath(path, item)) {
    // A missing item in an existing folder still has an FSSpec.
    Item folder;
    if (!ItemAtPath(ParentPath(NormalizePath(path)), folder) || !folder.IsFolder())
      return dirNFErr;
    spec = FSSpec();
    spec.vRefNum = folder.vRefNum;
    spec.parID = SInt32(folder.nodeID);
    text::StringToPascal(SpecNameOfHostName(LeafName(NormalizePath(path)), 0).substr(0, 63),
                         spec.name);
    return fnfErr;
  }
  SpecOfItem(item, spec);
  return noErr;
}

OSErr RefOfPath(const std::string& path, FSRef& ref) {
  Item item;
  if (!ItemAtPath(path, item)) return fnfErr;
  RefOfItem(item, ref);
  return noErr;
}

void ResetCatalog() {
  T().byKey.clear();
  T().byID.clear();
  T().finderInfo.clear();  // numbers go on rising: a stale reference never finds a new item
}

bool StoredFinderInfo(const Item& item, UInt8 (&finderInfo)[16]) {
  auto it = T().finderInfo.find({item.info.st_dev, item.info.st_ino});
  if (it == T().finderInfo.end()) return false;
  std::memcpy(finderInfo, it->second.data(), 16);
  return true;
}

void StoreFinderInfo(const Item& item, const UInt8 (&finderInfo)[16]) {
  std::array<UInt8, 16> a;
  std::memcpy(a.data(), finderInfo, 16);
  T().finderInfo[{item.info.st_dev, item.info.st_ino}] = a;
}

OSErr ErrnoToOSErr(int error, OSErr notFound) {
  switch (error) {
    case 0: return noErr;
    case ENOENT: return notFound;
    case ENOTDIR: return dirNFErr;
    case EEXIST: return dupFNErr;
    case ENOTEMPTY: return fBsyErr;
    case EBUSY: return fBsyErr;
    case EACCES:
    case EPERM: return afpAccessDenied;
    case EROFS: return wPrErr;
    case ENOSPC: return dskFulErr;
    case ENAMETOOLONG: return bdNamErr;
    case EINVAL: return paramErr;
    case EXDEV: return badMovErr;
    case EMFILE:
    case ENFILE: return tmfoErr;
    default: return ioErr;
  }
}

namespace {
constexpr long kUnixTo1904 = 2082844800L;
}

UInt32 MacSecondsUTC(const struct timespec& t) { return UInt32(t.tv_sec + kUnixTo1904); }

UInt32 MacSecondsLocal(const struct timespec& t) {
  struct tm local;
  time_t s = t.tv_sec;
  localtime_r(&s, &local);
  return UInt32(t.tv_sec + local.tm_gmtoff + kUnixTo1904);
}

}  // namespace toolbox::files

// ---------------------------------------------------------------------------------------
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/statvfs.h>

#include <algorithm>

#include "toolbox/files/FileTypes.h"

namespace toolbox::files {

bool ListFolder(const std::string& path, std::vector<std::string>& names) {
  names.clear();
  DIR* dir = opendir(path.c_str());
  if (!dir) return false;
  while (struct dirent* e = readdir(dir)) {
    if (!std::strcmp(e->d_name, ".") || !std::strcmp(e->d_name, "..")) continue;
    names.emplace_back(e->d_name);
  }
  closedir(dir);
  std::sort(names.begin(), names.end());
  return true;
}

bool ResolveLinkItem(const Item& link, Item& target) {
  if (!S_ISLNK(link.info.st_mode)) return false;
  char buffer[4096];
  ssize_t n = readlink(link.path.c_str(), buffer, sizeof buffer - 1);
  if (n <= 0) return false;
  std::string to(buffer, size_t(n));
  if (to[0] != '/') to = JoinPath(ParentPath(link.path), to);
  return ItemAtPath(NormalizePath(to), target);
}

void FinderInfoOfItem(const Item& item, UInt8 (&finderInfo)[16]) {
  if (StoredFinderInfo(item, finderInfo)) return;
  std::memset(finderInfo, 0, 16);
  bool hidden = item.nodeID != UInt32(fsRtDirID) && LeafName(item.path).starts_with(".");
  if (item.IsFolder()) {
    DInfo d;
    if (hidden) d.frFlags |= kIsInvisible;
    std::memcpy(finderInfo, &d, sizeof d);
    return;
  }
  FInfo f;
  if (S_ISLNK(item.info.st_mode)) {
    f.fdFlags |= kIsAlias;
    Item target;
    if (ResolveLinkItem(item, target)) {
      if (target.IsFolder()) {
        f.fdType = kFolderAliasType;
        f.fdCreator = FourCC("MACS");
      } else if (S_ISREG(target.info.st_mode)) {
        DerivedType d = DeriveFileTypeAtPath(target.path, (target.info.st_mode & S_IXUSR) != 0);
        f.fdType = d.type;
        f.fdCreator = d.creator;
      }
    }
  } else if (S_ISREG(item.info.st_mode)) {
    DerivedType d = DeriveFileTypeAtPath(item.path, (item.info.st_mode & S_IXUSR) != 0);
    f.fdType = d.type;
    f.fdCreator = d.creator;
  }
  if (hidden) f.fdFlags |= kIsInvisible;
  std::memcpy(finderInfo, &f, sizeof f);
}

namespace {
UTCDateTime ToUTC(const struct timespec& t) {
  UTCDateTime d;
  UInt64 s = UInt64(t.tv_sec + kUnixTo1904);
  d.highSeconds = UInt16(s >> 32);
  d.lowSeconds = UInt32(s);
  d.fraction = UInt16((UInt64(t.tv_nsec) << 16) / 1000000000ULL);
  return d;
}
}  // namespace

OSErr ItemLockState(const Item& item) {
  struct statvfs vfs;
  if (statvfs(item.path.c_str(), &vfs) == 0 && (vfs.f_flag & ST_RDONLY)) return wPrErr;
  if (S_ISLNK(item.info.st_mode)) return noErr;
  int fd = open(item.path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return noErr;
  int flags = 0;
  bool locked = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 && (flags & FS_IMMUTABLE_FL);
  close(fd);
  return locked ? fLckdErr : noErr;
}

void CatalogInfoOfItem(const Item& item, FSCatalogInfo& info) {
  info = FSCatalogInfo();
  const struct stat& st = item.info;
  if (item.IsFolder()) info.nodeFlags |= kFSNodeIsDirectoryMask;
  if (ItemLockState(item) == fLckdErr) info.nodeFlags |= kFSNodeLockedMask;
  info.volume = item.vRefNum;
  info.parentDirID = item.parentID;
  info.nodeID = item.nodeID;
  struct statx sx;
  struct timespec birth = st.st_mtim;
  if (statx(AT_FDCWD, item.path.c_str(), AT_SYMLINK_NOFOLLOW, STATX_BTIME, &sx) == 0 &&
      (sx.stx_mask & STATX_BTIME))
    birth = {sx.stx_btime.tv_sec, long(sx.stx_btime.tv_nsec)};
  info.createDate = ToUTC(birth);
  info.contentModDate = ToUTC(st.st_mtim);
  info.attributeModDate = ToUTC(st.st_ctim);
  info.accessDate = ToUTC(st.st_atim);
  FSPermissionInfo perm;
  perm.userID = st.st_uid;
  perm.groupID = st.st_gid;
  perm.mode = UInt16(st.st_mode);
  perm.userAccess = UInt8((access(item.path.c_str(), R_OK) == 0 ? 0x02 : 0) |
                          (access(item.path.c_str(), W_OK) == 0 ? 0x04 : 0) |
                          (access(item.path.c_str(), X_OK) == 0 ? 0x01 : 0));
  std::memcpy(info.permissions, &perm, sizeof perm);
  FinderInfoOfItem(item, info.finderInfo);
  if (item.IsFolder()) {
    std::vector<std::string> names;
    ListFolder(item.path, names);
    info.valence = UInt32(names.size());
  } else {
    info.dataLogicalSize = UInt64(st.st_size);
    info.dataPhysicalSize = UInt64(st.st_blocks) * 512;
  }
}

bool ItemOfIdentity(dev_t device, ino_t inode, const std::string& lastPath, Item& item) {
  struct stat st;
  for (auto& [id, node] : T().byID) {
    if (node.dev != device || node.ino != inode) continue;
    if (lstat(node.path.c_str(), &st) == 0 && st.st_dev == device && st.st_ino == inode)
      return ItemAtPath(node.path, item);
  }
  // Renamed in its folder, or moved into another folder seen in this run.
  std::vector<std::string> folders = {ParentPath(lastPath)};
  for (auto& [id, node] : T().byID) {
    if (lstat(node.path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_dev == device)
      folders.push_back(node.path);
  }
  for (const std::string& folder : folders) {
    std::vector<std::string> names;
    if (!ListFolder(folder, names)) continue;
    for (const std::string& name : names) {
      std::string path = JoinPath(folder, name);
      if (lstat(path.c_str(), &st) == 0 && st.st_dev == device && st.st_ino == inode)
        return ItemAtPath(path, item);
    }
  }
  return false;
}

void NoteMovedPath(const std::string& from, const std::string& to) {
  for (auto& [id, node] : T().byID) {
    if (node.path == from)
      node.path = to;
    else if (node.path.size() > from.size() && node.path.compare(0, from.size(), from) == 0 &&
             node.path[from.size()] == '/')
      node.path = to + node.path.substr(from.size());
  }
}

}  // namespace toolbox::files
