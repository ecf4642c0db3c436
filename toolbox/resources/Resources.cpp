/*
 * Keeps the open resource files in memory and hands out their resources as handles. Opening parses
 * a file into a sorted entry list and appends it to a single Manager as the current file. Every
 * lookup builds a search chain from the current file back to the first one opened and stops at the
 * first match, so later files hide earlier ones. Each file caches the handle it made for an entry,
 * and a global map from handle back to file and entry serves the calls that take a handle;
 * releasing, detaching or closing must update both maps together. Every public call records its
 * outcome in the shared error and message that ResError and ResErrorMessage report.
 */
#include "toolbox/resources/Resources.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <vector>

#include "toolbox/memory/MacMemory.h"
#include "toolbox/resources/ResourceFile.h"

namespace toolbox::resources {

namespace {

// One open file; its entries are read in full at open time, so lookups never touch the host file
// again.
struct OpenFile {
  SInt16 refNum = 0;
  std::string path;                    // the host file it was read from; empty from memory
  std::vector<ResourceEntry> entries;  // sorted by type then ID
  // Filled lazily by HandleFor, so repeated requests for the same resource return the same handle.
  std::map<size_t, Handle> loaded;     // entry index → handle handed out
};

// Where a handed-out handle came from; the index stays valid because a file's entries do not
// change while it is open.
struct Loaded {
  SInt16 refNum;
  size_t index;
};

// Reported by Open when no reference number is free.
constexpr OSErr tmfoErr = -42;  // too many files open
// Numbers start at 2, so they are positive and never equal the failure value -1.
constexpr SInt16 kFirstRefNum = 2;
constexpr SInt16 kLastRefNum = 32767;

// Shared state behind every call; handles is the reverse of the per-file loaded maps.
struct Manager {
  std::vector<std::unique_ptr<OpenFile>> files;  // in opening order
  // -1 while no file is open; otherwise the reference number of an open file.
  SInt16 current = -1;
  SInt16 nextRefNum = kFirstRefNum;
  std::map<Handle, Loaded> handles;
  OSErr error = noErr;
  std::string message;
};

// A function-local static, so the state is built on first use whatever the static initialisation
// order.
Manager& M() {
  static Manager m;
  return m;
}

void SetError(OSErr err, std::string message = {}) {
  M().error = err;
  M().message = std::move(message);
}

OpenFile* FindFile(SInt16 refNum) {
  for (auto& f : M().files)
    if (f->refNum == refNum) return f.get();
  return nullptr;
}

// The files GetResource searches: current first, then those opened before it.
std::vector<OpenFile*> SearchChain(bool onlyCurrent) {
  // Example: files opened as 2, 3 and 4 with 3 current give the chain 3, 2; with onlyCurrent the
  // chain is just 3. With no file open the scan reaches 0 and the chain is empty.
  std::vector<OpenFile*> chain;
  auto& files = M().files;
  size_t i = files.size();
  while (i > 0 && files[i - 1]->refNum != M().current) --i;
  for (; i > 0; --i) {
    chain.push_back(files[i - 1].get());
    if (onlyCurrent) break;
  }
  return chain;
}

// Returns the cached handle if there is one; otherwise it copies the entry's bytes into a new
// handle and records it in both maps. A zero-length resource still gets a handle; only the copy is
// skipped.
Handle HandleFor(OpenFile& f, size_t index) {
  auto it = f.loaded.find(index);
  if (it != f.loaded.end()) return it->second;
  const ResourceEntry& e = f.entries[index];
  Handle h = NewHandle(Size(e.data.size()));
  if (!h) {
    SetError(memFullErr, "out of memory loading a resource");
    return nullptr;
  }
  if (!e.data.empty()) std::memcpy(*h, e.data.data(), e.data.size());
  f.loaded[index] = h;
  M().handles[h] = {f.refNum, index};
  return h;
}

// Like the file reader's helper, but wrapped in quotes for messages.
std::string TypeText(ResType t) {
  std::string s = "'";
  for (int sh = 24; sh >= 0; sh -= 8) {
    char c = char((t >> sh) & 0xFF);
    s += (c >= 32 && c < 127) ? c : '?';
  }
  return s + "'";
}

// Binary search in each file, valid because entries are sorted by type and then ID, the same key
// the comparator uses; the first file in the chain that holds the resource wins.
Handle Find(ResType type, ResIDT id, bool onlyCurrent) {
  for (OpenFile* f : SearchChain(onlyCurrent)) {
    auto it = std::lower_bound(f->entries.begin(), f->entries.end(), std::pair(type, id),
                               [](const ResourceEntry& e, const std::pair<ResType, ResIDT>& k) {
                                 return e.type != k.first ? e.type < k.first : e.id < k.second;
                               });
    if (it != f->entries.end() && it->type == type && it->id == id) {
      // The error is cleared before HandleFor, so an out-of-memory error set there is what the
      // caller sees.
      SetError(noErr);
      return HandleFor(*f, size_t(it - f->entries.begin()));
    }
  }
  SetError(resNotFound, "no resource " + TypeText(type) + " " + std::to_string(id));
  return nullptr;
}

Handle FindNamed(ResType type, ConstStr255Param name, bool onlyCurrent) {
  // The name is a length byte followed by its bytes. A null name searches for an empty name, which
  // matches only named entries whose name has length zero. The comparison is byte for byte, so
  // case matters.
  std::string wanted = name ? std::string(reinterpret_cast<const char*>(name + 1), name[0]) : "";
  for (OpenFile* f : SearchChain(onlyCurrent)) {
    for (size_t i = 0; i < f->entries.size(); ++i) {
      const ResourceEntry& e = f->entries[i];
      if (e.type == type && e.hasName && e.name == wanted) {
        SetError(noErr);
        return HandleFor(*f, i);
      }
    }
  }
  SetError(resNotFound, "no resource " + TypeText(type) + " named \"" + wanted + "\"");
  return nullptr;
}

// Counts the entries of this type in every file of the chain, including IDs hidden by a later
// file, then clamps the total to 32767 so it fits the SInt16 result.
SInt16 Count(ResType type, bool onlyCurrent) {
  long n = 0;
  for (OpenFile* f : SearchChain(onlyCurrent))
    n += std::count_if(f->entries.begin(), f->entries.end(),
                       [&](const ResourceEntry& e) { return e.type == type; });
  SetError(noErr);
  return SInt16(std::min<long>(n, 32767));
}

// A 1-based position over the same entries Count counts, in chain order and in ID order within a
// file. Example: the current file holds two of the type and an older file holds one; index 3
// returns the older file's resource. An index below 1 fails.
Handle Indexed(ResType type, SInt16 index, bool onlyCurrent) {
  if (index >= 1) {
    long k = index;
    for (OpenFile* f : SearchChain(onlyCurrent))
      for (size_t i = 0; i < f->entries.size(); ++i)
        if (f->entries[i].type == type && --k == 0) {
          SetError(noErr);
          return HandleFor(*f, i);
        }
  }
  SetError(resNotFound, "no resource " + TypeText(type) + " at index " + std::to_string(index));
  return nullptr;
}

// The next reference number no open file holds, counting on from the last one handed out
// and starting again at the first after 32767, so that a program that opens and closes files
// all day never runs out of positive numbers. -1 when every number is taken.
SInt16 FreeRefNum() {
  // The loop makes 32766 tries, one per number from 2 to 32767, so each candidate is tried once
  // before giving up. Example: when nextRefNum is 32767, it yields 32767 if that is free and wraps
  // nextRefNum to 2.
  for (int tries = kFirstRefNum; tries <= kLastRefNum; ++tries) {
    const SInt16 candidate = M().nextRefNum;
    M().nextRefNum = candidate == kLastRefNum ? kFirstRefNum : SInt16(candidate + 1);
    if (!FindFile(candidate)) return candidate;
  }
  return -1;
}

// The new file goes last in files and becomes current, so it heads every search chain.
SInt16 Open(std::vector<ResourceEntry> entries) {
  const SInt16 refNum = FreeRefNum();
  if (refNum < 0) {
    SetError(tmfoErr, "too many resource files open");
    return -1;
  }
  auto f = std::make_unique<OpenFile>();
  f->refNum = refNum;
  f->entries = std::move(entries);
  M().current = f->refNum;
  M().files.push_back(std::move(f));
  SetError(noErr);
  return M().current;
}

}  // namespace

void ResetResourceManager() {
  while (!M().files.empty()) CloseResFile(M().files.back()->refNum);
  M().current = -1;
  SetError(noErr);
}

}  // namespace toolbox::resources

