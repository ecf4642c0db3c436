// The parser: recursive descent over ten precedence levels writing the postfix list into
// the record, with the kinds of the variables, the compound tokens, n-th roots and the
// Leibniz notation of derivatives.
#include "expression/compil.h"
#include "expression/compil_records.h"
#include "expression/error.h"
#include "expression/memory.h"
#include "expression/polonais.h"
#include "expression/string.h"

using namespace expr;
using namespace expr::detail;

namespace {

constexpr unsigned char kPartial = 0xB6;

// Nesting of primaries inside primaries (groups, arguments, braces, brackets, unary minus)
// that the parser follows before it refuses the text with kErrNestingTooDeep.
thread_local int gDepth = 0;

struct DepthGuard {
  bool ok;
  explicit DepthGuard(short* error) : ok(++gDepth <= kMaxParserNesting) {
    if (!ok) *error = kErrNestingTooDeep;
  }
  ~DepthGuard() { --gDepth; }
};

// Appends one token; a record that cannot grow stops the parse.
bool Append(polonais* p, int code, short* error) {
  if (p->nb_pile >= 32767) {
    *error = kErrTooManyTokens;
    return false;
  }
  push_pol(p, code);
  if (p->erreur != 0) {
    *error = p->erreur;
    return false;
  }
  return true;
}

// Joins T onto R with op (somme_pile_pol) and carries a failure over into the error.
void Join(polonais* R, const polonais* T, int op, short* error) {
  if (static_cast<long>(R->nb_pile) + T->nb_pile + 2 > 32767) {
    *error = kErrTooManyTokens;
    return;
  }
  somme_pile_pol(R, T, op);
  if (R->erreur != 0) *error = R->erreur;
}

// The temporary record of a right operand: it shares R's pools while it lives and hands
// them back when it goes, so that destroying it frees only its own token list.
class Operand {
 public:
  Operand(polonais* R, const char* place) : R_(R) {
    T_ = NewRecord(R->option_moins_div, R->option_racine, place);
    if (!T_) return;
    T_->valeurs = R->valeurs;
    T_->nb_valeurs = R->nb_valeurs;
    T_->variables = R->variables;
    T_->nb_variables = R->nb_variables;
    T_->type_var = R->type_var;
  }
  ~Operand() {
    if (!T_) return;
    R_->valeurs = T_->valeurs;
    R_->nb_valeurs = T_->nb_valeurs;
    R_->variables = T_->variables;
    R_->nb_variables = T_->nb_variables;
    R_->type_var = T_->type_var;
    R_->drop_eval_form();
    T_->valeurs = nullptr;
    T_->nb_valeurs = 0;
    T_->variables = nullptr;
    T_->nb_variables = 1;
    T_->type_var = nullptr;
    DeleteRecord(T_);
  }
  Operand(const Operand&) = delete;
  Operand& operator=(const Operand&) = delete;
  polonais* get() const { return T_; }

