// Joining two postfix lists under an operator, and splitting a ";" list into its first
// element and the others.
#include "expression/compil.h"
#include "expression/compil_records.h"
#include "expression/error.h"
#include "expression/memory.h"
#include "expression/polonais.h"
#include "expression/string.h"

#include <algorithm>
#include <cstring>

using namespace expr;
using namespace expr::detail;

// Appends T's tokens to R, then op (0 joins with no operator), and returns R. R->erreur is set on
// failure. T's constants and variables are re-coded into R's pools, and an empty T leaves R
// unchanged.
polonais* somme_pile_pol(polonais* R, const polonais* T, int op) {
  if (T->nb_pile == 0) return R;
  // An empty R with pools other than T's, or with none, just becomes a copy of T. When both share
  // the same pools, the append below gives the same list without copying pools.
  if (R->nb_pile == 0 &&
      (R->valeurs != T->valeurs || R->variables != T->variables ||
       (R->valeurs == nullptr && R->variables == nullptr))) {
    *R = *T;
    return R;
  }
  // Unless option_moins_div is set, a - b is written a b NEG PLUS and a / b is written a b INV
  // MUL, so two tokens are added instead of one.
  const bool rewrite = (op == tok::MINUS || op == tok::DIV || op == tok::DIVIDE) &&
                       !R->option_moins_div;
  const int extra = op == 0 ? 0 : rewrite ? 2 : 1;
  // Summed in long so it cannot overflow; the cap is 32767 because nb_pile is stored as 16 bits.
  const long total = static_cast<long>(R->nb_pile) + T->nb_pile + extra;
  if (total > 32767) {
    R->erreur = kErrTooManyTokens;
    return R;
  }
  // A left operand that keeps growing (a long sum, term after term) is appended to in place:
  // its block is given room for twice its tokens when it must move, so that joining n
  // terms copies O(n) tokens, not O(n²). The tokens past nb_pile are not part of the list
  // until the join has succeeded.
  const unsigned long needed = static_cast<unsigned long>(total) * sizeof(std::int32_t);
  // Example: R has 10 tokens in a 40-byte block, T has 1, op PLUS gives total 12, and needed 48 >
  // 40. A new block of max(48, 80) = 80 bytes is made, and later one-term joins fit in place up to
  // 20 tokens. R != T keeps a list joined to itself from writing into the block it reads.
  const bool inPlace = R->pile != nullptr && R != T && MPsize(R->pile) >= needed;
  std::int32_t* list = R->pile;
  if (!inPlace) {
    const unsigned long room =
        std::max(needed, static_cast<unsigned long>(R->nb_pile) * 2 * sizeof(std::int32_t));
    list = static_cast<std::int32_t*>(MPmalloc(room));
    if (!list) {
      Alloc_Error("compil : somme_pile_pol");
      R->erreur = kErrMemory;
      return R;
    }
    if (R->nb_pile > 0)
      std::memcpy(list, R->pile, static_cast<std::size_t>(R->nb_pile) * sizeof(std::int32_t));
  }
  int n = R->nb_pile;
  // Tokens need re-coding only when T has its own pools; a variable keeps T's kind, or kKindNew
  // when T has no kinds.
  const bool ownConstants = T->nb_valeurs > 0 && T->valeurs != R->valeurs;
  const bool ownNames = T->variables != R->variables;
  for (int i = 0; i < T->nb_pile; ++i) {
    int t = T->pile[i];
    if (IsConstant(t) && ownConstants && t < T->nb_valeurs) {
      t = coder_valeur_pol(T->valeurs[t], R);
    } else if (IsVariable(t) && ownNames && T->variables && -t < T->nb_variables) {
      const signed char kind = T->type_var ? T->type_var[-t] : kKindNew;
      t = coder_var_pol(T->variables[-t], R);
      if (R->erreur == 0) {
        R->type_var[-t] = kind;
        R->drop_eval_form();
      }
    }
    // On failure a new block is freed; an in-place append leaves R's list as it was, since nb_pile
    // is not yet moved.
    if (R->erreur != 0) {
      if (!inPlace) MPfree(list);
      return R;
    }
    list[n++] = t;
  }
  if (rewrite) {
    if (op == tok::MINUS) {
      list[n++] = tok::NEG;
      list[n++] = tok::PLUS;
    } else {
      list[n++] = tok::INV;
      list[n++] = tok::MUL;
    }
  } else if (op != 0) {
    list[n++] = op;
  }
  // The old block is released only once every token has been written.
  if (!inPlace) {
    MPfree(R->pile);
    R->pile = list;
  }
  R->nb_pile = static_cast<std::int16_t>(n);
  R->drop_eval_form();
  return R;
}

