// File types and creators. The host keeps none, so they are derived from what a file holds
// and from its name: compiled scripts by their magic number, pictures and documents by
// their signatures, text by its bytes or its name's suffix.
#pragma once

#include <cstddef>
#include <string>

#include "toolbox/base/MacTypes.h"

// The first bytes of a compiled script file (written by the script component).
inline constexpr unsigned char kCompiledScriptMagic[8] = {'Z', 'O', 'S', 'A', 0x0D, 0x0A, 0x1A, 0x0A};
inline constexpr OSType kCompiledScriptType = FourCC("osas");
inline constexpr OSType kCompiledScriptCreator = FourCC("ToyS");
inline constexpr OSType kUnknownType = FourCC("????");
inline constexpr OSType kFolderAliasType = FourCC("fdrp");  // an alias file to a folder

namespace toolbox::files {

struct DerivedType {
  OSType type = 0;
  OSType creator = kUnknownType;
};

// From the first bytes of a file (as many as it has, up to a few hundred), its host name and
// whether it is executable.
DerivedType DeriveFileType(const unsigned char* head, std::size_t length,
                           const std::string& hostName, bool executable);
// Reads the head of the file at a host path; an unreadable file counts as empty.
DerivedType DeriveFileTypeAtPath(const std::string& path, bool executable);

}  // namespace toolbox::files
