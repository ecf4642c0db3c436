// The Open Scripting Architecture over Lua 5.4: compiling a script text, loading and storing
// compiled scripts, running them, and the details of the last script error. Script IDs name
// compiled scripts and the values runs give; each belongs to one component instance.
//
// Scripts run in a sandbox: the basic functions (no dofile, loadfile, require or
// collectgarbage; `load` of text only, into the run's own environment unless one is given;
// `setmetatable` refuses a metatable with a `__gc` finalizer), the string (no dump), table,
// math, utf8 and coroutine libraries, os.time, os.clock, os.date and os.difftime, `print`
// to standard output, and the host's `application(name)` and `tell(app, function(app) …
// end)`. An application object sends Apple events: `app:activate()` ('misc'/'actv') and
// `app:open(path)` ('aevt'/'odoc' with the file as a file URL). The metatables of strings
// and application objects are hidden. Each run gets a fresh environment: nothing a script
// sets outlives its run. The host sets a script's values with OSASetProperty (they are put
// into every run's environment), so values such as paths never become script text.
//
// A running script calls the component's active procedure every few thousand instructions
// (the default one stops the script on Command-period or Escape); when it answers an
// error, the run ends with that error number (userCanceledErr: "User canceled."), which the
// script cannot catch. While a run is in progress (a host callback from the active
// procedure) the component refuses calls that would touch the script state with
// errOSASystemError.
#pragma once

#include "toolbox/appleevents/AEDataModel.h"
#include "toolbox/appleevents/AppleEvents.h"
#include "toolbox/osa/Components.h"

using OSAID = UInt32;
using OSAError = ComponentResult;

inline constexpr OSAID kOSANullScript = 0;

// Mode flags.
inline constexpr SInt32 kOSAModeNull = 0;
inline constexpr SInt32 kOSAModePreventGetSource = 0x00000001;
inline constexpr SInt32 kOSAModeNeverInteract = 0x00000010;
inline constexpr SInt32 kOSAModeCanInteract = 0x00000020;
inline constexpr SInt32 kOSAModeAlwaysInteract = 0x00000030;
inline constexpr SInt32 kOSAModeDontReconnect = 0x00000080;

// Descriptor type of compiled script data.
inline constexpr DescType typeOSAGenericStorage = FourCC("scpt");

// Error selectors of OSAScriptError and the range record's keys.
inline constexpr OSType kOSAErrorNumber = FourCC("errn");
inline constexpr OSType kOSAErrorMessage = FourCC("errs");
inline constexpr OSType kOSAErrorBriefMessage = FourCC("errb");
inline constexpr OSType kOSAErrorRange = FourCC("erng");
inline constexpr DescType typeOSAErrorRange = FourCC("erng");
inline constexpr AEKeyword keyOSASourceStart = FourCC("srcs");
inline constexpr AEKeyword keyOSASourceEnd = FourCC("srce");

// Result codes.
inline constexpr OSAError errOSACantCoerce = -1700;
inline constexpr OSAError errOSACorruptData = -1702;
inline constexpr OSAError errOSASystemError = -1750;
inline constexpr OSAError errOSAInvalidID = -1751;
inline constexpr OSAError errOSABadStorageType = -1752;
inline constexpr OSAError errOSAScriptError = -1753;  // details through OSAScriptError
inline constexpr OSAError errOSABadSelector = -1754;
inline constexpr OSAError badComponentInstance = -2147450879;
// Script error numbers OSAScriptError reports.
inline constexpr SInt16 errOSAGeneralError = -2700;  // a run-time error of the script
inline constexpr SInt16 errOSASyntaxError = -2740;
inline constexpr SInt16 errOSAStackOverflow = -2706;

// The active procedure: called during runs; an error stops the running script.
using OSAActiveProcPtr = OSErr (*)(SRefCon refCon);
using OSAActiveUPP = OSAActiveProcPtr;

// ---- The AppleScript component ------------------------------------------------------------
// Prepares the component; sizes of 0 ask for the defaults (the sizes are not used).
OSAError ASInit(ComponentInstance scriptingComponent, SInt32 modeFlags, SInt32 minStackSize,
                SInt32 preferredStackSize, SInt32 maxStackSize, SInt32 minHeapSize,
                SInt32 preferredHeapSize, SInt32 maxHeapSize);

