// The Lua state of a script component: a memory-capped allocator, the sandbox libraries,
// and the host's application objects, whose methods send Apple events.
#include <glib.h>
#include <lua.hpp>

#include <chrono>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>

#include "toolbox/appleevents/AppleEvents.h"
#include "toolbox/base/MacErrors.h"
#include "toolbox/events/Events.h"
#include "toolbox/osa/ScriptComponent.h"

namespace toolbox::osa {

namespace {

// A script that allocates without end gets "not enough memory" instead of taking the
// program's memory.
constexpr std::size_t kScriptMemoryLimit = std::size_t{64} << 20;

// The count hook's period, and how many periods pass between calls of the active procedure.
// The active procedure is also called once kActiveInterval has passed since its last call,
// whatever the count, so that instructions that run long (a call into the libraries, a
// concatenation of long strings) do not hold it off.
constexpr int kHookInstructions = 1000;
constexpr UInt32 kHooksPerActiveCall = 10;
constexpr auto kActiveInterval = std::chrono::milliseconds(10);
// Bytes a run may allocate before the hook is brought forward to its next instruction.
constexpr std::size_t kBytesPerHook = std::size_t{4} << 20;

void CountHook(lua_State* L, lua_Debug*);

// Copying megabytes takes a while even in one instruction: after every kBytesPerHook
// allocated, the main thread's hook runs at its next instruction.
void NoteAllocation(ScriptComponent* component, std::size_t bytes) {
  component->allocatedSinceHook += bytes;
  if (component->allocatedSinceHook < kBytesPerHook || !component->running || !component->L) return;
  component->allocatedSinceHook = 0;
  lua_sethook(component->L, CountHook, LUA_MASKCOUNT, 1);
}

void* CappedAlloc(void* ud, void* ptr, std::size_t oldSize, std::size_t newSize) {
  auto* component = static_cast<ScriptComponent*>(ud);
  const std::size_t old = ptr ? oldSize : 0;
  if (newSize == 0) {
    std::free(ptr);
    component->memoryUsed -= old;
    return nullptr;
  }
  if (newSize > old && component->memoryUsed - old + newSize > kScriptMemoryLimit) return nullptr;
  void* block = std::realloc(ptr, newSize);
  if (block) {
    component->memoryUsed = component->memoryUsed - old + newSize;
    if (newSize > old) NoteAllocation(component, newSize - old);
  }
  return block;
}

constexpr const char* kApplicationMeta = "toolbox.osa.application";

struct KnownApplication {
  const char* name;
  OSType signature;
};
constexpr KnownApplication kApplications[] = {{"Finder", FourCC("MACS")}};

ScriptComponent* ComponentOf(lua_State* L) {
  return static_cast<ScriptComponent*>(lua_touserdata(L, lua_upvalueindex(1)));
}

OSType CheckApplication(lua_State* L, int index) {
  auto* signature = static_cast<OSType*>(luaL_testudata(L, index, kApplicationMeta));
  if (!signature) RaiseScriptError(L, errOSAGeneralError, "expected an application object");
  return *signature;
}

// Sends an event of the class and ID to the application, with `direct` (when not null) as
// its direct object. Plain C++ with no Lua calls, so that no error jumps across it.
OSErr SendToApplication(OSType signature, AEEventClass eventClass, AEEventID eventID,
                        const AEDesc* direct, SInt32 runMode) {
  AEAddressDesc address;
  AEInitializeDesc(&address);
  AppleEvent event;
  AEInitializeDesc(&event);
  OSErr err = AECreateDesc(typeApplSignature, &signature, sizeof signature, &address);
  if (err == noErr)
    err = AECreateAppleEvent(eventClass, eventID, &address, kAutoGenerateReturnID,
                             kAnyTransactionID, &event);
  if (err == noErr && direct) err = AEPutParamDesc(&event, keyDirectObject, direct);
  if (err == noErr)
    err = AESend(&event, nullptr, kAENoReply | SendModeForScript(runMode), kAENormalPriority,
                 kAEDefaultTimeout, nullptr, nullptr);
  AEDisposeDesc(&event);
  AEDisposeDesc(&address);
  return err;
}

// application(name): the application object of a known application.
int Application(lua_State* L) {
  const char* name = luaL_checkstring(L, 1);
  for (const KnownApplication& known : kApplications) {
    if (std::strcmp(name, known.name) == 0) {
      auto* signature = static_cast<OSType*>(lua_newuserdatauv(L, sizeof(OSType), 0));
      *signature = known.signature;
      luaL_setmetatable(L, kApplicationMeta);
      return 1;
    }
  }
  RaiseScriptError(L, -1728, "Can't get application \"%s\".", name);
}

// app:activate()
int Activate(lua_State* L) {
  const OSErr err = SendToApplication(CheckApplication(L, 1), FourCC("misc"), FourCC("actv"),
                                      nullptr, ComponentOf(L)->runMode);
  if (err != noErr) RaiseScriptError(L, err, "The application could not be told (error %d).", int{err});
  return 0;
}

// Appends the file URL of each path argument (from index 2 on) to the list. 0, or the
// index of the argument that is not an absolute path.
int PutFileURLs(lua_State* L, AEDescList* list, OSErr* err) {
  const int top = lua_gettop(L);
  for (int index = 2; index <= top; ++index) {
    std::size_t length = 0;
    const char* path = lua_type(L, index) == LUA_TSTRING ? lua_tolstring(L, index, &length) : nullptr;
    // A path with a NUL inside names no file.
    gchar* uri = (path && length == std::strlen(path)) ? g_filename_to_uri(path, nullptr, nullptr)
                                                        : nullptr;
    if (!uri) return index;
    *err = AEPutPtr(list, index - 1, typeFileURL, uri, static_cast<Size>(std::strlen(uri)));
    g_free(uri);
    if (*err != noErr) return 0;
  }
  return 0;
}

// app:open(path, …): one open-documents event with every path as a file URL.
int Open(lua_State* L) {
  const OSType signature = CheckApplication(L, 1);
  if (lua_gettop(L) < 2) RaiseScriptError(L, errOSAGeneralError, "open needs a file");
  // Each call starts a desktop opener: a script that opens in a loop waits its turn.
  WaitForOpenerSlot(L, *ComponentOf(L));
  AEDescList list;
  AEInitializeDesc(&list);
  OSErr err = AECreateList(nullptr, 0, false, &list);
  int badIndex = 0;
  if (err == noErr) badIndex = PutFileURLs(L, &list, &err);
  if (err == noErr && badIndex == 0)
    err = SendToApplication(signature, kCoreEventClass, kAEOpenDocuments, &list,
                            ComponentOf(L)->runMode);
  AEDisposeDesc(&list);
  if (badIndex != 0)
    RaiseScriptError(L, -43, "Can't get file %s.", luaL_tolstring(L, badIndex, nullptr));
  if (err != noErr)
    RaiseScriptError(L, err, "The application could not open the file (error %d).", int{err});
  return 0;
}

// tell(app, function(app) … end): runs the function with the application; its results.
int Tell(lua_State* L) {
  CheckApplication(L, 1);
  luaL_checktype(L, 2, LUA_TFUNCTION);
  lua_pushvalue(L, 2);
  lua_pushvalue(L, 1);
  lua_call(L, 1, LUA_MULTRET);
  return lua_gettop(L) - 2;
}

int ApplicationName(lua_State* L) {
  const OSType signature = CheckApplication(L, 1);
  for (const KnownApplication& known : kApplications)
    if (known.signature == signature) lua_pushfstring(L, "application \"%s\"", known.name);
  return 1;
}

// A script's setmetatable: the basic one, except that a metatable holding a `__gc` field
// is refused. Finalizers run with the instruction hook switched off (the collector calls
// them), so a finalizer that never returned could not be stopped; and an object is only
// ever finalized when its metatable had `__gc` as it was set, so a field added later is
// never called.
int SetMetatable(lua_State* L) {
  luaL_checktype(L, 1, LUA_TTABLE);
  const int type = lua_type(L, 2);
  luaL_argexpected(L, type == LUA_TNIL || type == LUA_TTABLE, 2, "nil or table");
  if (type == LUA_TTABLE) {
    lua_pushliteral(L, "__gc");
    if (lua_rawget(L, 2) != LUA_TNIL) return luaL_error(L, "finalizers (__gc) are not allowed in scripts");
    lua_pop(L, 1);
  }
  if (luaL_getmetafield(L, 1, "__metatable") != LUA_TNIL)
    return luaL_error(L, "cannot change a protected metatable");
  lua_settop(L, 2);
  lua_setmetatable(L, 1);
  return 1;
}

// load(text [, name [, mode [, env]]]) of text only: byte code never runs. Without an
// environment argument the chunk gets the run's own environment (upvalue 1); an
// environment given, even nil, is the chunk's.
int TextLoad(lua_State* L) {
  std::size_t length = 0;
  const char* text = luaL_checklstring(L, 1, &length);
  const char* name = luaL_optstring(L, 2, "=(load)");
  const bool envGiven = !lua_isnone(L, 4);
  if (luaL_loadbufferx(L, text, length, name, "t") != LUA_OK) {
    lua_pushnil(L);
    lua_insert(L, -2);
    return 2;
  }
  lua_pushvalue(L, envGiven ? 4 : lua_upvalueindex(1));
  if (!lua_setupvalue(L, -2, 1)) lua_pop(L, 1);
  return 1;
}

ScriptComponent* ComponentOfState(lua_State* L) {
  void* ud = nullptr;
  lua_getallocf(L, &ud);
  return static_cast<ScriptComponent*>(ud);
}

// Raises the error that stops the run in progress, when there is one; returns otherwise.
void RaiseIfStopping(lua_State* L) {
  ScriptComponent* c = ComponentOfState(L);
  if (!c || c->stopError == noErr) return;
  if (c->stopError == userCanceledErr) RaiseScriptError(L, userCanceledErr, "User canceled.");
  RaiseScriptError(L, c->stopError, "The script was stopped (error %d).", int{c->stopError});
}

// The hook raises the stop error from inside a hook call, where Lua runs no further hooks
// until a protected call catches the error. Script code that would run in between could
// never be stopped; the basic xpcall (its handler runs at the point of the error) and the
// coroutine library's wrap and close (they run the to-be-closed variables of a coroutine
// that died) are the ways to reach that, so the sandbox has its own.

// xpcall(f, handler, ...): f runs protected; on an error the handler runs afterwards, as a
// plain call, with the error; its result is the second result. Yields pass through.
int FinishXPcall(lua_State* L, int status, lua_KContext phase) {
  if (phase == 0 && (status == LUA_OK || status == LUA_YIELD)) {
    lua_pushboolean(L, 1);
    lua_replace(L, 1);  // true in place of the handler, then f's results
    return lua_gettop(L);
  }
  if (phase == 0) {
    RaiseIfStopping(L);
    lua_pushvalue(L, 1);
    lua_insert(L, -2);  // handler, handler, error
    return FinishXPcall(L, lua_pcallk(L, 1, 1, 0, 1, FinishXPcall), 1);
  }
  lua_pushboolean(L, 0);
  lua_replace(L, 1);  // false, the handler's result (or its own error)
  return 2;
}

int XPcall(lua_State* L) {
  const int n = lua_gettop(L);
  luaL_checktype(L, 2, LUA_TFUNCTION);
  lua_pushvalue(L, 1);
  lua_pushvalue(L, 2);
  lua_replace(L, 1);
  lua_replace(L, 2);  // handler, f, arguments
  return FinishXPcall(L, lua_pcallk(L, n - 2, LUA_MULTRET, 0, 0, FinishXPcall), 0);
}

// The function coroutine.wrap makes (upvalue 1: the coroutine). As the library's, except
// that a coroutine stopped by the hook is not closed: the run ends with the stop.
int ResumeWrapped(lua_State* L) {
  lua_State* co = lua_tothread(L, lua_upvalueindex(1));
  const int narg = lua_gettop(L);
  if (!lua_checkstack(co, narg)) return luaL_error(L, "too many arguments to resume");
  lua_xmove(L, co, narg);
  int nres = 0;
  const int status = lua_resume(co, L, narg, &nres);
  if (status == LUA_OK || status == LUA_YIELD) {
    if (!lua_checkstack(L, nres + 1)) {
      lua_pop(co, nres);
      return luaL_error(L, "too many results to resume");
    }
    lua_xmove(co, L, nres);
    return nres;
  }
  lua_xmove(co, L, 1);
  RaiseIfStopping(L);
  int stat = lua_status(co);
  if (stat != LUA_OK && stat != LUA_YIELD) {
    stat = lua_resetthread(co);  // its to-be-closed variables
    lua_xmove(co, L, 1);
  }
  if (stat != LUA_ERRMEM && lua_type(L, -1) == LUA_TSTRING) {
    luaL_where(L, 1);
    lua_insert(L, -2);
    lua_concat(L, 2);
  }
  return lua_error(L);
}

int WrapCoroutine(lua_State* L) {
  luaL_checktype(L, 1, LUA_TFUNCTION);
  lua_State* co = lua_newthread(L);
  lua_pushvalue(L, 1);
  lua_xmove(L, co, 1);
  lua_pushcclosure(L, ResumeWrapped, 1);
  return 1;
}

// coroutine.close (upvalue 1: the library's): not while the run is stopping.
int CloseCoroutine(lua_State* L) {
  RaiseIfStopping(L);
  lua_pushvalue(L, lua_upvalueindex(1));
  lua_insert(L, 1);
  lua_call(L, lua_gettop(L) - 1, LUA_MULTRET);
  return lua_gettop(L);
}

// Copies the named fields of the table at `from` into the table at `into`.
void CopyFields(lua_State* L, int from, int into, std::initializer_list<const char*> names) {
  from = lua_absindex(L, from);
  into = lua_absindex(L, into);
  for (const char* name : names) {
    lua_getfield(L, from, name);
    lua_setfield(L, into, name);
  }
}

// Opens a library into a table of its own (never the globals) and copies the named fields
// into a new table, set as field `as` of the template at `templ`. Leaves nothing.
void AddLibrary(lua_State* L, int templ, lua_CFunction open, const char* as,
                std::initializer_list<const char*> names) {
  templ = lua_absindex(L, templ);
  lua_pushcfunction(L, open);
  lua_call(L, 0, 1);
  lua_newtable(L);
  CopyFields(L, -2, -1, names);
  lua_setfield(L, templ, as);
  lua_pop(L, 1);
}

constexpr std::initializer_list<const char*> kStringFunctions = {
    "byte", "char", "find", "format", "gmatch", "gsub", "len", "lower", "match", "rep",
    "reverse", "sub", "upper", "pack", "packsize", "unpack"};

OSErr DefaultActiveProc() { return CheckEventQueueForUserCancel() ? userCanceledErr : noErr; }

void CallActiveProc(ScriptComponent* c, std::chrono::steady_clock::time_point now) {
  c->hooksSinceActive = 0;
  c->lastActive = now;
  const OSErr err = c->activeProc ? c->activeProc(c->activeRefCon) : DefaultActiveProc();
  if (err != noErr) c->stopError = err;
}

// Once the run is to stop, the hook runs at every instruction of the thread that met the
// stop and of the main thread, and raises the stop error, so a pcall can catch it only to
// meet it again at its next instruction.
[[noreturn]] void Stop(lua_State* L, ScriptComponent* c) {
  lua_sethook(L, CountHook, LUA_MASKCOUNT, 1);
  if (L != c->L) lua_sethook(c->L, CountHook, LUA_MASKCOUNT, 1);
  RaiseIfStopping(L);
  std::abort();  // a stop error is set: RaiseIfStopping does not return
}

// Every kHookInstructions instructions of any of the state's threads (coroutines inherit
// the hook), or at the next instruction after a large allocation.
void CountHook(lua_State* L, lua_Debug*) {
  ScriptComponent* c = ComponentOfState(L);
  if (!c || !c->running) return;
  if (c->stopError == noErr) {
    // Back to the usual period, when a large allocation had brought the hook forward (a
    // coroutine made meanwhile took the shortened period with it).
    lua_sethook(L, CountHook, LUA_MASKCOUNT, kHookInstructions);
    const auto now = std::chrono::steady_clock::now();
    if (++c->hooksSinceActive >= kHooksPerActiveCall || now - c->lastActive >= kActiveInterval)
      CallActiveProc(c, now);
  }
  if (c->stopError != noErr) Stop(L, c);
}

// Builds the state's libraries, the application objects' metatable and the template, in
// a protected call (upvalue 1: the component).
int BuildSandbox(lua_State* L) {
  auto* component = static_cast<ScriptComponent*>(lua_touserdata(L, lua_upvalueindex(1)));

  // The application objects' methods reach the component through an upvalue. The
  // metatable is hidden from getmetatable, so no script can change the methods.
  luaL_newmetatable(L, kApplicationMeta);
  lua_newtable(L);
  lua_pushlightuserdata(L, component);
  lua_pushcclosure(L, Activate, 1);
  lua_setfield(L, -2, "activate");
  lua_pushlightuserdata(L, component);
  lua_pushcclosure(L, Open, 1);
  lua_setfield(L, -2, "open");
  lua_setfield(L, -2, "__index");
  lua_pushcfunction(L, ApplicationName);
  lua_setfield(L, -2, "__tostring");
  lua_pushliteral(L, "application");
  lua_setfield(L, -2, "__name");
  lua_pushboolean(L, 0);
  lua_setfield(L, -2, "__metatable");
  lua_pop(L, 1);

  // The template every run's environment is copied from.
  lua_newtable(L);
  const int templ = lua_gettop(L);
  // The basic library opens into the state's global table; that table is replaced by an
  // empty one below, so no chunk ever gets the libraries as its environment.
  lua_pushcfunction(L, luaopen_base);
  lua_call(L, 0, 1);
  CopyFields(L, -1, templ,
             {"assert", "error", "ipairs", "next", "pairs", "pcall", "print", "rawequal",
              "rawget", "rawlen", "rawset", "select", "tonumber", "tostring", "type",
              "getmetatable", "_VERSION"});
  lua_pop(L, 1);
  lua_pushcfunction(L, SetMetatable);
  lua_setfield(L, templ, "setmetatable");
  lua_pushcfunction(L, XPcall);
  lua_setfield(L, templ, "xpcall");
  AddLibrary(L, templ, luaopen_string, "string", kStringFunctions);
  AddLibrary(L, templ, luaopen_table, "table",
             {"concat", "insert", "move", "pack", "remove", "sort", "unpack"});
  lua_getfield(L, templ, "string");
  lua_getfield(L, templ, "table");
  AddScriptPatternFunctions(L, -2);
  AddScriptBoundedFunctions(L, -2, -1);
  lua_pop(L, 2);
  AddLibrary(L, templ, luaopen_math, "math",
             {"abs", "ceil", "cos", "deg", "exp", "floor", "fmod", "huge", "log", "max",
              "maxinteger", "min", "mininteger", "modf", "pi", "rad", "random", "randomseed",
              "sin", "sqrt", "tan", "tointeger", "type", "ult", "atan", "asin", "acos"});
  AddLibrary(L, templ, luaopen_utf8, "utf8",
             {"char", "charpattern", "codepoint", "codes", "len", "offset"});
  AddLibrary(L, templ, luaopen_coroutine, "coroutine",
             {"close", "create", "isyieldable", "resume", "running", "status", "yield"});
  lua_getfield(L, templ, "coroutine");
  lua_pushcfunction(L, WrapCoroutine);
  lua_setfield(L, -2, "wrap");
  lua_getfield(L, -1, "close");
  lua_pushcclosure(L, CloseCoroutine, 1);
  lua_setfield(L, -2, "close");
  lua_pop(L, 1);
  AddLibrary(L, templ, luaopen_os, "os", {"clock", "date", "difftime", "time"});
  lua_pushcfunction(L, Application);
  lua_setfield(L, templ, "application");
  lua_pushcfunction(L, Tell);
  lua_setfield(L, templ, "tell");
  component->sandboxRef = luaL_ref(L, LUA_REGISTRYINDEX);

  // Strings' methods ("x"):upper() come from the string metatable: its __index becomes a
  // table of the script functions alone (no dump), and the metatable is hidden.
  lua_pushliteral(L, "");
  if (lua_getmetatable(L, -1)) {
    lua_newtable(L);
    lua_rawgeti(L, LUA_REGISTRYINDEX, component->sandboxRef);
    lua_getfield(L, -1, "string");
    CopyFields(L, -1, -3, kStringFunctions);
    lua_pop(L, 2);
    lua_setfield(L, -2, "__index");
    lua_pushboolean(L, 0);
    lua_setfield(L, -2, "__metatable");
    lua_pop(L, 1);
  }
  lua_pop(L, 1);

  lua_newtable(L);
  lua_rawseti(L, LUA_REGISTRYINDEX, LUA_RIDX_GLOBALS);
  return 0;
}

// Copies the table at `from` into the table at `into`, field by field, raw.
void CopyTable(lua_State* L, int from, int into) {
  from = lua_absindex(L, from);
  into = lua_absindex(L, into);
  lua_pushnil(L);
  while (lua_next(L, from)) {
    lua_pushvalue(L, -2);
    lua_insert(L, -2);
    lua_rawset(L, into);
  }
}

}  // namespace

[[noreturn]] void RaiseScriptError(lua_State* L, SInt32 number, const char* format, ...) {
  lua_createtable(L, 0, 2);
  lua_pushinteger(L, number);
  lua_setfield(L, -2, "number");
  va_list args;
  va_start(args, format);
  lua_pushvfstring(L, format, args);
  va_end(args);
  lua_setfield(L, -2, "message");
  lua_error(L);
  std::abort();  // lua_error does not return
}

void ScriptCheckpoint(lua_State* L) {
  ScriptComponent* c = ComponentOfState(L);
  if (!c || !c->running) return;
  if (c->stopError == noErr) {
    const auto now = std::chrono::steady_clock::now();
    if (now - c->lastActive >= kActiveInterval) CallActiveProc(c, now);
  }
  if (c->stopError != noErr) Stop(L, c);
}

AESendMode SendModeForScript(SInt32 modeFlags) {
  switch (modeFlags & kOSAModeAlwaysInteract) {
    case kOSAModeNeverInteract: return kAENeverInteract;
    case kOSAModeAlwaysInteract: return kAEAlwaysInteract;
    default: return kAECanInteract;
  }
}

bool OpenScriptState(ScriptComponent& component) {
  lua_State* L = lua_newstate(CappedAlloc, &component);
  if (!L) return false;
  component.L = L;
  lua_pushlightuserdata(L, &component);
  lua_pushcclosure(L, BuildSandbox, 1);
  if (lua_pcall(L, 0, 0, 0) != LUA_OK) {
    lua_close(L);
    component.L = nullptr;
    component.sandboxRef = LUA_NOREF;
    return false;
  }
  lua_sethook(L, CountHook, LUA_MASKCOUNT, kHookInstructions);
  return true;
}

void PushRunEnvironment(ScriptComponent& component, int propertiesRef) {
  lua_State* L = component.L;
  lua_newtable(L);
  const int env = lua_gettop(L);
  lua_rawgeti(L, LUA_REGISTRYINDEX, component.sandboxRef);
  const int templ = lua_gettop(L);
  lua_pushnil(L);
  while (lua_next(L, templ)) {
    // The library tables are copied too: a script that changes string.upper changes its
    // own copy.
    if (lua_istable(L, -1)) {
      lua_newtable(L);
      CopyTable(L, -2, -1);
      lua_remove(L, -2);
    }
    lua_pushvalue(L, -2);
    lua_insert(L, -2);
    lua_rawset(L, env);
  }
  lua_pop(L, 1);
  lua_pushvalue(L, env);
  lua_pushcclosure(L, TextLoad, 1);
  lua_setfield(L, env, "load");
  lua_pushvalue(L, env);
  lua_setfield(L, env, "_G");
  if (propertiesRef != LUA_NOREF && propertiesRef != LUA_REFNIL) {
    lua_rawgeti(L, LUA_REGISTRYINDEX, propertiesRef);
    if (lua_istable(L, -1)) CopyTable(L, -1, env);
    lua_pop(L, 1);
  }
}

void BeginRun(ScriptComponent& component) {
  component.running = true;
  component.stopError = noErr;
  component.hooksSinceActive = 0;
  component.lastActive = std::chrono::steady_clock::now();
  component.lastOpen = {};
  component.allocatedSinceHook = 0;
  lua_sethook(component.L, CountHook, LUA_MASKCOUNT, kHookInstructions);
}

void EndRun(ScriptComponent& component) {
  component.running = false;
  lua_sethook(component.L, CountHook, LUA_MASKCOUNT, kHookInstructions);
}

void CloseScriptState(ScriptComponent& component) {
  // No script can have set a finalizer (setmetatable refuses them), so closing runs no
  // script code and ends.
  if (component.L) lua_close(component.L);
  component.L = nullptr;
  component.sandboxRef = LUA_NOREF;
}

}  // namespace toolbox::osa
