/*
 * Implements the OSA calls over each component instance's Lua state. Every entry point first
 * checks the instance against a registry of open instances, and most refuse work while a run is in
 * progress. Scripts and values live in the instance's `scripts` map under IDs handed out by Add,
 * each entry holding registry references to a compiled function, a host-set globals table or a
 * value. OSACompile and OSALoad build entries through CompileEntry, and OSAExecute runs a compiled
 * entry with a fresh environment and a message handler that captures the error's number, message
 * and line. SetError records that error for OSAScriptError, while OSACoerceFromDesc and
 * OSACoerceToDesc move values between Lua and descriptors.
 */
#include "toolbox/osa/OSA.h"

#include <lua.hpp>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <string_view>

#include "toolbox/base/MacRoman.h"
#include "toolbox/osa/ScriptComponent.h"
#include "toolbox/osa/ScriptData.h"

namespace toolbox::osa {

namespace {

// Function-local static, so the registry exists on first use; Valid, RegisterInstance and
// UnregisterInstance all go through it.
std::set<ScriptComponent*>& Instances() {
  static std::set<ScriptComponent*> instances;
  return instances;
}

// The chunk name Lua puts in front of messages: "script:LINE: ".
constexpr const char* kChunkName = "=script";
// Must equal kChunkName without its leading '=', since Lua uses a chunk name starting with '='
// literally as the source in messages.
constexpr std::string_view kMessagePrefix = "script:";

// A run that leaves more than this in the state is followed by a full collection.
constexpr std::size_t kCollectAfterRunAbove = std::size_t{1} << 20;

// Rejects null and unregistered pointers before any dereference, so every entry point that passes
// this check can use c directly.
bool Valid(ComponentInstance c) { return c && Instances().count(c) != 0; }

ScriptEntry* Find(ScriptComponent& c, OSAID id) {
  auto it = c.scripts.find(id);
  return it == c.scripts.end() ? nullptr : &it->second;
}

// Skips kOSANullScript and IDs still in use, so a wrapped counter never hands out a live ID: with
// nextID at 0 and 1 taken, the loop stops at 2, the entry gets 2 and nextID becomes 3.
OSAID Add(ScriptComponent& c, ScriptEntry entry) {
  while (c.nextID == kOSANullScript || c.scripts.count(c.nextID)) ++c.nextID;
  const OSAID id = c.nextID++;
  c.scripts.emplace(id, std::move(entry));
  return id;
}

// LUA_NOREF and LUA_REFNIL are not registry slots, so they are not released; resetting to
// LUA_NOREF makes a second Unref of the same field do nothing, which lets OSADispose release all
// three references of any entry.
void Unref(lua_State* L, int& ref) {
  if (ref != LUA_NOREF && ref != LUA_REFNIL) luaL_unref(L, LUA_REGISTRYINDEX, ref);
  ref = LUA_NOREF;
}

// A new table of the values the host sets for a script; each run's environment gets them.
int NewGlobals(ScriptComponent& c) {
  lua_State* L = c.L;
  lua_newtable(L);
  // luaL_ref pops the new table; the entry owns the reference until OSADispose releases it.
  return luaL_ref(L, LUA_REGISTRYINDEX);
}

// While a script runs, the host may be called back (the active procedure); the state is
// then in the middle of a call and must not be touched.
bool Busy(const ScriptComponent& c) { return c.running; }

// Gives the function (argument 1) a fresh environment as its first upvalue, with the host's
// values of the reference in argument 2. Run protected: building it may fail for memory.
int PrepareRun(lua_State* L) {
  // Upvalue 1 is the component pointer OSAExecute pushed as light userdata; argument 2 is the
  // entry's globals reference, passed as an integer.
  auto* c = static_cast<ScriptComponent*>(lua_touserdata(L, lua_upvalueindex(1)));
  PushRunEnvironment(*c, static_cast<int>(lua_tointeger(L, 2)));
  // PushRunEnvironment leaves the environment on top; a main chunk's first upvalue is its _ENV,
  // and when the function has no upvalue 1, lua_setupvalue leaves the value on the stack, so it is
  // popped here.
  if (!lua_setupvalue(L, 1, 1)) lua_pop(L, 1);
  return 0;
}

// Byte span of line `line` (from 1) of the text, its end of line left out; lines end as
// Lua's lexer ends them (LF, CR, CR LF or LF CR).
void LineSpan(std::string_view text, int line, SInt32& start, SInt32& end) {
  // A line below 1 (no known line) gives the empty span 0..0.
  start = end = 0;
  if (line < 1) return;
  std::size_t pos = 0;
  for (int current = 1; current < line && pos < text.size(); ++current) {
    while (pos < text.size() && text[pos] != '\n' && text[pos] != '\r') ++pos;
    // When the text has fewer lines, pos stays at the text's size and the span is empty at the
    // end.
    if (pos >= text.size()) break;
    const char first = text[pos++];
    // Two equal characters, as in "\n\n", are two line ends, not one pair.
    if (pos < text.size() && (text[pos] == '\n' || text[pos] == '\r') && text[pos] != first) ++pos;
  }
  std::size_t stop = pos;
  while (stop < text.size() && text[stop] != '\n' && text[stop] != '\r') ++stop;
  start = static_cast<SInt32>(pos);
  end = static_cast<SInt32>(stop);
}

// Takes "script:LINE: " off the front of a message; the line, or 0 when there is none.
int StripLocation(std::string& message) {
  if (message.compare(0, kMessagePrefix.size(), kMessagePrefix) != 0) return 0;
  std::size_t pos = kMessagePrefix.size();
  int line = 0;
  bool digits = false;
  while (pos < message.size() && message[pos] >= '0' && message[pos] <= '9') {
    // Capping at 1 << 24 keeps line * 10 + 9 within int however long the digit run is.
    line = std::min(line * 10 + (message[pos] - '0'), 1 << 24);
    ++pos;
    digits = true;
  }
  // Without digits followed by ':' the message is left whole and no line is known: "script:12:
  // boom" gives 12 and "boom", but "script: boom" gives 0 and stays unchanged.
  if (!digits || pos >= message.size() || message[pos] != ':') return 0;
  ++pos;
  if (pos < message.size() && message[pos] == ' ') ++pos;
  message.erase(0, pos);
  return line;
}

SInt16 ClampToShort(lua_Integer v) {
  // Error numbers from a script's error table are forced into SInt16: 100000 becomes 32767, -70000
  // becomes -32768.
  return static_cast<SInt16>(std::clamp<lua_Integer>(v, -32768, 32767));
}

void SetError(ScriptComponent& c, const ScriptEntry& entry, SInt16 number, std::string message,
              int line) {
  const int prefixed = StripLocation(message);
  if (prefixed > 0) line = prefixed;
  c.lastError.present = true;
  c.lastError.number = number;
  c.lastError.message = std::move(message);
  LineSpan(entry.source, line, c.lastError.start, c.lastError.end);
}

// Filled by the message handler while the stack of the failed call still exists.
struct RunFailure {
  // Kept when the error value is not a table with an integer `number`.
  SInt16 number = errOSAGeneralError;
  std::string message;
  int line = 0;
};

// Message handler of a run: the error's number and message (an error table's fields, or
// the text of any other value) and the script line that was running.
int MessageHandler(lua_State* L) {
  // Points to OSAExecute's local RunFailure, which exists only for the protected call this handler
  // serves.
  auto* failure = static_cast<RunFailure*>(lua_touserdata(L, lua_upvalueindex(1)));
  if (lua_istable(L, 1)) {
    // Raw: an error table's metamethods are the script's.
    lua_pushliteral(L, "number");
    lua_rawget(L, 1);
    if (lua_isinteger(L, -1)) failure->number = ClampToShort(lua_tointeger(L, -1));
    lua_pop(L, 1);
    lua_pushliteral(L, "message");
    lua_rawget(L, 1);
    if (lua_type(L, -1) == LUA_TSTRING) failure->message = lua_tostring(L, -1);
    lua_pop(L, 1);
  } else {
    // Non-table error values are turned into text as tostring would; the pushed string is popped,
    // leaving argument 1 on top.
    failure->message = luaL_tolstring(L, 1, nullptr);
    lua_pop(L, 1);
  }
  lua_Debug ar;
  // Walks outward from the error point and takes the first frame of this chunk with a known line;
  // frames of C functions and of chunks with another name are skipped.
  for (int level = 0; lua_getstack(L, level, &ar); ++level) {
    if (lua_getinfo(L, "Sl", &ar) && ar.currentline > 0 && std::strcmp(ar.source, kChunkName) == 0) {
      failure->line = ar.currentline;
      break;
    }
  }
  // Returns the original error value unchanged; the details already sit in the RunFailure.
  return 1;
}

// Returning 0 tells lua_dump to go on writing.
int DumpWriter(lua_State*, const void* p, std::size_t size, void* ud) {
  static_cast<std::string*>(ud)->append(static_cast<const char*>(p), size);
  return 0;
}

std::string AsUTF8(const ScriptEntry& e) {
  // The stored source keeps its encoding; Lua always receives UTF-8.
  return e.macRoman ? toolbox::text::MacRomanToUTF8(e.source) : e.source;
}

// Compiles the entry's source into it (text only: byte code is refused); on a syntax error
// records the error and leaves the entry's compiled chunk as it was.
OSAError CompileEntry(ScriptComponent& c, ScriptEntry& entry, const std::string& source,
                      bool macRoman) {
  lua_State* L = c.L;
  // A scratch entry carries the new source, so a syntax error's range is measured in the new text
  // while the target entry stays untouched.
  ScriptEntry probe;
  probe.source = source;
  probe.macRoman = macRoman;
  const std::string text = AsUTF8(probe);
  // Mode "t" refuses binary chunks, so only source text is ever loaded.
  const int status = luaL_loadbufferx(L, text.data(), text.size(), kChunkName, "t");
  if (status != LUA_OK) {
    // Falls back to fixed text when the error value is not a string or number.
    std::string message = lua_tostring(L, -1) ? lua_tostring(L, -1) : "syntax error";
    lua_pop(L, 1);
    SetError(c, probe, status == LUA_ERRSYNTAX ? errOSASyntaxError : errOSAGeneralError,
             std::move(message), 0);
    return errOSAScriptError;
  }
  std::string chunk;
  // Strip flag 1 drops debug information from the dumped copy; the dump is only kept for OSAStore,
  // and the function stays on the stack for luaL_ref below.
  lua_dump(L, DumpWriter, &chunk, 1);
  // The chunk's environment is given at each run; until then it is the state's empty
  // global table.
  if (entry.globalsRef == LUA_NOREF) entry.globalsRef = NewGlobals(c);
  // A recompiled entry gives up its old function; luaL_ref pops the new one. The globals reference
  // is kept, so host-set values survive recompiling.
  Unref(L, entry.functionRef);
  entry.functionRef = luaL_ref(L, LUA_REGISTRYINDEX);
  entry.kind = ScriptEntry::Kind::Compiled;
  // The entry changes only after the source has compiled.
  entry.source = source;
  entry.macRoman = macRoman;
  entry.chunk = std::move(chunk);
  return noErr;
}

// Only 'TEXT' and 'utf8' descriptors count; macRoman is set only on success, and an empty
// descriptor yields an empty string without reading.
bool TextOf(const AEDesc* desc, std::string& bytes, bool& macRoman) {
  if (!desc) return false;
  if (desc->descriptorType != typeChar && desc->descriptorType != typeUTF8Text) return false;
  bytes.assign(static_cast<std::size_t>(AEGetDescDataSize(desc)), '\0');
  if (!bytes.empty() && AEGetDescData(desc, bytes.data(), static_cast<Size>(bytes.size())) != noErr)
    return false;
  macRoman = desc->descriptorType == typeChar;
  return true;
}

std::string DescBytes(const AEDesc* desc) {
  std::string bytes(static_cast<std::size_t>(AEGetDescDataSize(desc)), '\0');
  if (!bytes.empty()) AEGetDescData(desc, bytes.data(), static_cast<Size>(bytes.size()));
  return bytes;
}

// Every type other than 'utf8', typeWildCard included, gives Mac Roman 'TEXT'.
OSErr TextDesc(const std::string& utf8, DescType desiredType, AEDesc* result) {
  if (desiredType == typeUTF8Text)
    return AECreateDesc(typeUTF8Text, utf8.data(), static_cast<Size>(utf8.size()), result);
  const std::string roman = toolbox::text::UTF8ToMacRoman(utf8);
  return AECreateDesc(typeChar, roman.data(), static_cast<Size>(roman.size()), result);
}

}  // namespace

void RegisterInstance(ScriptComponent* component) { Instances().insert(component); }
// True only when the pointer was registered.
bool UnregisterInstance(ScriptComponent* component) { return Instances().erase(component) != 0; }
bool IsOpenInstance(ScriptComponent* component) { return Valid(component); }

}  // namespace toolbox::osa

