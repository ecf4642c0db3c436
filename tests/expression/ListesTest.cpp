// Joining lists under an operator and splitting ";" lists.
#include "expression/compil.h"
#include "expression/memory.h"
#include "expression/polonais.h"
#include "framework/UDebugging.h"
#include "tests/expression/CompilerTestSupport.h"

#include <gtest/gtest.h>

#include <string>

using namespace exprtest;
namespace tok = expr::tok;

namespace {

// Expected kinds of names after Compile: P for a plain name and F for a name called as a function,
// each with the bit 8 that compiled kinds carry.
constexpr int P = 8, F = 1 | 8;

// A record whose pools are another's, as the parser's temporaries are; it gives them back
// before it goes.
struct Sharing {
  polonais& owner;
  polonais borrowed;
  // Builds borrowed with the owner's two options, so an operator joined through it is rewritten as
  // the owner's would be. It then copies the pool pointers and counts, not their contents, so
  // codes pushed onto borrowed name the owner's constants and variables directly.
  explicit Sharing(polonais& o) : owner(o), borrowed(o.option_moins_div, o.option_racine) {
    borrowed.valeurs = o.valeurs;
    borrowed.nb_valeurs = o.nb_valeurs;
    borrowed.variables = o.variables;
    borrowed.nb_variables = o.nb_variables;
    borrowed.type_var = o.type_var;
  }
  // The destructor body runs before the member borrowed is destroyed, so borrowed's own destructor
  // finds null pools and leaves the owner's pools alone.
  ~Sharing() {
    borrowed.valeurs = nullptr;
    borrowed.nb_valeurs = 0;
    borrowed.variables = nullptr;
    borrowed.nb_variables = 1;
    borrowed.type_var = nullptr;
  }
};

// Codes index the pools: -1 is the first variable (x) and 0 the first constant (2). With R's stack
// empty and operator 0, R's stack becomes exactly T's {-1, 0}, and the pools stay as they were
// because both records already share them.
TEST(SommePile, OperatorZeroIntoAnEmptyRecordSharingThePools) {
  auto R = Make({{}, {2}, {{"x", 0}}});
  Sharing T(*R);
  push_pol(&T.borrowed, -1);
  push_pol(&T.borrowed, 0);
  somme_pile_pol(R.get(), &T.borrowed, 0);
  EXPECT_EQ(Read(*R), (Contents{{-1, 0}, {2}, {{"x", 0}}}));
}

TEST(SommePile, EmptyRecordWithOtherPoolsBecomesACopy) {
  auto R = Make({{}, {5}, {}});
  // The expected contents below carry no error, so the copy must replace this 7 as well.
  R->erreur = 7;
  auto T = Make({{-1, 0, tok::PLUS}, {1}, {{"y", 0}}});
  somme_pile_pol(R.get(), T.get(), tok::MUL);  // the operator is dropped
  // R's stack is empty but its pools differ from T's, so R takes T's stack, constants and names as
  // a whole, and the MUL is not appended.
  EXPECT_EQ(Read(*R), (Contents{{-1, 0, tok::PLUS}, {1}, {{"y", 0}}}));
  // Slot 1 holds the name coded -1, so this compares where each record keeps its y.
  EXPECT_NE(R->variables[1], T->variables[1]);  // names are copies
}

// A default record holds no pools and T holds tokens only; R still becomes T's stack without the
// MINUS.
TEST(SommePile, NoPoolsOnEitherSideCopiesAndDropsTheOperator) {
  polonais R;
  auto T = Make({{tok::PI, tok::E, tok::PLUS}, {}, {}});
  somme_pile_pol(&R, T.get(), tok::MINUS);
  EXPECT_EQ(Read(R).pile, (std::vector<int>{tok::PI, tok::E, tok::PLUS}));
}

// An empty right record adds nothing, not even the operator, and leaves R's constant 3 in place.
TEST(SommePile, NothingToJoin) {
  auto R = Make({{0}, {3}, {}});
  polonais T;
  somme_pile_pol(R.get(), &T, tok::PLUS);
  EXPECT_EQ(Read(*R), (Contents{{0}, {3}, {}}));
}

// One operator of the join: the moins_div option given to the left record, and the codes expected
// after the two operands.
struct RewriteCase {
  int op;
  bool moins_div;
  std::vector<int> tail;
};

class SommePileRewrite : public ::testing::TestWithParam<RewriteCase> {};

TEST_P(SommePileRewrite, Operators) {
  const RewriteCase& c = GetParam();
  // R holds a (code -1) and b (code -2), and T borrows those pools, so only the handling of the
  // operator differs between cases.
  auto R = Make({{-1}, {}, {{"a", 0}, {"b", 0}}}, {c.moins_div, false});
  Sharing T(*R);
  push_pol(&T.borrowed, -2);
  somme_pile_pol(R.get(), &T.borrowed, c.op);
  std::vector<int> expected = {-1, -2};
  expected.insert(expected.end(), c.tail.begin(), c.tail.end());
  EXPECT_EQ(Read(*R).pile, expected);
}

// With moins_div off, a MINUS becomes NEG then PLUS and both divisions become INV then MUL, so a-b
// gives {-1, -2, NEG, PLUS}. With it on, they are kept as given. POW and SEMI are appended
// unchanged, and operator 0 appends nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, SommePileRewrite,
    ::testing::Values(RewriteCase{tok::MINUS, false, {tok::NEG, tok::PLUS}},
                      RewriteCase{tok::DIV, false, {tok::INV, tok::MUL}},
                      RewriteCase{tok::DIVIDE, false, {tok::INV, tok::MUL}},
                      RewriteCase{tok::MINUS, true, {tok::MINUS}},
                      RewriteCase{tok::DIV, true, {tok::DIV}},
                      RewriteCase{tok::DIVIDE, true, {tok::DIVIDE}},
                      RewriteCase{tok::POW, false, {tok::POW}},
                      RewriteCase{tok::SEMI, false, {tok::SEMI}},
                      RewriteCase{0, false, {}}));

