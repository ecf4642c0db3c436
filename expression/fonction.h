// Evaluation of a compiled list for given x and y; 1e7 marks an undefined result.
//
// Beyond the evaluation rules themselves:
// - A list without a value gives 1e7 and never reads outside its stack or its record: an
//   empty list, an operator that finds too few values, a variable beyond the second (code
//   -3 or lower), a token naming a constant or a variable the record does not hold. When
//   values are left over, the bottom one is the result, as the rules say.
// - Every NaN result is the type's quiet NaN (which NaN an operation on two NaNs passes on
//   follows the compiler's choice of operand order); every other result is bit for bit the
//   one the plain walk (fonction_reference) gives.
// - fonction runs a program derived from the list, built on the first call after the list
//   changed and kept by the record (polonais::eval_form); a call allocates nothing unless
//   the list keeps more than 128 values waiting at once. Without memory for the program it
//   falls back on the plain walk.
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
// The fast form run by the loop for processors without fused multiply-add (fonction picks
// the loop for the processor it runs on; on a build that assumes fused multiply-add this
// is that same loop). Used by tests.
double fonction_without_fma(double x, double y, polonais* p);
float fonction_without_fma(float x, float y, polonais* p);
}  // namespace expr
