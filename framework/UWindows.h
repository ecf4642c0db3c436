// Window helpers that work on the framework's windows as a whole.
#pragma once

#include "toolbox/base/MacTypes.h"

class LWindow;

namespace UWindows {

// The first framework window, front to back (hidden ones included), whose title is `title`
// (a length-prefixed Mac Roman string); nil when none has it.
LWindow* FindNamedWindow(ConstStr255Param title);

}  // namespace UWindows