using toolbox::osa::ScriptComponent;
using toolbox::osa::ScriptEntry;
namespace osa = toolbox::osa;

OSAError ASInit(ComponentInstance c, SInt32, SInt32, SInt32, SInt32, SInt32, SInt32, SInt32) {
  // Only marks the instance initialized; the mode and size arguments are ignored.
  if (!osa::Valid(c)) return badComponentInstance;
  c->initialized = true;
  return noErr;
}

OSAError OSACompile(ComponentInstance c, const AEDesc* sourceData, SInt32, OSAID* ioScriptID) {
  if (!osa::Valid(c)) return badComponentInstance;
  if (osa::Busy(*c)) return errOSASystemError;
  if (!ioScriptID) return paramErr;
  std::string source;
  bool macRoman = false;
  // Stored data contributes only its source, read as UTF-8, as OSAStore writes it; macRoman stays
  // false.
  if (sourceData && sourceData->descriptorType == typeOSAGenericStorage) {
    auto data = osa::DecodeScriptData(osa::DescBytes(sourceData));
    if (!data) return errOSABadStorageType;
    source = std::move(data->source);
  } else if (!osa::TextOf(sourceData, source, macRoman)) {
    return errOSABadStorageType;
  }
  // Cleared before compiling so an earlier error is not reported for this call.
  c->lastError = {};
  // Compiling into an existing ID turns a Source entry from OSALoad into a Compiled one; value IDs
  // are refused.
  if (*ioScriptID != kOSANullScript) {
    ScriptEntry* entry = osa::Find(*c, *ioScriptID);
    if (!entry || entry->kind == ScriptEntry::Kind::Value) return errOSAInvalidID;
    return osa::CompileEntry(*c, *entry, source, macRoman);
  }
  ScriptEntry entry;
  const OSAError err = osa::CompileEntry(*c, entry, source, macRoman);
  if (err != noErr) {
    // Releases any globals table the failed entry holds; LUA_NOREF is left alone by Unref.
    osa::Unref(c->L, entry.globalsRef);
    return err;
  }
  *ioScriptID = osa::Add(*c, std::move(entry));
  return noErr;
}