 private:
  polonais* R_;
  polonais* T_;
};

// Failures of the compiler itself (kErrMemory … kErrTooManyTokens), not of the text's syntax.
bool IsOwnFailure(short error) { return error <= kErrMemory && error >= kErrTooManyTokens; }

using Level = void (*)(polonais*, int*, int*, int*, short*, bool*);

// One left-associative binary level. `checks` turns on the lone-differential checks;
// `leibniz` the derivative rules of the division level.
template <typename IsOperator>
void BinaryLevel(polonais* R, int* tokens, int* current, int* cursor, short* error,
                 bool* interval, Level next, IsOperator isOperator, bool checks,
                 bool leibniz, const char* place);

bool IsOneTokenDifferential(const polonais* p) {
  return p->nb_pile == 1 && KindOf(p, p->pile[0]) == kKindDifferential;
}

const char* NameOf(const polonais* p, int variable) { return p->variables[-variable]; }

// Nombre_de_variable gives 0 both for a name without variables and when its work buffer
// cannot be had; a second try at the same allocation tells the two apart.
bool WorkBufferAvailable(const char* name) {
  void* probe = MPmalloc(static_cast<unsigned long>(MPstrlen(name)) + 1);
  MPfree(probe);
  return probe != nullptr;
}

// The Leibniz rules, applied once T was parsed without error. Returns true when R is to
// be joined with T and op as usual; false when the error is set or R's tokens were
// replaced by T's.
bool Leibniz(polonais* R, const polonais* T, short* error) {
  // A side without tokens (after "GRAPH" or "MAT" with no braces) is joined as at any
  // other level.
  if (R->nb_pile == 0 || T->nb_pile == 0) return true;
  const int a = R->pile[0];
  const int b = T->pile[T->nb_pile - 1];
  const bool aVar = IsVariable(a), bVar = IsVariable(b);
  if (!aVar) {
    if (bVar && KindOf(T, b) == kKindDifferential && (T->nb_pile == 1 || T->nb_pile == 3)) {
      *error = static_cast<short>(b);
      return false;
    }
    return true;
  }
  const int aKind = KindOf(R, a);
  if (!bVar) {
    if (aKind == kKindDifferential) {
      *error = static_cast<short>(a);
      return false;
    }
    return true;
  }
  const int bKind = KindOf(T, b);
  if (aKind != kKindDifferential) {
    if (bKind == kKindDifferential) {
      *error = static_cast<short>(a);
      return false;
    }
    return true;
  }
  const char* aName = NameOf(R, a);
  if (!(static_cast<unsigned char>(aName[0]) == kPartial && aName[1] == '\0') ||
      bKind != kKindDifferential) {
    *error = static_cast<short>(a);
    return false;
  }
  double order;
  if (R->nb_pile == 1) {
    order = 1;
  } else if (R->nb_pile == 3 && IsConstant(R->pile[1]) && R->pile[2] == tok::POW) {
    order = R->valeurs[R->pile[1]];
  } else {
    *error = static_cast<short>(a);
    return false;
  }
  const char* bName = NameOf(T, b);
  const short variables = Nombre_de_variable(bName);
  if (variables <= 0 && !WorkBufferAvailable(bName)) {
    *error = kErrMemory;  // the count could not be made
    return false;
  }
  if (static_cast<double>(variables) != order) {
    *error = static_cast<short>(b);
    return false;
  }
  // ∂/∂x(f) and ∂^n/∂x…(f): the derivative is f followed by its differential name.
  R->nb_pile = 0;
  R->drop_eval_form();
  Join(R, T, 0, error);
  return false;
}

template <typename IsOperator>
void BinaryLevel(polonais* R, int* tokens, int* current, int* cursor, short* error,
                 bool* interval, Level next, IsOperator isOperator, bool checks,
                 bool leibniz, const char* place) {
  next(R, tokens, current, cursor, error, interval);
  if (*error != 0) return;
  while (isOperator(*current)) {
    const int op = *current;
    next_token_pol(op, tokens, current, cursor, error);
    Operand operand(R, place);
    polonais* T = operand.get();
    if (!T) {
      *error = kErrMemory;
      return;
    }
    if (checks && IsLoneDifferential(R)) *error = static_cast<short>(R->pile[0]);
    next(T, tokens, current, cursor, error, interval);
    // The check after T replaces a parser code, never a failure of our own (memory,
    // nesting) that stopped the parse of T.
    if (checks && !IsOwnFailure(*error) && IsLoneDifferential(T))
      *error = static_cast<short>(T->pile[0]);
    bool join = *error == 0;
    if (join && leibniz) join = Leibniz(R, T, error);
    if (join) Join(R, T, op, error);
    if (*error != 0) return;
  }
}

// The code of a variable name's kind change when the parser meets it.
void MarkDifferential(polonais* p, int variable) {
  char* name = p->variables[-variable];
  for (char* c = name + 1; *c; ++c)
    if (static_cast<unsigned char>(*c) == kPartial) *c = '.';
  p->type_var[-variable] = kKindDifferential;
  p->drop_eval_form();
}

void SetKind(polonais* p, int variable, signed char kind) {
  p->type_var[-variable] = kind;
  p->drop_eval_form();
}

}  // namespace

void next_token_pol(int expected, int* tokens, int* current, int* cursor, short* error) {
  if (*current != expected) {
    *error = static_cast<short>(expected);
    return;
  }
  if (*current == tok::END) return;  // nothing follows the end token
  ++*cursor;
  *current = tokens[*cursor];
}

void traduc_pol(polonais* p, int* tokens, int* current, int* cursor, short* error) {
  bool interval = false;
  gDepth = 0;
  Param_1(p, tokens, current, cursor, error, &interval);
  if (*error == 0) next_token_pol(tok::END, tokens, current, cursor, error);
  if (*error == 0) {
    Elimination_var_val_pol(p);
    if (p->erreur != 0) *error = p->erreur;
  }
}

