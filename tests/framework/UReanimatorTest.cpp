// The layout reader: a compiled layout becomes a view tree with controls, implementation IDs
// and attachments; link lists tie a listener to the controls; truncated and corrupt layouts
// are errors that leave nothing behind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/LAttachment.h"
#include "framework/LBroadcaster.h"
#include "framework/LDataStream.h"
#include "framework/LListener.h"
#include "framework/LPane.h"
#include "framework/LView.h"
#include "framework/URegistrar.h"
#include "framework/UReanimator.h"
#include "toolbox/resources/ResourceFile.h"
#include "toolbox/resources/Resources.h"
#include "tools/rezc/RezCompiler.h"

namespace {

// Counts TestControl objects alive. SetUp zeroes it and TearDown requires zero again, so every
// control made while reading must also be destroyed.
int gLiveControls = 0;

// A control pane as the framework's controls are: pane record, control record, then the
// implementation's data; built with the implementation ID it is given.
class TestControl : public LPane, public LBroadcaster {
 public:
  // LPane(s) reads the pane record first. The control fields then follow in the order of
  // kLayoutTypes' Control record, title last as a Pascal string; a different order would misread
  // the layout.
  TestControl(LStream* s, ClassIDT imp) : LPane(s), impID(imp) {
    *s >> valueMessage >> value >> minValue >> maxValue;
    s->ReadPString(title);
    ++gLiveControls;
  }
  ~TestControl() override { --gLiveControls; }
  // Broadcasts the control's own message with a pointer to its value, which reaches listeners
  // linked through a 'RidL' list.
  void Press() { BroadcastMessage(valueMessage, &value); }
  ClassIDT impID;
  SInt32 valueMessage = 0, value = 0, minValue = 0, maxValue = 0;
  Str255 title = {};
};

// Counts live TestAttachment objects, with the same zero checks as the controls.
int gLiveAttachments = 0;
class TestAttachment : public LAttachment {
 public:
  explicit TestAttachment(LStream* s) : LAttachment(s) { ++gLiveAttachments; }
  ~TestAttachment() override { --gLiveAttachments; }
};

// Keeps every message in arrival order, so a listener linked twice would show duplicates.
class Recorder : public LListener {
 public:
  void ListenToMessage(MessageT message, void*) override { heard.push_back(message); }
  std::vector<MessageT> heard;
};

// Field order and defaults for each record, which the stream constructors read back in the same
// order. View and Control start with Pane's fields, and each class line ties a class ID to its
// record.
const char* kLayoutTypes = R"(
record Pane {
  paneID: SInt32 = 0  width: SInt16 = 10  height: SInt16 = 10
  visible: Boolean = true  enabled: Boolean = true
  bindLeft: Boolean = false  bindTop: Boolean = false  bindRight: Boolean = false  bindBottom: Boolean = false
  left: SInt32 = 0  top: SInt32 = 0  userCon: SInt32 = 0  superView: SInt32 = -1
}
record View : Pane {
  imageWidth: SInt32 = 0  imageHeight: SInt32 = 0  scrollPosH: SInt32 = 0  scrollPosV: SInt32 = 0
  scrollUnitH: SInt32 = 1  scrollUnitV: SInt32 = 1  reconcileOverhang: Boolean = false
}
record Control : Pane {
  valueMessage: SInt32 = 0  value: SInt32 = 0  minValue: SInt32 = 0  maxValue: SInt32 = 0
  title: PString = ""
}
record Attachment { message: SInt32 = -2  executeHost: Boolean = true }
record LinkList { paneIDs: list(SInt16) SInt32 }
type 'RidL' LinkList
class 'view' View
class 'pane' Pane
class 'ctrl' Control
class 'atch' Attachment
)";