OSAError OSALoad(ComponentInstance c, const AEDesc* scriptData, SInt32, OSAID* resultingScriptID) {
  if (!osa::Valid(c)) return badComponentInstance;
  if (osa::Busy(*c)) return errOSASystemError;
  if (!resultingScriptID || !scriptData) return paramErr;
  *resultingScriptID = kOSANullScript;
  ScriptEntry entry;
  if (scriptData->descriptorType == typeOSAGenericStorage) {
    // Only the source counts: the stored chunk is never loaded.
    auto data = osa::DecodeScriptData(osa::DescBytes(scriptData));
    if (!data) return errOSABadStorageType;
    c->lastError = {};
    const OSAError err = osa::CompileEntry(*c, entry, data->source, false);
    if (err != noErr) {
      osa::Unref(c->L, entry.globalsRef);
      return err;
    }
  } else {
    std::string text;
    bool macRoman = false;
    if (!osa::TextOf(scriptData, text, macRoman)) return errOSABadStorageType;
    // Text is kept uncompiled: OSAExecute answers errOSACorruptData for it until OSACompile
    // compiles it under the same ID. Its globals table exists now, so OSASetProperty works before
    // compiling.
    entry.kind = ScriptEntry::Kind::Source;
    entry.source = std::move(text);
    entry.macRoman = macRoman;
    entry.globalsRef = osa::NewGlobals(*c);
  }
  *resultingScriptID = osa::Add(*c, std::move(entry));
  return noErr;
}

