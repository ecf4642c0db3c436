// Host paths, item numbers and FSSpec names.
#include "toolbox/files/FileCatalog.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "toolbox/base/MacRoman.h"
#include "toolbox/files/NodeTable.h"
#include "toolbox/files/VolumeList.h"

namespace toolbox::files {
namespace {

constexpr UInt32 kFirstNodeID = 16;  // numbers below are the system's own
constexpr UInt32 kRefMagic = 0x7A526566;  // marks a filled FSRef
constexpr char32_t kStrayByte = 0xDC00;  // + the byte: a byte that is not UTF-8

using Node = NodeRecord;

struct Table {
  // Every path of one file (hard links) has a number of its own.
  NodeTable nodes{kFirstNodeID};
  // Finder information set in this run, by file; the birth time tells a file apart from a
  // later one that takes the same inode once the first is deleted.
  struct StoredInfo {
    std::array<UInt8, 16> bytes;
    struct timespec birth;
    bool hasBirth;
  };
  std::map<std::pair<dev_t, ino_t>, StoredInfo> finderInfo;
};

Table& T() {
  static Table table;
  return table;
}

Node* NodeOf(UInt32 id) { return T().nodes.Find(id); }

bool SameBirth(const Node& node, const Item& item) {
  return !node.hasBirth || !item.hasBirth ||
         (node.birth.tv_sec == item.birth.tv_sec && node.birth.tv_nsec == item.birth.tv_nsec);
}

// Does the host item at `path` (lstat) still hold the node?
bool HoldsNode(const std::string& path, const Node& node) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0 && st.st_dev == node.dev && st.st_ino == node.ino;
}

// The paths are copies: either may be a node's own path, which the loop changes.
void MoveNodePaths(const std::string from, const std::string to) {
  T().nodes.ForEach([&](UInt32, Node& node) {
    if (node.path == from)
      node.path = to;
    else if (node.path.size() > from.size() && node.path.compare(0, from.size(), from) == 0 &&
             node.path[from.size()] == '/')
      node.path = to + node.path.substr(from.size());
  });
}

// The number of the item at `path`: the one this path already has; else the one of the same
// file whose last path no longer holds it (renamed or moved by another program), which then
// follows it; else a new one. Another path of the same file (a hard link) keeps its own.
UInt32 NodeIDOf(SInt16 vRefNum, const std::string& path, const Item& item) {
  const struct stat& st = item.info;
  const UInt32 first = T().nodes.FirstOfFile(vRefNum, st.st_dev, st.st_ino);
  for (UInt32 id = first; id; id = NodeOf(id)->nextSameFile)
    if (NodeOf(id)->path == path) return id;
  for (UInt32 id = first; id; id = NodeOf(id)->nextSameFile) {
    Node& node = *NodeOf(id);
    if (!HoldsNode(node.path, node) && SameBirth(node, item)) {
      MoveNodePaths(node.path, path);
      return id;
    }
  }
  Node node;
  node.vRefNum = vRefNum;
  node.path = path;
  node.dev = st.st_dev;
  node.ino = st.st_ino;
  node.birth = item.birth;
  node.hasBirth = item.hasBirth;
  return T().nodes.Add(std::move(node));
}

// lstat, and the birth time where the file system keeps one, in one call.
// `name` is looked up from the folder `at` refers to (AT_FDCWD: a path of its own).
bool StatAt(int at, const char* name, Item& item) {
  struct statx sx;
  if (statx(at, name, AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT, STATX_BASIC_STATS | STATX_BTIME,
            &sx) != 0)
    return false;
  struct stat& st = item.info;
  st = {};
  st.st_dev = makedev(sx.stx_dev_major, sx.stx_dev_minor);
  st.st_ino = ino_t(sx.stx_ino);
  st.st_mode = mode_t(sx.stx_mode);
  st.st_nlink = nlink_t(sx.stx_nlink);
  st.st_uid = sx.stx_uid;
  st.st_gid = sx.stx_gid;
  st.st_rdev = makedev(sx.stx_rdev_major, sx.stx_rdev_minor);
  st.st_size = off_t(sx.stx_size);
  st.st_blksize = blksize_t(sx.stx_blksize);
  st.st_blocks = blkcnt_t(sx.stx_blocks);
  st.st_atim = {sx.stx_atime.tv_sec, long(sx.stx_atime.tv_nsec)};
  st.st_mtim = {sx.stx_mtime.tv_sec, long(sx.stx_mtime.tv_nsec)};
  st.st_ctim = {sx.stx_ctime.tv_sec, long(sx.stx_ctime.tv_nsec)};
  item.hasBirth = (sx.stx_mask & STATX_BTIME) != 0;
  item.birth = item.hasBirth ? timespec{sx.stx_btime.tv_sec, long(sx.stx_btime.tv_nsec)}
                             : timespec{};
  return true;
}

bool StatPath(const std::string& path, Item& item) { return StatAt(AT_FDCWD, path.c_str(), item); }

// One character of a host name: its code point, or kStrayByte + the byte for a byte that
// does not start a well-formed UTF-8 sequence (no overlong forms, no surrogates, nothing past
// U+10FFFF). `at` moves past what was read.
char32_t NextHostChar(std::string_view s, size_t& at) {
  const unsigned char c = static_cast<unsigned char>(s[at]);
  size_t n = 0;
  char32_t cp = 0, min = 0;
  if (c < 0x80) {
    ++at;
    return c;
  } else if (c >= 0xC2 && c <= 0xDF) {
    n = 1, cp = c & 0x1F, min = 0x80;
  } else if (c >= 0xE0 && c <= 0xEF) {
    n = 2, cp = c & 0x0F, min = 0x800;
  } else if (c >= 0xF0 && c <= 0xF4) {
    n = 3, cp = c & 0x07, min = 0x10000;
  } else {
    ++at;
    return kStrayByte + c;
  }
  if (at + n >= s.size()) {  // cut short by the end of the name
    ++at;
    return kStrayByte + c;
  }
  for (size_t k = 1; k <= n; ++k) {
    const unsigned char d = static_cast<unsigned char>(s[at + k]);
    if ((d & 0xC0) != 0x80) {
      ++at;
      return kStrayByte + c;
    }
    cp = (cp << 6) | (d & 0x3F);
  }
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp < 0xE000)) {
    ++at;
    return kStrayByte + c;
  }
  at += n + 1;
  return cp;
}

