// The compiled expression record and its own operations. Every array comes from the
// module's allocator; an allocation that fails is reported with the place text, leaves the
// record's arrays as they were and sets `erreur` to expr::kErrMemory.
#include "expression/polonais.h"

#include "expression/error.h"
#include "expression/memory.h"
#include "expression/string.h"

#include <algorithm>
#include <cstring>
#include <vector>

using expr::kErrMemory;
using expr::kErrTooManyTokens;
using expr::kErrTooManyVariables;

namespace {

// Caps the token list at 32767 entries, the largest count the int16 nb_pile can hold; GrowPile
// refuses one more with kErrTooManyTokens.
constexpr int kMaxTokens = 32767;
constexpr int kMaxConstants = 32767;
// Highest name index: coder_var_pol adds a name only while nb_variables is at most 1500, so
// variable codes stay within -1 ... -1500, the range tok gives variables.
constexpr int kMaxVariableIndex = 1500;

// Returns a fresh copy of name with room for its terminator, or null when the allocator fails;
// callers report the failure and set erreur.
char* CopyName(const char* name) {
  int len = MPstrlen(name);
  char* copy = static_cast<char*>(MPmalloc(static_cast<unsigned long>(len) + 1));
  if (copy) MPstrcpy(copy, name);
  return copy;
}

// Frees names 1 ... count - 1 and the names array.
void FreeNames(char** names, int count) {
  // A null array frees nothing, so a record that never had names passes through with count 1.
  if (!names) return;
  for (int k = 1; k < count; ++k) MPfree(names[k]);
  MPfree(names);
}

}  // namespace

polonais::polonais() : polonais(false, false) {}

// nb_variables starts at 1 because slot 0 of variables and type_var is never a name: variable
// codes are -index, and -0 would be constant 0.
polonais::polonais(bool moins_div, bool racine)
    : pile(nullptr),
      nb_pile(0),
      valeurs(nullptr),
      nb_valeurs(0),
      variables(nullptr),
      nb_variables(1),
      type_var(nullptr),
      erreur(0),
      option_moins_div(moins_div),
      option_racine(racine) {}

// Delegating first leaves every pointer null, so operator= frees nothing that was never allocated.
polonais::polonais(const polonais& other)
    : polonais(other.option_moins_div, other.option_racine) {
  *this = other;
}

polonais::~polonais() { clear_pol(); }

// The evaluator's form goes first, before the arrays it was built from. The record ends as a fresh
// one: null arrays, zero counts, nb_variables 1 and erreur 0.
void polonais::clear_pol() {
  drop_eval_form();
  MPfree(pile);
  MPfree(valeurs);
  FreeNames(variables, nb_variables);
  MPfree(type_var);
  pile = nullptr;
  valeurs = nullptr;
  variables = nullptr;
  type_var = nullptr;
  nb_pile = 0;
  nb_valeurs = 0;
  nb_variables = 1;
  erreur = 0;
}

std::int32_t& polonais::operator[](int i) {
  if (i < 0 || i >= nb_pile) throw range{i};
  drop_eval_form();
  return pile[i];
}

std::int32_t polonais::operator[](int i) const {
  if (i < 0 || i >= nb_pile) throw range{i};
  return pile[i];
}

