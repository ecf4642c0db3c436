// String and number helpers of the expression module, on NUL-terminated single-byte
// strings. The helpers keep no state.
#include "expression/string.h"

#include "expression/error.h"
#include "expression/memory.h"

#include <cstdarg>
#include <cstdint>
#include <cstdio>

int MPstrlen(const char* s) {
  int n = 0;
  while (s[n]) ++n;
  return n;
}

void MPstrcpy(char* dst, const char* src) {
  while ((*dst++ = *src++)) {
  }
}

char* MPstrncpy(char* dst, const char* src, unsigned long n) {
  unsigned long i = 0;
  for (; i < n && src[i]; ++i) dst[i] = src[i];
  for (; i < n; ++i) dst[i] = '\0';
  return dst;
}

char* MPstrcat(char* dst, const char* src) {
  MPstrcpy(dst + MPstrlen(dst), src);
  return dst;
}

int MPstrcmp(const char* a, const char* b) {
  const auto* x = reinterpret_cast<const unsigned char*>(a);
  const auto* y = reinterpret_cast<const unsigned char*>(b);
  while (*x && *x == *y) {
    ++x;
    ++y;
  }
  return static_cast<int>(*x) - static_cast<int>(*y);
}

int MPsprintf(char* buf, const char* format, ...) {
  va_list args;
  va_start(args, format);
  int n = std::vsprintf(buf, format, args);
  va_end(args);
  return n;
}

// Only the ASCII letters change; accented Mac Roman letters stay as they are.
char MPtoupper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }

char* Majuscule(char* s) {
  for (char* q = s; *q; ++q) *q = MPtoupper(*q);
  return s;
}

char* subchar(char* s, char from, char to) {
  for (char* q = s; *q; ++q)
    if (*q == from) *q = to;
  return s;
}

char* squeeze(char* s, char c) {
  char* w = s;
  for (const char* r = s; *r; ++r)
    if (*r != c) *w++ = *r;
  *w = '\0';
  return s;
}

char* deleteS(char* s, int n) {
  if (n <= 0) return s;
  int len = MPstrlen(s);
  if (n > len) n = len;
  char* w = s;
  for (const char* r = s + n;; ++r) {
    *w++ = *r;
    if (!*r) break;
  }
  return s;
}

// 0 both when c is absent and when it is the first byte.
int strpos(const char* s, char c) {
  for (int i = 0; s[i]; ++i)
    if (s[i] == c) return i;
  return 0;
}

int MPatoi(const char* s) {
  bool negative = false;
  if (*s == '-') {
    negative = true;
    ++s;
  }
  std::uint32_t v = 0;  // wraps like the 32-bit original instead of overflowing
  for (; *s >= '0' && *s <= '9'; ++s) v = v * 10u + static_cast<std::uint32_t>(*s - '0');
  if (negative) v = 0u - v;
  return static_cast<int>(v);
}

double MPpow(double a, double n) {
  // Only whole non-negative n are passed; anything else is clamped into the 64-bit range.
  std::uint64_t k = 0;
  if (n > 0) k = n >= 18446744073709551615.0 ? ~std::uint64_t{0} : static_cast<std::uint64_t>(n);
  double result = 1, base = a;
  do {
    if (k & 1) result *= base;
    base *= base;
    k >>= 1;
  } while (k != 0);
  return result;
}

// Reads the number at the start of s: digits, one '.', one 'E' with an optional sign. Any
// misplaced separator, sign or second 'E' makes the whole number +0.
double MPatof(const char* s) {
  bool negative = false;
  if (*s == '-') {
    negative = true;
    ++s;
  } else if (*s == '+') {
    ++s;
  }
  double whole = 0, fraction = 0, divisor = 1, exponent = 0;
  bool has_e = false, has_point = false, has_exp_sign = false, exp_negative = false;
  for (;; ++s) {
    char c = *s;
    if (c == 'E') {
      if (has_e) return 0.0;
      has_e = true;
    } else if (c == '+' || c == '-') {
      if (!has_e || has_exp_sign) return 0.0;
      has_exp_sign = true;
      exp_negative = c == '-';
    } else if (c == '.') {
      if (has_point || has_e) return 0.0;
      has_point = true;
    } else if (c >= '0' && c <= '9') {
      double d = c - '0';
      if (has_e) {
        exponent = exponent * 10 + d;
      } else if (has_point) {
        divisor = divisor * 10;
        fraction = fraction + d / divisor;
      } else {
        whole = whole * 10 + d;
      }
    } else {
      break;
    }
  }
  double value = whole + fraction;
  if (has_e) {
    if (exp_negative)
      value = value * (1 / MPpow(10, exponent));
    else
      value = value * MPpow(10, exponent);
  }
  return negative ? -value : value;
}

double Atof(char* s) {
  int comma = strpos(s, ',');
  if (comma != 0) s[comma] = '.';
  return MPatof(s);
}

void double2char(double x, char* buf) {
  std::snprintf(buf, kDouble2CharBufferSize, "%0.10f", x);
  int i = MPstrlen(buf) - 1;
  while (i >= 1 && buf[i] == '0') buf[i--] = '\0';
  if (i >= 0 && buf[i] == '.') buf[i] = '\0';
}

// Counts the differentiation variables of a differential name such as ⟨∂x^2.y⟩: one per
// name, or the count written after '^'.
short Nombre_de_variable(const char* name) {
  int len = MPstrlen(name);
  char* work = static_cast<char*>(MPmalloc(static_cast<unsigned long>(len) + 1));
  if (!work) {
    Alloc_Error("string");
    return 0;
  }
  int count = 0;
  int name_len = 0;  // bytes of the current name, gathered in `work`
  bool counted = false;
  int i = len > 0 ? 1 : 0;
  while (name[i]) {
    char c = name[i];
    if (c == '.') {
      if (name_len == 0) break;
      if (!counted) ++count;
      name_len = 0;
      counted = false;
      ++i;
    } else if (c == '^') {
      if (!(name[i + 1] >= '0' && name[i + 1] <= '9')) break;
      count += MPatoi(name + i + 1);
      counted = true;
      ++i;
      while (name[i] >= '0' && name[i] <= '9') ++i;
      if (name[i] == '.') {
        ++i;
        name_len = 0;
        counted = false;
      }
    } else {
      work[name_len++] = c;
      ++i;
    }
  }
  if (name_len > 0 && !counted) ++count;
  MPfree(work);
  return static_cast<short>(count);
}
