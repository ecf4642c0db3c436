// The Gestalt Manager: answers to selectors about the system. Only the system version is
// known; it is a setting with the value of the system the program was made for (10.4), which
// tests may change or make unreadable to try the other paths.
#pragma once

#include <optional>

#include "toolbox/base/MacTypes.h"

inline constexpr OSType gestaltSystemVersion = FourCC("sysv");
inline constexpr OSErr gestaltUndefSelectorErr = -5551;

// The answer for `selector`; gestaltUndefSelectorErr (response untouched) for a selector
// that is not known or not readable.
OSErr Gestalt(OSType selector, SInt32* response);

namespace toolbox::gestalt {

inline constexpr SInt32 kDefaultSystemVersion = 0x1040;

// The version 'sysv' answers (BCD, 0x1040 for 10.4); nullopt makes the selector fail.
void SetSystemVersion(std::optional<SInt32> version);
void ResetGestalt();

}  // namespace toolbox::gestalt