// Deep copy. Every new array is had before anything of the target changes, so a failed
// allocation leaves the target as it was (with `erreur` kErrMemory). Copying a record onto
// itself changes nothing.
polonais& polonais::operator=(const polonais& other) {
  if (this == &other) return *this;
  std::int32_t* new_pile = nullptr;
  double* new_valeurs = nullptr;
  char** new_names = nullptr;
  signed char* new_kinds = nullptr;
  bool failed = false;
  // An empty source list leaves new_pile null, so the target ends with pile null and nb_pile 0.
  if (other.nb_pile > 0) {
    new_pile = static_cast<std::int32_t*>(MPmalloc(sizeof(std::int32_t) * other.nb_pile));
    if (new_pile) std::memcpy(new_pile, other.pile, sizeof(std::int32_t) * other.nb_pile);
    failed |= !new_pile;
  }
  // Once one allocation has failed, no later array is requested; the cleanup below frees whatever
  // was obtained.
  if (!failed && other.nb_valeurs > 0) {
    new_valeurs = static_cast<double*>(MPmalloc(sizeof(double) * other.nb_valeurs));
    if (new_valeurs) std::memcpy(new_valeurs, other.valeurs, sizeof(double) * other.nb_valeurs);
    failed |= !new_valeurs;
  }
  const int count = other.nb_variables;
  // A source with nb_variables 1 has no names, so no arrays are made here and the target's own
  // names are freed further down instead.
  if (!failed && count > 1) {
    new_names = static_cast<char**>(MPmalloc(sizeof(char*) * count));
    new_kinds = static_cast<signed char*>(MPmalloc(sizeof(signed char) * count));
    if (new_names)
      for (int k = 0; k < count; ++k) new_names[k] = nullptr;
    failed |= !new_names || !new_kinds;
    if (!failed) {
      new_names[0] = nullptr;
      new_kinds[0] = other.type_var ? other.type_var[0] : 0;
      for (int k = 1; k < count; ++k) {
        // A missing source name is copied as an empty string, so every target name 1 ... count - 1
        // is its own block.
        new_names[k] = other.variables && other.variables[k] ? CopyName(other.variables[k])
                                                             : CopyName("");
        new_kinds[k] = other.type_var ? other.type_var[k] : 0;
        if (!new_names[k]) {
          failed = true;
          break;
        }
      }
    }
  }
  if (failed) {
    MPfree(new_pile);
    MPfree(new_valeurs);
    FreeNames(new_names, count);
    MPfree(new_kinds);
    Alloc_Error("polonais");
    erreur = kErrMemory;
    return *this;
  }
  // Nothing can fail from here on: each old array is freed and replaced by its copy.
  drop_eval_form();
  MPfree(pile);
  pile = new_pile;
  nb_pile = other.nb_pile;
  MPfree(valeurs);
  valeurs = new_valeurs;
  nb_valeurs = other.nb_valeurs;
  if (count > 1) {
    FreeNames(variables, nb_variables);
    MPfree(type_var);
    variables = new_names;
    type_var = new_kinds;
    nb_variables = other.nb_variables;
  } else if (nb_variables > 1 || variables) {
    FreeNames(variables, nb_variables);
    MPfree(type_var);
    variables = nullptr;
    type_var = nullptr;
    nb_variables = 1;
  }
  erreur = 0;
  return *this;
}

void* polonais::operator new(std::size_t size) noexcept { return MPmalloc(size); }
void* polonais::operator new[](std::size_t size) noexcept { return MPmalloc(size); }
void polonais::operator delete(void* p) noexcept { MPfree(p); }
void polonais::operator delete[](void* p) noexcept { MPfree(p); }

// Returns the pool index of v, reusing an entry that compares equal; 0.0 and -0.0 share one entry,
// and a NaN never matches, so each NaN adds another. Pool {2, 5}: v 5 gives 1, v 7 grows it to {2,
// 5, 7} and gives 2. A failure returns 0 with erreur set, so callers check erreur, not the index.
std::int16_t coder_valeur_pol(double v, polonais* p) {
  for (int k = 0; k < p->nb_valeurs; ++k)
    if (p->valeurs[k] == v) return static_cast<std::int16_t>(k);
  if (p->nb_valeurs >= kMaxConstants) {
    p->erreur = kErrTooManyTokens;
    return 0;
  }
  auto* grown = static_cast<double*>(
      MPrealloc(p->valeurs, sizeof(double) * (static_cast<unsigned long>(p->nb_valeurs) + 1)));
  if (!grown) {
    Alloc_Error("compil : coder_valeur_pol");
    p->erreur = kErrMemory;
    return 0;
  }
  // The form is dropped only once the pool surely changes; the early returns leave the record as
  // it was.
  p->drop_eval_form();
  p->valeurs = grown;
  p->valeurs[p->nb_valeurs] = v;
  // Post-increment yields the old count, which is the new entry's index.
  return p->nb_valeurs++;
}

