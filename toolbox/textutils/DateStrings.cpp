// The seconds already count local wall-clock time, so they are split into fields without
// any time-zone conversion.
#include "toolbox/textutils/DateStrings.h"

#include <cstdio>
#include <ctime>

#include "toolbox/base/MacRoman.h"

namespace toolbox::textutils {
namespace {

// Seconds from 1 January 1904 to 1 January 1970.
constexpr std::int64_t kUnixEpochSince1904 = 2082844800;

// Indexed by tm_wday, where 0 is Sunday, so "dimanche" comes first.
constexpr const char* kDays[7] = {"dimanche", "lundi", "mardi", "mercredi",
                                  "jeudi",    "vendredi", "samedi"};
constexpr const char* kDaysShort[7] = {"dim.", "lun.", "mar.", "mer.", "jeu.", "ven.", "sam."};
// Indexed by tm_mon (0 to 11). The accented names are UTF-8 bytes, which FormatDate converts to
// Mac Roman only for the long and abbreviated forms.
constexpr const char* kMonths[12] = {"janvier", "février", "mars",      "avril",
                                     "mai",     "juin",    "juillet",   "août",
                                     "septembre", "octobre", "novembre", "décembre"};
constexpr const char* kMonthsShort[12] = {"janv.", "févr.", "mars", "avr.", "mai",  "juin",
                                          "juil.", "août",  "sept.", "oct.", "nov.", "déc."};

// Shifts the count to the 1970 epoch and splits it with gmtime_r, which applies no zone offset, so
// the local wall-clock time comes out unchanged. The subtraction is done in int64 so that earlier
// seconds give a negative time_t instead of wrapping. Example: 2082844800 gives t = 0, which is 1
// January 1970, 00:00, a Thursday (tm_wday 4, "jeudi").
std::tm Fields(std::uint32_t seconds) {
  const std::time_t t = std::time_t(std::int64_t(seconds) - kUnixEpochSince1904);
  std::tm tm{};
  gmtime_r(&t, &tm);
  return tm;
}

}  // namespace

std::string FormatDate(std::uint32_t secondsSince1904, DateLength length) {
  const std::tm tm = Fields(secondsSince1904);
  char buffer[96];
  switch (length) {
    // Gives day/month/year. It returns directly, skipping the Mac Roman conversion, because digits
    // and slashes are the same bytes in both encodings.
    case DateLength::kShort:
      std::snprintf(buffer, sizeof buffer, "%02d/%02d/%04d", tm.tm_mday, tm.tm_mon + 1,
                    tm.tm_year + 1900);
      return buffer;
    case DateLength::kLong:
      std::snprintf(buffer, sizeof buffer, "%s %d %s %04d", kDays[tm.tm_wday], tm.tm_mday,
                    kMonths[tm.tm_mon], tm.tm_year + 1900);
      break;
    case DateLength::kAbbreviated:
      std::snprintf(buffer, sizeof buffer, "%s %d %s %04d", kDaysShort[tm.tm_wday], tm.tm_mday,
                    kMonthsShort[tm.tm_mon], tm.tm_year + 1900);
      break;
  }
  // The month names above are UTF-8 source text.
  return text::UTF8ToMacRoman(buffer);
}

// Uses a 24-hour clock. The output is ASCII only, so it needs no conversion.
std::string FormatTime(std::uint32_t secondsSince1904, bool withSeconds) {
  const std::tm tm = Fields(secondsSince1904);
  char buffer[32];
  if (withSeconds)
    std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", tm.tm_hour, tm.tm_min, tm.tm_sec);
  else
    std::snprintf(buffer, sizeof buffer, "%02d:%02d", tm.tm_hour, tm.tm_min);
  return buffer;
}

}  // namespace toolbox::textutils
