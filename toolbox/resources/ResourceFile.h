// The binary resource file of the program: its layout, a bounds-checked reader and the writer
// that the resource compiler uses. All numbers are big-endian.
//
//   header (20 bytes): magic 'ZRSF', version UInt16 (1), reserved UInt16 (0),
//                      entry count UInt32, name area offset UInt32, name area length UInt32
//   entries (20 bytes each, sorted by type then ID, no two alike):
//                      type OSType, ID SInt16, attributes UInt16,
//                      name offset UInt32 (into the name area; 0xFFFFFFFF: no name),
//                      data offset UInt32 (from the start of the file), data length UInt32
//   name area:         length-prefixed Mac Roman names
//   data:              the resources' bytes
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "toolbox/base/MacTypes.h"

namespace toolbox::resources {

inline constexpr UInt32 kFileMagic = FourCC("ZRSF");
inline constexpr UInt16 kFileVersion = 1;
inline constexpr size_t kHeaderSize = 20;
inline constexpr size_t kEntrySize = 20;
inline constexpr UInt32 kNoName = 0xFFFFFFFFu;

struct ResourceEntry {
  ResType type = 0;
  SInt16 id = 0;
  UInt16 attributes = 0;
  bool hasName = false;
  std::string name;  // Mac Roman, at most 255 bytes
  std::vector<unsigned char> data;
};

// Parses a whole file held in memory. On failure returns false and sets error (an OSErr)
// and message; never reads outside bytes.
bool ParseResourceFile(const unsigned char* bytes, size_t size, std::vector<ResourceEntry>& out,
                       OSErr& error, std::string& message);

// Builds the file's bytes from a set of resources; sorts them. Fails (false, message) on a
// duplicate type and ID or a name over 255 bytes.
bool BuildResourceFile(std::vector<ResourceEntry> entries, std::vector<unsigned char>& out,
                       std::string& message);

}  // namespace toolbox::resources
