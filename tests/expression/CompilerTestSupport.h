// Shared pieces of the compiler's tests: compiling a text and describing a record.
#pragma once

#include "expression/compil.h"
#include "expression/polonais.h"
#include "framework/UDebugging.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

// Mac Roman bytes of the symbols, for building texts by concatenation ("x" MR_NE "y").
#define MR_NE "\xAD"
#define MR_LE "\xB2"
#define MR_GE "\xB3"
#define MR_PD "\xB6"
#define MR_NOT "\xC2"
#define MR_OE "\xCE"
#define MR_DIV "\xD6"

namespace exprtest {

struct Variable {
  std::string name;
  int kind;
  bool operator==(const Variable&) const = default;
};

// What a test reads of a record.
struct Contents {
  std::vector<int> pile;
  std::vector<double> valeurs;
  std::vector<Variable> variables;
  int erreur = 0;
  bool operator==(const Contents&) const = default;
};

inline Contents Read(const polonais& p) {
  Contents c;
  for (int i = 0; i < p.nb_pile; ++i) c.pile.push_back(p.pile[i]);
  for (int i = 0; i < p.nb_valeurs; ++i) c.valeurs.push_back(p.valeurs[i]);
  for (int k = 1; k < p.nb_variables; ++k)
    c.variables.push_back({p.variables[k], p.type_var[k]});
  c.erreur = p.erreur;
  return c;
}

inline std::ostream& operator<<(std::ostream& os, const Contents& c) {
  os << "{pile:";
  for (int t : c.pile) os << ' ' << t;
  os << "; valeurs:";
  for (double v : c.valeurs) os << ' ' << v;
  os << "; variables:";
  for (const auto& v : c.variables) os << ' ' << v.name << '/' << v.kind;
  return os << "; erreur: " << c.erreur << '}';
}

struct Options {
  bool moins_div = false;
  bool racine = false;
};

inline std::unique_ptr<polonais> Compile(const std::string& text, Options o = {},
                                         bool mode = false) {
  auto p = std::make_unique<polonais>(o.moins_div, o.racine);
  Compilation_pol(text.c_str(), p.get(), mode);
  return p;
}

// A record built by hand: tokens, constants, and names with their kinds.
inline std::unique_ptr<polonais> Make(const Contents& c, Options o = {}) {
  auto p = std::make_unique<polonais>(o.moins_div, o.racine);
  for (double v : c.valeurs) coder_valeur_pol(v, p.get());
  for (const auto& v : c.variables) {
    int code = coder_var_pol(v.name.c_str(), p.get());
    p->type_var[-code] = static_cast<signed char>(v.kind);
  }
  for (int t : c.pile) push_pol(p.get(), t);
  p->drop_eval_form();
  return p;
}

// Records Alloc_Error and Range_Error reports without printing them.
class QuietSignals {
 public:
  QuietSignals() {
    saved_ = UDebugging::gDebugSignal;
    UDebugging::gDebugSignal = UDebugging::debugAction_Alert;
    previous_ = UDebugging::SetSignalHandler([](const char*, const char*, const char*, long) {});
    UDebugging::ClearRecordedSignals();
  }
  ~QuietSignals() {
    UDebugging::SetSignalHandler(previous_);
    UDebugging::gDebugSignal = saved_;
  }
  static bool Reported(const std::string& text, const std::string& function) {
    for (const auto& s : UDebugging::RecordedSignals())
      if (s.text == text && s.function == function) return true;
    return false;
  }

 private:
  int saved_;
  UDebugging::SignalHandler previous_;
};

}  // namespace exprtest