bool IsStray(char32_t cp) { return cp >= kStrayByte + 0x80 && cp <= kStrayByte + 0xFF; }

std::string Swap(std::string s, char from, char to) {
  for (char& c : s)
    if (c == from) c = to;
  return s;
}

bool UpperHex(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); }

// The number a short form carries: the hexadecimal digits after its last '#'; 0 when they
// are more than a number holds.
UInt32 NumberOfShortForm(std::string_view mac) {
  UInt32 id = 0;
  for (size_t q = mac.rfind('#') + 1; q < mac.size() && UpperHex(mac[q]); ++q) {
    if (id >> 28) return 0;
    id = (id << 4) | UInt32(mac[q] <= '9' ? mac[q] - '0' : mac[q] - 'A' + 10);
  }
  return id;
}

// The last part of a path, without a copy.
std::string_view LeafOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string_view(path)
                                    : std::string_view(path).substr(slash + 1);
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

bool HasShortFormShape(std::string_view mac) {
  const size_t hash = mac.rfind('#');
  if (hash == std::string::npos) return false;
  size_t q = hash + 1;
  while (q < mac.size() && UpperHex(mac[q])) ++q;
  const size_t digits = q - hash - 1;
  if (digits == 0 || (digits > 1 && mac[hash + 1] == '0')) return false;
  if (q == mac.size()) return true;
  if (mac[q] != '.') return false;
  const std::string_view ext = mac.substr(q + 1);
  return ext.size() <= 4 && ext.find('.') == std::string::npos;
}