OSAError OSAStore(ComponentInstance c, OSAID scriptID, DescType desiredType, SInt32,
                  AEDesc* resultingScriptData) {
  if (!osa::Valid(c)) return badComponentInstance;
  if (!resultingScriptData) return paramErr;
  // Initialized before any early return so the caller always gets a disposable descriptor.
  AEInitializeDesc(resultingScriptData);
  if (desiredType != typeOSAGenericStorage && desiredType != typeWildCard) return errOSABadStorageType;
  ScriptEntry* entry = osa::Find(*c, scriptID);
  if (!entry || entry->kind == ScriptEntry::Kind::Value) return errOSAInvalidID;
  // The source is written as UTF-8 whatever its stored encoding, matching how OSACompile and
  // OSALoad read 'scpt' data back.
  const std::string bytes = osa::EncodeScriptData({osa::AsUTF8(*entry), entry->chunk});
  return AECreateDesc(typeOSAGenericStorage, bytes.data(), static_cast<Size>(bytes.size()),
                      resultingScriptData);
}

OSAError OSAExecute(ComponentInstance c, OSAID compiledScriptID, OSAID contextID,
                    SInt32 modeFlags, OSAID* resultingValueID) {
  if (!osa::Valid(c)) return badComponentInstance;
  // Cleared even when the call then fails.
  if (resultingValueID) *resultingValueID = kOSANullScript;
  if (osa::Busy(*c)) return errOSASystemError;
  if (contextID != kOSANullScript) return errOSAInvalidID;
  ScriptEntry* found = osa::Find(*c, compiledScriptID);
  if (!found || found->kind == ScriptEntry::Kind::Value) return errOSAInvalidID;
  if (found->kind != ScriptEntry::Kind::Compiled) return errOSACorruptData;
  // The run may make values (new map entries): keep a copy of what the report needs.
  ScriptEntry shown;
  shown.source = found->source;
  // The references are copied as plain integers so later code does not go back through `found`.
  const int functionRef = found->functionRef;
  const int propertiesRef = found->globalsRef;

  c->lastError = {};
  lua_State* L = c->L;
  osa::RunFailure failure;
  // The handler closure carries the address of the local failure; it sits at index `handler`, with
  // the function just above it.
  lua_pushlightuserdata(L, &failure);
  lua_pushcclosure(L, osa::MessageHandler, 1);
  const int handler = lua_gettop(L);
  lua_rawgeti(L, LUA_REGISTRYINDEX, functionRef);
  const int function = lua_gettop(L);

  // A fresh environment for this run.
  lua_pushlightuserdata(L, c);
  lua_pushcclosure(L, osa::PrepareRun, 1);
  lua_pushvalue(L, function);
  lua_pushinteger(L, propertiesRef);
  // Building the environment runs protected so a memory error there is caught instead of escaping
  // the API call; any failure is reported as lack of memory.
  if (lua_pcall(L, 2, 0, 0) != LUA_OK) {
    // Drops the handler and everything above it, restoring the stack as it was on entry.
    lua_settop(L, handler - 1);
    osa::SetError(*c, shown, errOSAGeneralError, "not enough memory", 0);
    return errOSAScriptError;
  }

  lua_pushvalue(L, function);
  // The caller's run mode is restored after the run whatever its outcome.
  const SInt32 savedMode = c->runMode;
  c->runMode = modeFlags;
  osa::BeginRun(*c);
  // With the handler given, MessageHandler runs at the error point before the stack unwinds, so
  // the failing line is still visible.
  int status = lua_pcall(L, 0, 1, handler);
  osa::EndRun(*c);
  c->runMode = savedMode;
  // A stopped run ends with the stop's error, whatever the script made of it on the way.
  if (c->stopError != noErr) {
    status = LUA_ERRRUN;
    failure.number = c->stopError;
    failure.message = c->stopError == userCanceledErr
                          ? "User canceled."
                          : "The script was stopped (error " + std::to_string(c->stopError) + ").";
  } else if (status == LUA_ERRMEM) {
    // The whole failure is replaced, its line too, so nothing the handler may have written
    // remains.
    failure = {errOSAGeneralError, "not enough memory", 0};
  } else if (status == LUA_ERRERR && failure.message.empty()) {
    // LUA_ERRERR means the handler itself failed, possibly before it filled in a message.
    failure.message = "error in error handling";
  }
  // The environment goes with the run.
  lua_pushnil(L);
  // Sets _ENV to nil so the function no longer keeps the run's environment alive; PrepareRun gives
  // the next run a new one.
  if (!lua_setupvalue(L, function, 1)) lua_pop(L, 1);
  // What the run left is collected now: the library's string buffers take their memory
  // straight from the capped allocator, which runs no collection when it refuses, so a
  // run's garbage would otherwise leave the next run short of memory.
  if (c->memoryUsed > osa::kCollectAfterRunAbove) lua_gc(L, LUA_GCCOLLECT);
  if (status != LUA_OK) {
    lua_settop(L, handler - 1);
    osa::SetError(*c, shown, failure.number, std::move(failure.message), failure.line);
    return errOSAScriptError;
  }
  // The single result is on top; nil gives no value ID, and luaL_ref pops any other value into the
  // registry. Without resultingValueID the result is dropped by the settop below.
  if (!lua_isnil(L, -1) && resultingValueID) {
    ScriptEntry value;
    value.kind = ScriptEntry::Kind::Value;
    value.valueRef = luaL_ref(L, LUA_REGISTRYINDEX);
    *resultingValueID = osa::Add(*c, std::move(value));
  }
  lua_settop(L, handler - 1);
  return noErr;
}

