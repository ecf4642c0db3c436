/*
 * Turns a source's text into a flat list of tokens in one left-to-right pass, recording each
 * token's line. Whitespace, newlines and '#' comments yield no tokens; any other character must
 * start a name, integer, string, four-character code or single punctuation mark, or a SourceError
 * names the file and current line. The list always ends with one End token holding the last line.
 */
#include "tools/rezc/RezLexer.h"

#include <cctype>

namespace rezc {

std::vector<Token> Tokenize(const std::string& file, const std::string& src) {
  std::vector<Token> out;
  int line = 1;
  size_t i = 0;
  auto fail = [&](const std::string& what) { throw SourceError(file, line, what); };
  while (i < src.size()) {
    char c = src[i];
    if (c == '\n') {
      ++line;
      ++i;
      continue;
    }
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
      continue;
    }
    if (c == '#') {
      while (i < src.size() && src[i] != '\n') ++i;
      continue;
    }
    Token t;
    t.line = line;
    if (std::isalpha((unsigned char)c) || c == '_') {
      size_t j = i;
      while (j < src.size() && (std::isalnum((unsigned char)src[j]) || src[j] == '_')) ++j;
      t.kind = Tok::Name;
      t.text = src.substr(i, j - i);
      i = j;
    } else if (std::isdigit((unsigned char)c) ||
               (c == '-' && i + 1 < src.size() && std::isdigit((unsigned char)src[i + 1]))) {
      bool negative = c == '-';
      if (negative) ++i;
      unsigned base = 10;
      if (src.compare(i, 2, "0x") == 0 || src.compare(i, 2, "0X") == 0) {
        base = 16;
        i += 2;
      }
      size_t j = i;
      unsigned long long v = 0;
      while (j < src.size() && std::isxdigit((unsigned char)src[j])) {
        int d = std::isdigit((unsigned char)src[j]) ? src[j] - '0'
                                                    : std::tolower((unsigned char)src[j]) - 'a' + 10;
        // In base 10 the letters a to f give d of 10 or more and stop the scan, so "12a" is then
        // rejected as a malformed number.
        if (d >= int(base)) break;
        // Overflow is tested before the multiply-add; it sets tooBig rather than failing, and v
        // keeps the wrapped value.
        if (v > (~0ull - unsigned(d)) / base) t.tooBig = true;
        v = v * base + unsigned(d);
        ++j;
      }
      if (j == i) fail("malformed number");
      if (j < src.size() && (std::isalnum((unsigned char)src[j]) || src[j] == '_'))
        fail("malformed number");
      // The test ignores the sign, so -0x8000000000000000 is flagged tooBig even though it fits in
      // a long long.
      if (v > 0x7FFFFFFFFFFFFFFFull) t.tooBig = true;
      t.kind = Tok::Int;
      t.value = negative ? -(long long)v : (long long)v;
      // text keeps only the digits, without sign or 0x prefix.
      t.text = src.substr(i, j - i);
      i = j;
    } else if (c == '"') {
      ++i;
      std::string s;
      while (true) {
        // Strings cannot span lines; a newline before the closing quote fails.
        if (i >= src.size() || src[i] == '\n') fail("unterminated string");
        char d = src[i++];
        if (d == '"') break;
        if (d == '\\') {
          if (i >= src.size()) fail("unterminated string");
          char e = src[i++];
          switch (e) {
            case 'n': s += '\n'; break;
            case 'r': s += '\r'; break;
            case 't': s += '\t'; break;
            case '"': s += '"'; break;
            case '\\': s += '\\'; break;
            default: fail(std::string("unknown escape \\") + e);
          }
        } else {
          s += d;
        }
      }
      t.kind = Tok::String;
      t.text = s;
    } else if (c == '\'') {
      size_t j = src.find('\'', i + 1);
      // Exactly four characters must sit between the quotes, so 'ab' or 'ABCDE' fails.
      if (j == std::string::npos || j - i - 1 != 4 || src.substr(i + 1, 4).find('\n') != std::string::npos)
        fail("a four-character code is four ASCII characters between single quotes");
      t.kind = Tok::Code;
      t.text = src.substr(i + 1, 4);
      for (unsigned char ch : t.text)
        if (ch < 32 || ch > 126) fail("a four-character code is four ASCII characters");
      i = j + 1;
    } else if (std::string("{}[]():=,|").find(c) != std::string::npos) {
      t.kind = Tok::Punct;
      t.text = std::string(1, c);
      ++i;
    } else {
      fail(std::string("unexpected character '") + c + "'");
    }
    out.push_back(std::move(t));
  }
  Token end;
  end.kind = Tok::End;
  end.line = line;
  out.push_back(end);
  return out;
}

}  // namespace rezc
