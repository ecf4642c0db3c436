// Thin entry points over the truncation, comparison and date helpers of this folder;
// widths come from QuickDraw's TextWidth in the current port.
#include "toolbox/textutils/TextUtils.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "toolbox/base/MacRoman.h"
#include "toolbox/quickdraw/QDText.h"
#include "toolbox/textutils/DateStrings.h"
#include "toolbox/textutils/StringComparison.h"
#include "toolbox/textutils/Truncation.h"

namespace {

using namespace toolbox::textutils;

// TextWidth takes an SInt16 count, so longer texts are measured in chunks of at most 32767 bytes
// and the widths are summed. Example: 40000 bytes are measured as 32767 + 7233.
int PortWidth(const std::uint8_t* text, std::size_t length) {
  // TextWidth takes at most 32767 bytes; truncated texts are Str255-sized or measured whole.
  int w = 0;
  while (length > 0) {
    const std::size_t n = std::min<std::size_t>(length, 32767);
    w += TextWidth(text, 0, SInt16(n));
    text += n;
    length -= n;
  }
  return w;
}

// Only truncEnd and truncMiddle are accepted. Any other code makes the callers return TruncErr
// before the text is touched.
bool Where(TruncCode code, TruncWhere* where) {
  if (code == truncEnd) *where = TruncWhere::kEnd;
  else if (code == truncMiddle) *where = TruncWhere::kMiddle;
  else return false;
  return true;
}

// Reads the length byte and then that many bytes. A null pointer gives an empty view, so it
// compares equal to an empty string.
std::string_view View(ConstStr255Param s) {
  return s ? std::string_view(reinterpret_cast<const char*>(s + 1), s[0]) : std::string_view();
}

// Keeps at most 255 bytes and drops the rest. The out buffer needs 256 bytes.
void ToPascal(const std::string& s, Str255 out) {
  const std::size_t n = std::min<std::size_t>(s.size(), 255);
  out[0] = UInt8(n);
  std::memcpy(out + 1, s.data(), n);
}

}  // namespace

// Truncates a copy and writes the result back in place. A null string or an unknown code leaves
// the string unchanged.
SInt16 TruncString(SInt16 width, Str255 theString, TruncCode truncWhere) {
  TruncWhere where;
  if (!theString || !Where(truncWhere, &where)) return TruncErr;
  std::string text(reinterpret_cast<const char*>(theString + 1), theString[0]);
  const TruncResult r = TruncateToWidth(text, width, where, PortWidth);
  ToPascal(text, theString);
  return r == TruncResult::kTruncated ? Truncated : NotTruncated;
}

// A negative length is rejected as TruncErr. On success, the bytes and *length are rewritten in
// place.
SInt16 TruncText(SInt16 width, Ptr textPtr, SInt16* length, TruncCode truncWhere) {
  TruncWhere where;
  if (!textPtr || !length || *length < 0 || !Where(truncWhere, &where)) return TruncErr;
  std::string text(textPtr, std::size_t(*length));
  const TruncResult r = TruncateToWidth(text, width, where, PortWidth);
  // A truncated text is never longer than the original: the ellipsis replaces at least one
  // character.
  std::memcpy(textPtr, text.data(), text.size());
  *length = SInt16(text.size());
  return r == TruncResult::kTruncated ? Truncated : NotTruncated;
}

Boolean EqualString(ConstStr255Param str1, ConstStr255Param str2, Boolean caseSensitive,
                    Boolean diacSensitive) {
  return CompareMacRoman(View(str1), View(str2), caseSensitive, diacSensitive) == 0;
}

SInt16 RelString(ConstStr255Param str1, ConstStr255Param str2, Boolean caseSensitive,
                 Boolean diacSensitive) {
  return SInt16(CompareMacRoman(View(str1), View(str2), caseSensitive, diacSensitive));
}

// The handle argument is ignored; the order is always the one CompareForSorting gives.
SInt16 CompareString(ConstStr255Param aStr, ConstStr255Param bStr, Handle) {
  return SInt16(CompareForSorting(View(aStr), View(bStr)));
}

// Any longFlag other than longDate or abbrevDate gives the short form. A null result does nothing,
// and the handle is ignored.
void DateString(UInt32 dateTime, DateForm longFlag, Str255 result, Handle) {
  if (!result) return;
  const DateLength length = longFlag == longDate     ? DateLength::kLong
                            : longFlag == abbrevDate ? DateLength::kAbbreviated
                                                     : DateLength::kShort;
  ToPascal(FormatDate(dateTime, length), result);
}

// Like DateString, a null result does nothing and the handle is ignored.
void TimeString(UInt32 dateTime, Boolean wantSeconds, Str255 result, Handle) {
  if (result) ToPascal(FormatTime(dateTime, wantSeconds), result);
}