// T's codes are recoded into R's pools. T's constant 2 (code 0) is already R's code 1, its 3 (code
// 1) is added as code 2, y (-1) is added as -2 and x (-2) is R's -1. So T's {0, 1, -1, -2} is
// appended as {1, 2, -2, -1}, and each name keeps its kind.
TEST(SommePile, RecodesTheOtherRecordsPools) {
  auto R = Make({{0, -1}, {1, 2}, {{"x", 8}}});
  auto T = Make({{0, 1, -1, -2}, {2, 3}, {{"y", 9}, {"x", 8}}});
  somme_pile_pol(R.get(), T.get(), tok::PLUS);
  EXPECT_EQ(Read(*R), (Contents{{0, -1, 1, 2, -2, -1, tok::PLUS}, {1, 2, 3},
                                {{"x", 8}, {"y", 9}}}));
}

// A left list joined term after term grows in the room its block keeps: every step gives
// the list a join into an exact copy of the left list gives, and a join that fails while
// recoding the other record's names leaves the grown list as it was.
TEST(SommePile, GrowingInPlaceGivesWhatAFreshJoinGives) {
  // Starts with the constant 1.5 (code 0) and the variable x (code -1).
  auto grown = Make({{-1}, {1.5}, {{"x", 0}}});
  const int ops[] = {tok::PLUS, tok::MINUS, tok::MUL, tok::DIV, tok::POW, 0};
  for (int step = 0; step < 200; ++step) {
    polonais fresh(*grown);  // a block of the list's exact size: the join must move it
    for (polonais* R : {grown.get(), &fresh}) {
      // Coded before T is built, because Sharing copies the pool pointer and count when
      // constructed; a constant coded afterwards would lie outside borrowed's copy of them.
      const int constant = coder_valeur_pol(double(step % 5), R);
      Sharing T(*R);
      // Every third step multiplies the constant 1.5 (code 0) by the new constant, and the other
      // steps multiply x (code -1).
      push_pol(&T.borrowed, step % 3 == 0 ? 0 : -1);
      push_pol(&T.borrowed, constant);
      push_pol(&T.borrowed, tok::MUL);
      // ops has six entries, so the operators cycle and every sixth step joins with operator 0.
      somme_pile_pol(R, &T.borrowed, ops[step % std::size(ops)]);
    }
    // Both records take identical steps, so any difference can only come from growing in place
    // rather than moving to a new block.
    ASSERT_EQ(Read(*grown), Read(fresh)) << "step " << step;
  }
  const Contents before = Read(*grown);
  QuietSignals quiet;
  auto other = Make({{-1, -2, tok::PLUS}, {}, {{"y", 0}, {"z", 0}}});
  // FailAllocationsAfter(1) lets one allocation succeed and fails every later one until it is set
  // back to -1.
  expr::testing::FailAllocationsAfter(1);  // the second name cannot be copied
  somme_pile_pol(grown.get(), other.get(), tok::PLUS);
  expr::testing::FailAllocationsAfter(-1);
  EXPECT_EQ(grown->erreur, expr::kErrMemory);
  Contents after = Read(*grown);
  // The pools are not compared here, only the stack.
  EXPECT_EQ(after.pile, before.pile);
}