// Returns -index of name, reusing a byte-equal name; a new one goes at index nb_variables with
// kind kKindNew. Names x, y at 1 and 2: "y" gives -2, "z" gives -3 and nb_variables becomes 4.
std::int16_t coder_var_pol(const char* name, polonais* p) {
  for (int k = 1; k < p->nb_variables; ++k)
    if (p->variables && p->variables[k] && MPstrcmp(p->variables[k], name) == 0)
      return static_cast<std::int16_t>(-k);
  const int index = p->nb_variables;
  if (index > kMaxVariableIndex) {
    p->erreur = kErrTooManyVariables;
    return 0;
  }
  // The arrays must hold index + 1 entries, slot 0 included.
  const unsigned long entries = static_cast<unsigned long>(index) + 1;
  char* copy = CopyName(name);
  if (!copy) {
    Alloc_Error("compil : coder_var_pol");
    p->erreur = kErrMemory;
    return 0;
  }
  auto* names = static_cast<char**>(MPrealloc(p->variables, sizeof(char*) * entries));
  if (!names) {
    MPfree(copy);
    Alloc_Error("compil : coder_var_pol");
    p->erreur = kErrMemory;
    return 0;
  }
  // The first name starts the array, so slot 0 is set to null here.
  if (!p->variables) names[0] = nullptr;
  p->variables = names;  // one spare entry is harmless while the count stays
  auto* kinds = static_cast<signed char*>(MPrealloc(p->type_var, entries));
  if (!kinds) {
    MPfree(copy);
    Alloc_Error("compil : coder_var_pol");
    p->erreur = kErrMemory;
    return 0;
  }
  // Likewise the kind of slot 0 starts at 0.
  if (!p->type_var) kinds[0] = 0;
  p->type_var = kinds;
  p->drop_eval_form();
  p->variables[index] = copy;
  p->type_var[index] = expr::kKindNew;
  p->nb_variables = static_cast<std::int16_t>(index + 1);
  return static_cast<std::int16_t>(-index);
}

namespace {

// Grows the token list by one slot; false (with `erreur` set) when it cannot.
bool GrowPile(polonais* p) {
  if (p->nb_pile >= kMaxTokens) {
    p->erreur = kErrTooManyTokens;
    return false;
  }
  auto* grown = static_cast<std::int32_t*>(MPrealloc(
      p->pile, sizeof(std::int32_t) * (static_cast<unsigned long>(p->nb_pile) + 1)));
  if (!grown) {
    Alloc_Error("Polonais");
    p->erreur = kErrMemory;
    return false;
  }
  p->drop_eval_form();
  p->pile = grown;
  ++p->nb_pile;
  return true;
}

}  // namespace

// The code is stored as given: 0 and above index valeurs, negative codes name variables or
// operators.
void push_pol(polonais* p, short code) {
  if (!GrowPile(p)) return;
  p->pile[p->nb_pile - 1] = code;
}

void push_pol(polonais* p, double v) {
  if (!GrowPile(p)) return;
  // erreur is cleared so that only this call's failure is seen, then restored on success, so an
  // earlier error is kept.
  const std::int16_t saved = p->erreur;
  p->erreur = 0;
  std::int16_t index = coder_valeur_pol(v, p);
  if (p->erreur != 0) {
    --p->nb_pile;  // the value has no place in the pool: take the slot back
    return;
  }
  p->erreur = saved;
  (*p)[p->nb_pile - 1] = index;
}

// Removes the last token, then every constant and name that no remaining token uses; an emptied
// list resets the whole record.
void pop_pol(polonais* p) {
  if (p->nb_pile > 0) --p->nb_pile;
  p->drop_eval_form();
  if (p->nb_pile > 0) {
    auto* shrunk = static_cast<std::int32_t*>(
        MPrealloc(p->pile, sizeof(std::int32_t) * static_cast<unsigned long>(p->nb_pile)));
    if (shrunk) {
      p->pile = shrunk;
    } else {
      Alloc_Error("polonais");  // the larger old list stays; the count is right
      p->erreur = kErrMemory;
    }
    Elimination_var_val_pol(p);
  } else {
    // With no token left, clear_pol also frees the names and constants and clears erreur.
    p->clear_pol();
  }
}

