// The library functions whose one call can make a large string or walk a long range, as
// scripts get them: their results are held to kLongestScriptString, and their long loops
// pass checkpoints of the run, so that Command-period and Escape stop them and no single
// call holds the program for long. Otherwise they behave as the library's own, which most
// of them call for the work itself.
//
// A checkpoint may raise the run's stop error, which unwinds with longjmp: nothing in these
// functions' frames may need a destructor.
#include <lua.hpp>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <thread>

#include "toolbox/osa/ScriptComponent.h"

namespace toolbox::osa {

namespace {

// Elements a table function moves or joins between two checkpoints.
constexpr lua_Integer kElementsPerCheckpoint = 4096;

// string.rep(s, n [, sep]) (upvalue 1: the library's): an empty result at once, whatever n,
// and no result longer than kLongestScriptString.
int Rep(lua_State* L) {
  std::size_t l = 0, lsep = 0;
  luaL_checklstring(L, 1, &l);
  const lua_Integer n = luaL_checkinteger(L, 2);
  luaL_optlstring(L, 3, "", &lsep);
  ScriptCheckpoint(L);
  if (n <= 0 || l + lsep == 0) {
    lua_pushliteral(L, "");
    return 1;
  }
  // n copies of s and n - 1 of sep: at most n * (l + lsep) bytes.
  const auto count = static_cast<std::size_t>(n);
  if (l + lsep > kLongestScriptString || count > (kLongestScriptString + lsep) / (l + lsep))
    return luaL_error(L, "resulting string too large");
  lua_pushvalue(L, lua_upvalueindex(1));
  lua_insert(L, 1);
  lua_call(L, lua_gettop(L) - 1, 1);
  return 1;
}

// What a table argument must offer when it is not a table: the metamethods that stand for
// reading, writing and its length.
enum : int { kRead = 1, kWrite = 2, kLength = 4 };

bool HasField(lua_State* L, const char* key, int n) {
  lua_pushstring(L, key);
  return lua_rawget(L, -n) != LUA_TNIL;
}

void CheckTable(lua_State* L, int arg, int what) {
  if (lua_type(L, arg) == LUA_TTABLE) return;
  int n = 1;
  if (lua_getmetatable(L, arg) && (!(what & kRead) || HasField(L, "__index", ++n)) &&
      (!(what & kWrite) || HasField(L, "__newindex", ++n)) &&
      (!(what & kLength) || HasField(L, "__len", ++n))) {
    lua_pop(L, n);
  } else {
    luaL_checktype(L, arg, LUA_TTABLE);
  }
}

void AddField(lua_State* L, luaL_Buffer* b, lua_Integer i) {
  lua_geti(L, 1, i);
  if (!lua_isstring(L, -1))
    luaL_error(L, "invalid value (at index %I) in table for 'concat'", static_cast<LUAI_UACINT>(i));
  luaL_addvalue(b);
  if (luaL_bufflen(b) > kLongestScriptString) luaL_error(L, "resulting string too large");
}

// table.concat(list [, sep [, i [, j]]])
int Concat(lua_State* L) {
  CheckTable(L, 1, kRead | kLength);
  std::size_t lsep = 0;
  const char* sep = luaL_optlstring(L, 2, "", &lsep);
  lua_Integer i = luaL_optinteger(L, 3, 1);
  const lua_Integer last = luaL_opt(L, luaL_checkinteger, 4, luaL_len(L, 1));
  ScriptCheckpoint(L);
  luaL_Buffer b;
  luaL_buffinit(L, &b);
  lua_Integer sinceCheckpoint = 0;
  for (; i < last; ++i) {
    AddField(L, &b, i);
    luaL_addlstring(&b, sep, lsep);
    if (++sinceCheckpoint == kElementsPerCheckpoint) {
      sinceCheckpoint = 0;
      ScriptCheckpoint(L);
    }
  }
  if (i == last) AddField(L, &b, i);
  if (luaL_bufflen(&b) > kLongestScriptString) return luaL_error(L, "resulting string too large");
  luaL_pushresult(&b);
  return 1;
}

// table.move(a1, f, e, t [, a2]) (upvalue 1: the library's): the library's move, a slice of
// elements at a time with a checkpoint between slices. Slices go in the order the whole
// move must take, so that overlapping ranges of one table come out as the library's do.
int Move(lua_State* L) {
  const lua_Integer f = luaL_checkinteger(L, 2);
  const lua_Integer e = luaL_checkinteger(L, 3);
  const lua_Integer t = luaL_checkinteger(L, 4);
  const int tt = !lua_isnoneornil(L, 5) ? 5 : 1;
  CheckTable(L, 1, kRead);
  CheckTable(L, tt, kWrite);
  ScriptCheckpoint(L);
  if (e >= f) {
    luaL_argcheck(L, f > 0 || e < LUA_MAXINTEGER + f, 3, "too many elements to move");
    const lua_Integer n = e - f + 1;
    luaL_argcheck(L, t <= LUA_MAXINTEGER - n + 1, 4, "destination wrap around");
    const bool forward = t > e || t <= f || (tt != 1 && !lua_compare(L, 1, tt, LUA_OPEQ));
    for (lua_Integer done = 0; done < n;) {
      const lua_Integer count = n - done < kElementsPerCheckpoint ? n - done : kElementsPerCheckpoint;
      const lua_Integer first = forward ? done : n - done - count;  // offset of the slice
      lua_pushvalue(L, lua_upvalueindex(1));
      lua_pushvalue(L, 1);
      lua_pushinteger(L, f + first);
      lua_pushinteger(L, f + first + count - 1);
      lua_pushinteger(L, t + first);
      lua_pushvalue(L, tt);
      lua_call(L, 5, 0);
      done += count;
      if (done < n) ScriptCheckpoint(L);
    }
  }
  lua_pushvalue(L, tt);
  return 1;
}

// table.insert and table.remove (upvalue 1: the library's): a checkpoint before each call,
// since one call shifts every element after the position.
int WithCheckpoint(lua_State* L) {
  ScriptCheckpoint(L);
  lua_pushvalue(L, lua_upvalueindex(1));
  lua_insert(L, 1);
  lua_call(L, lua_gettop(L) - 1, LUA_MULTRET);
  return lua_gettop(L);
}

// Replaces field `name` of the table at `table` by `wrapper` with the original as upvalue.
void Wrap(lua_State* L, int table, const char* name, lua_CFunction wrapper) {
  lua_getfield(L, table, name);
  lua_pushcclosure(L, wrapper, 1);
  lua_setfield(L, table, name);
}

}  // namespace

void AddScriptBoundedFunctions(lua_State* L, int stringTable, int tableTable) {
  stringTable = lua_absindex(L, stringTable);
  tableTable = lua_absindex(L, tableTable);
  Wrap(L, stringTable, "rep", Rep);
  lua_pushcfunction(L, Concat);
  lua_setfield(L, tableTable, "concat");
  Wrap(L, tableTable, "move", Move);
  Wrap(L, tableTable, "insert", WithCheckpoint);
  Wrap(L, tableTable, "remove", WithCheckpoint);
}

void WaitForOpenerSlot(lua_State* L, ScriptComponent& component) {
  using Clock = std::chrono::steady_clock;
  constexpr auto kInterval = std::chrono::milliseconds(1000 / kOpenersPerSecond);
  for (;;) {
    ScriptCheckpoint(L);
    const Clock::time_point now = Clock::now();
    if (component.lastOpen == Clock::time_point{} || now - component.lastOpen >= kInterval) {
      component.lastOpen = now;
      return;
    }
    const auto left = kInterval - (now - component.lastOpen);
    std::this_thread::sleep_for(std::min<Clock::duration>(left, std::chrono::milliseconds(5)));
  }
}

}  // namespace toolbox::osa
