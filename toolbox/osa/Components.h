// The Component Manager, as far as the program needs it: opening the default component of a
// type and subtype. The only component registered is the script component over Lua
// ('osa ' of subtype 'ascr').
#pragma once

#include "toolbox/base/MacTypes.h"

namespace toolbox::osa {
struct ScriptComponent;
}
using ComponentInstance = toolbox::osa::ScriptComponent*;
using ComponentResult = SInt32;

inline constexpr OSType kOSAComponentType = FourCC("osa ");
inline constexpr OSType kAppleScriptSubtype = FourCC("ascr");
inline constexpr OSType kOSAGenericScriptingComponentSubtype = FourCC("scpt");

// Null when no component of that type and subtype exists.
ComponentInstance OpenDefaultComponent(OSType componentType, OSType componentSubType);
OSErr CloseComponent(ComponentInstance instance);  // paramErr for an instance not open