// code is a token: -1 ... -1500 removes that name, 0 and above that constant; operator codes or an
// index past the end change nothing. Tokens of the later entries are renumbered so they keep
// pointing at them.
void pop_var_val_pol(polonais* p, int code) {
  if (code <= expr::tok::FIRST_VARIABLE && code >= expr::tok::LAST_VARIABLE) {
    const int k = -code;
    if (k >= p->nb_variables) return;
    p->drop_eval_form();
    MPfree(p->variables[k]);
    for (int j = k; j + 1 < p->nb_variables; ++j) {
      p->variables[j] = p->variables[j + 1];
      p->type_var[j] = p->type_var[j + 1];
    }
    --p->nb_variables;
    if (p->nb_variables > 1) {
      const unsigned long n = static_cast<unsigned long>(p->nb_variables);
      auto* names = static_cast<char**>(MPrealloc(p->variables, sizeof(char*) * n));
      auto* kinds = names ? static_cast<signed char*>(MPrealloc(p->type_var, n)) : nullptr;
      if (names) p->variables = names;
      if (kinds) p->type_var = kinds;
      if (!names || !kinds) {
        Alloc_Error("compil : pop_var_val_pol");  // larger old arrays stay
        p->erreur = kErrMemory;
      }
    } else {
      MPfree(p->variables);
      p->variables = nullptr;
    }
    // Every token from code down to -1500 gains one: removing y (-2) from x, y, z moves z from
    // index 3 to 2 and its tokens from -3 to -2.
    for (int i = 0; i < p->nb_pile; ++i)
      if (p->pile[i] >= expr::tok::LAST_VARIABLE && p->pile[i] <= code) ++p->pile[i];
  } else if (code >= 0) {
    if (code >= p->nb_valeurs) return;
    p->drop_eval_form();
    // The pool closes up over the removed entry, keeping the order of the rest.
    for (int j = code; j + 1 < p->nb_valeurs; ++j) p->valeurs[j] = p->valeurs[j + 1];
    --p->nb_valeurs;
    if (p->nb_valeurs > 0) {
      auto* pool = static_cast<double*>(
          MPrealloc(p->valeurs, sizeof(double) * static_cast<unsigned long>(p->nb_valeurs)));
      if (pool) {
        p->valeurs = pool;
      } else {
        Alloc_Error("compil : pop_var_val_pol");
        p->erreur = kErrMemory;
      }
    } else {
      MPfree(p->valeurs);
      p->valeurs = nullptr;
    }
    // Tokens at or above code lose one: pool {2, 5, 7} without entry 1 is {2, 7} and token 2
    // becomes 1. Operator codes are negative and stay as they are.
    for (int i = 0; i < p->nb_pile; ++i)
      if (p->pile[i] >= code) --p->pile[i];
  }
}

void Elimination_var_val_pol(polonais* p) {
  // The uses of every constant and name are counted in one pass over the list. The unused
  // ones go from the highest index down: taking one out renumbers only the higher indices,
  // whose counts are no longer needed, so the counts of the lower ones stay right.
  std::vector<int> constantUses(static_cast<std::size_t>(std::max<int>(p->nb_valeurs, 0)), 0);
  std::vector<int> nameUses(static_cast<std::size_t>(std::max<int>(p->nb_variables, 0)), 0);
  for (int i = 0; i < p->nb_pile; ++i) {
    const int t = p->pile[i];
    if (t >= 0 && t < p->nb_valeurs) ++constantUses[static_cast<std::size_t>(t)];
    else if (t < 0 && -t < p->nb_variables) ++nameUses[static_cast<std::size_t>(-t)];
  }
  // Pool {2, 5, 7} with tokens 0, 2, PLUS gives uses {1, 0, 1}: c 2 stays, c 1 goes, and token 2
  // becomes 1.
  for (int c = p->nb_valeurs - 1; c >= 0; --c)
    if (constantUses[static_cast<std::size_t>(c)] == 0) pop_var_val_pol(p, c);
  // Read after the constants go; removing constants never changes nb_variables.
  const int last = p->nb_variables - 1;
  for (int v = last; v >= 1; --v)
    if (nameUses[static_cast<std::size_t>(v)] == 0) pop_var_val_pol(p, -v);
}