// PPob 100 nests SUBV inside ROOT, holding pane 1, an attachment and control 900 with
// implementation 'igra'. Control 901 follows SUBV's end at ROOT's level. RidL 100 also names 555,
// which is absent, and 1, a plain pane.
const char* kLayouts = R"(
resource 'PPob' 100 {
  'view' {
    paneID = 'ROOT' width = 300 height = 200
    'atch' { message = 812 }
    'view' {
      paneID = 'SUBV' width = 200 height = 100 left = 10 top = 10
      'pane' { paneID = 1 }
      'atch' { }
      'ctrl' imp 'igra' { paneID = 900 valueMessage = 900 title = "OK" }
    }
    'ctrl' { paneID = 901 valueMessage = 901 value = 1 maxValue = 1 }
  }
}
resource 'RidL' 100 { paneIDs = [900, 901, 555, 1] }
resource 'PPob' 101 { 'pane' { paneID = 7 } }
)";

class UReanimatorTest : public testing::Test {
 protected:
  // Resets the resource manager and the registry so earlier tests leave nothing behind, and
  // registers 'ctrl' with default implementation 'iapp'. mLayout keeps PPob 100's raw bytes for
  // the stream tests. The counters are zeroed after all set-up work.
  void SetUp() override {
    toolbox::resources::ResetResourceManager();
    URegistrar::UnregisterAll();
    URegistrar::RegisterClass<LView>(FourCC("view"));
    URegistrar::RegisterClass<LPane>(FourCC("pane"));
    URegistrar::RegisterClassWithImp<TestControl>(FourCC("ctrl"), FourCC("iapp"));
    URegistrar::RegisterClass<TestAttachment>(FourCC("atch"));
    rezc::Compiler c;
    c.CompileSource("types.zr", kLayoutTypes);
    c.CompileSource("layouts.zr", kLayouts);
    for (const auto& r : c.Resources())
      if (r.type == FourCC("PPob") && r.id == 100) mLayout = r.data;
    std::vector<unsigned char> bytes;
    std::string message;
    ASSERT_TRUE(toolbox::resources::BuildResourceFile(c.Resources(), bytes, message));
    ASSERT_GT(OpenResFileFromMemory(bytes.data(), bytes.size()), 0);
    gLiveControls = gLiveAttachments = 0;
  }
  void TearDown() override {
    EXPECT_EQ(gLiveControls, 0);
    EXPECT_EQ(gLiveAttachments, 0);
    EXPECT_EQ(LPane::GetDefaultView(), nullptr);
    URegistrar::UnregisterAll();
    toolbox::resources::ResetResourceManager();
  }
  std::vector<unsigned char> mLayout;
};

TEST_F(UReanimatorTest, NestedLayoutBecomesAViewTree) {
  LView* root = UReanimator::ReadObjects<LView>(FourCC("PPob"), 100);
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->GetPaneID(), FourCC("ROOT"));
  EXPECT_EQ(root->GetSuperView(), nullptr);
  auto* sub = dynamic_cast<LView*>(root->FindPaneByID(FourCC("SUBV")));
  ASSERT_NE(sub, nullptr);
  EXPECT_EQ(sub->GetSuperView(), root);
  LPane* plain = root->FindPaneByID(1);
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->GetSuperView(), sub);
  auto* ok = dynamic_cast<TestControl*>(root->FindPaneByID(900));
  auto* option = dynamic_cast<TestControl*>(root->FindPaneByID(901));
  ASSERT_NE(ok, nullptr);
  ASSERT_NE(option, nullptr);
  EXPECT_EQ(ok->GetSuperView(), sub);
  EXPECT_EQ(option->GetSuperView(), root);  // after the sub-view's level ended
  EXPECT_EQ(ok->impID, FourCC("igra"));      // named by the layout
  EXPECT_EQ(option->impID, FourCC("iapp"));  // the class's default
  // The Pascal length byte of "OK" is 2.
  EXPECT_EQ(ok->title[0], 2);
  EXPECT_EQ(option->value, 1);
  // Each view counts only its direct panes, not attachments: ROOT holds SUBV and 901, and SUBV
  // holds pane 1 and 900.
  EXPECT_EQ(root->CountPanes(), 2);
  EXPECT_EQ(sub->CountPanes(), 2);
  delete root;
}

