// Truncation of a text to a width with an ellipsis at its end or in its middle, measured
// by a caller-given function; the Text Utilities' TruncString and TruncText are built on it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace toolbox::textutils {

// The ellipsis character "…" in Mac Roman.
inline constexpr std::uint8_t kEllipsis = 0xC9;

enum class TruncWhere { kEnd, kMiddle };
enum class TruncResult { kNotTruncated, kTruncated };

// Measures `length` bytes of Mac Roman text in pixels.
using MeasureText = std::function<int(const std::uint8_t* text, std::size_t length)>;

// A text that fits in `width` is left alone. Otherwise as many characters as fit are kept,
// with the ellipsis at the end or between a head and a tail (the head gets the odd
// character); when not even the ellipsis fits, the text becomes empty.
TruncResult TruncateToWidth(std::string& text, int width, TruncWhere where,
                            const MeasureText& measure);

// The same for UTF-8 text, cut between characters, with the ellipsis U+2026; `measure` gets
// UTF-8 bytes.
TruncResult TruncateUTF8ToWidth(std::string& text, int width, TruncWhere where,
                                const MeasureText& measure);

}  // namespace toolbox::textutils
