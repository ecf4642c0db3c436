// Descriptors, lists and records: typed data in and out, indexes, coercions, ownership.
#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <vector>

#include "toolbox/appleevents/AEDataModel.h"

namespace {

// The descriptor count is recorded before the test and compared after it. Every descriptor a test
// creates, duplicates or gets back must therefore be disposed.
class AEDataModelTest : public testing::Test {
 protected:
  void SetUp() override { mLive = toolbox::appleevents::LiveDescriptorCount(); }
  void TearDown() override { EXPECT_EQ(toolbox::appleevents::LiveDescriptorCount(), mLive); }
  long mLive = 0;
};

TEST_F(AEDataModelTest, DescriptorKeepsTypeAndBytes) {
  AEDesc d;
  const char text[] = "hello";
  // The length 5 leaves out the string's terminating zero.
  ASSERT_EQ(AECreateDesc(typeChar, text, 5, &d), noErr);
  EXPECT_EQ(d.descriptorType, typeChar);
  EXPECT_EQ(AEGetDescDataSize(&d), 5);
  char buf[8] = {};
  // Only 3 bytes are copied. The zeroed buffer then reads as "hel".
  EXPECT_EQ(AEGetDescData(&d, buf, 3), noErr);  // at most what fits
  EXPECT_STREQ(buf, "hel");
  AEDesc copy;
  // The duplicate is independent: after the original is disposed, the copy still holds 5 bytes.
  AEDuplicateDesc(&d, &copy);
  AEDisposeDesc(&d);
  EXPECT_EQ(d.descriptorType, typeNull);
  EXPECT_EQ(AEGetDescDataSize(&copy), 5);
  AEDisposeDesc(&copy);
}

TEST_F(AEDataModelTest, ListPutGetCountReplaceDelete) {
  AEDescList list;
  // A list is ordered and has no keys. Passing nullptr and 0 gives it no shared prefix.
  ASSERT_EQ(AECreateList(nullptr, 0, false, &list), noErr);
  SInt32 a = 10, b = 20, c = 30;
  // Indexes 1 to count replace an item, while 0 or count + 1 append. Here the list goes [10], then
  // [10, 20]. Index 4 is past count + 1, so it is refused. Index 1 then makes the list [30, 20].
  EXPECT_EQ(AEPutPtr(&list, 0, typeSInt32, &a, 4), noErr);  // 0 appends
  EXPECT_EQ(AEPutPtr(&list, 2, typeSInt32, &b, 4), noErr);  // count + 1 appends
  EXPECT_EQ(AEPutPtr(&list, 4, typeSInt32, &c, 4), errAEIllegalIndex);
  EXPECT_EQ(AEPutPtr(&list, 1, typeSInt32, &c, 4), noErr);  // replaces
  long count = 0;
  AECountItems(&list, &count);
  EXPECT_EQ(count, 2);
  AEKeyword key;
  AEDesc item;
  ASSERT_EQ(AEGetNthDesc(&list, 1, typeWildCard, &key, &item), noErr);
  // List items carry no key, so typeWildCard comes back as the key.
  EXPECT_EQ(key, typeWildCard);
  SInt32 v = 0;
  AEGetDescData(&item, &v, 4);
  EXPECT_EQ(v, 30);
  AEDisposeDesc(&item);
  // Valid indexes run from 1 to count, so 3 and 0 are both refused.
  EXPECT_EQ(AEGetNthDesc(&list, 3, typeWildCard, &key, &item), errAEIllegalIndex);
  EXPECT_EQ(AEGetNthDesc(&list, 0, typeWildCard, &key, &item), errAEIllegalIndex);
  DescType t;
  Size n;
  SInt16 s = 0;
  // Item 2 is stored as an SInt32 holding 20 and is read as an SInt16. t reports the type after
  // coercion.
  EXPECT_EQ(AEGetNthPtr(&list, 2, typeSInt16, &key, &t, &s, 2, &n), noErr);  // coerced
  EXPECT_EQ(s, 20);
  EXPECT_EQ(t, typeSInt16);
  // Deleting item 1 leaves [20].
  EXPECT_EQ(AEDeleteItem(&list, 1), noErr);
  AECountItems(&list, &count);
  EXPECT_EQ(count, 1);
  AEDisposeDesc(&list);
}

TEST_F(AEDataModelTest, NestedListsAreCopiedIn) {
  AEDescList outer, inner;
  AECreateList(nullptr, 0, false, &outer);
  AECreateList(nullptr, 0, false, &inner);
  Boolean t = true;
  AEPutPtr(&inner, 0, typeBoolean, &t, 1);
  // The inner list is copied into the outer list, so disposing the inner list afterwards does not
  // empty the outer one's item.
  AEPutDesc(&outer, 0, &inner);
  AEDisposeDesc(&inner);  // the outer list holds its own copy
  AEDesc got;
  // A null keyword pointer is accepted when the caller does not want the key.
  ASSERT_EQ(AEGetNthDesc(&outer, 1, typeAEList, nullptr, &got), noErr);
  long count = 0;
  AECountItems(&got, &count);
  EXPECT_EQ(count, 1);
  AEDisposeDesc(&got);
  AEDisposeDesc(&outer);
}

TEST_F(AEDataModelTest, RecordKeys) {
  AERecord rec;
  // Passing true makes a record, whose items are looked up by keyword.
  AECreateList(nullptr, 0, true, &rec);
  SInt32 one = 1, two = 2;
  AEPutKeyPtr(&rec, FourCC("----"), typeSInt32, &one, 4);
  // A second put with the same keyword replaces the first, so the count stays at 1 and the value
  // read back is 2.
  AEPutKeyPtr(&rec, FourCC("----"), typeSInt32, &two, 4);  // replaces
  long count;
  AECountItems(&rec, &count);
  EXPECT_EQ(count, 1);
  SInt32 v;
  DescType t;
  Size n;
  EXPECT_EQ(AEGetKeyPtr(&rec, FourCC("----"), typeSInt32, &t, &v, 4, &n), noErr);
  EXPECT_EQ(v, 2);
  EXPECT_EQ(AEGetKeyPtr(&rec, FourCC("none"), typeSInt32, &t, &v, 4, &n), errAEDescNotFound);
  AEKeyword key;
  AEDesc d;
  // Getting a record item by position also returns its keyword.
  AEGetNthDesc(&rec, 1, typeWildCard, &key, &d);
  EXPECT_EQ(key, FourCC("----"));
  AEDisposeDesc(&d);
  AEDisposeDesc(&rec);
}

// The first two cases take their data from typed variables instead of bytes.
struct Coercion {
  DescType from;
  std::vector<unsigned char> bytes;
  DescType to;
  OSErr result;
};

TEST_F(AEDataModelTest, Coercions) {
  SInt32 big = 100000, small = -5;
  SInt16 s16 = 7;
  const Coercion cases[] = {
      {typeSInt32, {}, typeSInt16, errAECoercionFail},
      {typeSInt16, {}, typeSInt32, noErr},
      {typeChar, {'a', 'b'}, typeUTF8Text, noErr},
      {typeChar, {'a'}, typeFSS, errAECoercionFail},
      {typeFSS, {1, 2, 3}, typeWildCard, noErr},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Coercion& c = cases[i];
    AEDesc d, r;
    if (i == 0) AECreateDesc(c.from, &big, 4, &d);
    else if (i == 1) AECreateDesc(c.from, &s16, 2, &d);
    else AECreateDesc(c.from, c.bytes.data(), Size(c.bytes.size()), &d);
    EXPECT_EQ(AECoerceDesc(&d, c.to, &r), c.result) << i;
    if (c.result == noErr && c.to != typeWildCard) {
      EXPECT_EQ(r.descriptorType, c.to) << i;
    }
    AEDisposeDesc(&r);
    AEDisposeDesc(&d);
  }
  AEDesc d, r;
  // -5 fits in 16 bits, so the narrowing succeeds and the sign is kept.
  AECreateDesc(typeSInt32, &small, 4, &d);
  ASSERT_EQ(AECoerceDesc(&d, typeSInt16, &r), noErr);
  SInt16 back;
  AEGetDescData(&r, &back, 2);
  EXPECT_EQ(back, -5);
  AEDisposeDesc(&r);
  AEDisposeDesc(&d);
}

TEST_F(AEDataModelTest, PlainDescriptorIsNotAList) {
  AEDesc d;
  SInt32 v = 1;
  AECreateDesc(typeSInt32, &v, 4, &d);
  long count = 9;
  // A descriptor that is not a list is refused by the list calls, whether counting or putting.
  EXPECT_EQ(AECountItems(&d, &count), errAEWrongDataType);
  EXPECT_EQ(AEPutPtr(&d, 0, typeSInt32, &v, 4), errAEWrongDataType);
  AEDisposeDesc(&d);
}

}  // namespace
