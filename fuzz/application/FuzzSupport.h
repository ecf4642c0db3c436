// What the program-level fuzz targets share: the program's compiled resource file read once,
// a copy of it with one resource replaced (or added) opened in its place, and a clean
// toolbox between inputs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "toolbox/events/CarbonEvents.h"
#include "toolbox/events/Events.h"
#include "toolbox/resources/ResourceFile.h"
#include "toolbox/resources/Resources.h"

namespace fuzz_support {

// The entries of the program's resource file (Z_RESOURCE_FILE_PATH), read once; a missing
// or corrupt file stops the target at once, since every input would test nothing.
inline const std::vector<toolbox::resources::ResourceEntry>& ProgramResources() {
  static const std::vector<toolbox::resources::ResourceEntry> entries = [] {
    std::ifstream in(Z_RESOURCE_FILE_PATH, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                     std::istreambuf_iterator<char>());
    std::vector<toolbox::resources::ResourceEntry> out;
    OSErr err = noErr;
    std::string message;
    if (!toolbox::resources::ParseResourceFile(bytes.data(), bytes.size(), out, err, message)) {
      std::fprintf(stderr, "cannot read %s: %s\n", Z_RESOURCE_FILE_PATH, message.c_str());
      std::abort();
    }
    return out;
  }();
  return entries;
}

// Opens the program's resources with resource (type, id) holding `data` instead (added when
// the file has none such); answers the file's reference number.
inline SInt16 OpenWithResource(ResType type, SInt16 id, const uint8_t* data, size_t size) {
  std::vector<toolbox::resources::ResourceEntry> entries = ProgramResources();
  bool replaced = false;
  for (auto& e : entries) {
    if (e.type == type && e.id == id) {
      e.data.assign(data, data + size);
      replaced = true;
    }
  }
  if (!replaced) {
    toolbox::resources::ResourceEntry e;
    e.type = type;
    e.id = id;
    e.data.assign(data, data + size);
    entries.push_back(std::move(e));
  }
  std::vector<unsigned char> file;
  std::string message;
  if (!toolbox::resources::BuildResourceFile(std::move(entries), file, message)) std::abort();
  const SInt16 ref = OpenResFileFromMemory(file.data(), file.size(), "fuzz");
  if (ref < 0) std::abort();  // a file we built ourselves must open
  return ref;
}

inline UInt32 BigEndian32(const uint8_t* p) {
  return (UInt32(p[0]) << 24) | (UInt32(p[1]) << 16) | (UInt32(p[2]) << 8) | UInt32(p[3]);
}

}  // namespace fuzz_support
