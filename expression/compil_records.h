// Small helpers the compiler's files share: records allocated from the module's allocator
// with a report on failure, and the tests on tokens and kinds the parser and the list
// splitter make.
#pragma once

#include "expression/error.h"
#include "expression/polonais.h"

#include <new>

namespace expr::detail {

// A new empty record with the given options, or null after reporting `place`.
inline polonais* NewRecord(bool moins_div, bool racine, const char* place) {
  void* memory = polonais::operator new(sizeof(polonais));
  if (!memory) {
    Alloc_Error(place);
    return nullptr;
  }
  return ::new (memory) polonais(moins_div, racine);
}

inline void DeleteRecord(polonais* p) {
  if (!p) return;
  p->~polonais();
  polonais::operator delete(p);
}

inline bool IsConstant(int t) { return t >= 0; }
inline bool IsVariable(int t) { return t <= tok::FIRST_VARIABLE && t >= tok::LAST_VARIABLE; }

// The kind byte of variable token t, or -1 when the record has no such variable.
inline int KindOf(const polonais* p, int t) {
  int k = -t;
  if (!IsVariable(t) || k >= p->nb_variables || !p->type_var) return -1;
  return p->type_var[k];
}

// A differential name alone, or raised to a constant power (⟨∂x⟩, ⟨∂^2⟩).
inline bool IsLoneDifferential(const polonais* p) {
  if (p->nb_pile == 0 || KindOf(p, p->pile[0]) != kKindDifferential) return false;
  if (p->nb_pile == 1) return true;
  return p->nb_pile == 3 && IsConstant(p->pile[1]) && p->pile[2] == tok::POW;
}

}  // namespace expr::detail