// somme_rest sets D to F's stack followed by L's codes after the given index. Index 2 copies L
// from index 3, giving {2, SEMI}; index 4 starts past L's end, which leaves F's stack alone. D's
// earlier {7, 7, 7} is not kept.
TEST(SommeRest, FirstRecordThenTheListAfterIndex) {
  auto D = Make({{7, 7, 7}, {1}, {}});
  auto F = Make({{-1, -2}, {}, {}});
  auto L = Make({{0, 1, tok::SEMI, 2, tok::SEMI}, {}, {}});
  somme_rest(D.get(), F.get(), L.get(), 2);
  EXPECT_EQ(Read(*D).pile, (std::vector<int>{-1, -2, 2, tok::SEMI}));
  somme_rest(D.get(), F.get(), L.get(), 4);
  EXPECT_EQ(Read(*D).pile, (std::vector<int>{-1, -2}));
}

TEST(SommeRest, AnIndexOutsideTheListIsReported) {
  QuietSignals quiet;
  auto D = Make({{}, {}, {}});
  auto F = Make({{-1}, {}, {}});
  auto L = Make({{0, 1}, {}, {}});
  somme_rest(D.get(), F.get(), L.get(), -3);  // would read L from index -2
  // The out-of-range read is recorded as a signal under these two names.
  EXPECT_TRUE(QuietSignals::Reported("polonais", "Range_Error"));
  EXPECT_EQ(Read(*D).pile, (std::vector<int>{-1}));  // what was read before the fault
}

// One split: the text to compile, then the expected first element and the expected rest, each with
// its own pools.
struct SplitCase {
  const char* text;
  Contents first;
  Contents rest;
};

// gtest picks up this overload when printing a case, so a failure is named by its text.
void PrintTo(const SplitCase& c, std::ostream* os) { *os << c.text; }

class Split : public ::testing::TestWithParam<SplitCase> {};

TEST_P(Split, FirstElementAndTheOthers) {
  const SplitCase& c = GetParam();
  auto list = Compile(c.text);
  ASSERT_EQ(list->erreur, 0);
  const Contents before = Read(*list);
  polonais first, rest;
  // Each part gets its own pools, holding only the constants and names its codes use, in the order
  // they have in the list's pools. In "t;u;t*u" the rest keeps t as -1 and u as -2, whereas
  // compiling "u;t*u" alone numbers u first.
  rechercher_premier_elt_pt_virgule(&first, list.get(), &rest);
  EXPECT_EQ(Read(first), c.first);
  EXPECT_EQ(Read(rest), c.rest);
  EXPECT_EQ(Read(*list), before);  // the list is not changed
}

