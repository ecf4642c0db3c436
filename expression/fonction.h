// Evaluation of a compiled list for given x and y; 1e7 marks an undefined result.
#pragma once

class polonais;

double fonction(double x, double y, polonais* p);
float fonction(float x, float y, polonais* p);

namespace expr {
inline constexpr double kUndefined = 1e7;
// The plain walk over the tokens, exactly as the rules give it; the fast form must agree
// with it bit for bit. Used by tests and the fuzz target.
double fonction_reference(double x, double y, const polonais* p);
float fonction_reference(float x, float y, const polonais* p);
}  // namespace expr
