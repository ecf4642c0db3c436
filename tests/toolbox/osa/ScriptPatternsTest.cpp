// The pattern functions scripts get (find, match, gmatch, gsub) answer as the Lua library's
// own do: every case runs in a plain Lua state with the standard library and in the script
// component, and the two results must be the same, errors included.
#include <lua.hpp>

#include "tests/toolbox/osa/OSATestSupport.h"

namespace {

using osatest::ComponentTest;

// R(...) turns the results of a call into one text, type and value of each.
constexpr const char* kPrelude =
    "local function R(...)\r"
    "  local t = table.pack(...)\r"
    "  for i = 1, t.n do t[i] = type(t[i]) .. ':' .. tostring(t[i]) end\r"
    "  return table.concat(t, ',')\r"
    "end\r";

// Runs the same text in a fresh Lua state with all standard libraries and keeps one result. A load
// or run failure becomes text starting "load or run failed:". A result that lua_tostring cannot
// convert becomes "".
std::string ReferenceResult(const std::string& text) {
  lua_State* L = luaL_newstate();
  luaL_openlibs(L);
  std::string result;
  if (luaL_loadstring(L, text.c_str()) != LUA_OK || lua_pcall(L, 0, 1, 0) != LUA_OK)
    result = std::string("load or run failed: ") + lua_tostring(L, -1);
  else
    result = lua_tostring(L, -1) ? lua_tostring(L, -1) : "";
  // A state is made and closed for each case, so globals set by one case never reach another.
  lua_close(L);
  return result;
}

// Each text is a call whose results R collects (errors through pcall).
const char* const kCalls[] = {
    // find: plain and special, positions, anchors
    "string.find('hello world', 'o w')",
    "string.find('hello world', 'o', 6)",
    "string.find('hello world', 'l', -3)",
    "string.find('hello', 'l', -100)",
    "string.find('hello', '', 10)",
    "string.find('hello', '', 6)",
    "string.find('hello', 'xyz')",
    "string.find('a.b', '.', 1, true)",
    "string.find('a+b', '+', 1, true)",
    "string.find('a\\0b\\0c', '\\0c')",
    "string.find('a\\0b', '%z')",
    "string.find('hello', '^h')",
    "string.find('hello', '^e')",
    "string.find('hello', 'o$')",
    "string.find('hel$lo', 'l$l')",
    "string.find('hello', '(l)(l)')",
    "string.find('hello', '()ll()')",
    "string.find('', '')",
    "string.find('abc', 'b', 0)",
    // match: classes, sets, repetition
    "string.match('key = value', '(%w+)%s*=%s*(%w+)')",
    "string.match('  trim  ', '^%s*(.-)%s*$')",
    "string.match('x = 0x1F;', '%x+', 5)",
    "string.match('A1b2C3', '%u%d%l')",
    "string.match('a,b;c', '[%p]')",
    "string.match('tab\\there', '%c')",
    "string.match('abc123', '%a+')",
    "string.match('abc123', '%A+')",
    "string.match('abc123', '%D+')",
    "string.match('under_score9', '[%w_]+')",
    "string.match('hello', '[a-f]+')",
    "string.match('hello', '[^l]+', 3)",
    "string.match('a-b', '[a%-]+')",
    "string.match('a]b', '[]]')",
    "string.match('a^b', '[b^]+')",
    "string.match('aaa', 'a-b')",
    "string.match('aaab', 'a-b')",
    "string.match('color colour', 'colou?r', 3)",
    "string.match('<<a>>', '<(.*)>')",
    "string.match('<<a>>', '<(.-)>')",
    "string.match('f(a(b)c)d', '%b()')",
    "string.match('f(a(b', '%b()')",
    "string.match('THE (quick) fox', '%f[%a]%a+', 5)",
    "string.match('hello world', '%f[%w]%w+$')",
    "string.match('abcabc', '(abc)%1')",
    "string.match('say \"hi\" now', '([\"\\'])(.-)%1')",
    "string.match('nested', '((n)(e(s)))')",
    "string.match('pos', '()o()')",
    "string.match('hello', '.-$')",
    "string.match('', '.*')",
    // gmatch: every match, empty matches, captures, start
    "(function() local t = {} for w in string.gmatch('one two  three', '%a+') do t[#t+1] = w end return table.concat(t, '|') end)()",
    "(function() local t = {} for k, v in string.gmatch('a=1, b=2', '(%w+)=(%w+)') do t[#t+1] = k .. v end return table.concat(t, '|') end)()",
    "(function() local t = {} for p in string.gmatch('abc', '()') do t[#t+1] = p end return table.concat(t, '|') end)()",
    "(function() local t = {} for w in string.gmatch('^a^a', '^a') do t[#t+1] = w end return table.concat(t, '|') end)()",
    "(function() local t = {} for w in string.gmatch('ab ab ab', 'ab', 4) do t[#t+1] = w end return #t end)()",
    "(function() local t = {} for w in string.gmatch('abc', '', 10) do t[#t+1] = w end return #t end)()",
    "(function() local t = {} for w in string.gmatch('aaa', 'a*') do t[#t+1] = '[' .. w .. ']' end return table.concat(t) end)()",
    // gsub: replacement strings, tables, functions, counts, anchors
    "string.gsub('hello world', 'o', '0')",
    "string.gsub('hello world', '(o)', '[%1]')",
    "string.gsub('hello', 'l', '%0%0')",
    "string.gsub('hello', 'l', '%%')",
    "string.gsub('hello', '', '-')",
    "string.gsub('hello', 'l', 'L', 1)",
    "string.gsub('hello', 'l', 'L', 0)",
    "string.gsub('hello', '^h', 'H')",
    "string.gsub('hello', '^l', 'L')",
    "string.gsub('$name is $age', '%$(%w+)', {name = 'Ann', age = 7})",
    "string.gsub('$name $unknown', '%$(%w+)', {name = 'Ann'})",
    "string.gsub('abc', '%w', function(c) return c:upper() .. '.' end)",
    "string.gsub('abc', '%w', function(c) if c == 'b' then return false end return 'x' end)",
    "string.gsub('a1b2', '()(%d)', '<%1:%2>')",
    "string.gsub('abc', 'b', 5)",
    "string.gsub('abc', '%w', '%1')",
    "string.gsub('', 'x*', 'y')",
    "string.gsub('hello world', '%w+', '%0 %0', 1)",
    // the method forms go through the same functions
    "('x=1'):match('(%w)=(%d)')",
    "('aXb'):gsub('X', '-')",
    // errors
    "pcall(string.find, 'a', '%')",
    "pcall(string.find, 'a', '[a')",
    "pcall(string.match, 'a', '(a')",
    "pcall(string.match, 'a', 'a)')",
    "pcall(string.match, 'a', '%1')",
    "pcall(string.match, 'a', '(a)%2')",
    "pcall(string.match, 'a', '%b')",
    "pcall(string.match, 'a', '%fa')",
    "pcall(string.match, string.rep('a', 40), string.rep('(a)', 33))",
    "pcall(string.gsub, 'abc', '%w', '%2')",
    "pcall(string.gsub, 'abc', '%w', '%x')",
    "pcall(string.gsub, 'abc', '%w', function() return {} end)",
    "pcall(string.gsub, 'abc', '(%w', 'x')",
    "pcall(string.match, string.rep('a', 300), string.rep('a?', 300) .. string.rep('a', 300))",
};

// Adds nothing to the fixture: each test gets a fresh component from ComponentTest's SetUp.
class ScriptPatternsTest : public ComponentTest {};

TEST_F(ScriptPatternsTest, AnswersAsTheLibraryDoes) {
  // As an example, "string.find('hello world', 'o w')" makes R return "number:5,number:7" on both
  // sides. For the pcall cases, R gives "boolean:false,string:" plus the message, so error texts
  // must match exactly too.
  for (const char* call : kCalls) {
    SCOPED_TRACE(call);
    // The prelude's lines end in \r, which Lua's lexer takes as a line break. The component must
    // accept them as well for Run to succeed.
    const std::string text = std::string(kPrelude) + "return R(" + call + ")";
    std::string result;
    // A case the component cannot run stops the test and prints the component's last error
    // message. The reference is computed only after that.
    ASSERT_EQ(Run(text, &result), noErr) << Error().message;
    // R packs the count, type and value of every result into one string, so this one comparison
    // checks all three.
    EXPECT_EQ(result, ReferenceResult(text));
  }
}

}  // namespace
