/*
 * Tests the polonais record: a token list (pile) that refers into a constant pool (valeurs) and a
 * name table (variables, whose slot 0 stays null). push_pol, coder_valeur_pol and coder_var_pol
 * fill the record, and pop_pol, pop_var_val_pol, Elimination_var_val_pol and clear_pol shrink or
 * empty it. A token of 0 or more is a constant index and -k names variable k, while operator codes
 * from expr::tok are negative values further out. The tests also check deep copies, bounds-checked
 * indexing and the limits of 1500 names and 32767 tokens. The failure tests make allocations fail
 * through expr::testing::FailAllocationsAfter and read back what UDebugging recorded.
 */
#include "expression/polonais.h"

#include "expression/memory.h"
#include "framework/UDebugging.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

namespace tok = expr::tok;

// Copies the nb_pile entries into a vector so that a whole list can be compared in one EXPECT. A
// null pile with a count of 0 gives an empty vector.
std::vector<int> Tokens(const polonais& p) { return {p.pile, p.pile + p.nb_pile}; }
std::vector<double> Constants(const polonais& p) {
  return {p.valeurs, p.valeurs + p.nb_valeurs};
}
// Starts at 1 because slot 0 of variables is reserved and null. That is why an empty record has
// nb_variables 1.
std::vector<std::string> Names(const polonais& p) {
  std::vector<std::string> names;
  for (int k = 1; k < p.nb_variables; ++k) names.emplace_back(p.variables[k]);
  return names;
}

// Describes a fresh record: no arrays, the reserved name slot counted, and erreur 0. The options
// are left for each caller to check.
void ExpectEmpty(const polonais& p) {
  EXPECT_EQ(p.pile, nullptr);
  EXPECT_EQ(p.nb_pile, 0);
  EXPECT_EQ(p.valeurs, nullptr);
  EXPECT_EQ(p.nb_valeurs, 0);
  EXPECT_EQ(p.variables, nullptr);
  EXPECT_EQ(p.nb_variables, 1);
  EXPECT_EQ(p.erreur, 0);
}

// ⟨2x^2-3⟩ as the compiler writes it with both options false.
void BuildWorkedExample(polonais& p) {
  // Postfix order, with operands before their operator. The first 2.0 takes pool index 0, x codes
  // as -1, the second 2.0 reuses index 0, and 3.0 takes index 1.
  push_pol(&p, 2.0);
  push_pol(&p, static_cast<short>(coder_var_pol("x", &p)));
  // Set after coder_var_pol, which marks a new name kKindNew. The pop test then checks that only
  // the kKindPlain bit goes away.
  p.type_var[1] = expr::kKindPlain | expr::kKindModeFalse;
  push_pol(&p, 2.0);
  push_pol(&p, tok::POW);
  push_pol(&p, tok::MUL);
  push_pol(&p, 3.0);
  push_pol(&p, tok::NEG);
  push_pol(&p, tok::PLUS);
}

// Records the failure reports and undoes every injected failure.
class PolonaisFailure : public ::testing::Test {
 protected:
  void SetUp() override {
    // Saves the signal mode to restore it later and switches to the alert action. It also empties
    // the recorded list, so Places sees only this test's reports.
    saved_ = UDebugging::gDebugSignal;
    UDebugging::gDebugSignal = UDebugging::debugAction_Alert;
    UDebugging::ClearRecordedSignals();
  }
  void TearDown() override {
    // -1 ends the injected failures. Without it, a test that stops midway would leave later tests
    // with failing allocations.
    expr::testing::FailAllocationsAfter(-1);
    UDebugging::gDebugSignal = saved_;
  }
  // The text of each recorded report, in the order the reports came.
  std::vector<std::string> Places() const {
    std::vector<std::string> places;
    for (const auto& r : UDebugging::RecordedSignals()) places.push_back(r.text);
    return places;
  }
  int saved_ = 0;
};

// The default constructor turns both options off. The two-argument form takes option_moins_div
// first and option_racine second.
TEST(PolonaisTest, ConstructorsMakeEmptyRecords) {
  polonais a;
  ExpectEmpty(a);
  EXPECT_FALSE(a.option_moins_div);
  EXPECT_FALSE(a.option_racine);
  polonais b(true, false);
  ExpectEmpty(b);
  EXPECT_TRUE(b.option_moins_div);
  EXPECT_FALSE(b.option_racine);
  polonais c(false, true);
  EXPECT_FALSE(c.option_moins_div);
  EXPECT_TRUE(c.option_racine);
}

