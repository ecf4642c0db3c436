// The listing's row records: copies of their FSSpecs, owned only while live, told apart from
// any other pointer, known as rows once the control reports them, and their blocks gone
// with the last one.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <vector>

#include "filedialogs/NavRecordPool.h"

using filedialogs::NavRecordPool;

namespace {

FSSpec SpecNamed(const std::string& name, SInt32 parID = 20) {
  FSSpec spec{};
  spec.vRefNum = -3;
  spec.parID = parID;
  spec.name[0] = UInt8(name.size());
  std::memcpy(spec.name + 1, name.data(), name.size());
  return spec;
}

TEST(NavRecordPool, RecordsCopyTheirSpecAndCutTheNameAtSixtyThreeBytes) {
  NavRecordPool pool;
  const FSSpec* a = pool.Make(SpecNamed("note.txt"));
  FSSpec longer = SpecNamed(std::string(63, 'n'));
  longer.name[0] = 70;  // a length past the field, as a damaged record has it
  const FSSpec* b = pool.Make(longer);
  EXPECT_EQ(SInt16(a->vRefNum), -3);  // copies: the record's fields are packed
  EXPECT_EQ(SInt32(a->parID), 20);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(a->name + 1), a->name[0]), "note.txt");
  EXPECT_EQ(b->name[0], 63);
  EXPECT_NE(a, b);
  EXPECT_EQ(pool.Count(), 2u);
}

TEST(NavRecordPool, OnlyLiveRecordsOfThePoolAreOwned) {
  NavRecordPool pool;
  std::vector<FSSpec*> made;
  for (int i = 0; i < 2500; ++i) made.push_back(pool.Make(SpecNamed("f" + std::to_string(i))));
  EXPECT_EQ(std::set<FSSpec*>(made.begin(), made.end()).size(), made.size());
  FSSpec onStack = SpecNamed("x");
  NavRecordPool other;
  FSSpec* foreign = other.Make(SpecNamed("y"));
  struct Case {
    const char* what;
    const FSSpec* record;
    bool owned;
  };
  const Case cases[] = {
      {"the first record", made.front(), true},
      {"a record of a later block", made[1500], true},
      {"the last record", made.back(), true},
      {"a record on the stack", &onStack, false},
      {"another pool's record", foreign, false},
      {"inside a record", reinterpret_cast<const FSSpec*>(
                              reinterpret_cast<const char*>(made[10]) + 2), false},
      {"no record", nullptr, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(pool.Owns(c.record), c.owned);
  }
  EXPECT_FALSE(pool.Free(&onStack));
  EXPECT_FALSE(pool.Free(foreign));
  EXPECT_TRUE(pool.Free(made[1500]));
  EXPECT_FALSE(pool.Owns(made[1500]));
  EXPECT_FALSE(pool.Free(made[1500]));  // once only
  EXPECT_EQ(pool.Count(), 2499u);
  // A freed record's place serves the next one.
  EXPECT_EQ(pool.Make(SpecNamed("again")), made[1500]);
}

TEST(NavRecordPool, RowsReportedByTheControlAreNotAskedAboutAgain) {
  NavRecordPool pool;
  FSSpec* row = pool.Make(SpecNamed("row"));
  FSSpec* stray = pool.Make(SpecNamed("stray"));
  FSSpec onStack = SpecNamed("x");
  EXPECT_EQ(pool.Unconfirmed().size(), 2u);
  EXPECT_TRUE(pool.MarkRow(row));
  EXPECT_FALSE(pool.MarkRow(&onStack));
  EXPECT_EQ(pool.Unconfirmed(), std::vector<FSSpec*>{stray});
  // A freed row's place, handed out again, is no row until reported.
  ASSERT_TRUE(pool.Free(row));
  EXPECT_FALSE(pool.MarkRow(row));
  FSSpec* next = pool.Make(SpecNamed("next"));
  EXPECT_EQ(next, row);
  EXPECT_EQ(pool.Unconfirmed().size(), 2u);
}

TEST(NavRecordPool, TheLastRecordGoneTheBlocksGoToo) {
  NavRecordPool pool;
  std::vector<FSSpec*> made;
  for (int i = 0; i < 1500; ++i) made.push_back(pool.Make(SpecNamed("f")));
  for (FSSpec* record : made) ASSERT_TRUE(pool.Free(record));
  EXPECT_EQ(pool.Count(), 0u);
  for (FSSpec* record : made) EXPECT_FALSE(pool.Owns(record));
  EXPECT_TRUE(pool.Unconfirmed().empty());
  FSSpec* fresh = pool.Make(SpecNamed("fresh"));
  EXPECT_TRUE(pool.Owns(fresh));
  EXPECT_EQ(pool.Count(), 1u);
}

}  // namespace