TEST_F(UReanimatorTest, AttachmentsGoToTheObjectBeforeThemOrTheirContainer) {
  LView* root = UReanimator::ReadObjects<LView>(FourCC("PPob"), 100);
  ASSERT_NE(root, nullptr);
  // The first attachment inside ROOT comes before any sub-object: ROOT gets it.
  ASSERT_EQ(root->GetAttachmentsList().size(), 1u);
  EXPECT_EQ(root->GetAttachmentsList()[0]->GetMessage(), 812);
  // The one after pane 1 goes to pane 1.
  EXPECT_EQ(root->FindPaneByID(1)->GetAttachmentsList().size(), 1u);
  EXPECT_TRUE(root->FindPaneByID(FourCC("SUBV"))->GetAttachmentsList().empty());
  EXPECT_EQ(gLiveAttachments, 2);
  delete root;  // owned: deleted with their hosts
}

TEST_F(UReanimatorTest, LinkListLinksTheNamedControls) {
  LView* root = UReanimator::ReadObjects<LView>(FourCC("PPob"), 100);
  Recorder recorder;
  // Pane 555 does not exist and pane 1 is no control, so only 900 and 901 are linked.
  UReanimator::LinkListenerToControls(&recorder, root, 100);  // 555 and 1 are skipped
  UReanimator::LinkListenerToControls(&recorder, root, 100);  // linking twice hears once
  dynamic_cast<TestControl*>(root->FindPaneByID(900))->Press();
  dynamic_cast<TestControl*>(root->FindPaneByID(901))->Press();
  // Each message is heard once, so the second link added no second listener entry.
  EXPECT_EQ(recorder.heard, (std::vector<MessageT>{900, 901}));
  try {
    UReanimator::LinkListenerToControls(&recorder, root, 999);
    FAIL() << "no error";
  } catch (const framework::StreamError& e) {
    EXPECT_EQ(e.GetErrorCode(), resNotFound);
  }
  delete root;
}

TEST_F(UReanimatorTest, EveryTruncationIsAnErrorAndLeavesNothing) {
  ASSERT_FALSE(mLayout.empty());
  // Tries every prefix from 0 bytes up to two bytes short of the full layout; for a 100-byte
  // layout that is lengths 0 to 98.
  for (size_t n = 0; n + 1 < mLayout.size(); ++n) {
    LDataStream s(static_cast<const void*>(mLayout.data()), SInt32(n));
    EXPECT_THROW(UReanimator::ObjectsFromStream(&s), framework::StreamError) << n;
    EXPECT_EQ(gLiveControls, 0) << n;
    EXPECT_EQ(gLiveAttachments, 0) << n;
    // Even a failed read leaves the default view null, as it was before.
    EXPECT_EQ(LPane::GetDefaultView(), nullptr) << n;
  }
}

// One refused stream: its bytes and the error code it must raise.
struct Bad {
  const char* name;
  std::vector<unsigned char> bytes;
  ExceptionCode code;
};
// gtest prints just the case name when it reports this parameter.
void PrintTo(const Bad& b, std::ostream* os) { *os << b.name; }

