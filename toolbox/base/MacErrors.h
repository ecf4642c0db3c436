// Result codes shared by several managers. A manager's own codes live in its header; the
// ones here are used across layers (files, resources, streams) and are defined only here.
#pragma once

#include "toolbox/base/MacTypes.h"

inline constexpr OSErr paramErr = -50;
inline constexpr OSErr writErr = -20;  // write past the end of a fixed stream or file
inline constexpr OSErr readErr = -19;
inline constexpr OSErr eofErr = -39;   // read past the end of a stream or file
inline constexpr OSErr fnfErr = -43;   // file not found
inline constexpr OSErr ioErr = -36;
inline constexpr OSErr userCanceledErr = -128;  // the user cancelled (menus, dialogs)
inline constexpr OSErr procNotFound = -600;     // no such process (Process Manager, Apple events)