// Walks pop_pol back from the end. Removing a trailing operator drops only its token. Removing the
// last token that uses a constant also drops that constant from the pool.
TEST(PolonaisTest, WorkedExamplePopsDownToTheUsedPools) {
  polonais p;
  BuildWorkedExample(p);
  // Constant 0, then x as -1, constant 0 again for the reused 2.0, then two operators, constant 1,
  // and the last two operators as their codes.
  EXPECT_EQ(Tokens(p), (std::vector<int>{0, -1, 0, -1555, -1553, 1, -1524, -1550}));
  EXPECT_EQ(Constants(p), (std::vector<double>{2.0, 3.0}));
  EXPECT_EQ(Names(p), std::vector<std::string>{"x"});
  pop_pol(&p);
  EXPECT_EQ(Tokens(p), (std::vector<int>{0, -1, 0, -1555, -1553, 1, -1524}));
  pop_pol(&p);
  EXPECT_EQ(Tokens(p), (std::vector<int>{0, -1, 0, -1555, -1553, 1}));
  // 3.0 is still in the pool because the remaining token 1 still refers to it.
  EXPECT_EQ(Constants(p), (std::vector<double>{2.0, 3.0}));
  pop_pol(&p);
  EXPECT_EQ(Tokens(p), (std::vector<int>{0, -1, 0, -1555, -1553}));
  // This pop removed token 1, the only use of index 1, so 3.0 left the pool. x stays because token
  // -1 is still there.
  EXPECT_EQ(Constants(p), std::vector<double>{2.0});
  EXPECT_EQ(Names(p), std::vector<std::string>{"x"});
  EXPECT_EQ(p.type_var[1], expr::kKindModeFalse);
  EXPECT_EQ(p.erreur, 0);
}

// Popping the only token drops the name it used and resets erreur to 0, but the options stay. A
// second pop on the now empty record changes nothing.
TEST(PolonaisTest, PoppingTheLastTokenEmptiesTheRecordButKeepsOptions) {
  polonais p(true, true);
  push_pol(&p, static_cast<short>(coder_var_pol("x", &p)));
  p.erreur = 5;
  pop_pol(&p);
  ExpectEmpty(p);
  EXPECT_TRUE(p.option_moins_div);
  EXPECT_TRUE(p.option_racine);
  pop_pol(&p);  // on an empty record
  ExpectEmpty(p);
}

// The pool is searched with ==. -0.0 therefore matches 0.0 and reuses index 0, while NaN never
// equals itself, so each NaN takes a new slot. That makes four entries: 0, 2.5, NaN and NaN.
TEST(PolonaisTest, ConstantPoolComparesWithEquality) {
  polonais p;
  EXPECT_EQ(coder_valeur_pol(0.0, &p), 0);
  EXPECT_EQ(coder_valeur_pol(-0.0, &p), 0);
  EXPECT_EQ(coder_valeur_pol(2.5, &p), 1);
  EXPECT_EQ(coder_valeur_pol(0.0, &p), 0);
  EXPECT_EQ(coder_valeur_pol(NAN, &p), 2);
  EXPECT_EQ(coder_valeur_pol(NAN, &p), 3);  // a NaN never matches
  EXPECT_EQ(p.nb_valeurs, 4);
}

// Each new name gets the next negative code and the kind kKindNew. A repeated name gets its
// existing code back.
TEST(PolonaisTest, VariableNamesAreCaseSensitive) {
  polonais p;
  EXPECT_EQ(coder_var_pol("x", &p), -1);
  EXPECT_EQ(coder_var_pol("X", &p), -2);
  EXPECT_EQ(coder_var_pol("x", &p), -1);
  EXPECT_EQ(p.nb_variables, 3);
  EXPECT_EQ(p.type_var[1], expr::kKindNew);
  EXPECT_EQ(p.type_var[2], expr::kKindNew);
  EXPECT_EQ(Names(p), (std::vector<std::string>{"x", "X"}));
  EXPECT_EQ(p.variables[0], nullptr);
}

// The short overload stores the code as an int and keeps its sign, so -2000 stays -2000. The
// double overload codes the value through the pool and pushes its index, so pushing 7.0 twice
// gives index 0 twice and only one pool entry.
TEST(PolonaisTest, PushStoresCodesSignExtendedAndConstantsByIndex) {
  polonais p;
  push_pol(&p, static_cast<short>(-2000));
  push_pol(&p, 7.0);
  push_pol(&p, 7.0);
  EXPECT_EQ(Tokens(p), (std::vector<int>{-2000, 0, 0}));
  EXPECT_EQ(Constants(p), std::vector<double>{7.0});
}