// ---- Scripts -------------------------------------------------------------------------------
// Compiles the text ('TEXT', 'utf8' or 'scpt' source) into a new script, or into the script
// *ioScriptID names when it is not kOSANullScript (which then keeps its globals). A syntax
// error answers errOSAScriptError and leaves the script as it was.
OSAError OSACompile(ComponentInstance scriptingComponent, const AEDesc* sourceData,
                    SInt32 modeFlags, OSAID* ioScriptID);
// A new script from stored data: 'scpt' data is compiled again from the source it holds
// (errOSAScriptError when that source no longer compiles, errOSABadStorageType when the
// bytes are not script data); a 'TEXT' or 'utf8' descriptor gives a script that holds the
// text and runs once it has been compiled.
OSAError OSALoad(ComponentInstance scriptingComponent, const AEDesc* scriptData,
                 SInt32 modeFlags, OSAID* resultingScriptID);
// The script's storage ('scpt' or typeWildCard): magic number, source and compiled chunk.
OSAError OSAStore(ComponentInstance scriptingComponent, OSAID scriptID, DescType desiredType,
                  SInt32 modeFlags, AEDesc* resultingScriptData);
// Runs a compiled script; *resultingValueID names what it returned (kOSANullScript for
// nothing). contextID must be kOSANullScript. A run-time error answers errOSAScriptError.
OSAError OSAExecute(ComponentInstance scriptingComponent, OSAID compiledScriptID,
                    OSAID contextID, SInt32 modeFlags, OSAID* resultingValueID);
OSAError OSADispose(ComponentInstance scriptingComponent, OSAID scriptID);
// The source text of a script, as 'TEXT' (Mac Roman) or 'utf8'.
OSAError OSAGetSource(ComponentInstance scriptingComponent, OSAID scriptID,
                      DescType desiredType, AEDesc* resultingSourceData);

// ---- Values --------------------------------------------------------------------------------
// A value from a descriptor (text, integers, reals, booleans), as a new value ID.
OSAError OSACoerceFromDesc(ComponentInstance scriptingComponent, const AEDesc* scriptData,
                           SInt32 modeFlags, OSAID* resultingScriptID);
// A value as a descriptor: 'TEXT', 'utf8', 'long', 'shor', 'doub', 'bool' or typeWildCard
// (the value's own type); errOSACantCoerce when it has no such form.
OSAError OSACoerceToDesc(ComponentInstance scriptingComponent, OSAID scriptID,
                         DescType desiredType, SInt32 modeFlags, AEDesc* result);
// Sets the global variable the name ('TEXT' or 'utf8') gives of the script to the value.
OSAError OSASetProperty(ComponentInstance scriptingComponent, SInt32 modeFlags,
                        OSAID contextID, const AEDesc* variableName, OSAID scriptValueID);

// ---- The active procedure -----------------------------------------------------------------
// Null restores the default procedure, which stops a script on Command-period or Escape
// (CheckEventQueueForUserCancel). The procedure must not throw.
OSAError OSASetActiveProc(ComponentInstance scriptingComponent, OSAActiveUPP activeProc,
                          SRefCon refCon);
// The procedure set (null for the default) and its reference constant.
OSAError OSAGetActiveProc(ComponentInstance scriptingComponent, OSAActiveUPP* activeProc,
                          SRefCon* refCon);

// ---- The last script error -----------------------------------------------------------------
// kOSAErrorNumber as 'shor' or 'long', kOSAErrorMessage and kOSAErrorBriefMessage as
// 'TEXT' or 'utf8', kOSAErrorRange as a record of type 'erng' with 'srcs' and 'srce'
// (byte offsets in the source, 'shor'; the range is the line the error lies on).
// errOSABadSelector for another selector; errAEDescNotFound when no error has occurred.
OSAError OSAScriptError(ComponentInstance scriptingComponent, OSType selector,
                        DescType desiredType, AEDesc* resultingErrorDescription);
