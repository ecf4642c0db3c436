// Resource Manager: the program's resource files, opened read-only, searched by type and ID
// or name, their resources handed out as handles. The most recently opened file is current;
// GetResource searches from the current file back to the first one opened, the Get1… calls
// only the current file. A resource's handle stays the same until it is released, detached
// or its file closed.
#pragma once

#include <string>

#include "toolbox/base/MacErrors.h"
#include "toolbox/base/MacTypes.h"

using ResIDT = SInt16;
using StringHandle = unsigned char**;

inline constexpr OSErr resNotFound = -192;   // no resource of that type and ID
inline constexpr OSErr resFNotFound = -193;  // no such resource file open
inline constexpr OSErr mapReadErr = -199;    // the file is truncated or corrupt

// Resource attribute bits kept in the file.
inline constexpr UInt16 resPurgeable = 0x20;
inline constexpr UInt16 resLocked = 0x10;
inline constexpr UInt16 resPreload = 0x04;

// Opening. Both make the new file current and return its reference number, or −1 with
// ResError (fnfErr for a missing file, mapReadErr for a truncated or corrupt one) and
// ResErrorMessage saying what is wrong.
SInt16 OpenResFileAtPath(const std::string& path);
SInt16 OpenResFileFromMemory(const void* bytes, size_t size, const std::string& label = {});
void CloseResFile(SInt16 refNum);  // disposes of the file's handles (not detached ones)
void UseResFile(SInt16 refNum);    // resFNotFound when not open
SInt16 CurResFile();                // −1 when no file is open
SInt16 HomeResFile(Handle resource);
// The host path an open resource file was read from; empty for one opened from memory or a
// reference number that names no open file.
std::string ResFilePath(SInt16 refNum);
// The reference number of the open resource file read from that path, or -1.
SInt16 FindResFileAtPath(const std::string& path);

OSErr ResError();
const std::string& ResErrorMessage();  // the last failure in words, empty after success

Handle GetResource(ResType type, ResIDT id);
Handle Get1Resource(ResType type, ResIDT id);
Handle GetNamedResource(ResType type, ConstStr255Param name);
Handle Get1NamedResource(ResType type, ConstStr255Param name);
SInt16 CountResources(ResType type);
SInt16 Count1Resources(ResType type);
Handle GetIndResource(ResType type, SInt16 index);   // 1-based over all open files
Handle Get1IndResource(ResType type, SInt16 index);  // 1-based, in ID order
SInt16 Count1Types();
void Get1IndType(ResType* type, SInt16 index);
void GetResInfo(Handle resource, SInt16* id, ResType* type, Str255 name);
SInt16 GetResAttrs(Handle resource);
void ReleaseResource(Handle resource);  // disposes of the handle
void DetachResource(Handle resource);   // the caller keeps the handle and owns it

// 'STR ' resource as a handle to a length-prefixed string.
StringHandle GetString(ResIDT id);
// Entry index (1-based) of 'STR#' list strListID; an empty string when the list or the
// entry is missing (ResError says which).
void GetIndString(Str255 theString, ResIDT strListID, SInt16 index);

namespace toolbox::resources {
// Closes every file and forgets every handle; for tests.
void ResetResourceManager();
}  // namespace toolbox::resources