// Assignment gives the target its own token array, constants, kinds and a fresh copy of each name
// string, and sets the target's erreur to 0.
TEST(PolonaisTest, CopiesAreDeepBothWays) {
  polonais with;
  push_pol(&with, static_cast<short>(coder_var_pol("x", &with)));
  push_pol(&with, 1.5);
  push_pol(&with, tok::PLUS);
  polonais without;
  push_pol(&without, 4.0);
  without.erreur = 3;

  // The target's earlier constant and its erreur of 3 are both replaced.
  without = with;
  EXPECT_EQ(Tokens(without), Tokens(with));
  EXPECT_EQ(Constants(without), Constants(with));
  EXPECT_EQ(Names(without), Names(with));
  EXPECT_NE(without.variables[1], with.variables[1]);
  EXPECT_NE(without.pile, with.pile);
  EXPECT_EQ(without.type_var[1], with.type_var[1]);
  EXPECT_EQ(without.erreur, 0);

  polonais plain;
  push_pol(&plain, 4.0);
  with.erreur = 9;
  // The source has no names, so the target's name table is freed, variables becomes null and
  // nb_variables goes back to 1.
  with = plain;
  EXPECT_EQ(Tokens(with), std::vector<int>{0});
  EXPECT_EQ(Constants(with), std::vector<double>{4.0});
  EXPECT_EQ(with.nb_variables, 1);
  EXPECT_EQ(with.variables, nullptr);
  EXPECT_EQ(with.erreur, 0);
  EXPECT_STREQ(without.variables[1], "x");  // the copy kept its own name

  // The copy constructor also duplicates each name string instead of sharing it.
  polonais copy(without);
  EXPECT_EQ(Names(copy), std::vector<std::string>{"x"});
  EXPECT_NE(copy.variables[1], without.variables[1]);
}

// Assignment keeps the target's own options. Only the copy constructor takes them from the source.
TEST(PolonaisTest, CopyKeepsTheTargetsOptions) {
  polonais source(true, true);
  push_pol(&source, 1.0);
  polonais target;
  target = source;
  EXPECT_FALSE(target.option_moins_div);
  EXPECT_FALSE(target.option_racine);
  polonais constructed(source);  // the copy constructor takes the source's options
  EXPECT_TRUE(constructed.option_moins_div);
}

// Assigning a record to itself keeps even erreur, which a normal assignment sets to 0.
TEST(PolonaisTest, SelfAssignmentChangesNothing) {
  polonais p;
  BuildWorkedExample(p);
  p.erreur = 4;
  const std::vector<int> tokens = Tokens(p);
  polonais& alias = p;
  p = alias;
  EXPECT_EQ(Tokens(p), tokens);
  EXPECT_EQ(Constants(p), (std::vector<double>{2.0, 3.0}));
  EXPECT_EQ(Names(p), std::vector<std::string>{"x"});
  EXPECT_EQ(p.erreur, 4);
}

// Unused pool entries are dropped and the tokens renumbered. 1.0 and 3.0 are unused, so 2.0 moves
// from index 1 to 0 and both tokens 1 become 0. For the names, b is dropped and c's -3 becomes -2.
TEST(PolonaisTest, EliminationKeepsOnlyUsedConstantsAndVariables) {
  polonais p;
  coder_valeur_pol(1.0, &p);
  coder_valeur_pol(2.0, &p);
  coder_valeur_pol(3.0, &p);
  push_pol(&p, static_cast<short>(1));
  push_pol(&p, static_cast<short>(1));
  push_pol(&p, tok::MUL);
  Elimination_var_val_pol(&p);
  EXPECT_EQ(Constants(p), std::vector<double>{2.0});
  EXPECT_EQ(Tokens(p), (std::vector<int>{0, 0, -1553}));

  polonais v;
  coder_var_pol("a", &v);
  coder_var_pol("b", &v);
  coder_var_pol("c", &v);
  push_pol(&v, static_cast<short>(-3));
  push_pol(&v, static_cast<short>(-1));
  Elimination_var_val_pol(&v);
  EXPECT_EQ(Names(v), (std::vector<std::string>{"a", "c"}));
  EXPECT_EQ(Tokens(v), (std::vector<int>{-2, -1}));
}

