// Data forks: opening a file's data, reading, writing, positions and lengths. Reference
// numbers are positive and stand for one host file descriptor each.
#pragma once

#include "toolbox/files/Files.h"

inline constexpr SInt8 fsCurPerm = 0;
inline constexpr SInt8 fsRdPerm = 1;
inline constexpr SInt8 fsWrPerm = 2;
inline constexpr SInt8 fsRdWrPerm = 3;
inline constexpr SInt16 fsAtMark = 0;
inline constexpr SInt16 fsFromStart = 1;
inline constexpr SInt16 fsFromLEOF = 2;
inline constexpr SInt16 fsFromMark = 3;

OSErr FSpOpenDF(const FSSpec* spec, SInt8 permission, SInt16* refNum);
// Reads *count bytes; eofErr with the shorter count when the file ends first.
OSErr FSRead(SInt16 refNum, SInt32* count, void* buffPtr);
OSErr FSWrite(SInt16 refNum, SInt32* count, const void* buffPtr);
OSErr FSClose(SInt16 refNum);
OSErr GetEOF(SInt16 refNum, SInt32* logEOF);
OSErr SetEOF(SInt16 refNum, SInt32 logEOF);
OSErr GetFPos(SInt16 refNum, SInt32* filePos);
OSErr SetFPos(SInt16 refNum, SInt16 posMode, SInt32 posOff);
