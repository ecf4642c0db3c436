// French date and time texts of 1904-based seconds.
#include "toolbox/textutils/DateStrings.h"

#include <gtest/gtest.h>

#include <string>

namespace toolbox::textutils {
namespace {

// Seconds since 1904 of a local date and time.
std::uint32_t Seconds(int daysSince1904, int hour, int minute, int second) {
  return std::uint32_t(daysSince1904) * 86400u + std::uint32_t(hour * 3600 + minute * 60 + second);
}

struct DateCase {
  std::uint32_t seconds;
  DateLength length;
  std::string want;  // Mac Roman
};

class FormatDateTable : public testing::TestWithParam<DateCase> {};

TEST_P(FormatDateTable, WritesTheDate) {
  EXPECT_EQ(FormatDate(GetParam().seconds, GetParam().length), GetParam().want);
}

// Day 0 is Friday 1 January 1904; 1 January 1970 is day 24107, a Thursday; 15 December 2026
// is day 44909, a Tuesday; 29 February 2000 is day 35123.
INSTANTIATE_TEST_SUITE_P(
    Table, FormatDateTable,
    testing::Values(DateCase{0, DateLength::kShort, "01/01/1904"},
                    DateCase{0, DateLength::kLong, "vendredi 1 janvier 1904"},
                    DateCase{Seconds(24107, 12, 0, 0), DateLength::kShort, "01/01/1970"},
                    DateCase{Seconds(44909, 23, 59, 59), DateLength::kShort, "15/12/2026"},
                    DateCase{Seconds(44909, 0, 0, 0), DateLength::kLong,
                             "mardi 15 d\x8E" "cembre 2026"},
                    DateCase{Seconds(44909, 0, 0, 0), DateLength::kAbbreviated,
                             "mar. 15 d\x8E" "c. 2026"},
                    DateCase{Seconds(35123, 8, 0, 0), DateLength::kShort, "29/02/2000"},
                    // The last second a 32-bit count can hold: 6 February 2040.
                    DateCase{0xFFFFFFFFu, DateLength::kShort, "06/02/2040"}));

TEST(FormatTime, HoursMinutesAndSeconds) {
  EXPECT_EQ(FormatTime(Seconds(44909, 21, 5, 9), false), "21:05");
  EXPECT_EQ(FormatTime(Seconds(44909, 21, 5, 9), true), "21:05:09");
  EXPECT_EQ(FormatTime(0, true), "00:00:00");
}

}  // namespace
}  // namespace toolbox::textutils
