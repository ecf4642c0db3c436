// The compiler: lexer, parser and driver, and the joining and splitting of compiled lists.
//
// Behaviours beyond the plain rules:
// - Memory: an allocation that fails is reported (Alloc_Error with the place text) and stops
//   the compile with `erreur` = expr::kErrMemory; the record helpers set kErrMemory in the
//   record they could not grow, and every caller here checks it. Nothing goes on with a null
//   pointer. A list operation that fails leaves expr::kErrMemory in its result records.
// - Limits: a text longer than kMaxTextLength bytes gives expr::kErrTextTooLong (positions
//   of lexical errors are 16-bit); primaries nested deeper than kMaxParserNesting (groups,
//   arguments, braces, intervals, unary minus) give expr::kErrNestingTooDeep, so the
//   recursive descent never exhausts the call stack; more than 1500 variable names give
//   expr::kErrTooManyVariables; a list that would pass 32767 tokens gives
//   expr::kErrTooManyTokens.
// - A text that compiles to an empty list ("MAT" or "GRAPH" alone) compiles with `erreur` 0
//   and no tokens; the matrix steps of the driver are skipped.
// - The division level's Leibniz rules need both sides: when either side has no tokens
//   (⟨GRAPH/2⟩, ⟨2/MAT⟩) the two are joined as at every other level.
// - The list splitter ignores a token that finds too few records on its replay stack (a list
//   that is not well formed), releases the names and constants `first` and `rest` held
//   before it gives them the list's, and reads from a copy when `list` is also `first` or
//   `rest`.
#pragma once

#include <cstdint>

class polonais;

namespace expr {
// The longest text Compilation_pol accepts: its wrapped form's positions fit 16 bits.
inline constexpr int kMaxTextLength = 32764;
// Primaries nested inside primaries the parser follows (far beyond any typed expression).
inline constexpr int kMaxParserNesting = 200;
}  // namespace expr

// Driver and matrices.
void Compilation_pol(const char* text, polonais* record, bool mode);
void Mode_pol(polonais* record, bool mode);
// Checks the rows of a record ending with "MAT" and appends the dimensions; false for
// ragged rows, and (with `erreur` expr::kErrMemory) when memory ran out.
bool Verification_mat(polonais* record);

// Lexer.
void mise_a_jour_pol(char* text);  // text needs room for its length + 4 bytes
void analyse_lexical_pol(char* text, int* tokens, int* count, polonais* p, short* error);
void plus_grand_prefixe_pol(char* token, char* rest, short* error);
void coder_prefixe_pol(char* token, int* tokens, int* count, polonais* p, short* error);
void coder_ident_pol(char* word, int* tokens, int index, polonais* p);
void coder_signe_pol(int* tokens, int index, short* error);
// Inserts the implicit multiplications; the array is replaced by a larger one when needed.
// A failed allocation leaves the array as it was and sets *error (when given) to
// expr::kErrMemory.
void Verif_var_val_pol(int** tokens, short* error = nullptr);

// Parser: the entry point and the levels, lowest precedence first.
void traduc_pol(polonais* p, int* tokens, int* current, int* cursor, short* error);
void next_token_pol(int expected, int* tokens, int* current, int* cursor, short* error);
#define Z_LEVEL(name) \
  void name(polonais* p, int* tokens, int* current, int* cursor, short* error, bool* interval)
Z_LEVEL(Param_1);
Z_LEVEL(T_1);
Z_LEVEL(PV_1);
Z_LEVEL(Equate_Inequate_1);
Z_LEVEL(A_S_1);
Z_LEVEL(M_1);
Z_LEVEL(D_1);
Z_LEVEL(Po_1);
Z_LEVEL(A_1);
Z_LEVEL(G_1);
#undef Z_LEVEL

// Joining and splitting.
polonais* somme_pile_pol(polonais* R, const polonais* T, int op);
void somme_rest(polonais* D, polonais* F, polonais* L, int k);
void rechercher_premier_elt_pt_virgule(polonais* first, polonais* list, polonais* rest);
