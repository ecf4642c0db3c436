// The compile driver: working buffers, lexer, parser, the compile mode in the kinds, the
// result code, and the dimensions of matrices.
#include "expression/compil.h"
#include "expression/compil_records.h"
#include "expression/error.h"
#include "expression/memory.h"
#include "expression/polonais.h"
#include "expression/string.h"

#include <cstring>

using namespace expr;
using namespace expr::detail;

void Mode_pol(polonais* record, bool mode) {
  if (!record->type_var) return;
  const signed char bit = mode ? kKindModeTrue : kKindModeFalse;
  for (int k = 1; k < record->nb_variables; ++k) record->type_var[k] |= bit;
  record->drop_eval_form();
}

void Compilation_pol(const char* text, polonais* record, bool mode) {
  record->erreur = 0;  // the lexer and parser read it for failures of the record itself
  const std::size_t length = std::strlen(text);
  if (length > static_cast<std::size_t>(kMaxTextLength)) {
    record->erreur = kErrTextTooLong;
    return;
  }
  const int n = static_cast<int>(length);
  const int room = n + n / 2 + 3 < n + 4 ? n + 4 : n + n / 2 + 3;
  char* copy = static_cast<char*>(MPmalloc(static_cast<unsigned long>(room)));
  if (!copy) {
    Alloc_Error("compil  : Compialtion");
    record->erreur = kErrMemory;
    return;
  }
  std::memcpy(copy, text, length + 1);
  int* tokens = static_cast<int*>(
      MPmalloc(static_cast<unsigned long>(n + n / 2 + 3) * sizeof(int)));
  if (!tokens) {
    Alloc_Error("compil : Compilation_pol");
    MPfree(copy);
    record->erreur = kErrMemory;
    return;
  }

  mise_a_jour_pol(copy);
  short error = 0;
  int count = 0;
  analyse_lexical_pol(copy, tokens, &count, record, &error);
  if (error == 0) {
    int cursor = 0;
    int current = tokens[0];
    Verif_var_val_pol(&tokens, &error);
    if (error == 0) {
      current = tokens[0];
      traduc_pol(record, tokens, &current, &cursor, &error);
      Mode_pol(record, mode);
    }
  }
  record->erreur = error;
  MPfree(tokens);
  MPfree(copy);
  if (record->erreur != 0) return;

  // "MAT" or "GRAPH" alone leaves no token: the text compiled, to an empty list.
  if (record->nb_pile == 0) return;

  // A dimension suffix written in the text (…¬(rows;columns)) is dropped: the real one is
  // appended below.
  if (record->pile[record->nb_pile - 1] == tok::NOT) {
    for (int i = 0; i < record->nb_pile; ++i) {
      if (record->pile[i] == tok::MAT) {
        for (int k = 0; k < 4 && record->erreur == 0; ++k) pop_pol(record);
        break;
      }
    }
    if (record->erreur != 0 || record->nb_pile == 0) return;
  }

  if (record->pile[record->nb_pile - 1] == tok::MAT) {
    if (record->nb_variables > 1) {
      record->erreur = tok::MAT;
    } else if (!Verification_mat(record) && record->erreur == 0) {
      record->erreur = tok::MAT;
    }
  }
}

namespace {

constexpr const char* kMatrixPlace = "MatrixTableView::Set_Polonais ()";

// Owns the temporary records of the matrix check.
struct MatrixRecords {
  polonais* M = nullptr;
  polonais* E = nullptr;
  polonais* first = nullptr;
  polonais* rest = nullptr;
  polonais* others = nullptr;
  ~MatrixRecords() {
    DeleteRecord(M);
    DeleteRecord(E);
    DeleteRecord(first);
    DeleteRecord(rest);
    DeleteRecord(others);
  }
  bool Make() {
    M = NewRecord(false, false, kMatrixPlace);
    E = M ? NewRecord(false, false, kMatrixPlace) : nullptr;
    first = E ? NewRecord(false, false, kMatrixPlace) : nullptr;
    rest = first ? NewRecord(false, false, kMatrixPlace) : nullptr;
    others = rest ? NewRecord(false, false, kMatrixPlace) : nullptr;
    return others != nullptr;
  }
  bool Failed() const {
    return M->erreur == kErrMemory || E->erreur == kErrMemory ||
           first->erreur == kErrMemory || rest->erreur == kErrMemory ||
           others->erreur == kErrMemory;
  }
};

}  // namespace

bool Verification_mat(polonais* record) {
  MatrixRecords r;
  if (!r.Make()) {
    record->erreur = kErrMemory;
    return false;
  }
  // Each step is checked at once: a later step (pop_pol on an empty record) would clear a
  // record's memory error.
  auto failed = [&]() {
    if (!r.Failed()) return false;
    record->erreur = kErrMemory;
    return true;
  };
  *r.M = *record;
  if (failed()) return false;
  pop_pol(r.M);  // the "MAT" goes
  if (failed()) return false;
  int width = -1;
  int rows = 0;
  do {
    r.first->clear_pol();
    r.rest->clear_pol();
    rechercher_premier_elt_pt_virgule(r.first, r.M, r.rest);
    if (failed()) return false;
    *r.E = *r.first;
    if (failed()) return false;
    pop_pol(r.E);  // the row's braces-group code
    if (failed()) return false;
    int count = 0;
    while (r.E->nb_pile > 0 && count <= record->nb_pile) {
      r.first->clear_pol();
      r.others->clear_pol();
      rechercher_premier_elt_pt_virgule(r.first, r.E, r.others);
      if (failed()) return false;
      ++count;
      *r.E = *r.others;
      if (failed()) return false;
    }
    ++rows;
    if (width != -1 && width != count) return false;
    *r.M = *r.rest;
    if (failed()) return false;
    width = count;
  } while (r.M->nb_pile > 0 && rows <= record->nb_pile);
  if (record->nb_pile > 32767 - 4) {
    record->erreur = kErrTooManyTokens;
    return false;
  }
  push_pol(record, static_cast<double>(width));
  push_pol(record, static_cast<double>(rows));
  push_pol(record, tok::SEMI);
  push_pol(record, tok::NOT);
  return record->erreur == 0;
}