OSAError OSADispose(ComponentInstance c, OSAID scriptID) {
  if (!osa::Valid(c)) return badComponentInstance;
  if (osa::Busy(*c)) return errOSASystemError;
  // Disposing the null ID succeeds and does nothing.
  if (scriptID == kOSANullScript) return noErr;
  auto it = c->scripts.find(scriptID);
  if (it == c->scripts.end()) return errOSAInvalidID;
  // All three references are released whatever the entry's kind; unset ones are LUA_NOREF and
  // skipped.
  osa::Unref(c->L, it->second.functionRef);
  osa::Unref(c->L, it->second.globalsRef);
  osa::Unref(c->L, it->second.valueRef);
  c->scripts.erase(it);
  return noErr;
}

OSAError OSAGetSource(ComponentInstance c, OSAID scriptID, DescType desiredType,
                      AEDesc* resultingSourceData) {
  if (!osa::Valid(c)) return badComponentInstance;
  if (!resultingSourceData) return paramErr;
  AEInitializeDesc(resultingSourceData);
  ScriptEntry* entry = osa::Find(*c, scriptID);
  if (!entry || entry->kind == ScriptEntry::Kind::Value) return errOSAInvalidID;
  if (desiredType != typeChar && desiredType != typeUTF8Text && desiredType != typeWildCard)
    return errOSACantCoerce;
  // typeWildCard yields Mac Roman 'TEXT'.
  return osa::TextDesc(osa::AsUTF8(*entry), desiredType, resultingSourceData);
}

