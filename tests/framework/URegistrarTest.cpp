// The class registry: stream constructors by class ID, replacement on a second
// registration, implementation IDs, safe conversion of what was made, unknown IDs.
#include <gtest/gtest.h>

#include "framework/LDataStream.h"
#include "framework/URegistrar.h"

namespace {

struct Base {
  virtual ~Base() = default;
  int first = 0;
};
struct Other {
  virtual ~Other() = default;
  int second = 7;
};
struct Made : Base, Other {
  explicit Made(LStream* s) { *s >> value; }
  SInt16 value = 0;
};
struct Replacement : Base {
  explicit Replacement(LStream*) {}
};
struct WithImp : Base {
  WithImp(LStream*, ClassIDT imp) : impID(imp) {}
  ClassIDT impID;
};
// Virtual bases lie at different places in objects of different classes.
struct Root {
  virtual ~Root() = default;
  int root = 3;
};
struct Left : virtual Root {
  int left = 4;
};
struct Right : virtual Root {
  int right = 5;
};
struct Diamond : Left, Right {
  explicit Diamond(LStream*) {}
  int diamond = 6;
};
struct Deeper : Diamond {
  explicit Deeper(LStream* s) : Diamond(s) {}
  double padding[3] = {};
};
// A Deeper, then a Diamond, in turn.
Left* MakeAsLeft(LStream* s) {
  static bool deeper = false;
  deeper = !deeper;
  if (deeper) return new Deeper(s);
  return new Diamond(s);
}

int gDeleted = 0;
struct Counted : Base {
  explicit Counted(LStream*) {}
  ~Counted() override { ++gDeleted; }
};

class URegistrarTest : public testing::Test {
 protected:
  void SetUp() override { URegistrar::UnregisterAll(); }
  void TearDown() override { URegistrar::UnregisterAll(); }
  unsigned char mBytes[2] = {0x01, 0x02};
  LDataStream mStream{mBytes, 2};
};

TEST_F(URegistrarTest, BuildsFromTheStreamAndConvertsToEachBase) {
  URegistrar::RegisterClass<Made>(FourCC("made"));
  SStreamObject o = URegistrar::CreateObject(FourCC("made"), &mStream);
  ASSERT_TRUE(o);
  EXPECT_EQ(o.GetClassID(), FourCC("made"));
  ASSERT_NE(o.As<Made>(), nullptr);
  EXPECT_EQ(o.As<Made>()->value, 0x0102);
  EXPECT_EQ(o.As<Other>()->second, 7);  // the second base, at its own address
  EXPECT_EQ(static_cast<Made*>(o.As<Other>()), o.As<Made>());
  EXPECT_EQ(o.As<Replacement>(), nullptr);
  o.Delete();
  EXPECT_FALSE(o);
}

// Each conversion gives the base of this very object, the first time and the next ones
// (which reuse where the base was found), for objects of exactly the registered class and
// for objects of other classes a creator hands back as a base, whose virtual base lies
// elsewhere in each.
TEST_F(URegistrarTest, ConversionsToVirtualBasesHoldForEveryObject) {
  URegistrar::RegisterClass<Diamond>(FourCC("diam"));
  URegistrar::RegisterClass<Left>(FourCC("left"), &MakeAsLeft);
  for (int pass = 0; pass < 4; ++pass) {
    SStreamObject exact = URegistrar::CreateObject(FourCC("diam"), &mStream);
    Diamond* d = exact.As<Diamond>();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(exact.As<Root>(), static_cast<Root*>(d)) << pass;
    EXPECT_EQ(exact.As<Right>(), static_cast<Right*>(d)) << pass;
    EXPECT_EQ(exact.As<Other>(), nullptr) << pass;
    exact.Delete();
    SStreamObject asLeft = URegistrar::CreateObject(FourCC("left"), &mStream);
    Left* l = asLeft.As<Left>();
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(asLeft.As<Root>(), static_cast<Root*>(l)) << pass;
    EXPECT_EQ(asLeft.As<Root>()->root, 3) << pass;
    EXPECT_EQ(asLeft.As<Right>(), nullptr) << pass;  // not a base of the class it came as
    asLeft.Delete();
  }
}

TEST_F(URegistrarTest, RegisteringAgainReplaces) {
  URegistrar::RegisterClass<Made>(FourCC("made"));
  URegistrar::RegisterClass<Replacement>(FourCC("made"));
  URegistrar::RegisterClass<Replacement>(FourCC("made"));
  EXPECT_EQ(URegistrar::CountClasses(), 1u);
  SStreamObject o = URegistrar::CreateObject(FourCC("made"), &mStream);
  EXPECT_NE(o.As<Replacement>(), nullptr);
  EXPECT_EQ(o.As<Made>(), nullptr);
  EXPECT_EQ(mStream.GetMarker(), 0);  // the replacement reads nothing
  o.Delete();
}

TEST_F(URegistrarTest, ImplementationIDFromLayoutOrDefault) {
  URegistrar::RegisterClassWithImp<WithImp>(FourCC("push"), FourCC("ipus"));
  EXPECT_EQ(URegistrar::DefaultImpID(FourCC("push")), FourCC("ipus"));
  WithImp* a = URegistrar::CreateObjectAs<WithImp>(FourCC("push"), &mStream);
  WithImp* b = URegistrar::CreateObjectAs<WithImp>(FourCC("push"), &mStream, FourCC("igra"));
  EXPECT_EQ(a->impID, FourCC("ipus"));
  EXPECT_EQ(b->impID, FourCC("igra"));
  delete a;
  delete b;
}

TEST_F(URegistrarTest, UnknownIDIsAClearError) {
  try {
    URegistrar::CreateObject(FourCC("zzzz"), &mStream);
    FAIL() << "no error";
  } catch (const framework::StreamError& e) {
    EXPECT_EQ(e.GetErrorCode(), SInt32(FourCC("nilP")));
    EXPECT_NE(std::string(e.what()).find("'zzzz'"), std::string::npos);
  }
}

TEST_F(URegistrarTest, CreateAsTheWrongTypeDeletesTheObject) {
  URegistrar::RegisterClass<Counted>(FourCC("cntd"));
  gDeleted = 0;
  EXPECT_EQ(URegistrar::CreateObjectAs<Other>(FourCC("cntd"), &mStream), nullptr);
  EXPECT_EQ(gDeleted, 1);
}

}  // namespace
