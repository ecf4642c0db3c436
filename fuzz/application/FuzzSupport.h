// What the program-level fuzz targets share: the program's compiled resource file read once,
// a copy of it with one resource replaced (or added) opened in its place, a small screen,
// and a clean toolbox between inputs. (Each input opens and closes its own copy, so that no
// resource loaded or changed by one input is seen by the next.)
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

// The screen the program-level targets draw on: smaller than the program's own, so that
// every composite and present of an input (an alert presents on each of its passes) costs a
// third of it; windows larger than it are still made, drawn and clipped.
inline constexpr int kFuzzScreenWidth = 640;
inline constexpr int kFuzzScreenHeight = 480;

// Asks libFuzzer not to run an input a second time and scan the whole heap after every input
// that ends with more blocks allocated than freed: each input that makes a 3D pane does, since
// the offscreen GL library keeps buffers for each context it has drawn into, so the scan runs
// on nearly every such input and takes most of the run. A leak still fails the run when the
// process ends (the leak checker's own end-of-run check). A -detect_leaks given on the
// command line is kept.
inline void PreferLeakCheckAtExit(int* argc, char*** argv) {
  for (int i = 1; i < *argc; ++i)
    if (std::string((*argv)[i]).rfind("-detect_leaks=", 0) == 0) return;
  static std::vector<char*> args;
  static char flag[] = "-detect_leaks=0";
  args.assign(*argv, *argv + *argc);
  args.push_back(flag);
  args.push_back(nullptr);
  *argc += 1;
  *argv = args.data();
}

inline UInt32 BigEndian32(const uint8_t* p) {
  return (UInt32(p[0]) << 24) | (UInt32(p[1]) << 16) | (UInt32(p[2]) << 8) | UInt32(p[3]);
}

}  // namespace fuzz_support