OSAError OSACoerceFromDesc(ComponentInstance c, const AEDesc* scriptData, SInt32,
                           OSAID* resultingScriptID) {
  if (!osa::Valid(c)) return badComponentInstance;
  if (osa::Busy(*c)) return errOSASystemError;
  if (!scriptData || !resultingScriptID) return paramErr;
  *resultingScriptID = kOSANullScript;
  lua_State* L = c->L;
  std::string text;
  bool macRoman = false;
  const DescType type = scriptData->descriptorType;
  // Text is tried first; Mac Roman is converted because strings inside the state are UTF-8.
  if (osa::TextOf(scriptData, text, macRoman)) {
    if (macRoman) text = toolbox::text::MacRomanToUTF8(text);
    lua_pushlstring(L, text.data(), text.size());
  } else if (type == typeTrue || type == typeFalse) {
    // typeTrue and typeFalse carry no data: the type alone is the value.
    lua_pushboolean(L, type == typeTrue);
  } else if (type == typeIEEE64BitFloatingPoint) {
    double v = 0;
    // Reads exactly the eight bytes of a double.
    if (AEGetDescData(scriptData, &v, sizeof v) != noErr) return errOSACantCoerce;
    lua_pushnumber(L, v);
  } else {
    AEDesc asLong;
    SInt32 v = 0;
    // Other types go through the Apple Event Manager's coercion to SInt32: a 'shor' 5 becomes
    // integer 5, and a 'bool' becomes a Lua boolean. When that fails nothing has been pushed, so
    // the stack is unchanged.
    if (AECoerceDesc(scriptData, typeSInt32, &asLong) == noErr) {
      AEGetDescData(&asLong, &v, sizeof v);
      AEDisposeDesc(&asLong);
      if (type == typeBoolean) lua_pushboolean(L, v != 0);
      else lua_pushinteger(L, v);
    } else {
      return errOSACantCoerce;
    }
  }
  ScriptEntry value;
  value.kind = ScriptEntry::Kind::Value;
  // luaL_ref pops the pushed value; the new entry owns the reference until OSADispose.
  value.valueRef = luaL_ref(L, LUA_REGISTRYINDEX);
  *resultingScriptID = osa::Add(*c, std::move(value));
  return noErr;
}