void Param_1(polonais* p, int* tokens, int* current, int* cursor, short* error,
             bool* interval) {
  BinaryLevel(p, tokens, current, cursor, error, interval, T_1,
              [](int t) { return t == tok::NOT; }, false, false, "compil : Po_1");
}

void T_1(polonais* p, int* tokens, int* current, int* cursor, short* error, bool* interval) {
  BinaryLevel(p, tokens, current, cursor, error, interval, PV_1,
              [](int t) { return t == tok::BAR; }, false, false, "compil : Po_1");
}

void PV_1(polonais* p, int* tokens, int* current, int* cursor, short* error,
          bool* interval) {
  BinaryLevel(p, tokens, current, cursor, error, interval, Equate_Inequate_1,
              [](int t) { return t == tok::SEMI; }, true, false, "compil : PV_1");
}

void Equate_Inequate_1(polonais* p, int* tokens, int* current, int* cursor, short* error,
                       bool* interval) {
  BinaryLevel(p, tokens, current, cursor, error, interval, A_S_1,
              [](int t) { return t <= tok::NE && t >= tok::GE; }, false, false,
              "compil : Po_1");
}

void A_S_1(polonais* p, int* tokens, int* current, int* cursor, short* error,
           bool* interval) {
  BinaryLevel(p, tokens, current, cursor, error, interval, M_1,
              [](int t) { return t == tok::PLUS || t == tok::MINUS; }, true, false,
              "compil : A_S_1");
}

void M_1(polonais* p, int* tokens, int* current, int* cursor, short* error, bool* interval) {
  BinaryLevel(p, tokens, current, cursor, error, interval, D_1,
              [](int t) { return t == tok::MUL; }, true, false, "compil : M_1");
}

void D_1(polonais* p, int* tokens, int* current, int* cursor, short* error, bool* interval) {
  BinaryLevel(p, tokens, current, cursor, error, interval, Po_1,
              [](int t) { return t == tok::DIV || t == tok::DIVIDE; }, false, true,
              "compil : D_1");
}

void Po_1(polonais* p, int* tokens, int* current, int* cursor, short* error,
          bool* interval) {
  BinaryLevel(p, tokens, current, cursor, error, interval, A_1,
              [](int t) { return t == tok::POW; }, false, false, "compil : Po_1");
}

void A_1(polonais* p, int* tokens, int* current, int* cursor, short* error, bool* interval) {
  BinaryLevel(p, tokens, current, cursor, error, interval, G_1,
              [](int t) { return t == tok::OE; }, false, false, "compil : Po_1");
}