void SpecNameOfHostName(std::string_view hostName, UInt32 nodeID, StringPtr out) {
  // The Mac Roman form, character by character; what Mac Roman lacks shows as '?'. A host
  // character makes one byte: a host name (at most 255 bytes) fits the buffer on the stack.
  char stack[256];
  std::unique_ptr<char[]> heap;
  char* mac = stack;
  if (hostName.size() > sizeof stack) {
    heap = std::make_unique<char[]>(hostName.size());
    mac = heap.get();
  }
  size_t n = 0;
  bool exact = !hostName.empty();
  for (size_t at = 0; at < hostName.size();) {
    const unsigned char c = static_cast<unsigned char>(hostName[at]);
    if (c < 0x80 && c != ':') {  // plain ASCII is its own Mac Roman
      mac[n++] = char(c);
      ++at;
      continue;
    }
    char32_t cp = NextHostChar(hostName, at);
    if (cp == ':') cp = '/';  // a host ':' shows as '/'
    const int m = IsStray(cp) ? -1 : text::UnicodeToMacRoman(cp);
    if (m < 0 || m == ':') exact = false;
    mac[n++] = m < 0 || m == ':' ? '?' : char(m);
  }
  const std::string_view whole(mac, n);
  if (exact && n <= 63 && !HasShortFormShape(whole)) {
    out[0] = UInt8(n);
    std::memcpy(out + 1, mac, n);
    return;
  }
  // "prefix#ID.ext": the number in upper-case hexadecimal, without leading zeros.
  char tag[12];
  size_t tagLength = 0;
  tag[tagLength++] = '#';
  int shift = 28;
  while (shift > 0 && ((nodeID >> shift) & 0xF) == 0) shift -= 4;
  for (; shift >= 0; shift -= 4) tag[tagLength++] = "0123456789ABCDEF"[(nodeID >> shift) & 0xF];
  std::string_view ext;
  const size_t dot = whole.rfind('.');
  if (dot != std::string::npos && dot > 0 && n - dot <= 5 &&
      whole.find('#', dot) == std::string::npos)
    ext = whole.substr(dot);
  const size_t room = 63 - tagLength - ext.size();
  const size_t prefix = std::min(room, ext.empty() ? n : dot);
  std::memcpy(out + 1, mac, prefix);
  std::memcpy(out + 1 + prefix, tag, tagLength);
  if (!ext.empty()) std::memcpy(out + 1 + prefix + tagLength, ext.data(), ext.size());
  out[0] = UInt8(prefix + tagLength + ext.size());
}

std::string SpecNameOfHostName(const std::string& hostName, UInt32 nodeID) {
  Str255 name;
  SpecNameOfHostName(std::string_view(hostName), nodeID, name);
  return std::string(reinterpret_cast<const char*>(name + 1), name[0]);
}

std::string HostNameOfSpecName(const std::string& macRoman) {
  return Swap(text::MacRomanToUTF8(macRoman), '/', ':');
}

void HostNameToUnicode(const std::string& hostName, HFSUniStr255* out) {
  out->length = 0;
  for (size_t at = 0; at < hostName.size();) {
    char32_t cp = NextHostChar(hostName, at);
    if (cp == ':') cp = '/';
    if (cp >= 0x10000) {
      if (out->length + 2 > 255) return;
      cp -= 0x10000;
      out->unicode[out->length++] = UniChar(0xD800 + (cp >> 10));
      out->unicode[out->length++] = UniChar(0xDC00 + (cp & 0x3FF));
    } else {
      if (out->length + 1 > 255) return;
      out->unicode[out->length++] = UniChar(cp);
    }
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
    } else if (IsStray(cp)) {
      out += char(cp - kStrayByte);  // the host byte it stands for
      continue;
    } else if (cp >= 0xD800 && cp < 0xE000) {
      cp = 0xFFFD;  // half a pair names no character
    }
    if (cp == '/') cp = ':';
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
  return out;
}

std::string CanonicalPath(const std::string& raw) {
  std::string path = raw.empty() || raw[0] != '/' ? "/" + raw : raw;
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  const std::string leaf = LeafName(path);
  const bool whole = path == "/" || leaf == "." || leaf == "..";
  char* real = realpath(whole ? path.c_str() : ParentPath(path).c_str(), nullptr);
  if (!real) return {};
  std::string folder = real;
  std::free(real);
  return whole ? folder : JoinPath(folder, leaf);
}

