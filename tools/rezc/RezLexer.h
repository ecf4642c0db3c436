// Tokens of the resource source format: names, integers, "strings" (UTF-8), 'CODE' four-
// character codes and punctuation; '#' starts a comment that runs to the end of the line.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace rezc {

// An error in a source, with the place it was found.
struct SourceError : std::runtime_error {
  SourceError(const std::string& file, int line, const std::string& what)
      : std::runtime_error(file + ":" + std::to_string(line) + ": " + what) {}
};

enum class Tok { Name, Int, String, Code, Punct, End };

struct Token {
  Tok kind = Tok::End;
  std::string text;  // name, punctuation, string contents (UTF-8) or the code's characters
  long long value = 0;
  bool tooBig = false;  // an integer beyond 64 bits
  int line = 0;
};

std::vector<Token> Tokenize(const std::string& file, const std::string& source);

}  // namespace rezc
