// Inside a script component instance: its Lua state, its scripts and values by ID, and the
// last script error. Private to the OSA stand-in.
#pragma once

#include <chrono>
#include <cstddef>
#include <map>
#include <string>

#include "toolbox/osa/OSA.h"

struct lua_State;

namespace toolbox::osa {

struct ScriptEntry {
  enum class Kind { Compiled, Source, Value };
  Kind kind = Kind::Compiled;
  std::string source;      // the text as it was given
  bool macRoman = false;   // the text was 'TEXT' (Mac Roman), else UTF-8
  std::string chunk;       // the compiled form, for storing
  int functionRef = -2;    // LUA_NOREF: the compiled chunk
  int globalsRef = -2;     // the values the host set (OSASetProperty); scripts never see it
  int valueRef = -2;       // a value's Lua value
};

struct ScriptErrorInfo {
  bool present = false;
  SInt16 number = 0;
  std::string message;  // UTF-8
  SInt32 start = 0;     // byte offsets in the source as given
  SInt32 end = 0;
};

struct ScriptComponent {
  lua_State* L = nullptr;
  int sandboxRef = -2;  // the template each run's environment is copied from; never a script's
  bool initialized = false;
  std::map<OSAID, ScriptEntry> scripts;
  OSAID nextID = 1;
  ScriptErrorInfo lastError;
  SInt32 runMode = 0;      // the mode of the run in progress, for host calls
  std::size_t memoryUsed = 0;
  // The run in progress: set while a script executes. The instruction hook calls the
  // active procedure every few thousand instructions; once it answers an error, the run
  // is stopped with that error (`stopError`) and cannot be caught by the script.
  bool running = false;
  OSErr stopError = noErr;
  UInt32 hooksSinceActive = 0;
  OSAActiveUPP activeProc = nullptr;  // null: the default (Command-period and Escape)
  SRefCon activeRefCon = nullptr;
  // When the active procedure was last called, and the run's last outside opener.
  std::chrono::steady_clock::time_point lastActive{};
  std::chrono::steady_clock::time_point lastOpen{};
  // Bytes allocated since the instruction hook last ran: a single instruction that makes
  // a large string brings the hook forward.
  std::size_t allocatedSinceHook = 0;
};

// The longest string a library function makes for a script (string.rep, table.concat,
// string.gsub); longer results end the call with "resulting string too large".
inline constexpr std::size_t kLongestScriptString = std::size_t{16} << 20;

// A point where a library call that may run long (a pattern match, a large move, a wait)
// lets the run be stopped: it calls the active procedure when it is due, by time, and
// raises the stop error when the run is to stop. It may jump out of the calling function,
// as any Lua error does.
void ScriptCheckpoint(lua_State* L);

// Sets the string library's find, match, gmatch and gsub, made for scripts, into the
// table at `table`.
void AddScriptPatternFunctions(lua_State* L, int table);

// Sets string.rep, table.concat, table.move, table.insert and table.remove as made for
// scripts (bounded results, checkpoints in long loops) into the string and table library
// tables at `stringTable` and `tableTable`, which hold the library's own functions.
void AddScriptBoundedFunctions(lua_State* L, int stringTable, int tableTable);

// Waits, with checkpoints, until the run may start another outside opener: at most
// kOpenersPerSecond of them a second per run.
inline constexpr int kOpenersPerSecond = 4;
void WaitForOpenerSlot(lua_State* L, ScriptComponent& component);

// Builds the Lua state of a new component with the sandbox libraries and the host's
// application objects; false when Lua cannot start. No library is opened into a table a
// script can reach: each run gets a fresh environment from the template.
bool OpenScriptState(ScriptComponent& component);
void CloseScriptState(ScriptComponent& component);

// Pushes a fresh environment for one run: copies of the sandbox functions and library
// tables, `load` bound to it, `_G`, and the host's values of the script (the table at
// `propertiesRef`, or none). May raise a Lua error (memory): call it protected.
void PushRunEnvironment(ScriptComponent& component, int propertiesRef);

// Starts and ends a run: the hook counts from zero and no stop is pending.
void BeginRun(ScriptComponent& component);
void EndRun(ScriptComponent& component);

// The Lua error value a host function raises: a table with the number and the message
// (lua_pushfstring's format), which the run reports as they are. It jumps out of the
// function: no C++ object with a destructor may be alive in the caller's frame.
[[noreturn]] void RaiseScriptError(lua_State* L, SInt32 number, const char* format, ...);

// The Apple event send mode that matches a script's mode flags.
AESendMode SendModeForScript(SInt32 modeFlags);

}  // namespace toolbox::osa