namespace {

// The item at a path whose folders hold no symbolic link (already looked at: `stated`).
bool ItemAtCanonicalPath(const std::string& path, Item& item, bool stated = false) {
  VolumeInfo vol;
  if (!VolumeOfPath(path, vol)) return false;
  if (!stated && !StatPath(path, item)) return false;
  item.vRefNum = vol.vRefNum;
  item.path = path;
  if (path == vol.root) {
    item.nodeID = fsRtDirID;
    item.parentID = fsRtParID;
    return true;
  }
  item.nodeID = NodeIDOf(vol.vRefNum, path, item);
  std::string parent = ParentPath(path);
  if (parent == vol.root) {
    item.parentID = fsRtDirID;
  } else {
    Item folder;
    if (!StatPath(parent, folder)) return false;
    item.parentID = NodeIDOf(vol.vRefNum, parent, folder);
  }
  NodeOf(item.nodeID)->parentID = item.parentID;
  return true;
}

// Finds where a numbered item went when its last path no longer holds it: in its folder
// (itself found the same way) under its name or another, else in any folder seen in this run.
bool RelocateNode(UInt32 nodeID, int depth, Item& item);

bool NodeItem(UInt32 nodeID, int depth, Item& item) {
  const Node* node = NodeOf(nodeID);
  if (!node) return false;
  // A copy: numbering the folders above may move the records.
  const std::string path = node->path;
  if (StatPath(path, item) && item.info.st_dev == node->dev && item.info.st_ino == node->ino)
    return ItemAtCanonicalPath(path, item, true);
  return RelocateNode(nodeID, depth, item);
}

bool RelocateNode(UInt32 nodeID, int depth, Item& item) {
  const Node node = *NodeOf(nodeID);
  auto same = [&](const Item& candidate) {
    return candidate.info.st_dev == node.dev && candidate.info.st_ino == node.ino &&
           SameBirth(node, candidate);
  };
  std::string found;
  Item folder;
  bool haveFolder = false;
  if (node.parentID == UInt32(fsRtDirID)) {
    VolumeInfo vol;
    haveFolder = FindVolume(node.vRefNum, vol) && ItemAtCanonicalPath(vol.root, folder);
  } else if (node.parentID >= kFirstNodeID && depth < 256) {
    haveFolder = NodeItem(node.parentID, depth + 1, folder) && folder.IsFolder();
  }
  if (haveFolder) {
    Item candidate;
    const std::string leaf = LeafName(node.path);
    if (StatPath(JoinPath(folder.path, leaf), candidate) && same(candidate)) {
      found = JoinPath(folder.path, leaf);
    } else if (DIR* dir = opendir(folder.path.c_str())) {
      while (struct dirent* e = readdir(dir)) {
        if (e->d_ino != node.ino) continue;
        const std::string path = JoinPath(folder.path, e->d_name);
        if (StatPath(path, candidate) && same(candidate)) {
          found = path;
          break;
        }
      }
      closedir(dir);
    }
  }
  if (found.empty()) {
    Item elsewhere;
    const struct timespec* birth = node.hasBirth ? &node.birth : nullptr;
    if (!ItemOfIdentity(node.dev, node.ino, birth, node.path, elsewhere)) return false;
    found = elsewhere.path;
  }
  MoveNodePaths(node.path, found);
  return ItemAtCanonicalPath(found, item);
}

}  // namespace

bool ItemAtPath(const std::string& rawPath, Item& item) {
  const std::string path = CanonicalPath(rawPath);
  return !path.empty() && ItemAtCanonicalPath(path, item);
}

bool ItemInFolder(const Item& folder, const std::string& hostName, Item& item) {
  return ItemInFolder(folder, AT_FDCWD, hostName, item);
}

bool ItemInFolder(const Item& folder, int folderFd, const std::string& hostName, Item& item) {
  // Only an entry of the folder itself: "." and ".." name no item of it.
  if (hostName.empty() || hostName == "." || hostName == ".." ||
      hostName.find('/') != std::string::npos)
    return false;
  // The path is made in the item's own string: a caller that lists a folder with one item
  // reuses its buffer.
  std::string& path = item.path;
  path.assign(folder.path);
  if (folder.path != "/") path += '/';
  path += hostName;
  if (folderFd == AT_FDCWD ? !StatPath(path, item) : !StatAt(folderFd, hostName.c_str(), item))
    return false;
  VolumeInfo vol;
  if (S_ISDIR(item.info.st_mode) && VolumeOfPath(path, vol) && vol.root == path)
    return ItemAtCanonicalPath(std::string(path), item);  // another volume's root
  item.vRefNum = folder.vRefNum;
  item.nodeID = NodeIDOf(folder.vRefNum, path, item);
  item.parentID = folder.nodeID;
  NodeOf(item.nodeID)->parentID = item.parentID;
  return true;
}

bool ItemOfNode(SInt16 vRefNum, UInt32 nodeID, Item& item) {
  VolumeInfo vol;
  if (!FindVolume(vRefNum, vol)) return false;
  if (nodeID == UInt32(fsRtDirID))
    return ItemAtCanonicalPath(vol.root, item) && item.nodeID == UInt32(fsRtDirID);
  const Node* node = NodeOf(nodeID);
  if (!node || node->vRefNum != vol.vRefNum) return false;
  return NodeItem(nodeID, 0, item) && item.vRefNum == vol.vRefNum;
}