// Turns four characters into four bytes in order; Cat joins such pieces into one stream.
std::vector<unsigned char> Tag(const char* t) { return {(unsigned char)t[0], (unsigned char)t[1], (unsigned char)t[2], (unsigned char)t[3]}; }
std::vector<unsigned char> Cat(std::initializer_list<std::vector<unsigned char>> parts) {
  std::vector<unsigned char> out;
  for (auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}
// Version 2 as a two-byte prefix, which each valid stream starts with; WrongVersion uses {0, 1}.
const std::vector<unsigned char> kV2 = {0, 2};
// A 'pane' object with a full 30-byte pane record.
std::vector<unsigned char> PaneObject() {
  // 30 bytes: paneID 4, width and height 2 each, four Booleans, four bind Booleans, then left,
  // top, userCon and superView at 4 each. The length 34 covers the 4-byte class tag plus these 30.
  std::vector<unsigned char> data(30, 0);
  // Bytes 26 to 29 are superView, the last SInt32, set to -1.
  data[26] = data[27] = data[28] = data[29] = 0xFF;  // superview -1
  return Cat({Tag("objd"), {0, 0, 0, 34}, Tag("pane"), data});
}

class UReanimatorCorrupt : public UReanimatorTest, public testing::WithParamInterface<Bad> {};

TEST_P(UReanimatorCorrupt, IsRefused) {
  const Bad& b = GetParam();
  LDataStream s(static_cast<const void*>(b.bytes.data()), SInt32(b.bytes.size()));
  try {
    UReanimator::ObjectsFromStream(&s);
    FAIL() << "accepted";
  } catch (const framework::StreamError& e) {
    EXPECT_EQ(e.GetErrorCode(), b.code) << e.what();
  }
}

// LengthTooSmall gives 2, under the 4-byte class tag. ShortObjectData's length 8 covers the tag
// and 4 bytes, short of the 30-byte pane record, hence eofErr. A stream with no object, or with an
// unregistered class, fails with 'nilP'.
INSTANTIATE_TEST_SUITE_P(
    Cases, UReanimatorCorrupt,
    testing::Values(
        Bad{"WrongVersion", Cat({{0, 1}, PaneObject(), Tag("end.")}), mapReadErr},
        Bad{"UnknownTag", Cat({kV2, Tag("what")}), mapReadErr},
        Bad{"EndWithoutBegin", Cat({kV2, PaneObject(), Tag("ends"), Tag("end.")}), mapReadErr},
        Bad{"BeginFirst", Cat({kV2, Tag("begs")}), mapReadErr},
        Bad{"NotEnded", Cat({kV2, PaneObject(), Tag("begs"), Tag("end.")}), mapReadErr},
        Bad{"LengthPastEnd", Cat({kV2, Tag("objd"), {0x7F, 0, 0, 0}, Tag("pane")}), mapReadErr},
        Bad{"LengthTooSmall", Cat({kV2, Tag("objd"), {0, 0, 0, 2}, Tag("pane")}), mapReadErr},
        Bad{"ShortObjectData", Cat({kV2, Tag("objd"), {0, 0, 0, 8}, Tag("pane"), {0, 0, 0, 0}, Tag("end.")}), eofErr},
        Bad{"UnregisteredClass", Cat({kV2, Tag("objd"), {0, 0, 0, 4}, Tag("zzzz"), Tag("end.")}), FourCC("nilP")},
        Bad{"NoObject", Cat({kV2, Tag("end.")}), FourCC("nilP")},
        Bad{"SecondTopLevelPaneWithoutOwner", Cat({kV2, PaneObject(), PaneObject(), Tag("end.")}), mapReadErr},
        Bad{"SecondObjectBad", Cat({kV2, PaneObject(), Tag("objd"), {0, 0, 0, 4}, Tag("zzzz"), Tag("end.")}),
            FourCC("nilP")}),
    [](const testing::TestParamInfo<Bad>& info) { return std::string(info.param.name); });

TEST_F(UReanimatorTest, RootOfAnotherClassIsDeleted) {
  // PPob 100's root is an LView, not a TestControl, so the read throws. Every control it made is
  // deleted.
  EXPECT_THROW(UReanimator::ReadObjects<TestControl>(FourCC("PPob"), 100), framework::StreamError);
  EXPECT_EQ(gLiveControls, 0);
  try {
    // There is no PPob 555, so the error is resNotFound.
    UReanimator::ReadObjects(FourCC("PPob"), 555);
    FAIL() << "no error";
  } catch (const framework::StreamError& e) {
    EXPECT_EQ(e.GetErrorCode(), resNotFound);
  }
}

TEST_F(UReanimatorTest, TopLevelPaneGoesIntoTheCallersDefaultView) {
  LView host;
  LPane::SetDefaultView(&host);
  LPane* pane = UReanimator::ReadObjects<LPane>(FourCC("PPob"), 101);
  EXPECT_EQ(pane->GetSuperView(), &host);
  EXPECT_EQ(LPane::GetDefaultView(), &host);  // left as the caller set it
  // Cleared before `host` goes out of scope, as TearDown expects a null default view.
  LPane::SetDefaultView(nullptr);
}

}  // namespace
