// The Lua state of a script component: a memory-capped allocator, the sandbox libraries,
// and the host's application objects, whose methods send Apple events.
#include <glib.h>
#include <lua.hpp>

#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>

#include "toolbox/appleevents/AppleEvents.h"
#include "toolbox/osa/ScriptComponent.h"

namespace toolbox::osa {

namespace {

// A script that allocates without end gets "not enough memory" instead of taking the
// program's memory.
constexpr std::size_t kScriptMemoryLimit = std::size_t{64} << 20;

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
  if (block) component->memoryUsed = component->memoryUsed - old + newSize;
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

// Copies the named fields of library `lib` (already opened in the state) into the table on
// top of the stack, under the same names, in a table `as` (or the top table when null).
void CopyFields(lua_State* L, const char* lib, std::initializer_list<const char*> names,
                const char* as) {
  const int target = lua_gettop(L);
  if (as) {
    lua_newtable(L);
  }
  const int into = lua_gettop(L);
  if (lib) {
    lua_getglobal(L, lib);
  } else {
    lua_pushglobaltable(L);
  }
  const int from = lua_gettop(L);
  for (const char* name : names) {
    lua_getfield(L, from, name);
    lua_setfield(L, into, name);
  }
  lua_pop(L, 1);
  if (as) lua_setfield(L, target, as);
}

// load(text [, name [, mode [, env]]]) of text only: byte code never runs.
int TextLoad(lua_State* L) {
  std::size_t length = 0;
  const char* text = luaL_checklstring(L, 1, &length);
  const char* name = luaL_optstring(L, 2, "=(load)");
  if (luaL_loadbufferx(L, text, length, name, "t") != LUA_OK) {
    lua_pushnil(L);
    lua_insert(L, -2);
    return 2;
  }
  if (!lua_isnoneornil(L, 4)) {
    lua_pushvalue(L, 4);
    if (!lua_setupvalue(L, -2, 1)) lua_pop(L, 1);
  }
  return 1;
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
  luaL_openlibs(L);

  // The application objects' methods reach the component through an upvalue.
  luaL_newmetatable(L, kApplicationMeta);
  lua_newtable(L);
  lua_pushlightuserdata(L, &component);
  lua_pushcclosure(L, Activate, 1);
  lua_setfield(L, -2, "activate");
  lua_pushlightuserdata(L, &component);
  lua_pushcclosure(L, Open, 1);
  lua_setfield(L, -2, "open");
  lua_setfield(L, -2, "__index");
  lua_pushcfunction(L, ApplicationName);
  lua_setfield(L, -2, "__tostring");
  lua_pushliteral(L, "application");
  lua_setfield(L, -2, "__name");
  lua_pop(L, 1);

  // The sandbox: what every script's globals fall back on.
  lua_newtable(L);
  CopyFields(L, nullptr,
             {"assert", "error", "getmetatable", "ipairs", "next", "pairs", "pcall", "print",
              "rawequal", "rawget", "rawlen", "rawset", "select", "setmetatable", "tonumber",
              "tostring", "type", "xpcall", "_VERSION"},
             nullptr);
  CopyFields(L, "string",
             {"byte", "char", "find", "format", "gmatch", "gsub", "len", "lower", "match", "rep",
              "reverse", "sub", "upper", "pack", "packsize", "unpack"},
             "string");
  CopyFields(L, "table", {"concat", "insert", "move", "pack", "remove", "sort", "unpack"}, "table");
  CopyFields(L, "math",
             {"abs", "ceil", "cos", "deg", "exp", "floor", "fmod", "huge", "log", "max",
              "maxinteger", "min", "mininteger", "modf", "pi", "rad", "random", "randomseed",
              "sin", "sqrt", "tan", "tointeger", "type", "ult", "atan", "asin", "acos"},
             "math");
  CopyFields(L, "utf8", {"char", "charpattern", "codepoint", "codes", "len", "offset"}, "utf8");
  CopyFields(L, "coroutine",
             {"close", "create", "isyieldable", "resume", "running", "status", "wrap", "yield"},
             "coroutine");
  CopyFields(L, "os", {"clock", "date", "difftime", "time"}, "os");
  lua_pushcfunction(L, TextLoad);
  lua_setfield(L, -2, "load");
  lua_pushcfunction(L, Application);
  lua_setfield(L, -2, "application");
  lua_pushcfunction(L, Tell);
  lua_setfield(L, -2, "tell");
  component.sandboxRef = luaL_ref(L, LUA_REGISTRYINDEX);
  // Strings' methods ("x"):upper() come from the string metatable, which points at the
  // full string library; that library holds nothing unsafe (string.dump only makes bytes).
  return true;
}

void CloseScriptState(ScriptComponent& component) {
  if (component.L) lua_close(component.L);
  component.L = nullptr;
  component.sandboxRef = LUA_NOREF;
}

}  // namespace toolbox::osa