void SpecNameOfItem(const Item& item, StringPtr out) {
  if (item.nodeID == UInt32(fsRtDirID)) {
    VolumeInfo vol;
    FindVolume(item.vRefNum, vol);
    SpecNameOfHostName(std::string_view(vol.name), fsRtDirID, out);
    return;
  }
  // A short form needs no index: it carries the item's number, and FindEntry checks that
  // the numbered item still bears it.
  SpecNameOfHostName(LeafOf(item.path), item.nodeID, out);
}

std::string SpecNameOfItem(const Item& item) {
  Str255 name;
  SpecNameOfItem(item, name);
  return std::string(reinterpret_cast<const char*>(name + 1), name[0]);
}

void SpecOfItem(const Item& item, FSSpec& spec) {
  spec = FSSpec();
  spec.vRefNum = item.vRefNum;
  spec.parID = SInt32(item.parentID);
  Str255 name;
  SpecNameOfItem(item, name);
  std::memcpy(spec.name, name, size_t(name[0]) + 1);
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
  if (HasShortFormShape(macName)) {
    // A short form carries its item's number: only that item answers to it, while it is in
    // this folder and its FSSpec name is still this one.
    const UInt32 id = NumberOfShortForm(macName);
    const Node* node = NodeOf(id);
    if (!node || node->vRefNum != folder.vRefNum) return false;
    // Where the item was seen last, when that is still in this folder: one look at it.
    if (ParentPath(node->path) == folder.path) {
      const std::string leaf = LeafName(node->path);
      if (ItemInFolder(folder, leaf, item) && item.nodeID == id && SpecNameOfItem(item) == macName)
        return true;
    }
    // Else where it went, when it was last seen in this folder (renamed by another program).
    node = NodeOf(id);
    return node->parentID == folder.nodeID && ItemOfNode(folder.vRefNum, id, item) &&
           item.parentID == folder.nodeID && SpecNameOfItem(item) == macName;
  }
  // A plain name stands for exactly one host name.
  return ItemInFolder(folder, HostNameOfSpecName(macName), item) &&
         SpecNameOfItem(item) == macName;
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
  T().nodes.Clear();
  T().finderInfo.clear();  // numbers go on rising: a stale reference never finds a new item
}

bool StoredFinderInfo(const Item& item, UInt8 (&finderInfo)[16]) {
  auto it = T().finderInfo.find({item.info.st_dev, item.info.st_ino});
  if (it == T().finderInfo.end()) return false;
  const Table::StoredInfo& stored = it->second;
  if (stored.hasBirth && item.hasBirth &&
      (stored.birth.tv_sec != item.birth.tv_sec || stored.birth.tv_nsec != item.birth.tv_nsec)) {
    T().finderInfo.erase(it);  // the file it was set for is gone
    return false;
  }
  std::memcpy(finderInfo, stored.bytes.data(), 16);
  return true;
}

void StoreFinderInfo(const Item& item, const UInt8 (&finderInfo)[16]) {
  Table::StoredInfo stored{{}, item.birth, item.hasBirth};
  std::memcpy(stored.bytes.data(), finderInfo, 16);
  T().finderInfo[{item.info.st_dev, item.info.st_ino}] = stored;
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
  return ItemAtPath(to, target);  // ".." after a linked folder is the host's ".."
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
  const mode_t mode = item.info.st_mode;
  if (!S_ISREG(mode) && !S_ISDIR(mode)) return noErr;  // links, FIFOs, devices, sockets
  // The immutable flag, where the file system reports it without opening the item.
  struct statx sx;
  if (statx(AT_FDCWD, item.path.c_str(), AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT, 0, &sx) == 0 &&
      (sx.stx_attributes_mask & STATX_ATTR_IMMUTABLE))
    return (sx.stx_attributes & STATX_ATTR_IMMUTABLE) ? fLckdErr : noErr;
  // Else ask the item itself: only a regular file or a folder, never following a link or
  // waiting, and only when what was opened is still what was listed.
  int fd = open(item.path.c_str(),
                O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY |
                    (S_ISDIR(mode) ? O_DIRECTORY : 0));
  if (fd < 0) return noErr;
  struct stat st;
  int flags = 0;
  bool locked = fstat(fd, &st) == 0 && st.st_ino == item.info.st_ino &&
                (S_ISREG(st.st_mode) || S_ISDIR(st.st_mode)) &&
                ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 && (flags & FS_IMMUTABLE_FL);
  close(fd);
  return locked ? fLckdErr : noErr;
}

