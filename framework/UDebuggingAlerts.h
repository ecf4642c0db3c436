// The framework's debugging reports as alerts on the screen: the throw alert, the assertion
// alert and the run loop's message alert, from the alert resources of the program. Where a
// resource is missing (or an alert is asked for while one is showing) the report goes to
// standard error as before.
#pragma once

#include "toolbox/base/MacTypes.h"

namespace UDebugging {

// The throw alert: ^0 the code as a decimal number, ^1 the function, ^2 the source file,
// ^3 the line; item 1 continues, items 4, 5 and 6 quit, enter the debugger and turn further
// throw alerts off (EThrowAlertChoice).
inline constexpr SInt16 kThrowAlertID = 251;
// The assertion alert: ^0 the assertion text, then as the throw alert, with the same items.
inline constexpr SInt16 kSignalAlertID = 252;
// The message alert: ^0 the message, lines separated by carriage returns; item 1 is OK.
inline constexpr SInt16 kMessageAlertID = 204;

// Makes the throw, assertion and message reports show these alerts. The handlers that were
// set before stay as the fall-back. Installing twice changes nothing.
void InstallAlertHandlers();
// Puts the handlers back as they were before InstallAlertHandlers.
void RemoveAlertHandlers();

}  // namespace UDebugging