OSAError OSACoerceToDesc(ComponentInstance c, OSAID scriptID, DescType desiredType, SInt32,
                         AEDesc* result) {
  if (!osa::Valid(c)) return badComponentInstance;
  if (osa::Busy(*c)) return errOSASystemError;
  if (!result) return paramErr;
  AEInitializeDesc(result);
  ScriptEntry* entry = osa::Find(*c, scriptID);
  if (!entry) return errOSAInvalidID;
  // Only values can be coerced; script IDs answer errOSACantCoerce.
  if (entry->kind != ScriptEntry::Kind::Value) return errOSACantCoerce;
  lua_State* L = c->L;
  // The value pushed here is popped below on every path.
  lua_rawgeti(L, LUA_REGISTRYINDEX, entry->valueRef);
  AEDesc own;
  AEInitializeDesc(&own);
  OSErr err = noErr;
  if (lua_type(L, -1) == LUA_TBOOLEAN) {
    const Boolean b = lua_toboolean(L, -1) ? 1 : 0;
    err = AECreateDesc(typeBoolean, &b, 1, &own);
  } else if (lua_isinteger(L, -1) && lua_tointeger(L, -1) >= INT32_MIN &&
             lua_tointeger(L, -1) <= INT32_MAX) {
    // Integers outside SInt32 fall through to the double branch: 2^40 becomes 'doub'
    // 1099511627776.0.
    const SInt32 v = static_cast<SInt32>(lua_tointeger(L, -1));
    err = AECreateDesc(typeSInt32, &v, sizeof v, &own);
  } else if (lua_type(L, -1) == LUA_TNUMBER) {
    const double v = lua_tonumber(L, -1);
    err = AECreateDesc(typeIEEE64BitFloatingPoint, &v, sizeof v, &own);
  } else if (lua_type(L, -1) == LUA_TSTRING) {
    std::size_t length = 0;
    const char* s = lua_tolstring(L, -1, &length);
    // The encoding follows desiredType, so typeWildCard yields 'TEXT'.
    err = osa::TextDesc(std::string(s, length), desiredType, &own);
  } else {
    err = errOSACantCoerce;
  }
  // Numbers shown as text when text is asked for.
  if (err == noErr && (desiredType == typeChar || desiredType == typeUTF8Text) &&
      own.descriptorType != typeChar && own.descriptorType != typeUTF8Text) {
    AEDisposeDesc(&own);
    // Non-text values asked for as text are converted as tostring would: integer 42 as 'utf8'
    // gives "42", true gives "true"; the extra string is popped right after.
    const char* s = luaL_tolstring(L, -1, nullptr);
    err = osa::TextDesc(s, desiredType, &own);
    lua_pop(L, 1);
  }
  lua_pop(L, 1);
  if (err != noErr) return err;
  // Otherwise the Apple Event Manager converts, for example 'long' to 'shor'; any failure is
  // answered as errOSACantCoerce.
  if (desiredType == typeWildCard || desiredType == own.descriptorType) {
    *result = own;
    return noErr;
  }
  err = AECoerceDesc(&own, desiredType, result);
  AEDisposeDesc(&own);
  return err == noErr ? noErr : errOSACantCoerce;
}