// The unused constants and names are found from counts of one pass; the record must come
// out as the plain way leaves it, which looks for the uses of each index in turn.
TEST(PolonaisTest, EliminationFromCountsLeavesWhatTheIndexByIndexSearchLeaves) {
  // The reference method goes from the highest index down. A removal renumbers only the entries
  // above it, so the indices still to be checked stay valid.
  auto plain = [](polonais* p) {
    for (int c = p->nb_valeurs - 1; c >= 0; --c) {
      int uses = 0;
      for (int i = 0; i < p->nb_pile; ++i) uses += p->pile[i] == c;
      if (uses == 0) pop_var_val_pol(p, c);
    }
    // The same method for names: variable v appears in tokens as -v, and slot 0 is skipped.
    for (int v = p->nb_variables - 1; v >= 1; --v) {
      int uses = 0;
      for (int i = 0; i < p->nb_pile; ++i) uses += p->pile[i] == -v;
      if (uses == 0) pop_var_val_pol(p, -v);
    }
  };
  // A linear congruential generator with a fixed seed, so every run builds the same 50 records.
  // (seed >> 16) % n gives a value from 0 to n-1.
  unsigned seed = 12345;
  auto next = [&seed](unsigned n) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) % n;
  };
  for (int round = 0; round < 50; ++round) {
    polonais made;
    // Each record gets 1 to 12 constants k+0.5 and 1 to 6 one-letter names, so every pool is
    // non-empty before the tokens pick from it.
    const unsigned constants = 1 + next(12), names = 1 + next(6);
    for (unsigned k = 0; k < constants; ++k) coder_valeur_pol(double(k) + 0.5, &made);
    for (unsigned k = 0; k < names; ++k) coder_var_pol(std::string(1, char('a' + k)).c_str(), &made);
    const unsigned tokens = next(20);
    for (unsigned k = 0; k < tokens; ++k) {
      const unsigned kind = next(3);
      // The token is a constant index, a variable code or PLUS. The PLUS tokens check that
      // renumbering leaves operator codes alone in both methods.
      const int t = kind == 0 ? int(next(constants)) : kind == 1 ? -int(1 + next(names)) : tok::PLUS;
      push_pol(&made, t);
    }
    // Both start as copies of the same record, so the two methods work on identical input.
    polonais expected(made), counted(made);
    plain(&expected);
    Elimination_var_val_pol(&counted);
    ASSERT_EQ(Tokens(counted), Tokens(expected)) << round;
    ASSERT_EQ(Constants(counted), Constants(expected)) << round;
    ASSERT_EQ(Names(counted), Names(expected)) << round;
  }
}

// A negative code removes that name and its kind, shifts the later entries down one and renumbers
// the tokens of the higher variables. Operator tokens such as SIN keep their codes. A code of 0 or
// more does the same for constants.
TEST(PolonaisTest, RemovingEntriesRenumbersTokens) {
  polonais p;
  coder_var_pol("a", &p);
  coder_var_pol("b", &p);
  coder_var_pol("c", &p);
  // Marks c so the test can see that its kind moves with it into slot 2.
  p.type_var[3] = expr::kKindFunction;
  push_pol(&p, static_cast<short>(-3));
  push_pol(&p, static_cast<short>(-1));
  push_pol(&p, tok::SIN);
  pop_var_val_pol(&p, -2);
  EXPECT_EQ(Names(p), (std::vector<std::string>{"a", "c"}));
  EXPECT_EQ(p.type_var[2], expr::kKindFunction);
  EXPECT_EQ(Tokens(p), (std::vector<int>{-2, -1, tok::SIN}));  // functions untouched
  pop_var_val_pol(&p, -1);
  pop_var_val_pol(&p, -1);
  EXPECT_EQ(p.nb_variables, 1);
  EXPECT_EQ(p.variables, nullptr);

  polonais c;
  coder_valeur_pol(5.0, &c);
  coder_valeur_pol(6.0, &c);
  push_pol(&c, static_cast<short>(1));
  pop_var_val_pol(&c, 0);
  EXPECT_EQ(Constants(c), std::vector<double>{6.0});
  EXPECT_EQ(Tokens(c), std::vector<int>{0});
  pop_var_val_pol(&c, tok::PLUS);  // any other code changes nothing
  EXPECT_EQ(Tokens(c), std::vector<int>{0});
}