namespace {
// The number of entries of a folder ("." and ".." left out), without keeping their names.
UInt32 CountEntries(const std::string& path) {
  DIR* dir = opendir(path.c_str());
  if (!dir) return 0;
  UInt32 n = 0;
  while (struct dirent* e = readdir(dir))
    if (std::strcmp(e->d_name, ".") && std::strcmp(e->d_name, "..")) ++n;
  closedir(dir);
  return n;
}
}  // namespace

void CatalogInfoOfItem(const Item& item, FSCatalogInfo& info, FSCatalogInfoBitmap whichInfo) {
  info = FSCatalogInfo();
  const struct stat& st = item.info;
  if (item.IsFolder()) info.nodeFlags |= kFSNodeIsDirectoryMask;
  // What the item's status does not tell costs calls of its own (a folder's entries are
  // read one by one): only what the caller asks for is looked up.
  if ((whichInfo & kFSCatInfoNodeFlags) && ItemLockState(item) == fLckdErr)
    info.nodeFlags |= kFSNodeLockedMask;
  info.volume = item.vRefNum;
  info.parentDirID = item.parentID;
  info.nodeID = item.nodeID;
  info.createDate = ToUTC(item.hasBirth ? item.birth : st.st_mtim);
  info.contentModDate = ToUTC(st.st_mtim);
  info.attributeModDate = ToUTC(st.st_ctim);
  info.accessDate = ToUTC(st.st_atim);
  FSPermissionInfo perm;
  perm.userID = st.st_uid;
  perm.groupID = st.st_gid;
  perm.mode = UInt16(st.st_mode);
  if (whichInfo & kFSCatInfoPermissions)
    perm.userAccess = UInt8((access(item.path.c_str(), R_OK) == 0 ? 0x02 : 0) |
                            (access(item.path.c_str(), W_OK) == 0 ? 0x04 : 0) |
                            (access(item.path.c_str(), X_OK) == 0 ? 0x01 : 0));
  std::memcpy(info.permissions, &perm, sizeof perm);
  if (whichInfo & kFSCatInfoFinderInfo) FinderInfoOfItem(item, info.finderInfo);
  if (item.IsFolder()) {
    if (whichInfo & kFSCatInfoValence) info.valence = CountEntries(item.path);
  } else {
    info.dataLogicalSize = UInt64(st.st_size);
    info.dataPhysicalSize = UInt64(st.st_blocks) * 512;
  }
}

bool ItemOfIdentity(dev_t device, ino_t inode, const struct timespec* birth,
                    const std::string& lastPath, Item& item) {
  auto same = [&](const std::string& path) {
    Item candidate;
    return ItemAtPath(path, candidate) && candidate.info.st_dev == device &&
           candidate.info.st_ino == inode &&
           (!birth || !candidate.hasBirth ||
            (candidate.birth.tv_sec == birth->tv_sec && candidate.birth.tv_nsec == birth->tv_nsec));
  };
  struct stat st;
  // The paths first: looking at them numbers items, which may move the records.
  std::vector<std::string> held;
  T().nodes.ForEach([&](UInt32, const Node& node) {
    if (node.dev == device && node.ino == inode && HoldsNode(node.path, node))
      held.push_back(node.path);
  });
  for (const std::string& path : held)
    if (same(path)) return ItemAtPath(path, item);
  // Renamed in its folder, or moved into another folder seen in this run.
  std::vector<std::string> folders = {ParentPath(lastPath)};
  T().nodes.ForEach([&](UInt32, const Node& node) {
    if (lstat(node.path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_dev == device)
      folders.push_back(node.path);
  });
  for (const std::string& folder : folders) {
    DIR* dir = opendir(folder.c_str());
    if (!dir) continue;
    std::string found;
    while (struct dirent* e = readdir(dir)) {
      if (e->d_ino != inode || !std::strcmp(e->d_name, ".") || !std::strcmp(e->d_name, ".."))
        continue;
      if (same(JoinPath(folder, e->d_name))) {
        found = JoinPath(folder, e->d_name);
        break;
      }
    }
    closedir(dir);
    if (!found.empty()) return ItemAtPath(found, item);
  }
  return false;
}

void NoteMovedPath(const std::string& from, const std::string& to) { MoveNodePaths(from, to); }

}  // namespace toolbox::files
