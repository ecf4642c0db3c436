// The Text Utilities: truncating a text to a width in the current port's font, comparing
// Mac Roman strings, and writing dates and times.
#pragma once

#include "toolbox/base/MacTypes.h"

using TruncCode = SInt16;
inline constexpr TruncCode truncEnd = 0;
inline constexpr TruncCode truncMiddle = 0x4000;
inline constexpr TruncCode smTruncEnd = 0;
inline constexpr TruncCode smTruncMiddle = 0x4000;

// Results of the truncation calls.
inline constexpr SInt16 NotTruncated = 0;
inline constexpr SInt16 Truncated = 1;
inline constexpr SInt16 TruncErr = -1;
inline constexpr SInt16 smNotTruncated = 0;
inline constexpr SInt16 smTruncated = 1;
inline constexpr SInt16 smTruncErr = -1;

// Shortens the string in place to fit width pixels in the current port's font, with the
// ellipsis "…" at its end or in its middle. When not even the ellipsis fits the string
// becomes empty (and counts as truncated). TruncErr for a missing string or an unknown
// truncation code.
SInt16 TruncString(SInt16 width, Str255 theString, TruncCode truncWhere);
// The same on a text buffer of *length bytes, shortened in place (the ellipsis replaces at
// least one character, so the text never grows); *length becomes the new length.
SInt16 TruncText(SInt16 width, Ptr textPtr, SInt16* length, TruncCode truncWhere);

// True when the strings are equal, with case and accents told apart or not.
Boolean EqualString(ConstStr255Param str1, ConstStr255Param str2, Boolean caseSensitive,
                    Boolean diacSensitive);
// -1, 0 or 1: str1 sorts before, with or after str2 under the same rules.
SInt16 RelString(ConstStr255Param str1, ConstStr255Param str2, Boolean caseSensitive,
                 Boolean diacSensitive);
// The system's order for names shown to people: letters first, then accents, then case.
// The international resource is not used (nullptr is fine).
SInt16 CompareString(ConstStr255Param aStr, ConstStr255Param bStr, Handle itl2Handle);

enum DateForm : SInt8 { shortDate = 0, longDate = 1, abbrevDate = 2 };

// Dates are seconds since 1 January 1904 in local time. intlHandle is not used.
void DateString(UInt32 dateTime, DateForm longFlag, Str255 result, Handle intlHandle);
void TimeString(UInt32 dateTime, Boolean wantSeconds, Str255 result, Handle intlHandle);