// operator[] accepts 0 to nb_pile-1 in both its const and non-const forms. Any other index throws
// polonais::range carrying that index.
TEST(PolonaisTest, IndexOutsideTheListThrowsRange) {
  polonais p;
  push_pol(&p, 1.0);
  push_pol(&p, 2.0);
  // 1 because the second constant, 2.0, took pool index 1.
  EXPECT_EQ(p[1], 1);
  // The non-const form returns a writable reference into pile.
  p[0] = 1;
  EXPECT_EQ(p.pile[0], 1);
  const polonais& cp = p;
  for (int index : {-1, 2, 1000}) {
    try {
      (void)p[index];
      ADD_FAILURE() << index;
    } catch (const polonais::range& r) {
      EXPECT_EQ(r.index, index);
    }
    try {
      (void)cp[index];
      ADD_FAILURE() << index;
    } catch (const polonais::range& r) {
      EXPECT_EQ(r.index, index);
    }
  }
}

// clear_pol frees type_var along with the other arrays and resets erreur, but keeps the options.
TEST(PolonaisTest, ClearFreesEverythingButKeepsOptions) {
  polonais p(true, false);
  BuildWorkedExample(p);
  p.erreur = 2;
  p.clear_pol();
  ExpectEmpty(p);
  EXPECT_EQ(p.type_var, nullptr);
  EXPECT_TRUE(p.option_moins_div);
}

// Single and array new/delete of polonais. Beyond the run completing, nothing is checked after the
// deletes.
TEST(PolonaisTest, NewAndDeleteGoThroughTheModuleAllocator) {
  polonais* one = new polonais(true, false);
  ASSERT_NE(one, nullptr);
  BuildWorkedExample(*one);
  delete one;
  polonais* many = new polonais[3];
  ASSERT_NE(many, nullptr);
  push_pol(&many[2], 1.0);
  delete[] many;
}

// Names v1 to v1500 take codes -1 to -1500. At the limit, known names are still found, but a new
// name returns 0 and sets kErrTooManyVariables. The count stays 1501: 1500 names plus the reserved
// slot.
TEST(PolonaisTest, A1501stVariableIsRefused) {
  polonais p;
  for (int k = 1; k <= 1500; ++k) {
    std::string name = std::to_string(k);
    name.insert(name.begin(), 'v');
    ASSERT_EQ(coder_var_pol(name.c_str(), &p), -k);
  }
  EXPECT_EQ(p.erreur, 0);
  EXPECT_EQ(coder_var_pol("v1500", &p), -1500);  // known names are still found
  EXPECT_EQ(coder_var_pol("w", &p), 0);
  EXPECT_EQ(p.erreur, expr::kErrTooManyVariables);
  EXPECT_EQ(p.nb_variables, 1501);
}

// 32767 tokens are accepted and the next push is refused. erreur is cleared before the constant
// push, so the second kErrTooManyTokens comes from that push, which leaves no pool entry behind.
TEST(PolonaisTest, A32768thTokenIsRefused) {
  polonais p;
  for (int i = 0; i < 32767; ++i) push_pol(&p, tok::PI);
  EXPECT_EQ(p.erreur, 0);
  push_pol(&p, tok::PI);
  EXPECT_EQ(p.nb_pile, 32767);
  EXPECT_EQ(p.erreur, expr::kErrTooManyTokens);
  p.erreur = 0;
  push_pol(&p, 1.0);
  EXPECT_EQ(p.nb_pile, 32767);
  EXPECT_EQ(p.nb_valeurs, 0);
  EXPECT_EQ(p.erreur, expr::kErrTooManyTokens);
}

// FailAllocationsAfter(0) fails the next allocation. The refused push sets kErrMemory and keeps
// the list. While failures stay on, the later push also leaves the list and reports again, which
// gives two reports.
TEST_F(PolonaisFailure, PushReportsAndKeepsTheList) {
  polonais p;
  push_pol(&p, 1.0);
  expr::testing::FailAllocationsAfter(0);
  push_pol(&p, tok::PLUS);
  EXPECT_EQ(p.erreur, expr::kErrMemory);
  EXPECT_EQ(Tokens(p), std::vector<int>{0});
  push_pol(&p, 2.0);
  EXPECT_EQ(Tokens(p), std::vector<int>{0});
  EXPECT_EQ(Places(), (std::vector<std::string>{"Polonais", "Polonais"}));
}