// Replaces D's list with F's tokens followed by L's tokens after position k. Example: F has 3
// tokens, L has 10 and k = 4, so count is 3 + 10 - 4 - 1 = 8: F[0..2] then L[5..9]. D's old tokens
// are freed and its pools are untouched.
void somme_rest(polonais* D, polonais* F, polonais* L, int k) {
  const long count = static_cast<long>(F->nb_pile) + L->nb_pile - k - 1;
  std::int32_t* list = nullptr;
  long n = 0;
  if (count > 0) {
    if (count > 32767) {
      D->erreur = kErrTooManyTokens;
      return;
    }
    list = static_cast<std::int32_t*>(
        MPmalloc(static_cast<unsigned long>(count) * sizeof(std::int32_t)));
    if (!list) {
      Alloc_Error("polonais");
      D->erreur = kErrMemory;
      return;
    }
    const polonais& f = *F;
    const polonais& l = *L;
    try {
      for (int i = 0; i < f.nb_pile && n < count; ++i) list[n++] = f[i];
      for (int j = k + 1; n < count; ++j) list[n++] = l[j];
    } catch (const polonais::range&) {
      Range_Error("polonais");  // D keeps the tokens read before the fault
    }
  }
  // A list with no tokens is kept as a null pile, not an empty block.
  if (n == 0) {
    MPfree(list);
    list = nullptr;
  }
  MPfree(D->pile);
  D->pile = list;
  D->nb_pile = static_cast<std::int16_t>(n);
  D->drop_eval_form();
}

namespace {

void FreeTokens(polonais* p) {
  MPfree(p->pile);
  p->pile = nullptr;
  p->nb_pile = 0;
  p->drop_eval_form();
}

// Slot 0 holds no name, so names are freed from slot 1; nb_variables 1 means an empty table.
void FreeNames(polonais* p) {
  if (p->variables) {
    for (int k = 1; k < p->nb_variables; ++k) MPfree(p->variables[k]);
    MPfree(p->variables);
  }
  MPfree(p->type_var);
  p->variables = nullptr;
  p->type_var = nullptr;
  p->nb_variables = 1;
}

// Gives p a copy of list's constant pool, its old one released.
bool TakeConstants(polonais* p, const polonais* list) {
  // The old pool goes first; on failure p is left with no pool and false is returned.
  MPfree(p->valeurs);
  p->valeurs = nullptr;
  p->nb_valeurs = 0;
  p->drop_eval_form();
  const auto bytes = static_cast<unsigned long>(list->nb_valeurs) * sizeof(double);
  double* pool = static_cast<double*>(MPmalloc(bytes));
  if (!pool) {
    Alloc_Error("polonais");
    return false;
  }
  std::memcpy(pool, list->valeurs, bytes);
  p->valeurs = pool;
  p->nb_valeurs = list->nb_valeurs;
  return true;
}

// Gives p copies of all of list's names and kinds, its old names released.
bool TakeNames(polonais* p, const polonais* list) {
  // Slot 0 stays empty. A missing name is copied as an empty string. On any failure everything
  // allocated here is released, and p keeps no names.
  FreeNames(p);
  p->drop_eval_form();
  const int n = list->nb_variables;
  char** names = static_cast<char**>(MPmalloc(static_cast<unsigned long>(n) * sizeof(char*)));
  signed char* kinds = static_cast<signed char*>(MPmalloc(static_cast<unsigned long>(n)));
  if (!names || !kinds) {
    MPfree(names);
    MPfree(kinds);
    Alloc_Error("polonais");
    return false;
  }
  names[0] = nullptr;
  kinds[0] = 0;
  for (int k = 1; k < n; ++k) {
    const char* name = list->variables[k] ? list->variables[k] : "";
    const int len = MPstrlen(name);
    names[k] = static_cast<char*>(MPmalloc(static_cast<unsigned long>(len) + 1));
    if (!names[k]) {
      for (int j = 1; j < k; ++j) MPfree(names[j]);
      MPfree(names);
      MPfree(kinds);
      Alloc_Error("polonais");
      return false;
    }
    std::memcpy(names[k], name, static_cast<std::size_t>(len) + 1);
    kinds[k] = list->type_var ? list->type_var[k] : kKindNew;
  }
  p->variables = names;
  p->type_var = kinds;
  p->nb_variables = static_cast<std::int16_t>(n);
  return true;
}

enum class Role { Operand, OneOperand, Semicolon, TwoOperands, Skipped };

// Constants, e, i, pi and j are operands. A variable whose kind, mode bits aside, is plain is an
// operand; one of any other kind applies to one operand. Functions, intervals and braces take one
// operand, and tokens not listed are skipped.
Role RoleOf(const polonais* list, int t) {
  if (IsConstant(t) || t == tok::E || t == tok::I || t == tok::PI || t == tok::J)
    return Role::Operand;
  if (IsVariable(t)) {
    const int kind = KindOf(list, t);
    // A variable the list does not describe counts as a plain operand.
    if (kind < 0 || (kind & ~(kKindModeTrue | kKindModeFalse)) == kKindPlain)
      return Role::Operand;
    return Role::OneOperand;
  }
  if (t <= tok::FIRST_FUNCTION && t >= tok::LAST_FUNCTION) return Role::OneOperand;
  switch (t) {
    case tok::INTERVAL_OC: case tok::INTERVAL_CO: case tok::INTERVAL_OO:
    case tok::INTERVAL_CC: case tok::BRACES:
      return Role::OneOperand;
    case tok::SEMI:
      return Role::Semicolon;
    case tok::PLUS: case tok::MINUS: case tok::MUL: case tok::DIV: case tok::DIVIDE:
    case tok::POW: case tok::OE: case tok::BAR: case tok::EQ: case tok::NE: case tok::LT:
    case tok::GT: case tok::LE: case tok::GE:
      return Role::TwoOperands;
    default:
      return Role::Skipped;
  }
}

// The replay stack: records made in one block of the module's allocator.
class RecordStack {
 public:
  // Records are built in place by Push and destroyed by Pop; the destructor pops any left. A
  // capacity of nb_pile suffices, since each token pushes at most one record.
  explicit RecordStack(int capacity) : capacity_(capacity) {
    memory_ = static_cast<polonais*>(
        MPmalloc(static_cast<unsigned long>(capacity) * sizeof(polonais)));
  }
  ~RecordStack() {
    while (size_ > 0) Pop();
    MPfree(memory_);
  }
  RecordStack(const RecordStack&) = delete;
  RecordStack& operator=(const RecordStack&) = delete;

