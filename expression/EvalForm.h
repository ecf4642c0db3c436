// The evaluator's private form of a compiled list: for each precision, a short program for
// an accumulator machine, built once from the tokens and kept by the record until its
// tokens, constants or names change (polonais::drop_eval_form).
//
// The program is what the postfix walk computes, rearranged so that it does less work per
// point while every value comes out of the same operations in the same order:
// - constants and the two variables are resolved when the program is built (constant
//   index, rounding to single precision, which argument a variable takes);
// - an operand followed by its operator becomes one instruction that takes the operand as
//   an immediate value or as x or y (acc = acc * 2, acc = x - acc, ...);
// - the value on top of the stack lives in a register, so only values that wait for a
//   later operand go to the stack;
// - x^2 and y^2 are operands like x and y, and the other powers with the constant
//   exponents 2, 3, 4, 0.5 and 1.5 one-operand instructions, computed without pow where
//   its result is certain (expression/ExactPow.h);
// - operations on constants alone are done when the program is built;
// - FRAC and ACOTAN, identities, vanish.
// A list the walk gives 1e7 for whatever x and y are (an unknown token, too few values for
// an operator, a third variable, a constant operation that ends the walk) becomes a program
// that returns 1e7. Since every token of a list is reached unless the walk has already
// ended with 1e7, the order in which operations run does not change any result.
#pragma once

#include <cstdint>
#include <vector>

class polonais;

namespace expr {

template <class T> struct EvalInstruction {
  std::uint32_t op;
  T imm;
};

template <class T> struct EvalProgram {
  std::vector<EvalInstruction<T>> code;
  int depth = 0;  // values the program keeps on its stack at most
};

struct EvalForm {
  EvalProgram<double> d;
  EvalProgram<float> f;
};

EvalForm* BuildEvalForm(const polonais* p);
void DestroyEvalForm(EvalForm* form);

}  // namespace expr