TEST_F(PolonaisFailure, PushOfAConstantTakesItsSlotBackWhenThePoolCannotGrow) {
  polonais p;
  push_pol(&p, 1.0);
  // The token list grows and only the pool allocation fails. The push then takes back its token
  // slot, so one token remains and the only report names coder_valeur_pol.
  expr::testing::FailAllocationsAfter(1);  // the list grows, the pool does not
  push_pol(&p, 2.0);
  EXPECT_EQ(p.erreur, expr::kErrMemory);
  EXPECT_EQ(Tokens(p), std::vector<int>{0});
  EXPECT_EQ(Constants(p), std::vector<double>{1.0});
  EXPECT_EQ(Places(), std::vector<std::string>{"compil : coder_valeur_pol"});
}

// Fails each of the three allocations in coder_var_pol in turn. Each time the call returns 0, sets
// kErrMemory, keeps the old names and reports once. The later success with -2 shows that no
// half-made entry was left.
TEST_F(PolonaisFailure, PoolCodersReportTheirPlaces) {
  for (long after : {0L, 1L, 2L}) {
    UDebugging::ClearRecordedSignals();
    polonais p;
    coder_var_pol("x", &p);
    expr::testing::FailAllocationsAfter(after);  // name copy, names array, kind array
    EXPECT_EQ(coder_var_pol("y", &p), 0) << after;
    expr::testing::FailAllocationsAfter(-1);
    EXPECT_EQ(p.erreur, expr::kErrMemory);
    EXPECT_EQ(Names(p), std::vector<std::string>{"x"});
    EXPECT_EQ(Places(), std::vector<std::string>{"compil : coder_var_pol"});
    p.erreur = 0;
    EXPECT_EQ(coder_var_pol("y", &p), -2);  // the record still works
  }
  UDebugging::ClearRecordedSignals();
  polonais c;
  expr::testing::FailAllocationsAfter(0);
  // The failure returns 0, the same value as a valid first index, so only erreur tells the two
  // apart.
  EXPECT_EQ(coder_valeur_pol(3.0, &c), 0);
  EXPECT_EQ(c.erreur, expr::kErrMemory);
  EXPECT_EQ(c.nb_valeurs, 0);
  EXPECT_EQ(Places(), std::vector<std::string>{"compil : coder_valeur_pol"});
}

TEST_F(PolonaisFailure, FailedCopyLeavesTheTargetAsItWas) {
  polonais source;
  BuildWorkedExample(source);
  // Fails each allocation the assignment makes in turn. Each time the target keeps its token and
  // name, gets kErrMemory and one "polonais" report.
  for (long after = 0; after < 5; ++after) {  // tokens, constants, names, kinds, a name
    UDebugging::ClearRecordedSignals();
    polonais target;
    push_pol(&target, static_cast<short>(coder_var_pol("t", &target)));
    expr::testing::FailAllocationsAfter(after);
    target = source;
    expr::testing::FailAllocationsAfter(-1);
    EXPECT_EQ(target.erreur, expr::kErrMemory) << after;
    EXPECT_EQ(Tokens(target), std::vector<int>{-1}) << after;
    EXPECT_EQ(Names(target), std::vector<std::string>{"t"}) << after;
    EXPECT_EQ(Places(), std::vector<std::string>{"polonais"}) << after;
  }
}

// With every allocation failing, pop_pol still removes the tokens but keeps the larger arrays, and
// each pop reports once. The third pop also drops 3.0, and shrinking the pool adds the
// pop_var_val_pol report.
TEST_F(PolonaisFailure, FailedShrinksKeepTheLargerArrays) {
  polonais p;
  BuildWorkedExample(p);
  expr::testing::FailAllocationsAfter(0);
  pop_pol(&p);
  pop_pol(&p);
  pop_pol(&p);  // also drops the constant 3.0, whose smaller pool cannot be had
  expr::testing::FailAllocationsAfter(-1);
  EXPECT_EQ(p.erreur, expr::kErrMemory);
  EXPECT_EQ(Tokens(p), (std::vector<int>{0, -1, 0, -1555, -1553}));
  EXPECT_EQ(Constants(p), std::vector<double>{2.0});
  EXPECT_EQ(Places(), (std::vector<std::string>{"polonais", "polonais", "polonais",
                                                "compil : pop_var_val_pol"}));
}

// When allocation fails, new returns null instead of throwing, for both the single and the array
// form.
TEST_F(PolonaisFailure, NewGivesNullWhenMemoryIsOut) {
  expr::testing::FailAllocationsAfter(0);
  polonais* p = new polonais;
  EXPECT_EQ(p, nullptr);
  polonais* many = new polonais[2];
  EXPECT_EQ(many, nullptr);
}

}  // namespace