OSAError OSASetProperty(ComponentInstance c, SInt32, OSAID contextID, const AEDesc* variableName,
                        OSAID scriptValueID) {
  if (!osa::Valid(c)) return badComponentInstance;
  if (osa::Busy(*c)) return errOSASystemError;
  std::string name;
  bool macRoman = false;
  // The name must be non-empty text; it is stored as UTF-8.
  if (!osa::TextOf(variableName, name, macRoman) || name.empty()) return paramErr;
  if (macRoman) name = toolbox::text::MacRomanToUTF8(name);
  ScriptEntry* script = osa::Find(*c, contextID);
  ScriptEntry* value = osa::Find(*c, scriptValueID);
  if (!script || script->kind == ScriptEntry::Kind::Value) return errOSAInvalidID;
  if (!value || value->kind != ScriptEntry::Kind::Value) return errOSAInvalidID;
  lua_State* L = c->L;
  // A raw set into the script's globals table replaces any earlier value of that name; the table
  // holds the Lua value itself, so disposing the value ID later does not remove it.
  lua_rawgeti(L, LUA_REGISTRYINDEX, script->globalsRef);
  lua_pushlstring(L, name.data(), name.size());
  lua_rawgeti(L, LUA_REGISTRYINDEX, value->valueRef);
  lua_rawset(L, -3);
  lua_pop(L, 1);
  return noErr;
}

OSAError OSASetActiveProc(ComponentInstance c, OSAActiveUPP activeProc, SRefCon refCon) {
  if (!osa::Valid(c)) return badComponentInstance;
  c->activeProc = activeProc;
  // Clearing the procedure also clears the reference constant, so OSAGetActiveProc then reports
  // null for both.
  c->activeRefCon = activeProc ? refCon : nullptr;
  return noErr;
}

OSAError OSAGetActiveProc(ComponentInstance c, OSAActiveUPP* activeProc, SRefCon* refCon) {
  if (!osa::Valid(c)) return badComponentInstance;
  if (activeProc) *activeProc = c->activeProc;
  if (refCon) *refCon = c->activeRefCon;
  return noErr;
}

OSAError OSAScriptError(ComponentInstance c, OSType selector, DescType desiredType,
                        AEDesc* resultingErrorDescription) {
  if (!osa::Valid(c)) return badComponentInstance;
  if (!resultingErrorDescription) return paramErr;
  AEInitializeDesc(resultingErrorDescription);
  const osa::ScriptErrorInfo& error = c->lastError;
  if (selector != kOSAErrorNumber && selector != kOSAErrorMessage &&
      selector != kOSAErrorBriefMessage && selector != kOSAErrorRange)
    return errOSABadSelector;
  // OSACompile, OSALoad of stored data and OSAExecute reset the error before their work, so it is
  // present only when their latest attempt failed.
  if (!error.present) return errAEDescNotFound;
  if (selector == kOSAErrorNumber) {
    const SInt16 number = error.number;
    if (desiredType == typeSInt16 || desiredType == typeWildCard)
      return AECreateDesc(typeSInt16, &number, sizeof number, resultingErrorDescription);
    // Other types are left to the Apple Event Manager's coercion, for example 'long'.
    return AECoercePtr(typeSInt16, &number, sizeof number, desiredType, resultingErrorDescription);
  }
  if (selector == kOSAErrorMessage || selector == kOSAErrorBriefMessage) {
    if (desiredType != typeChar && desiredType != typeUTF8Text && desiredType != typeWildCard)
      return errOSACantCoerce;
    // The message is held as UTF-8 and converted to Mac Roman for 'TEXT' or typeWildCard.
    return osa::TextDesc(error.message, desiredType, resultingErrorDescription);
  }
  if (desiredType != typeOSAErrorRange && desiredType != typeAERecord && desiredType != typeWildCard)
    return errOSACantCoerce;
  AERecord range;
  // An empty record; on any failure below it is disposed before returning.
  OSErr err = AECreateList(nullptr, 0, true, &range);
  // Offsets above the SInt16 range are capped: an error starting at byte 40000 reports 32767.
  const SInt16 start = static_cast<SInt16>(std::min<SInt32>(error.start, 32767));
  const SInt16 end = static_cast<SInt16>(std::min<SInt32>(error.end, 32767));
  if (!err) err = AEPutKeyPtr(&range, keyOSASourceStart, typeSInt16, &start, sizeof start);
  if (!err) err = AEPutKeyPtr(&range, keyOSASourceEnd, typeSInt16, &end, sizeof end);
  if (err) {
    AEDisposeDesc(&range);
    return err;
  }
  // A plain record is kept only when typeAERecord was asked for; 'erng' and typeWildCard get the
  // record relabelled as 'erng'.
  if (desiredType != typeAERecord) range.descriptorType = typeOSAErrorRange;
  *resultingErrorDescription = range;
  return noErr;
}
