// Items and flavours of a drag: order, flags, data reads, promises kept through the send
// proc, and the errors that name what is missing.
#include <functional>
#include <string>
#include <vector>

#include "tests/toolbox/drag/DragTestSupport.h"

namespace drag_test {
namespace {

using FlavorTest = DragTest;

// Flavours added under one reference go to one item, so three flavours make two items. Items are
// numbered from 1 in the order their references first appear. The large reference shows the full
// pointer-sized value comes back.
TEST_F(FlavorTest, ItemsAndFlavoursKeepTheirOrderFlagsAndData) {
  DragRef d = nullptr;
  ASSERT_EQ(NewDrag(&d), noErr);
  const DragItemRef big = DragItemRef(0x7FFF12345678ull);  // item references are pointer-sized
  ASSERT_EQ(AddDragItemFlavor(d, 7, FourCC("2DVi"), "0123456789abcdef", 16, 0), noErr);
  ASSERT_EQ(AddDragItemFlavor(d, 7, FourCC("PICT"), "pict", 4, flavorNotSaved), noErr);
  ASSERT_EQ(AddDragItemFlavor(d, big, flavorTypeHFS, "h", 1, flavorSenderOnly), noErr);

  UInt16 n = 0;
  ASSERT_EQ(CountDragItems(d, &n), noErr);
  EXPECT_EQ(n, 2);
  DragItemRef ref = 0;
  ASSERT_EQ(GetDragItemReferenceNumber(d, 1, &ref), noErr);
  EXPECT_EQ(ref, 7u);
  ASSERT_EQ(GetDragItemReferenceNumber(d, 2, &ref), noErr);
  EXPECT_EQ(ref, big);

  // Index is the flavour's 1-based place within its own item, not within the drag.
  struct Case {
    DragItemRef item;
    UInt16 index;
    FlavorType type;
    FlavorFlags flags;
    std::string data;
  };
  const Case cases[] = {
      {7, 1, FourCC("2DVi"), 0, "0123456789abcdef"},
      {7, 2, FourCC("PICT"), flavorNotSaved, "pict"},
      {big, 1, flavorTypeHFS, flavorSenderOnly, "h"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.data);
    FlavorType type = 0;
    ASSERT_EQ(GetFlavorType(d, c.item, c.index, &type), noErr);
    EXPECT_EQ(type, c.type);
    // Preset to 99 so that a call leaving flags unwritten cannot pass as 0.
    FlavorFlags flags = 99;
    ASSERT_EQ(GetFlavorFlags(d, c.item, c.type, &flags), noErr);
    EXPECT_EQ(flags, c.flags);
    Size size = 0;
    ASSERT_EQ(GetFlavorDataSize(d, c.item, c.type, &size), noErr);
    EXPECT_EQ(size, Size(c.data.size()));
    std::string buf(64, '\0');
    Size room = Size(buf.size());
    // Room goes in as the buffer's 64 bytes and comes back as the count copied.
    ASSERT_EQ(GetFlavorData(d, c.item, c.type, buf.data(), &room, 0), noErr);
    EXPECT_EQ(buf.substr(0, std::size_t(room)), c.data);
  }
  UInt16 flavours = 0;
  ASSERT_EQ(CountDragItemFlavors(d, 7, &flavours), noErr);
  EXPECT_EQ(flavours, 2);
  EXPECT_EQ(DisposeDrag(d), noErr);
}

TEST_F(FlavorTest, DataReadsFromAnOffsetIntoASmallBuffer) {
  DragRef d = TextDrag();
  // Writing 2 bytes at offset 5 of the three-byte text grows the data to 7 bytes. Only "abc" and
  // "XY" are compared, never the two bytes between.
  ASSERT_EQ(SetDragItemFlavorData(d, 1, FourCC("TEXT"), "XY", 2, 5), noErr);  // grows: abc??XY
  struct Case {
    UInt32 offset;
    Size room;
    std::string expected;
  };
  // A read returns min(room, size − offset) bytes. At offset 5 with room 10, only "XY" remains. An
  // offset at or past the end, or a room of 0, gives zero bytes and still noErr.
  const Case cases[] = {
      {0, 3, "abc"}, {1, 2, "bc"}, {5, 10, "XY"}, {7, 4, ""}, {100, 4, ""}, {0, 0, ""},
  };
  for (const Case& c : cases) {
    char buf[16] = {};
    Size room = c.room;
    ASSERT_EQ(GetFlavorData(d, 1, FourCC("TEXT"), buf, &room, c.offset), noErr);
    EXPECT_EQ(std::string(buf, std::size_t(room)), c.expected) << "offset " << c.offset;
  }
  Size size = 0;
  GetFlavorDataSize(d, 1, FourCC("TEXT"), &size);
  EXPECT_EQ(size, 7);
  DisposeDrag(d);
}

// A send proc that fills 'JPEG' with a fixed text and counts how often it is asked.
struct Sender {
  // Counts the calls; a kept promise must leave this at 1.
  int calls = 0;
  OSErr answer = noErr;
  // When false, the proc returns its answer without storing data, which leaves the promise unkept.
  bool fill = true;
  FlavorType lastType = 0;
  DragItemRef lastItem = 0;
  DragRef lastDrag = nullptr;
};

// The proc stores 9 bytes under the item and type it is asked for, then returns the preset answer.
// It returns that answer whether or not it filled the data.
OSErr SendData(FlavorType type, void* refCon, DragItemRef item, DragRef drag) {
  auto* s = static_cast<Sender*>(refCon);
  ++s->calls;
  s->lastType = type;
  s->lastItem = item;
  s->lastDrag = drag;
  if (s->fill) SetDragItemFlavorData(drag, item, type, "jpeg-data", 9, 0);
  return s->answer;
}

// A flavour added with no data is marked promised. The first reader, here GetFlavorDataSize, calls
// the send proc. Its stored data then replaces the promise and clears the flag to 0.
TEST_F(FlavorTest, PromisedDataIsAskedOnceAndKept) {
  DragRef d = nullptr;
  NewDrag(&d);
  Sender sender;
  ASSERT_EQ(AddDragItemFlavor(d, 1, FourCC("JPEG"), nullptr, 0, 0), noErr);
  ASSERT_EQ(SetDragSendProc(d, &SendData, &sender), noErr);
  FlavorFlags flags = 0;
  GetFlavorFlags(d, 1, FourCC("JPEG"), &flags);
  EXPECT_EQ(flags, flavorDataPromised);
  EXPECT_EQ(sender.calls, 0);  // nothing is asked before a receiver reads

  Size size = 0;
  ASSERT_EQ(GetFlavorDataSize(d, 1, FourCC("JPEG"), &size), noErr);
  EXPECT_EQ(size, 9);
  char buf[16] = {};
  Size room = sizeof buf;
  ASSERT_EQ(GetFlavorData(d, 1, FourCC("JPEG"), buf, &room, 0), noErr);
  // The second read finds stored data and must not ask the sender again; calls stays 1.
  ASSERT_EQ(GetFlavorData(d, 1, FourCC("JPEG"), buf, &room, 0), noErr);
  EXPECT_EQ(std::string(buf, std::size_t(room)), "jpeg-data");
  EXPECT_EQ(sender.calls, 1);
  EXPECT_EQ(sender.lastType, FourCC("JPEG"));
  EXPECT_EQ(sender.lastItem, 1u);
  EXPECT_EQ(sender.lastDrag, d);
  GetFlavorFlags(d, 1, FourCC("JPEG"), &flags);
  EXPECT_EQ(flags, 0u);
  DisposeDrag(d);
}

// A send proc that reads the flavour it is asked for, which would ask itself for ever.
OSErr SelfReadingSend(FlavorType type, void* refCon, DragItemRef item, DragRef drag) {
  // refCon points at an OSErr that receives the nested read's result. The proc itself always
  // returns noErr.
  char buf[4];
  Size room = sizeof buf;
  *static_cast<OSErr*>(refCon) = GetFlavorData(drag, item, type, buf, &room, 0);
  return noErr;
}

// Each case runs on a fresh TextDrag, whose item 1 has a TEXT flavour, and disposes it afterwards.
// The final LiveDragCount also catches drags that the cases themselves create.
TEST_F(FlavorTest, MissingThingsAreNamedByTheirErrors) {
  // Fields in order are calls, answer and fill. This sender stores data yet answers -36, and the
  // read must still fail.
  Sender failing{0, -36, true};
  Sender silent{0, noErr, false};
  OSErr inner = noErr;
  struct Case {
    const char* what;
    std::function<OSErr(DragRef)> call;
    OSErr expected;
  };
  char buf[8];
  // Room is reset to 8 on each call, so one case's read cannot shrink the next.
  auto read = [&buf](DragRef d, DragItemRef item, FlavorType type) {
    Size room = sizeof buf;
    return GetFlavorData(d, item, type, buf, &room, 0);
  };
  const Case cases[] = {
      {"no drag", [](DragRef) { UInt16 n; return CountDragItems(nullptr, &n); }, badDragRefErr},
      {"unknown item", [&](DragRef d) { return read(d, 2, FourCC("TEXT")); }, badDragItemErr},
      {"unknown flavour", [&](DragRef d) { return read(d, 1, FourCC("PICT")); }, badDragFlavorErr},
      {"flags of unknown flavour",
       [](DragRef d) { FlavorFlags f; return GetFlavorFlags(d, 1, FourCC("PICT"), &f); },
       badDragFlavorErr},
      {"second flavour of one type",
       [](DragRef d) { return AddDragItemFlavor(d, 1, FourCC("TEXT"), "x", 1, 0); },
       duplicateFlavorErr},
      {"promise without send proc",
       [&](DragRef d) {
         AddDragItemFlavor(d, 1, FourCC("JPEG"), nullptr, 0, 0);
         return read(d, 1, FourCC("JPEG"));
       },
       cantGetFlavorErr},
      {"send proc fails",
       [&](DragRef d) {
         AddDragItemFlavor(d, 1, FourCC("JPEG"), nullptr, 0, 0);
         SetDragSendProc(d, &SendData, &failing);
         return read(d, 1, FourCC("JPEG"));
       },
       cantGetFlavorErr},
      {"send proc gives nothing",
       [&](DragRef d) {
         AddDragItemFlavor(d, 1, FourCC("JPEG"), nullptr, 0, 0);
         SetDragSendProc(d, &SendData, &silent);
         // This sender answers noErr but stores nothing; even asking for the size must report the
         // flavour as unobtainable.
         Size s;
         return GetFlavorDataSize(d, 1, FourCC("JPEG"), &s);
       },
       cantGetFlavorErr},
      {"send proc reads its own promise",
       [&](DragRef d) {
         AddDragItemFlavor(d, 1, FourCC("JPEG"), nullptr, 0, 0);
         SetDragSendProc(d, &SelfReadingSend, &inner);
         // The outer read's result is discarded; the case checks the error seen by the read nested
         // inside the send proc.
         read(d, 1, FourCC("JPEG"));
         return inner;
       },
       cantGetFlavorErr},
      {"item index 0",
       [](DragRef d) { DragItemRef r; return GetDragItemReferenceNumber(d, 0, &r); },
       badDragItemErr},
      {"item index past the end",
       [](DragRef d) { DragItemRef r; return GetDragItemReferenceNumber(d, 2, &r); },
       badDragItemErr},
      {"flavour index past the end",
       [](DragRef d) { FlavorType t; return GetFlavorType(d, 1, 2, &t); }, badDragFlavorErr},
      {"set data of unknown flavour",
       [](DragRef d) { return SetDragItemFlavorData(d, 1, FourCC("PICT"), "x", 1, 0); },
       badDragFlavorErr},
      {"set data of unknown item",
       [](DragRef d) { return SetDragItemFlavorData(d, 9, FourCC("TEXT"), "x", 1, 0); },
       badDragItemErr},
      {"bounds of unknown item",
       [](DragRef d) { Rect r{}; return SetDragItemBounds(d, 9, &r); }, badDragItemErr},
      {"disposed drag",
       [](DragRef d) {
         DragRef gone = nullptr;
         NewDrag(&gone);
         DisposeDrag(gone);
         // A second dispose of the same drag must be recognised as a bad reference.
         return DisposeDrag(gone);
       },
       badDragRefErr},
  };
  for (const Case& c : cases) {
    DragRef d = TextDrag();
    EXPECT_EQ(c.call(d), c.expected) << c.what;
    DisposeDrag(d);
  }
  EXPECT_EQ(toolbox::drag::LiveDragCount(), 0);
}

TEST_F(FlavorTest, ItemBoundsAreKept) {
  DragRef d = TextDrag();
  const Rect r = R(10, 20, 110, 80);
  ASSERT_EQ(SetDragItemBounds(d, 1, &r), noErr);
  Rect back{};
  ASSERT_EQ(GetDragItemBounds(d, 1, &back), noErr);
  EXPECT_TRUE(EqualRect(&r, &back));
  DisposeDrag(d);
}

}  // namespace
}  // namespace drag_test
