// The toolbox's font numbers and names, and the installed families they are drawn with.
// Names are Mac Roman bytes without a length prefix; comparison ignores ASCII case.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace toolbox::fonts {

inline constexpr std::int16_t kSystemFontNumber = 0;
inline constexpr std::int16_t kApplicationFontNumber = 1;

// The number of a font name, or nothing when the toolbox knows no such font.
std::optional<std::int16_t> FontNumberForName(std::string_view name);

// The name of a font number ("Chicago" for the system font, "Geneva" for the application
// font), or nothing when the number is unknown.
std::optional<std::string> NameForFontNumber(std::int16_t number);

// The fontconfig family a font number is drawn with; unknown numbers draw as the system font.
std::string FamilyForFontNumber(std::int16_t number);

}  // namespace toolbox::fonts