  bool ok() const { return memory_ != nullptr; }
  int size() const { return size_; }
  // below counts down from the top; the caller must hold more than below records.
  polonais* top(int below = 0) { return &memory_[size_ - 1 - below]; }
  polonais* Push() {
    if (size_ >= capacity_) return nullptr;
    return ::new (&memory_[size_++]) polonais();
  }
  void Pop() { memory_[--size_].~polonais(); }

 private:
  polonais* memory_ = nullptr;
  int capacity_;
  int size_ = 0;
};

}  // namespace

// Replays list as a stack of sub-lists, each operator joining records with somme_pile_pol.
// Whenever the stack holds one record, that record is taken as first and rest is cleared. The
// first ";" met with exactly two records sets rest to the top record plus every token after it.
// Example: a b ; c ; gives first = a and rest = b c ;; a b c ; ; gives rest = b c ;.
void rechercher_premier_elt_pt_virgule(polonais* first, polonais* list, polonais* rest) {
  if (list->nb_pile == 0) return;
  // The replay reads the list while it writes first and rest: a list that is also one of
  // them is read from a copy.
  polonais* source = list;
  polonais copy;
  if (list == first || list == rest) {
    // A copy that cannot get its memory reports it through its erreur.
    copy = *list;
    if (copy.erreur != 0) {
      first->erreur = kErrMemory;
      return;
    }
    source = &copy;
  }

  bool failed = false;
  {
    RecordStack stack(source->nb_pile);
    if (!stack.ok()) {
      Alloc_Error("polonais");
      failed = true;
    }
    bool restTaken = false;
    auto firstIsBottom = [&]() {
      *first = *stack.top();
      FreeTokens(rest);
      restTaken = false;
      if (first->erreur != 0) failed = true;
    };
    try {
      for (int i = 0; i < source->nb_pile && !failed; ++i) {
        const int t = (*static_cast<const polonais*>(source))[i];
        switch (RoleOf(source, t)) {
          case Role::Operand: {
            polonais* r = stack.Push();
            // With the stack full, the operand is dropped.
            if (!r) break;
            push_pol(r, t);
            if (r->erreur != 0) failed = true;
            else if (stack.size() == 1) firstIsBottom();
            break;
          }
          case Role::OneOperand: {
            if (stack.size() == 0) break;  // not well formed: nothing to apply it to
            push_pol(stack.top(), t);
            if (stack.top()->erreur != 0) failed = true;
            else if (stack.size() == 1) firstIsBottom();
            break;
          }
          case Role::Semicolon: {
            if (stack.size() < 2) break;  // not well formed
            if (stack.size() == 2 && !restTaken) {
              somme_rest(rest, stack.top(), source, i);
              restTaken = true;
              if (rest->erreur != 0) failed = true;
            }
            // The ";" join does not call firstIsBottom, so first stays the element found before
            // the first ";".
            somme_pile_pol(stack.top(1), stack.top(), t);
            if (stack.top(1)->erreur != 0) failed = true;
            stack.Pop();
            break;
          }
          case Role::TwoOperands: {
            if (stack.size() < 2) break;  // not well formed
            somme_pile_pol(stack.top(1), stack.top(), t);
            if (stack.top(1)->erreur != 0) failed = true;
            stack.Pop();
            if (!failed && stack.size() == 1) firstIsBottom();
            break;
          }
          case Role::Skipped:
            break;
        }
      }
    } catch (const polonais::range&) {
      // The records built so far are released when stack leaves its block.
      Range_Error("polonais");
    }
  }

  // Both parts get the list's pools, then keep only what their tokens use.
  if (source->nb_valeurs > 0) {
    // A failure in either part marks both with kErrMemory.
    if (!TakeConstants(first, source) || !TakeConstants(rest, source)) failed = true;
  }
  if (source->nb_variables > 1) {
    if (!TakeNames(first, source) || !TakeNames(rest, source)) failed = true;
  }
  if (failed) {
    first->erreur = kErrMemory;
    rest->erreur = kErrMemory;
    return;
  }
  // Pruning waits until both parts hold their full pools.
  Elimination_var_val_pol(first);
  Elimination_var_val_pol(rest);
}
