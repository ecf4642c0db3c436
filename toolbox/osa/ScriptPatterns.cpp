// The string library's pattern functions (find, match, gmatch, gsub) for scripts, with the
// library's own pattern language and results, but a matcher that counts its steps: every
// few thousand steps it passes a checkpoint of the run, so that a pattern that backtracks
// for ever is stopped by Command-period or Escape like any other script code. A plain find
// searches in linear time, and a substitution's result is held to the longest string a
// script may make.
//
// A checkpoint may raise the run's stop error, which unwinds with longjmp: nothing in these
// functions' frames may need a destructor.
#include <lua.hpp>

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstring>

#include "toolbox/osa/ScriptComponent.h"

namespace toolbox::osa {

namespace {

constexpr char kEscape = '%';
constexpr const char* kSpecials = "^$*+?.([%-";
constexpr int kMaxCaptures = 32;
// The recursion budget for Match: each nested call spends one, and reaching zero raises "pattern
// too complex" instead of going deeper on the C stack.
constexpr int kMaxMatchDepth = 200;
// Sentinel lengths: -1 marks a capture opened but not yet closed, -2 marks "()", which records
// only a position; a closed capture's length is never negative.
constexpr std::ptrdiff_t kCaptureUnfinished = -1;
constexpr std::ptrdiff_t kCapturePosition = -2;
// Matcher steps between two checkpoints.
constexpr unsigned kStepsPerCheckpoint = 1u << 14;

struct Capture {
  const char* init;
  std::ptrdiff_t len;
};

// The state of one match attempt: the subject runs from srcInit to srcEnd, the pattern ends at
// patEnd, level counts the capture records in use, and steps counts toward the next checkpoint.
struct MatchState {
  const char* srcInit;
  const char* srcEnd;
  const char* patEnd;
  lua_State* L;
  int matchDepth;
  int level;
  unsigned steps;
  Capture capture[kMaxCaptures];
};

unsigned char Byte(const char* p) { return static_cast<unsigned char>(*p); }

// Adds count to the step total; once it reaches 16384 it starts over and calls ScriptCheckpoint,
// which may jump out of the whole match.
void Step(MatchState* ms, unsigned count = 1) {
  ms->steps += count;
  if (ms->steps >= kStepsPerCheckpoint) {
    ms->steps = 0;
    ScriptCheckpoint(ms->L);
  }
}

const char* Match(MatchState* ms, const char* s, const char* p);

// l arrives as the digit character, so '1' becomes index 0; "%2" with one capture gives 1 >= level
// 1 and raises "invalid capture index %2".
int CheckCapture(MatchState* ms, int l) {
  l -= '1';
  if (l < 0 || l >= ms->level || ms->capture[l].len == kCaptureUnfinished)
    return luaL_error(ms->L, "invalid capture index %%%d", l + 1);
  return l;
}

// Searches from the newest capture down, so nested parentheses close innermost first.
int CaptureToClose(MatchState* ms) {
  for (int level = ms->level - 1; level >= 0; --level)
    if (ms->capture[level].len == kCaptureUnfinished) return level;
  return luaL_error(ms->L, "invalid pattern capture");
}

// Returns the pointer just past one single-character class: two characters for %x, and up to the
// closing ']' for a set. The do-while takes the first set member before looking for ']', so in
// "[]]" the first ']' is a member.
const char* ClassEnd(MatchState* ms, const char* p) {
  switch (*p++) {
    case kEscape:
      if (p == ms->patEnd) luaL_error(ms->L, "malformed pattern (ends with '%%')");
      return p + 1;
    case '[':
      if (*p == '^') ++p;
      do {
        if (p == ms->patEnd) luaL_error(ms->L, "malformed pattern (missing ']')");
        if (*(p++) == kEscape && p < ms->patEnd) ++p;
      } while (*p != ']');
      return p + 1;
    default:
      return p;
  }
}

// A lowercase class letter selects the ctype test and an uppercase one inverts it, so %S is
// not-space; any other character after % matches itself.
bool MatchClass(int c, int cl) {
  bool res;
  switch (std::tolower(cl)) {
    case 'a': res = std::isalpha(c); break;
    case 'c': res = std::iscntrl(c); break;
    case 'd': res = std::isdigit(c); break;
    case 'g': res = std::isgraph(c); break;
    case 'l': res = std::islower(c); break;
    case 'p': res = std::ispunct(c); break;
    case 's': res = std::isspace(c); break;
    case 'u': res = std::isupper(c); break;
    case 'w': res = std::isalnum(c); break;
    case 'x': res = std::isxdigit(c); break;
    case 'z': res = c == 0; break;  // the old name of \0
    default: return cl == c;
  }
  return std::isupper(cl) ? !res : res;
}

// p points at '[', ec at the closing ']'.
bool MatchBracketClass(int c, const char* p, const char* ec) {
  // sig is the answer when c is in the set; a leading '^' flips it. A dash counts as a range only
  // when another member comes after it before ']'.
  bool sig = true;
  if (*(p + 1) == '^') {
    sig = false;
    ++p;
  }
  while (++p < ec) {
    if (*p == kEscape) {
      ++p;
      if (MatchClass(c, Byte(p))) return sig;
    } else if (*(p + 1) == '-' && p + 2 < ec) {
      p += 2;
      if (Byte(p - 2) <= c && c <= Byte(p)) return sig;
    } else if (Byte(p) == c) {
      return sig;
    }
  }
  return !sig;
}

bool SingleMatch(MatchState* ms, const char* s, const char* p, const char* ep) {
  // Failing at the end of the subject is what stops every quantifier loop there.
  if (s >= ms->srcEnd) return false;
  const int c = Byte(s);
  switch (*p) {
    case '.': return true;
    case kEscape: return MatchClass(c, Byte(p + 1));
    case '[': return MatchBracketClass(c, p, ep - 1);
    default: return Byte(p) == c;
  }
}

// %bxy counts nesting from an opening x to the matching y; on "(a(b))c", %b() ends just past the
// second ')'. It returns null when the subject runs out first.
const char* MatchBalance(MatchState* ms, const char* s, const char* p) {
  if (p >= ms->patEnd - 1) luaL_error(ms->L, "malformed pattern (missing arguments to '%%b')");
  if (s >= ms->srcEnd || *s != *p) return nullptr;
  const char b = *p, e = *(p + 1);
  int open = 1;
  while (++s < ms->srcEnd) {
    if (*s == e) {
      if (--open == 0) return s + 1;
    } else if (*s == b) {
      ++open;
    }
  }
  return nullptr;
}

// Greedy: counts every repetition first, then tries the rest of the pattern from the longest run
// down to zero. For '+' the caller has already used up one character.
const char* MaxExpand(MatchState* ms, const char* s, const char* p, const char* ep) {
  std::ptrdiff_t i = 0;
  while (SingleMatch(ms, s + i, p, ep)) ++i;
  // The scan costs far less a character than a step: it counts as one step in 64.
  Step(ms, static_cast<unsigned>(std::min<std::ptrdiff_t>(i / 64, kStepsPerCheckpoint)));
  for (; i >= 0; --i) {
    if (const char* res = Match(ms, s + i, ep + 1)) return res;
  }
  return nullptr;
}

// Lazy: tries the rest of the pattern first and only then takes one more character.
const char* MinExpand(MatchState* ms, const char* s, const char* p, const char* ep) {
  for (;;) {
    if (const char* res = Match(ms, s, ep + 1)) return res;
    if (!SingleMatch(ms, s, p, ep)) return nullptr;
    ++s;
  }
}

const char* StartCapture(MatchState* ms, const char* s, const char* p, std::ptrdiff_t what) {
  if (ms->level >= kMaxCaptures) luaL_error(ms->L, "too many captures");
  ms->capture[ms->level].init = s;
  ms->capture[ms->level].len = what;
  ms->level++;
  const char* res = Match(ms, s, p);
  // Undoing the record on failure leaves level as it was, so backtracking sees no stale capture.
  if (!res) ms->level--;
  return res;
}

const char* EndCapture(MatchState* ms, const char* s, const char* p) {
  const int l = CaptureToClose(ms);
  ms->capture[l].len = s - ms->capture[l].init;
  const char* res = Match(ms, s, p);
  // Reopening the capture on failure lets another path close it at a different place.
  if (!res) ms->capture[l].len = kCaptureUnfinished;
  return res;
}

const char* MatchCapture(MatchState* ms, const char* s, int l) {
  l = CheckCapture(ms, l);
  const std::size_t len = static_cast<std::size_t>(ms->capture[l].len);
  // A back-reference matches only if the captured bytes appear again starting at s and fit before
  // srcEnd.
  if (static_cast<std::size_t>(ms->srcEnd - s) >= len && std::memcmp(ms->capture[l].init, s, len) == 0)
    return s + len;
  return nullptr;
}

// Returns the end of the match of pattern p at s, or null. Plain single characters and the %b, %f
// and back-reference cases continue in the loop through `again` rather than recursing, so only
// captures and quantifiers use up depth.
const char* Match(MatchState* ms, const char* s, const char* p) {
  if (ms->matchDepth-- == 0) luaL_error(ms->L, "pattern too complex");
  Step(ms);
  for (;;) {
    if (p == ms->patEnd) break;
    bool again = false;
    switch (*p) {
      case '(':
        s = *(p + 1) == ')' ? StartCapture(ms, s, p + 2, kCapturePosition)
                            : StartCapture(ms, s, p + 1, kCaptureUnfinished);
        break;
      case ')':
        s = EndCapture(ms, s, p + 1);
        break;
      case '$':
        // '$' anchors only as the last character of the pattern; anywhere else it is a literal.
        if (p + 1 != ms->patEnd) goto single;
        s = (s == ms->srcEnd) ? s : nullptr;
        break;
      case kEscape:
        switch (*(p + 1)) {
          case 'b':
            s = MatchBalance(ms, s, p + 2);
            if (s) {
              // Skips the four characters of "%bxy".
              p += 4;
              again = true;
            }
            break;
          case 'f': {
            p += 2;
            if (*p != '[') luaL_error(ms->L, "missing '[' after '%%f' in pattern");
            const char* ep = ClassEnd(ms, p);
            // Frontier: the character before s, or '\0' at the start, must be outside the set, and
            // the one at s, or '\0' at the end, inside it; %f[%w] on "a b" matches just before
            // 'b'.
            const int previous = (s == ms->srcInit) ? '\0' : Byte(s - 1);
            const int current = (s < ms->srcEnd) ? Byte(s) : '\0';
            if (!MatchBracketClass(previous, p, ep - 1) && MatchBracketClass(current, p, ep - 1)) {
              p = ep;
              again = true;
            } else {
              s = nullptr;
            }
            break;
          }
          case '0': case '1': case '2': case '3': case '4':
          case '5': case '6': case '7': case '8': case '9':
            s = MatchCapture(ms, s, Byte(p + 1));
            if (s) {
              p += 2;
              again = true;
            }
            break;
          default:
            goto single;
        }
        break;
      default:
      single: {
        const char* ep = ClassEnd(ms, p);
        if (!SingleMatch(ms, s, p, ep)) {
          // These quantifiers allow zero repetitions, so a miss skips both the class and its
          // quantifier.
          if (*ep == '*' || *ep == '?' || *ep == '-') {
            p = ep + 1;
            again = true;
          } else {
            s = nullptr;
          }
        } else {
          switch (*ep) {
            case '?':
              // '?' first tries with the character taken and falls back to the rest of the pattern
              // without it.
              if (const char* res = Match(ms, s + 1, ep + 1)) {
                s = res;
              } else {
                p = ep + 1;
                again = true;
              }
              break;
            case '+': s = MaxExpand(ms, s + 1, p, ep); break;
            case '*': s = MaxExpand(ms, s, p, ep); break;
            case '-': s = MinExpand(ms, s, p, ep); break;
            default:
              ++s;
              p = ep;
              again = true;
              break;
          }
        }
        break;
      }
    }
    if (!again) break;
  }
  // Gives back the depth taken on entry; a search that was abandoned by an error is reset by
  // ResetState before the next attempt.
  ms->matchDepth++;
  return s;
}

// The capture i as a string or position, or the whole match when there are no captures.
// Returns its length, or kCapturePosition with the position pushed.
std::ptrdiff_t GetOneCapture(MatchState* ms, int i, const char* s, const char* e, const char** cap) {
  // With no captures, index 0 stands for the whole match; any higher index is an error.
  if (i >= ms->level) {
    if (i != 0) luaL_error(ms->L, "invalid capture index %%%d", i + 1);
    *cap = s;
    return e - s;
  }
  const std::ptrdiff_t len = ms->capture[i].len;
  *cap = ms->capture[i].init;
  if (len == kCaptureUnfinished) luaL_error(ms->L, "unfinished capture");
  // A position capture pushes its 1-based index right away; one taken three bytes into the subject
  // pushes 4.
  if (len == kCapturePosition) lua_pushinteger(ms->L, (ms->capture[i].init - ms->srcInit) + 1);
  return len;
}

void PushOneCapture(MatchState* ms, int i, const char* s, const char* e) {
  const char* cap = nullptr;
  const std::ptrdiff_t len = GetOneCapture(ms, i, s, e, &cap);
  if (len != kCapturePosition) lua_pushlstring(ms->L, cap, static_cast<std::size_t>(len));
}

int PushCaptures(MatchState* ms, const char* s, const char* e) {
  // With no captures, a real match gives one value, the whole match. find passes null because it
  // has already pushed the indices.
  const int count = (ms->level == 0 && s) ? 1 : ms->level;
  luaL_checkstack(ms->L, count, "too many captures");
  for (int i = 0; i < count; ++i) PushOneCapture(ms, i, s, e);
  return count;
}

// The pattern may contain zero bytes, which stop strpbrk, so each zero-terminated segment is
// scanned in turn until the whole length is covered.
bool NoSpecials(const char* p, std::size_t length) {
  std::size_t upto = 0;
  do {
    if (std::strpbrk(p + upto, kSpecials)) return false;
    upto += std::strlen(p + upto) + 1;  // past the embedded zero, if any
  } while (upto <= length);
  return true;
}

void PrepareState(MatchState* ms, lua_State* L, const char* s, std::size_t ls, const char* p,
                  std::size_t lp) {
  ms->L = L;
  ms->matchDepth = kMaxMatchDepth;
  ms->srcInit = s;
  ms->srcEnd = s + ls;
  ms->patEnd = p + lp;
  ms->steps = 0;
  ms->level = 0;
}

void ResetState(MatchState* ms) {
  ms->level = 0;
  ms->matchDepth = kMaxMatchDepth;
}

// A position argument as an offset from 1, clamped to 1 below.
std::size_t StartOf(lua_Integer pos, std::size_t length) {
  if (pos > 0) return static_cast<std::size_t>(pos);
  if (pos == 0) return 1;
  if (pos < -static_cast<lua_Integer>(length)) return 1;
  return length + static_cast<std::size_t>(pos) + 1;
}

int FindOrMatch(lua_State* L, bool find) {
  std::size_t ls = 0, lp = 0;
  const char* s = luaL_checklstring(L, 1, &ls);
  const char* p = luaL_checklstring(L, 2, &lp);
  const std::size_t init = StartOf(luaL_optinteger(L, 3, 1), ls) - 1;
  ScriptCheckpoint(L);
  // init == ls still allows an empty match at the very end; with length 3 and position 5, init 4
  // fails at once.
  if (init > ls) {
    luaL_pushfail(L);
    return 1;
  }
  // A plain search happens when the fourth argument is true or the pattern has no special
  // characters; an empty pattern is found at init itself.
  if (find && (lua_toboolean(L, 4) || NoSpecials(p, lp))) {
    // memmem searches in linear time, whatever the text and the pattern.
    const void* at = lp == 0 ? s + init : memmem(s + init, ls - init, p, lp);
    if (at) {
      const char* found = static_cast<const char*>(at);
      lua_pushinteger(L, (found - s) + 1);
      lua_pushinteger(L, static_cast<lua_Integer>((found - s) + lp));
      return 2;
    }
  } else {
    MatchState ms;
    const char* s1 = s + init;
    // A leading '^' is removed and makes the loop below try only the first position.
    const bool anchor = *p == '^';
    if (anchor) {
      ++p;
      --lp;
    }
    PrepareState(&ms, L, s, ls, p, lp);
    do {
      ResetState(&ms);
      if (const char* res = Match(&ms, s1, p)) {
        if (find) {
          lua_pushinteger(L, (s1 - s) + 1);
          // res - s is the 1-based index of the last matched byte.
          lua_pushinteger(L, res - s);
          return PushCaptures(&ms, nullptr, nullptr) + 2;
        }
        return PushCaptures(&ms, s1, res);
      }
    } while (s1++ < ms.srcEnd && !anchor);
  }
  luaL_pushfail(L);
  return 1;
}

int Find(lua_State* L) { return FindOrMatch(L, true); }
int MatchFunction(lua_State* L) { return FindOrMatch(L, false); }

// Kept in a full userdata held as the iterator's third upvalue; its pointers point into the
// subject and the pattern, which the closure keeps as upvalues 1 and 2.
struct GMatchState {
  const char* src;
  const char* pattern;
  const char* lastMatch;
  MatchState ms;
};

int GMatchNext(lua_State* L) {
  auto* gm = static_cast<GMatchState*>(lua_touserdata(L, lua_upvalueindex(3)));
  // The iterator may be resumed from a different coroutine than the one that built it, so errors
  // and checkpoints must use the current caller's state.
  gm->ms.L = L;
  ScriptCheckpoint(L);
  for (const char* src = gm->src; src <= gm->ms.srcEnd; ++src) {
    ResetState(&gm->ms);
    const char* e = Match(&gm->ms, src, gm->pattern);
    // Refusing an end equal to the previous one skips an empty match right where the last match
    // ended; "a*" over "ab" yields "a" and then "" at the end.
    if (e && e != gm->lastMatch) {
      gm->src = gm->lastMatch = e;
      return PushCaptures(&gm->ms, src, e);
    }
  }
  return 0;
}

int GMatch(lua_State* L) {
  std::size_t ls = 0, lp = 0;
  const char* s = luaL_checklstring(L, 1, &ls);
  const char* p = luaL_checklstring(L, 2, &lp);
  std::size_t init = StartOf(luaL_optinteger(L, 3, 1), ls) - 1;
  lua_settop(L, 2);  // the closure keeps both strings alive
  auto* gm = static_cast<GMatchState*>(lua_newuserdatauv(L, sizeof(GMatchState), 0));
  // Putting src past srcEnd means the iterator's loop never runs.
  if (init > ls) init = ls + 1;  // starts past the end: no match
  PrepareState(&gm->ms, L, s, ls, p, lp);
  gm->src = s + init;
  gm->pattern = p;
  gm->lastMatch = nullptr;
  lua_pushcclosure(L, GMatchNext, 3);
  return 1;
}

void CheckResultLength(lua_State* L, luaL_Buffer* b) {
  if (luaL_bufflen(b) > kLongestScriptString) luaL_error(L, "resulting string too large");
}

// Expands the replacement string at stack index 3: %% is a percent sign, %0 the whole match, and
// %1-%9 the captures. With no captures, %1 is also the whole match. The length is checked after
// each escape.
void AddString(MatchState* ms, luaL_Buffer* b, const char* s, const char* e) {
  lua_State* L = ms->L;
  std::size_t l = 0;
  const char* news = lua_tolstring(L, 3, &l);
  const char* p;
  while ((p = static_cast<const char*>(std::memchr(news, kEscape, l))) != nullptr) {
    luaL_addlstring(b, news, static_cast<std::size_t>(p - news));
    ++p;
    if (*p == kEscape) {
      luaL_addchar(b, *p);
    } else if (*p == '0') {
      luaL_addlstring(b, s, static_cast<std::size_t>(e - s));
    } else if (std::isdigit(Byte(p))) {
      const char* cap = nullptr;
      const std::ptrdiff_t len = GetOneCapture(ms, *p - '1', s, e, &cap);
      if (len == kCapturePosition) luaL_addvalue(b);
      else luaL_addlstring(b, cap, static_cast<std::size_t>(len));
    } else {
      luaL_error(L, "invalid use of '%c' in replacement string", kEscape);
    }
    // Leaves l as the bytes that remain after the escape just handled.
    l -= static_cast<std::size_t>(p + 1 - news);
    news = p + 1;
    CheckResultLength(L, b);
  }
  luaL_addlstring(b, news, l);
}

// Adds the replacement of the match s..e; false when the match is kept as it is.
bool AddValue(MatchState* ms, luaL_Buffer* b, const char* s, const char* e, int type) {
  // A function gets all the captures and a table is indexed by the first capture; a false or nil
  // result keeps the matched text as it is.
  lua_State* L = ms->L;
  switch (type) {
    case LUA_TFUNCTION: {
      lua_pushvalue(L, 3);
      const int n = PushCaptures(ms, s, e);
      lua_call(L, n, 1);
      break;
    }
    case LUA_TTABLE:
      PushOneCapture(ms, 0, s, e);
      lua_gettable(L, 3);
      break;
    default:
      AddString(ms, b, s, e);
      return true;
  }
  if (!lua_toboolean(L, -1)) {
    lua_pop(L, 1);
    luaL_addlstring(b, s, static_cast<std::size_t>(e - s));
    return false;
  }
  if (!lua_isstring(L, -1))
    return luaL_error(L, "invalid replacement value (a %s)", luaL_typename(L, -1)) != 0;
  luaL_addvalue(b);
  return true;
}

int GSub(lua_State* L) {
  std::size_t srcl = 0, lp = 0;
  const char* src = luaL_checklstring(L, 1, &srcl);
  const char* p = luaL_checklstring(L, 2, &lp);
  const char* lastMatch = nullptr;
  const int type = lua_type(L, 3);
  // By default the limit is one more than the subject's length, which is enough for a match at
  // every position including the end.
  const lua_Integer maxCount = luaL_optinteger(L, 4, static_cast<lua_Integer>(srcl) + 1);
  const bool anchor = *p == '^';
  lua_Integer n = 0;
  bool changed = false;
  luaL_argexpected(L, type == LUA_TNUMBER || type == LUA_TSTRING || type == LUA_TFUNCTION ||
                          type == LUA_TTABLE,
                   3, "string/function/table");
  ScriptCheckpoint(L);
  MatchState ms;
  luaL_Buffer b;
  luaL_buffinit(L, &b);
  if (anchor) {
    ++p;
    --lp;
  }
  PrepareState(&ms, L, src, srcl, p, lp);
  while (n < maxCount) {
    ResetState(&ms);
    const char* e = Match(&ms, src, p);
    if (e && e != lastMatch) {
      ++n;
      // Once any replacement is made, changed stays true; if none is made, the original argument
      // is returned.
      changed = AddValue(&ms, &b, src, e, type) || changed;
      src = lastMatch = e;
      CheckResultLength(L, &b);
    } else if (src < ms.srcEnd) {
      // No usable match here: copy one byte unchanged and move on.
      luaL_addchar(&b, *src++);
    } else {
      break;
    }
    // An anchored pattern gets exactly one try, at the start.
    if (anchor) break;
  }
  if (!changed) {
    lua_pushvalue(L, 1);
  } else {
    // Appends whatever is left of the subject after the last position handled.
    luaL_addlstring(&b, src, static_cast<std::size_t>(ms.srcEnd - src));
    CheckResultLength(L, &b);
    luaL_pushresult(&b);
  }
  lua_pushinteger(L, n);
  return 2;
}

}  // namespace

// Stores the four functions directly into the table, replacing what was there; none of them needs
// an upvalue.
void AddScriptPatternFunctions(lua_State* L, int table) {
  table = lua_absindex(L, table);
  const luaL_Reg functions[] = {
      {"find", Find}, {"match", MatchFunction}, {"gmatch", GMatch}, {"gsub", GSub}};
  for (const luaL_Reg& f : functions) {
    lua_pushcfunction(L, f.func);
    lua_setfield(L, table, f.name);
  }
}

}  // namespace toolbox::osa