using namespace toolbox::resources;

SInt16 OpenResFileFromMemory(const void* bytes, size_t size, const std::string& label) {
  std::vector<ResourceEntry> entries;
  OSErr err;
  std::string message;
  // A parse failure is reported with the label in front, so the message names its source.
  if (!ParseResourceFile(static_cast<const unsigned char*>(bytes), size, entries, err, message)) {
    SetError(err, (label.empty() ? std::string() : label + ": ") + message);
    return -1;
  }
  return Open(std::move(entries));
}

SInt16 OpenResFileAtPath(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    SetError(fnfErr, path + ": resource file not found or not readable");
    return -1;
  }
  std::vector<unsigned char> bytes;
  try {
    // A folder opens as a stream but fails on the first read, which the library reports by
    // throwing even without an exception mask.
    // Read in large pieces: a byte at a time costs more than the rest of the opening.
    char piece[1 << 16];
    // A short final read returns false but leaves gcount above zero, so its bytes are kept and the
    // loop then stops. A full piece keeps the loop going, and a read that gets nothing ends it.
    while (in.read(piece, sizeof piece) || in.gcount() > 0) {
      bytes.insert(bytes.end(), piece, piece + in.gcount());
      if (!in) break;
    }
  } catch (const std::ios_base::failure&) {
    // Turns the exception into badbit so the check below reports it as ioErr. Reaching end of file
    // sets only eofbit and failbit, which are not treated as errors.
    in.setstate(std::ios::badbit);
  }
  if (in.bad()) {
    SetError(ioErr, path + ": read error (not a readable file)");
    return -1;
  }
  const SInt16 refNum = OpenResFileFromMemory(bytes.data(), bytes.size(), path);
  // The path is recorded only when opening succeeded; -1 names no file.
  if (OpenFile* file = FindFile(refNum)) file->path = path;
  return refNum;
}

