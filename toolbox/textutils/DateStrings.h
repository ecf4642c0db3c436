// Dates and times as the system writes them, in French: the program's interface language.
// A date is a count of seconds since 1 January 1904, 00:00, in local time.
#pragma once

#include <cstdint>
#include <string>

namespace toolbox::textutils {

enum class DateLength { kShort, kLong, kAbbreviated };

// "15/12/2026"; "mardi 15 décembre 2026"; "mar. 15 déc. 2026" (Mac Roman bytes).
std::string FormatDate(std::uint32_t secondsSince1904, DateLength length);

// "21:05" or "21:05:09".
std::string FormatTime(std::uint32_t secondsSince1904, bool withSeconds);

}  // namespace toolbox::textutils
