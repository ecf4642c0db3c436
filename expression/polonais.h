// The compiled form of one expression text: a postfix list of 32-bit tokens, the pool of
// double constants the tokens index, the variable names with a kind byte each, the error of
// the compile that built it and the two writing options of the compiler.
//
// Token codes: 0 and above index `valeurs`; -1 ... -1500 name the variable whose index is the
// code negated; -1501 and below are functions and operators (see expr::tok below).
//
// Note for the users of the record: the class's operator new and operator new[] are
// noexcept and give null when memory is exhausted (a new-expression then yields null and
// constructs nothing), so `new polonais` must be checked.
//
// Behaviours of the record operations when something cannot be done:
// - An allocation that fails is reported through Alloc_Error with the place text of the
//   operation ("Polonais" from push_pol, "polonais" from operator= and pop_pol,
//   "compil : coder_valeur_pol", "compil : coder_var_pol", "compil : pop_var_val_pol"),
//   sets `erreur` to expr::kErrMemory and leaves the record consistent: the old arrays are
//   kept with counts that match them, and nothing is written through a null pointer.
//   operator= has every new array before it changes the target, so a failed copy leaves the
//   target's contents as they were. push_pol(double) takes its new slot back when the
//   constant cannot be pooled. Shrinking operations (pop_pol, pop_var_val_pol) that cannot
//   have the smaller block keep the larger one.
// - coder_var_pol beyond 1500 variables adds nothing, sets `erreur` to
//   expr::kErrTooManyVariables and returns 0; coder_valeur_pol beyond 32767 constants and
//   push_pol beyond 32767 tokens add nothing and set expr::kErrTooManyTokens. Callers check
//   `erreur` after each call that may grow the record.
// - Assigning a record to itself changes nothing.
// - Every operation that changes tokens, constants or names drops the evaluator's form.
#pragma once

#include <cstdint>
#include <cstddef>

namespace expr {

// Token codes of functions, operators, brackets and built-in operands.
namespace tok {
inline constexpr int ABS = -1501, EXP = -1502, FRAC = -1503, INT = -1504, LN = -1505,
                     SQRT = -1506, ATAN = -1507, TAN = -1508, COS = -1509, SIN = -1510,
                     COTAN = -1511, ASIN = -1512, ACOS = -1513, ARGTH = -1514, TH = -1515,
                     CH = -1516, SH = -1517, COTH = -1518, LOG = -1519, ARGSH = -1520,
                     ARGCH = -1521, ACOTAN = -1522, ARGCOTH = -1523, NEG = -1524,
                     CONJ = -1525, SIGN = -1526, RE = -1527, IM = -1528, INV = -1529;
inline constexpr int PLUS = -1550, MINUS = -1551, DIV = -1552, MUL = -1553, POW = -1555,
                     LPAREN = -1556, RPAREN = -1557, END = -1558, E = -1559, I = -1560,
                     PI = -1561, SEMI = -1562, J = -1563, ROOT = -1564;
inline constexpr int RBRACKET = -1570, LBRACKET = -1571, INTERVAL_OC = -1572,  // ]a;b]
    INTERVAL_CO = -1573,                                                        // [a;b[
    INTERVAL_OO = -1574,                                                        // ]a;b[
    INTERVAL_CC = -1575,                                                        // [a;b]
    OE = -1576, LBRACE = -1577, RBRACE = -1578, BRACES = -1579, BAR = -1580, NE = -1581,
                     EQ = -1582, GT = -1583, LT = -1584, LE = -1585, GE = -1586;
inline constexpr int GRAPH = -1599, MAT = -1600, DIVIDE = -1700, NOT = -2000;
inline constexpr int FIRST_VARIABLE = -1, LAST_VARIABLE = -1500;
inline constexpr int FIRST_FUNCTION = -1501, LAST_FUNCTION = -1529;
}  // namespace tok

// Variable kinds kept in `type_var`.
inline constexpr signed char kKindNew = 127, kKindPlain = 0, kKindFunction = 1,
                             kKindDifferential = 2, kKindModeTrue = 4, kKindModeFalse = 8;

// `erreur` values of our own, outside every value the compiler otherwise reports
// (lexical positions are 1 ... 32767, parser codes -1 ... -2000):
inline constexpr std::int16_t kErrMemory = -30001;         // an allocation failed
inline constexpr std::int16_t kErrTextTooLong = -30002;    // positions no longer fit 16 bits
inline constexpr std::int16_t kErrNestingTooDeep = -30003; // recursion limit of the parser
inline constexpr std::int16_t kErrTooManyVariables = -30004;  // more than 1500 names
inline constexpr std::int16_t kErrTooManyTokens = -30005;  // a list no longer fits 16 bits

struct EvalForm;  // the evaluator's private form of a list (expression/fonction.cpp)

}  // namespace expr

class polonais {
 public:
  // Thrown by operator[] for an index outside the token list.
  struct range {
    int index;
  };

  std::int32_t* pile;
  std::int16_t nb_pile;
  double* valeurs;
  std::int16_t nb_valeurs;
  char** variables;
  std::int16_t nb_variables;
  signed char* type_var;
  std::int16_t erreur;
  bool option_moins_div;
  bool option_racine;

  polonais();
  polonais(bool moins_div, bool racine);
  polonais(const polonais& other);  // the other's options, then a deep copy (operator=)
  ~polonais();

  polonais& operator=(const polonais& other);

  void clear_pol();

  // Token i; throws polonais::range outside 0 ... nb_pile - 1. The non-const form may be
  // written through, so it drops the evaluator's derived form.
  std::int32_t& operator[](int i);
  std::int32_t operator[](int i) const;

  static void* operator new(std::size_t size) noexcept;  // null when memory is exhausted
  static void* operator new[](std::size_t size) noexcept;
  static void operator delete(void* p) noexcept;
  static void operator delete[](void* p) noexcept;

  // The evaluator keeps a form derived from the tokens, constants and first letters of the
  // names. Every operation that changes any of them must call drop_eval_form(); code that
  // writes `pile`, `valeurs`, `variables` or `type_var` directly calls it too.
  void drop_eval_form() const;
  expr::EvalForm* eval_form() const {  // built on first use after a drop
    return eval_form_ ? eval_form_ : build_eval_form();
  }

 private:
  expr::EvalForm* build_eval_form() const;
  mutable expr::EvalForm* eval_form_ = nullptr;
};

std::int16_t coder_valeur_pol(double v, polonais* p);
std::int16_t coder_var_pol(const char* name, polonais* p);
void push_pol(polonais* p, short code);
inline void push_pol(polonais* p, int code) { push_pol(p, static_cast<short>(code)); }
void push_pol(polonais* p, double v);
void pop_pol(polonais* p);
void pop_var_val_pol(polonais* p, int code);
void Elimination_var_val_pol(polonais* p);
