/*
 * Reads and writes the binary resource file laid out in the header. ParseResourceFile checks the
 * header, then walks the fixed-size entry table. For each entry it checks the name and data ranges
 * against the buffer and checks that the entries strictly rise by type and then ID, copying each
 * one into a ResourceEntry. BuildResourceFile goes the other way: it sorts and checks the entries,
 * plans the name area and then the data, and writes header, entry table, names and data in that
 * order, so the offsets it computes match where the bytes land. The small helpers read and append
 * big-endian integers and render a type for messages.
 */
#include "toolbox/resources/ResourceFile.h"

#include <algorithm>
#include <cstdio>

#include "toolbox/resources/Resources.h"

namespace toolbox::resources {

namespace {

// Big-endian read; the caller must already have checked that all four bytes lie inside the buffer.
UInt32 Get32(const unsigned char* p) {
  return (UInt32(p[0]) << 24) | (UInt32(p[1]) << 16) | (UInt32(p[2]) << 8) | UInt32(p[3]);
}
UInt16 Get16(const unsigned char* p) { return UInt16((p[0] << 8) | p[1]); }

void Put32(std::vector<unsigned char>& v, UInt32 x) {
  for (int s = 24; s >= 0; s -= 8) v.push_back((unsigned char)(x >> s));
}
void Put16(std::vector<unsigned char>& v, UInt16 x) {
  v.push_back((unsigned char)(x >> 8));
  v.push_back((unsigned char)x);
}

// Renders four characters for error messages, high byte first; any byte outside printable ASCII
// shows as '?', so a corrupt type cannot put control bytes into a message.
std::string TypeText(ResType t) {
  std::string s;
  for (int sh = 24; sh >= 0; sh -= 8) {
    char c = char((t >> sh) & 0xFF);
    s += (c >= 32 && c < 127) ? c : '?';
  }
  return s;
}

// Sets both outputs for a rejected file and returns false, so each check can report and return in
// one statement.
bool Fail(OSErr& error, std::string& message, const std::string& text) {
  error = mapReadErr;
  message = text;
  return false;
}

}  // namespace

bool ParseResourceFile(const unsigned char* bytes, size_t size, std::vector<ResourceEntry>& out,
                       OSErr& error, std::string& message) {
  // The outputs are reset first, so a reused message or error never carries over from an earlier
  // call.
  out.clear();
  error = noErr;
  message.clear();
  if (!bytes || size < kHeaderSize)
    return Fail(error, message, "file too short for a resource file header");
  if (Get32(bytes) != kFileMagic) return Fail(error, message, "not a resource file (bad magic)");
  if (Get16(bytes + 4) != kFileVersion)
    return Fail(error, message, "unsupported resource file version " +
                                    std::to_string(Get16(bytes + 4)));
  // Header fields are widened to 64 bits so that count times 20, or offset plus length, cannot
  // wrap before being compared with size; for example, 3 entries need 20 + 3 * 20 = 80 bytes.
  UInt64 count = Get32(bytes + 8);
  UInt64 namesOffset = Get32(bytes + 12);
  UInt64 namesLength = Get32(bytes + 16);
  if (kHeaderSize + count * kEntrySize > size)
    return Fail(error, message, "truncated resource file: entry table of " +
                                    std::to_string(count) + " entries does not fit");
  if (namesOffset + namesLength > size)
    return Fail(error, message, "truncated resource file: name area outside the file");
  out.reserve(size_t(count));
  for (UInt64 i = 0; i < count; ++i) {
    const unsigned char* e = bytes + kHeaderSize + i * kEntrySize;
    ResourceEntry r;
    r.type = Get32(e);
    r.id = SInt16(Get16(e + 4));
    r.attributes = Get16(e + 6);
    UInt64 nameOff = Get32(e + 8);
    UInt64 dataOff = Get32(e + 12);
    UInt64 dataLen = Get32(e + 16);
    std::string where = "resource '" + TypeText(r.type) + "' " + std::to_string(r.id);
    // A name is a length byte at nameOff inside the name area followed by that many bytes; both
    // the length byte and the whole name must lie inside the area, which the earlier check keeps
    // inside the file.
    if (nameOff != kNoName) {
      if (nameOff >= namesLength)
        return Fail(error, message, where + ": name outside the name area");
      UInt64 len = bytes[namesOffset + nameOff];
      if (nameOff + 1 + len > namesLength)
        return Fail(error, message, where + ": name runs past the name area");
      r.hasName = true;
      r.name.assign(reinterpret_cast<const char*>(bytes + namesOffset + nameOff + 1), size_t(len));
    }
    // Written as a subtraction so that a large offset plus length cannot overflow; an offset equal
    // to size passes only with length zero.
    if (dataOff > size || dataLen > size - dataOff)
      return Fail(error, message, "truncated resource file: data of " + where +
                                      " lies outside the file");
    r.data.assign(bytes + dataOff, bytes + dataOff + dataLen);
    // Each entry must be strictly greater than the previous one by type and then signed ID, which
    // rejects duplicates and keeps the table sorted for binary search.
    if (!out.empty()) {
      const ResourceEntry& p = out.back();
      if (p.type > r.type || (p.type == r.type && p.id >= r.id))
        return Fail(error, message, where + ": entries out of order or duplicated");
    }
    out.push_back(std::move(r));
  }
  return true;
}

// entries is taken by value, so the sort below does not reorder the caller's vector.
bool BuildResourceFile(std::vector<ResourceEntry> entries, std::vector<unsigned char>& out,
                       std::string& message) {
  // The same order the parser demands; IDs compare as signed, so ID -1 sorts before ID 0.
  std::sort(entries.begin(), entries.end(), [](const ResourceEntry& a, const ResourceEntry& b) {
    return a.type != b.type ? a.type < b.type : a.id < b.id;
  });
  // After sorting, equal type-and-ID pairs are neighbours, so comparing each entry with the one
  // before finds every duplicate.
  for (size_t i = 0; i < entries.size(); ++i) {
    if (i > 0 && entries[i].type == entries[i - 1].type && entries[i].id == entries[i - 1].id) {
      message = "duplicate resource '" + TypeText(entries[i].type) + "' " +
                std::to_string(entries[i].id);
      return false;
    }
    if (entries[i].name.size() > 255) {
      message = "resource name over 255 bytes";
      return false;
    }
  }
  std::vector<unsigned char> names;
  std::vector<UInt32> nameOffsets;
  // Unnamed entries get kNoName; named ones get their offset in the name area, which stores each
  // name as a length byte followed by its bytes.
  for (const ResourceEntry& e : entries) {
    if (!e.hasName) {
      nameOffsets.push_back(kNoName);
      continue;
    }
    nameOffsets.push_back(UInt32(names.size()));
    names.push_back((unsigned char)e.name.size());
    names.insert(names.end(), e.name.begin(), e.name.end());
  }
  // Example: two entries, the first named "ab", the second unnamed. The names start at 20 + 40 =
  // 60 and take 3 bytes, so the data start at 63; a 5-byte first resource sits at 63 and the
  // second at 68.
  UInt64 namesOffset = kHeaderSize + entries.size() * kEntrySize;
  UInt64 dataOffset = namesOffset + names.size();
  UInt64 total = dataOffset;
  for (const ResourceEntry& e : entries) total += e.data.size();
  // Every offset and length is written as 32 bits, so the whole file must fit below 4 GB before
  // any of the casts below.
  if (total > 0xFFFFFFFFull) {
    message = "resource file over 4 GB";
    return false;
  }
  out.clear();
  Put32(out, kFileMagic);
  Put16(out, kFileVersion);
  // Reserved field, written as zero.
  Put16(out, 0);
  Put32(out, UInt32(entries.size()));
  Put32(out, UInt32(namesOffset));
  Put32(out, UInt32(names.size()));
  // Data offsets are handed out in entry order, the same order in which the data are appended at
  // the end.
  UInt64 at = dataOffset;
  for (size_t i = 0; i < entries.size(); ++i) {
    const ResourceEntry& e = entries[i];
    Put32(out, e.type);
    Put16(out, UInt16(e.id));
    Put16(out, e.attributes);
    Put32(out, nameOffsets[i]);
    Put32(out, UInt32(at));
    Put32(out, UInt32(e.data.size()));
    at += e.data.size();
  }
  out.insert(out.end(), names.begin(), names.end());
  for (const ResourceEntry& e : entries) out.insert(out.end(), e.data.begin(), e.data.end());
  return true;
}

}  // namespace toolbox::resources