SInt16 FindResFileAtPath(const std::string& path) {
  // Files opened from memory have an empty path, so an empty argument would otherwise match them.
  // Of several files read from the same path, the one opened first is returned.
  if (path.empty()) return -1;
  for (auto& f : M().files)
    if (f->path == path) return f->refNum;
  return -1;
}

std::string ResFilePath(SInt16 refNum) {
  const OpenFile* file = FindFile(refNum);
  return file ? file->path : std::string();
}

void CloseResFile(SInt16 refNum) {
  auto& files = M().files;
  auto it = std::find_if(files.begin(), files.end(), [&](auto& f) { return f->refNum == refNum; });
  if (it == files.end()) {
    SetError(resFNotFound, "resource file " + std::to_string(refNum) + " is not open");
    return;
  }
  // Only handles still in loaded are disposed of; detached ones have already left both maps and
  // stay with the caller.
  for (auto& [index, h] : (*it)->loaded) {
    M().handles.erase(h);
    DisposeHandle(h);
  }
  bool wasCurrent = (*it)->refNum == M().current;
  files.erase(it);
  // When the current file closes, the most recently opened remaining file becomes current, not the
  // file that was current before.
  if (wasCurrent) M().current = files.empty() ? -1 : files.back()->refNum;
  SetError(noErr);
}

void UseResFile(SInt16 refNum) {
  if (!FindFile(refNum)) {
    SetError(resFNotFound, "resource file " + std::to_string(refNum) + " is not open");
    return;
  }
  M().current = refNum;
  SetError(noErr);
}

SInt16 CurResFile() { return M().current; }

SInt16 HomeResFile(Handle resource) {
  auto it = M().handles.find(resource);
  if (it == M().handles.end()) {
    SetError(resNotFound, "not a resource handle");
    return -1;
  }
  SetError(noErr);
  return it->second.refNum;
}

OSErr ResError() { return M().error; }
const std::string& ResErrorMessage() { return M().message; }

Handle GetResource(ResType type, ResIDT id) { return Find(type, id, false); }
Handle Get1Resource(ResType type, ResIDT id) { return Find(type, id, true); }
Handle GetNamedResource(ResType type, ConstStr255Param name) { return FindNamed(type, name, false); }
Handle Get1NamedResource(ResType type, ConstStr255Param name) { return FindNamed(type, name, true); }
SInt16 CountResources(ResType type) { return Count(type, false); }
SInt16 Count1Resources(ResType type) { return Count(type, true); }
Handle GetIndResource(ResType type, SInt16 index) { return Indexed(type, index, false); }
Handle Get1IndResource(ResType type, SInt16 index) { return Indexed(type, index, true); }

// Entries are sorted by type, so equal types are adjacent and comparing with the last type
// collected drops repeats; the chain here holds at most the current file.
SInt16 Count1Types() {
  std::vector<ResType> types;
  for (OpenFile* f : SearchChain(true))
    for (auto& e : f->entries)
      if (types.empty() || types.back() != e.type) types.push_back(e.type);
  SetError(noErr);
  return SInt16(types.size());
}

