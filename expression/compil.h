// The compiler: lexer, parser and driver, and the joining and splitting of compiled lists.
#pragma once

#include <cstdint>

class polonais;

// Driver and matrices.
void Compilation_pol(const char* text, polonais* record, bool mode);
void Mode_pol(polonais* record, bool mode);
bool Verification_mat(polonais* record);

// Lexer.
void mise_a_jour_pol(char* text);
void analyse_lexical_pol(char* text, int* tokens, int* count, polonais* p, short* error);
void plus_grand_prefixe_pol(char* token, char* rest, short* error);
void coder_prefixe_pol(char* token, int* tokens, int* count, polonais* p, short* error);
void coder_ident_pol(char* word, int* tokens, int index, polonais* p);
void coder_signe_pol(int* tokens, int index, short* error);
void Verif_var_val_pol(int** tokens);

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