INSTANTIATE_TEST_SUITE_P(
    Table, Split,
    ::testing::Values(
        SplitCase{"t;u;t*u", {{-1}, {}, {{"t", P}}},
                  {{-2, -1, -2, tok::MUL, tok::SEMI}, {}, {{"t", P}, {"u", P}}}},
        SplitCase{"u;t*u", {{-1}, {}, {{"u", P}}}, {{-2, -1, tok::MUL}, {}, {{"u", P}, {"t", P}}}},
        SplitCase{"x", {{-1}, {}, {{"x", P}}}, {}},
        SplitCase{"a;b;c", {{-1}, {}, {{"a", P}}}, {{-1, -2, tok::SEMI}, {}, {{"b", P}, {"c", P}}}},
        SplitCase{"a+b;c", {{-1, -2, tok::PLUS}, {}, {{"a", P}, {"b", P}}}, {{-1}, {}, {{"c", P}}}},
        SplitCase{"f(x);y", {{-2, -1}, {}, {{"f", F}, {"x", P}}}, {{-1}, {}, {{"y", P}}}},
        SplitCase{"2;3x;2", {{0}, {2}, {}}, {{1, -1, tok::MUL, 0, tok::SEMI}, {2, 3}, {{"x", P}}}},
        SplitCase{"SIN(x)-1;[0;1]", {{-1, tok::SIN, 0, tok::NEG, tok::PLUS}, {1}, {{"x", P}}},
                  {{1, 0, tok::SEMI, tok::INTERVAL_CC}, {1, 0}, {}}},
        // "¬" is no operator of the replay: it stays in the rest.
        SplitCase{"x;y" MR_NOT "z", {{-1}, {}, {{"x", P}}},
                  {{-1, -2, tok::NOT}, {}, {{"y", P}, {"z", P}}}},
        SplitCase{"{1;2};{3;4}", {{0, 1, tok::SEMI, tok::BRACES}, {1, 2}, {}},
                  {{0, 1, tok::SEMI, tok::BRACES}, {3, 4}, {}}}));

// A default record has an empty stack, so nothing is split, and first and rest keep their old
// stacks and pools.
TEST(Split, EmptyListLeavesBothAsTheyWere) {
  polonais list;
  auto first = Make({{0}, {9}, {}});
  auto rest = Make({{-1}, {}, {{"q", 0}}});
  rechercher_premier_elt_pt_virgule(first.get(), &list, rest.get());
  EXPECT_EQ(Read(*first), (Contents{{0}, {9}, {}}));
  EXPECT_EQ(Read(*rest), (Contents{{-1}, {}, {{"q", 0}}}));
}

TEST(Split, RestsOldNamesAndConstantsAreReleased) {
  // Sanitizer builds report the old names as leaks if they are overwritten.
  auto list = Compile("x;y+2");
  auto first = Make({{-1, 0}, {4}, {{"old1", 0}, {"old2", 0}}});
  auto rest = Make({{-1, -2, 0}, {5}, {{"p", 0}, {"q", 0}, {"r", 0}}});
  // first and rest already hold stacks, constants and names; the split replaces all of them, so
  // rest's constant 5 and its names p, q and r are gone.
  rechercher_premier_elt_pt_virgule(first.get(), list.get(), rest.get());
  EXPECT_EQ(Read(*first), (Contents{{-1}, {}, {{"x", P}}}));
  EXPECT_EQ(Read(*rest), (Contents{{-1, 0, tok::PLUS}, {2}, {{"y", P}}}));
}

TEST(Split, ListThatIsAlsoTheRest) {
  auto list = Compile("a;b;c");
  polonais first;
  // The same record is passed as list and rest. The first element must still come out whole, and
  // the list then holds b;c renumbered from -1.
  rechercher_premier_elt_pt_virgule(&first, list.get(), list.get());
  EXPECT_EQ(Read(first), (Contents{{-1}, {}, {{"a", P}}}));
  EXPECT_EQ(Read(*list), (Contents{{-1, -2, tok::SEMI}, {}, {{"b", P}, {"c", P}}}));
}

TEST(Split, RepeatedSplitsWalkAParametricSurface) {
  auto list = Compile("t*u;u;t+u");
  std::vector<Contents> parts;
  polonais current;
  // A copy, so the splits never touch the compiled list.
  current = *list;
  // Each pass moves one element to parts and keeps the rest. A one-element list leaves an empty
  // rest, as the "x" case shows, which ends the loop after three passes.
  while (current.nb_pile > 0) {
    polonais first, rest;
    rechercher_premier_elt_pt_virgule(&first, &current, &rest);
    parts.push_back(Read(first));
    // Copied before first and rest are destroyed at the end of the pass.
    current = rest;
  }
  ASSERT_EQ(parts.size(), 3u);
  EXPECT_EQ(parts[0], (Contents{{-1, -2, tok::MUL}, {}, {{"t", P}, {"u", P}}}));
  EXPECT_EQ(parts[1], (Contents{{-1}, {}, {{"u", P}}}));
  EXPECT_EQ(parts[2], (Contents{{-1, -2, tok::PLUS}, {}, {{"t", P}, {"u", P}}}));
}

