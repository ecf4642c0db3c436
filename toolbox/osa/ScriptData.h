// The bytes of a compiled script ('scpt' data, and the data fork of a compiled script file):
//
//   magic 'ZScr' (4 bytes), version UInt16 (1), source length UInt32, the source bytes,
//   chunk length UInt32, the chunk bytes (the compiled form, possibly empty)
//
// big-endian throughout. Loading a script uses the source alone: it is compiled again, so
// a chunk that was changed on disk is never run.
//
// A compiled script file is the file signature (8 bytes, "ZOSA" CR LF 0x1A LF, by which the
// File Manager knows a compiled script) followed by the script data.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "toolbox/base/MacTypes.h"
#include "toolbox/files/FileTypes.h"

namespace toolbox::osa {

inline constexpr OSType kScriptDataMagic = FourCC("ZScr");
inline constexpr UInt16 kScriptDataVersion = 1;
inline constexpr char kScriptFileSignature[8] = {'Z', 'O', 'S', 'A', 0x0D, 0x0A, 0x1A, 0x0A};
static_assert(sizeof kScriptFileSignature == sizeof kCompiledScriptMagic &&
              kScriptFileSignature[0] == kCompiledScriptMagic[0] &&
              kScriptFileSignature[3] == kCompiledScriptMagic[3] &&
              kScriptFileSignature[7] == kCompiledScriptMagic[7],
              "the File Manager types compiled scripts by this signature");

struct ScriptData {
  std::string source;
  std::string chunk;
};

std::string EncodeScriptData(const ScriptData& data);
// The bytes of a compiled script file: the signature, then the data.
std::string EncodeScriptFile(const ScriptData& data);
// Null when the bytes are not script data (a file's signature in front is taken off first):
// wrong magic or version, a length running past the end, or bytes left over after the chunk.
std::optional<ScriptData> DecodeScriptData(std::string_view bytes);
// Whether the bytes begin with the script data's magic number or the file signature.
bool HasScriptDataMagic(const void* bytes, std::size_t size);

}  // namespace toolbox::osa