void G_1(polonais* p, int* tokens, int* current, int* cursor, short* error, bool* interval) {
  DepthGuard depth(error);
  if (!depth.ok) return;
  const int t = *current;

  // 1. Constants and the built-in operands.
  if (IsConstant(t) || t == tok::PI || t == tok::E || t == tok::I || t == tok::J) {
    if (Append(p, t, error)) next_token_pol(t, tokens, current, cursor, error);
    return;
  }

  // 2. A variable, or a call of a user function ⟨f(x)⟩.
  if (IsVariable(t)) {
    next_token_pol(t, tokens, current, cursor, error);
    const int kind = KindOf(p, t);
    const char* name = p->variables[-t];
    const bool differential = static_cast<unsigned char>(name[0]) == kPartial;
    if (*current != tok::LPAREN) {
      if (!Append(p, t, error)) return;
      if (kind != kKindPlain && kind != kKindNew && !differential) {
        *error = static_cast<short>(t);  // a function name standing as a plain variable
      } else if (differential) {
        MarkDifferential(p, t);
      } else {
        SetKind(p, t, kKindPlain);
      }
      return;
    }
    if (kind == kKindPlain) {
      *error = static_cast<short>(t);  // a plain variable used as a function
      return;
    }
    if (kind == kKindNew) {
      if (differential && name[1] == '\0') {
        *error = static_cast<short>(-t);  // "∂" itself called as a function
        return;
      }
      if (differential)
        MarkDifferential(p, t);
      else
        SetKind(p, t, kKindFunction);
    }
    next_token_pol(tok::LPAREN, tokens, current, cursor, error);
    if (*error != 0) return;
    Param_1(p, tokens, current, cursor, error, interval);
    if (*error != 0) return;
    if (IsOneTokenDifferential(p)) {
      *error = static_cast<short>(p->pile[0]);
      return;
    }
    next_token_pol(tok::RPAREN, tokens, current, cursor, error);
    if (*error != 0) return;
    Append(p, t, error);
    return;
  }

  // 3. "GRAPH{…}" and "MAT{…}"; the word alone stands for nothing.
  if (t == tok::GRAPH || t == tok::MAT) {
    next_token_pol(t, tokens, current, cursor, error);
    if (*current != tok::LBRACE) return;
    next_token_pol(tok::LBRACE, tokens, current, cursor, error);
    Param_1(p, tokens, current, cursor, error, interval);
    if (*error != 0) return;
    next_token_pol(tok::RBRACE, tokens, current, cursor, error);
    if (*error != 0) return;
    Append(p, t, error);
    return;
  }

  // 4. A braces group.
  if (t == tok::LBRACE) {
    next_token_pol(t, tokens, current, cursor, error);
    Param_1(p, tokens, current, cursor, error, interval);
    if (*error != 0) return;
    if (IsLoneDifferential(p)) {
      *error = static_cast<short>(p->pile[0]);
      return;
    }
    next_token_pol(tok::RBRACE, tokens, current, cursor, error);
    if (*error != 0) return;
    Append(p, tok::BRACES, error);
    return;
  }

  // 5. A group in parentheses: nothing of its own in the list.
  if (t == tok::LPAREN) {
    next_token_pol(t, tokens, current, cursor, error);
    Param_1(p, tokens, current, cursor, error, interval);
    if (*error != 0) return;
    if (IsLoneDifferential(p)) {
      *error = static_cast<short>(p->pile[0]);
      return;
    }
    next_token_pol(tok::RPAREN, tokens, current, cursor, error);
    return;
  }

  // 6. An interval; brackets inside one are no openings (intervals do not nest).
  if ((t == tok::LBRACKET || t == tok::RBRACKET) && !*interval) {
    *interval = true;
    next_token_pol(t, tokens, current, cursor, error);
    Param_1(p, tokens, current, cursor, error, interval);
    if (*error == 0 && IsLoneDifferential(p)) *error = static_cast<short>(p->pile[0]);
    if (*error != 0) {
      *interval = false;
      return;
    }
    const int closing = *current;
    if (closing == tok::RBRACKET) {
      next_token_pol(tok::RBRACKET, tokens, current, cursor, error);
    } else {
      next_token_pol(tok::LBRACKET, tokens, current, cursor, error);
    }
    *interval = false;
    if (*error != 0) return;
    int code;
    if (t == tok::LBRACKET)
      code = closing == tok::RBRACKET ? tok::INTERVAL_CC : tok::INTERVAL_CO;
    else
      code = closing == tok::RBRACKET ? tok::INTERVAL_OC : tok::INTERVAL_OO;
    Append(p, code, error);
    return;
  }

  // 7. A function word and its argument; ⟨SQRT(x;n)⟩ with a constant n is an n-th root.
  if (t <= tok::FIRST_FUNCTION && t >= tok::LAST_FUNCTION && t != tok::NEG) {
    next_token_pol(t, tokens, current, cursor, error);
    next_token_pol(tok::LPAREN, tokens, current, cursor, error);
    if (*error != 0) return;
    Param_1(p, tokens, current, cursor, error, interval);
    if (*error != 0) return;
    if (IsOneTokenDifferential(p)) {
      *error = static_cast<short>(p->pile[0]);
      return;
    }
    bool root = false;
    if (p->nb_pile > 0 && p->pile[p->nb_pile - 1] == tok::SEMI) {
      if (t != tok::SQRT || p->nb_pile < 2 || !IsConstant(p->pile[p->nb_pile - 2])) {
        *error = static_cast<short>(t);
        return;
      }
      root = true;
      --p->nb_pile;  // the ";" goes; the pools are shared, so no compaction here
      p->drop_eval_form();
    }
    next_token_pol(tok::RPAREN, tokens, current, cursor, error);
    if (*error != 0) return;
    if (!root) {
      Append(p, t, error);
    } else if (p->option_racine) {
      if (Append(p, tok::INV, error)) Append(p, tok::POW, error);
    } else {
      Append(p, tok::ROOT, error);
    }
    return;
  }

  // 8. Unary minus binds looser than "*" and "^": ⟨-a*b⟩ is -(a*b).
  if (t == tok::NEG) {
    next_token_pol(t, tokens, current, cursor, error);
    M_1(p, tokens, current, cursor, error, interval);
    if (*error != 0) return;
    if (IsOneTokenDifferential(p)) {
      *error = static_cast<short>(p->pile[0]);
      return;
    }
    Append(p, tok::NEG, error);
    return;
  }
  // 9. Anything else is left to the levels above.
}
