// String and number helpers of the expression module, on NUL-terminated Mac Roman bytes.
#pragma once

int MPstrlen(const char* s);
void MPstrcpy(char* dst, const char* src);
char* MPstrncpy(char* dst, const char* src, unsigned long n);
char* MPstrcat(char* dst, const char* src);
int MPstrcmp(const char* a, const char* b);
int MPsprintf(char* buf, const char* format, ...);
char MPtoupper(char c);
char* Majuscule(char* s);
char* subchar(char* s, char from, char to);
char* squeeze(char* s, char c);
char* deleteS(char* s, int n);
int strpos(const char* s, char c);

int MPatoi(const char* s);
double MPpow(double a, double n);
double MPatof(const char* s);
double Atof(char* s);
void double2char(double x, char* buf);
// 0 (after reporting "string") when its work buffer cannot be had.
short Nombre_de_variable(const char* name);

// Room double2char needs for any double ("%0.10f" of -DBL_MAX, its terminator included).
inline constexpr int kDouble2CharBufferSize = 330;