void Get1IndType(ResType* type, SInt16 index) {
  std::vector<ResType> types;
  for (OpenFile* f : SearchChain(true))
    for (auto& e : f->entries)
      if (types.empty() || types.back() != e.type) types.push_back(e.type);
  // The index is 1-based; on failure *type is set to 0.
  if (index < 1 || size_t(index) > types.size()) {
    if (type) *type = 0;
    SetError(resNotFound, "no type at index " + std::to_string(index));
    return;
  }
  if (type) *type = types[size_t(index - 1)];
  SetError(noErr);
}

void GetResInfo(Handle resource, SInt16* id, ResType* type, Str255 name) {
  auto it = M().handles.find(resource);
  if (it == M().handles.end()) {
    SetError(resNotFound, "not a resource handle");
    return;
  }
  // FindFile finds the file here because closing a file removes its handles from the map.
  const ResourceEntry& e = FindFile(it->second.refNum)->entries[it->second.index];
  if (id) *id = e.id;
  if (type) *type = e.type;
  if (name) {
    // Copied as a length-prefixed string; an unnamed resource gives length 0.
    name[0] = (unsigned char)e.name.size();
    std::memcpy(name + 1, e.name.data(), e.name.size());
  }
  SetError(noErr);
}

SInt16 GetResAttrs(Handle resource) {
  auto it = M().handles.find(resource);
  if (it == M().handles.end()) {
    SetError(resNotFound, "not a resource handle");
    return 0;
  }
  SetError(noErr);
  return SInt16(FindFile(it->second.refNum)->entries[it->second.index].attributes);
}

void ReleaseResource(Handle resource) {
  auto it = M().handles.find(resource);
  if (it == M().handles.end()) {
    SetError(resNotFound, "not a resource handle");
    return;
  }
  // Dropped from the cache as well, so the next GetResource makes a new handle.
  FindFile(it->second.refNum)->loaded.erase(it->second.index);
  M().handles.erase(it);
  DisposeHandle(resource);
  SetError(noErr);
}

void DetachResource(Handle resource) {
  auto it = M().handles.find(resource);
  if (it == M().handles.end()) {
    SetError(resNotFound, "not a resource handle");
    return;
  }
  // Forgotten without being disposed of: the caller now owns the handle, and a later GetResource
  // builds a separate copy.
  FindFile(it->second.refNum)->loaded.erase(it->second.index);
  M().handles.erase(it);
  SetError(noErr);
}

// Returns the manager's own cached handle, so it stays valid only until the resource is released
// or its file is closed.
StringHandle GetString(ResIDT id) {
  Handle h = GetResource(FourCC("STR "), id);
  if (!h) return nullptr;
  // A well-formed 'STR ' is a length byte and that many bytes; anything shorter is corrupt.
  Size size = GetHandleSize(h);
  // Example: a 4-byte handle whose first byte is 5 needs 6 bytes, so it is rejected.
  if (size < 1 || Size((unsigned char)(*h)[0]) + 1 > size) {
    SetError(mapReadErr, "resource 'STR ' " + std::to_string(id) + " is truncated");
    return nullptr;
  }
  return reinterpret_cast<StringHandle>(h);
}

void GetIndString(Str255 theString, ResIDT strListID, SInt16 index) {
  // Cleared first, so every failure path leaves an empty string.
  theString[0] = 0;
  Handle h = GetResource(FourCC("STR#"), strListID);
  if (!h) return;
  const unsigned char* p = reinterpret_cast<const unsigned char*>(*h);
  Size size = GetHandleSize(h);
  if (size < 2) {
    SetError(mapReadErr, "resource 'STR#' " + std::to_string(strListID) + " is truncated");
    return;
  }
  // Layout: a big-endian count, then that many length-prefixed strings packed end to end.
  UInt16 count = UInt16((p[0] << 8) | p[1]);
  if (index < 1 || index > count) {
    SetError(resNotFound, "'STR#' " + std::to_string(strListID) + " has no entry " +
                              std::to_string(index));
    return;
  }
  Size at = 2;
  for (SInt16 i = 1; i <= index; ++i) {
    // Each string's length byte and its bytes must lie inside the handle. Example: bytes 00 02 03
    // a b c 01 x with index 2 give at=2 and length 3, then at=6 and length 1, so the bytes 01 x
    // are copied.
    if (at >= size || at + 1 + p[at] > size) {
      SetError(mapReadErr, "resource 'STR#' " + std::to_string(strListID) + " is truncated");
      return;
    }
    if (i == index) {
      std::memcpy(theString, p + at, size_t(p[at]) + 1);
      SetError(noErr);
      return;
    }
    at += 1 + p[at];
  }
}