// Lists the compiler never makes: the replay ignores tokens that find too few records.
struct MalformedCase {
  Contents list;
  std::vector<int> first;
  std::vector<int> rest;
};

class SplitMalformed : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(SplitMalformed, StaysInsideItsStack) {
  const MalformedCase& c = GetParam();
  // Built directly, without the compiler, so the stack can hold operators whose operands are
  // missing.
  auto list = Make(c.list);
  polonais first, rest;
  rechercher_premier_elt_pt_virgule(&first, list.get(), &rest);
  EXPECT_EQ(Read(first).pile, c.first);
  EXPECT_EQ(Read(rest).pile, c.rest);
}

// In {0, PLUS, SEMI}, PLUS and SEMI each find one record where they need two, so both are skipped:
// first is {0} and the rest is empty.
INSTANTIATE_TEST_SUITE_P(
    Table, SplitMalformed,
    ::testing::Values(
        MalformedCase{{{tok::PLUS}, {}, {}}, {}, {}},
        MalformedCase{{{tok::SIN}, {}, {}}, {}, {}},
        MalformedCase{{{tok::SEMI, tok::SEMI}, {}, {}}, {}, {}},
        MalformedCase{{{0, tok::PLUS, tok::SEMI}, {1}, {}}, {0}, {}},
        MalformedCase{{{0, 0, tok::SEMI, tok::SEMI, tok::MUL}, {1}, {}},
                      {0}, {0, tok::SEMI, tok::MUL}},
        MalformedCase{{{tok::MAT, tok::NOT, tok::ROOT}, {}, {}}, {}, {}},
        MalformedCase{{{0, 0, 0}, {1}, {}}, {0}, {}}));

class SplitMemory : public ::testing::Test {
 protected:
  // Resets the injection even when a test stops on a failed assertion, so later tests allocate
  // normally.
  void TearDown() override { expr::testing::FailAllocationsAfter(-1); }
};

// For n = 0, 1, 2 and so on, allocation fails after n successes until one split completes. Each
// failing run must mark both parts with kErrMemory and record a signal. The first complete run
// must match the reference split made before any injection.
TEST_F(SplitMemory, EveryFailureIsReportedInBothParts) {
  QuietSignals quiet;
  auto list = Compile("x*y;2+x;y");
  polonais goodFirst, goodRest;
  rechercher_premier_elt_pt_virgule(&goodFirst, list.get(), &goodRest);
  bool succeeded = false;
  for (long n = 0; n < 500 && !succeeded; ++n) {
    polonais first, rest;
    // Cleared for each run, so the check below sees only this run's signals.
    UDebugging::ClearRecordedSignals();
    expr::testing::FailAllocationsAfter(n);
    rechercher_premier_elt_pt_virgule(&first, list.get(), &rest);
    // Reset straight after the call, so the reads and comparisons below allocate normally.
    expr::testing::FailAllocationsAfter(-1);
    if (first.erreur == expr::kErrMemory) {
      EXPECT_EQ(rest.erreur, expr::kErrMemory);
      EXPECT_FALSE(UDebugging::RecordedSignals().empty());
    } else {
      EXPECT_EQ(Read(first), Read(goodFirst)) << n;
      EXPECT_EQ(Read(rest), Read(goodRest)) << n;
      succeeded = true;
    }
  }
  // Within 500 runs, the split must finish once with no failure.
  EXPECT_TRUE(succeeded);
  // Even after all the failed runs, the list must still equal a fresh compile.
  EXPECT_EQ(Read(*list), Read(*Compile("x*y;2+x;y")));
}

}  // namespace
