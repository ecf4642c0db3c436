// Data tags: which kinds take which tags, the errors of a wrong tag, part or size, text
// tags of any length, and selections pinned to the text.
#include <cstring>

#include "tests/toolbox/controls/ControlTestSupport.h"

namespace controls_test {
namespace {

// Names each kind MakeKind can build, one value per Create call in its switch.
enum class Maker { kPush, kCheck, kTabs, kProgress, kChasing, kStatic, kEdit, kGroup, kUserPane,
                   kSlider, kPopup, kBevel };

// Builds one control of the given kind in w, using a fixed rect and the title "Title" (five
// bytes). The selection and text tests rely on that length.
ControlRef MakeKind(WindowRef w, Maker m) {
  Rect r = R(20, 20, 220, 60);
  ControlRef c = nullptr;
  const auto t = P("Title");
  ControlTabEntry tabs[2] = {{nullptr, P("One").data(), true}, {nullptr, P("Two").data(), true}};
  // The tab names must outlive the call only; keep them in statics for the entries.
  static const auto one = P("One"), two = P("Two");
  tabs[0].name = one.data();
  tabs[1].name = two.data();
  switch (m) {
    case Maker::kPush: CreatePushButtonControl(w, &r, t.data(), &c); break;
    case Maker::kCheck: CreateCheckBoxControl(w, &r, t.data(), 0, true, &c); break;
    // Two tabs, reached as parts 1 and 2. The data cases show parts 0 and 3 name no tab.
    case Maker::kTabs: CreateTabsControl(w, &r, kControlTabSizeLarge, kControlTabDirectionNorth, 2, tabs, &c); break;
    case Maker::kProgress: CreateProgressBarControl(w, &r, 1, 0, 10, false, &c); break;
    case Maker::kChasing: CreateChasingArrowsControl(w, &r, &c); break;
    case Maker::kStatic: CreateStaticTextControl(w, &r, t.data(), nullptr, &c); break;
    case Maker::kEdit: CreateEditTextControl(w, &r, t.data(), false, false, nullptr, &c); break;
    case Maker::kGroup: CreateGroupBoxControl(w, &r, t.data(), true, &c); break;
    case Maker::kUserPane: CreateUserPaneControl(w, &r, 0, &c); break;
    case Maker::kSlider: CreateSliderControl(w, &r, 0, 0, 10, 0, 0, false, nullptr, &c); break;
    case Maker::kPopup: CreatePopupButtonControl(w, &r, t.data(), 128, false, 40, 0, 0, &c); break;
    case Maker::kBevel:
      CreateBevelButtonControl(w, &r, t.data(), kControlBevelButtonNormalBevel,
                               kControlBehaviorPushbutton, nullptr, 0, 0, 0, &c);
      break;
  }
  return c;
}

// One SetControlData call: the kind to build, the part, the tag, the claimed data size, and the
// status it must return.
struct SetCase {
  const char* name;
  Maker maker;
  ControlPartCode part;
  ResType tag;
  Size size;
  OSErr want;
};

class ControlDataSetTest : public ControlTest, public ::testing::WithParamInterface<SetCase> {};

TEST_P(ControlDataSetTest, SetControlDataAnswersPerKindTagAndSize) {
  const SetCase& k = GetParam();
  ControlRef c = MakeKind(window, k.maker);
  ASSERT_NE(c, nullptr);
  // A zeroed 512-byte buffer serves every case. The expected status depends only on kind, part,
  // tag and size.
  UInt8 buffer[512] = {0};
  EXPECT_EQ(SetControlData(c, k.part, k.tag, k.size, buffer), k.want) << k.name;
}

using B = Boolean;
// Across the cases, a tag the kind doesn't handle gives errDataNotSupported, and a handled tag
// with the wrong size gives errDataSizeMismatch. Rects and the text record are refused as read
// only. Tab info takes only parts 1 and 2, and text tags take any length, 300 included.
INSTANTIATE_TEST_SUITE_P(
    Cases, ControlDataSetTest,
    ::testing::Values(
        SetCase{"default flag", Maker::kPush, 0, kControlPushButtonDefaultTag, sizeof(B), noErr},
        SetCase{"default flag, wrong size", Maker::kPush, 0, kControlPushButtonDefaultTag, 4, errDataSizeMismatch},
        SetCase{"cancel flag", Maker::kPush, 0, kControlPushButtonCancelTag, sizeof(B), noErr},
        SetCase{"text of a button", Maker::kPush, 0, kControlStaticTextTextTag, 3, errDataNotSupported},
        SetCase{"default of a check box", Maker::kCheck, 0, kControlPushButtonDefaultTag, sizeof(B), errDataNotSupported},
        SetCase{"font style", Maker::kCheck, 0, kControlFontStyleTag, sizeof(ControlFontStyleRec), noErr},
        SetCase{"font style of a progress bar", Maker::kProgress, 0, kControlFontStyleTag, sizeof(ControlFontStyleRec), errDataNotSupported},
        SetCase{"tab info", Maker::kTabs, 1, kControlTabInfoTag, sizeof(ControlTabInfoRec), noErr},
        SetCase{"tab info, no tab 0", Maker::kTabs, 0, kControlTabInfoTag, sizeof(ControlTabInfoRec), errDataNotSupported},
        SetCase{"tab info, past the last tab", Maker::kTabs, 3, kControlTabInfoTag, sizeof(ControlTabInfoRec), errDataNotSupported},
        SetCase{"tab enabled", Maker::kTabs, 2, kControlTabEnabledFlagTag, sizeof(B), noErr},
        SetCase{"tab content rect is read only", Maker::kTabs, 0, kControlTabContentRectTag, sizeof(Rect), errDataNotSupported},
        SetCase{"indeterminate", Maker::kProgress, 0, kControlProgressBarIndeterminateTag, sizeof(B), noErr},
        SetCase{"progress animating", Maker::kProgress, 0, kControlProgressBarAnimatingTag, sizeof(B), noErr},
        SetCase{"arrows animating", Maker::kChasing, 0, kControlChasingArrowsAnimatingTag, sizeof(B), noErr},
        SetCase{"arrows animating, wrong size", Maker::kChasing, 0, kControlChasingArrowsAnimatingTag, 2, errDataSizeMismatch},
        SetCase{"static text, any length", Maker::kStatic, 0, kControlStaticTextTextTag, 300, noErr},
        SetCase{"edit text", Maker::kEdit, 0, kControlEditTextTextTag, 5, noErr},
        SetCase{"edit selection", Maker::kEdit, 0, kControlEditTextSelectionTag, sizeof(ControlEditTextSelectionRec), noErr},
        SetCase{"text record is read only", Maker::kEdit, 0, kControlEditTextTEHandleTag, sizeof(void*), errDataNotSupported},
        SetCase{"group title rect is read only", Maker::kGroup, 0, kControlGroupBoxTitleRectTag, sizeof(Rect), errDataNotSupported},
        SetCase{"user pane draw proc", Maker::kUserPane, 0, kControlUserPaneDrawProcTag, sizeof(void*), noErr},
        SetCase{"user pane draw proc, wrong size", Maker::kUserPane, 0, kControlUserPaneDrawProcTag, 4, errDataSizeMismatch},
        SetCase{"slider live feedback", Maker::kSlider, 0, kControlSliderLiveFeedbackTag, sizeof(B), noErr},
        SetCase{"popup menu", Maker::kPopup, 0, kControlPopupButtonMenuRefTag, sizeof(MenuRef), noErr},
        SetCase{"popup menu ID", Maker::kPopup, 0, kControlPopupButtonMenuIDTag, sizeof(SInt16), noErr},
        SetCase{"bevel content", Maker::kBevel, 0, kControlBevelButtonContentTag, sizeof(ControlButtonContentInfo), noErr},
        SetCase{"bevel text alignment", Maker::kBevel, 0, kControlBevelButtonTextAlignTag, sizeof(SInt16), noErr},
        SetCase{"bevel menu", Maker::kBevel, 0, kControlBevelButtonMenuRefTag, sizeof(MenuRef), noErr}));

// One GetControlData call: the buffer size offered, the status expected, and the size that must
// come back in actual.
struct GetCase {
  const char* name;
  Maker maker;
  ControlPartCode part;
  ResType tag;
  Size bufferSize;
  OSErr want;
  Size wantActual;
};

class ControlDataGetTest : public ControlTest, public ::testing::WithParamInterface<GetCase> {};

TEST_P(ControlDataGetTest, GetControlDataChecksTheBuffer) {
  const GetCase& k = GetParam();
  ControlRef c = MakeKind(window, k.maker);
  UInt8 buffer[512] = {0};
  // actual starts at -1, so a size left unwritten fails. It is not compared when the tag is
  // unsupported.
  Size actual = -1;
  EXPECT_EQ(GetControlData(c, k.part, k.tag, k.bufferSize, buffer, &actual), k.want) << k.name;
  if (k.want != errDataNotSupported) {
    EXPECT_EQ(actual, k.wantActual) << k.name;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ControlDataGetTest,
    ::testing::Values(
        GetCase{"flag", Maker::kPush, 0, kControlPushButtonDefaultTag, sizeof(B), noErr, sizeof(B)},
        GetCase{"flag, no room", Maker::kPush, 0, kControlPushButtonDefaultTag, 0, errDataSizeMismatch, sizeof(B)},
        GetCase{"content rect", Maker::kTabs, 0, kControlTabContentRectTag, sizeof(Rect), noErr, sizeof(Rect)},
        GetCase{"content rect, short buffer", Maker::kTabs, 0, kControlTabContentRectTag, 4, errDataSizeMismatch, sizeof(Rect)},
        GetCase{"title rect", Maker::kGroup, 0, kControlGroupBoxTitleRectTag, sizeof(Rect), noErr, sizeof(Rect)},
        // Text copies what fits and reports its whole length.
        GetCase{"text, short buffer", Maker::kStatic, 0, kControlStaticTextTextTag, 2, noErr, 5},
        GetCase{"unknown tag", Maker::kStatic, 0, FourCC("zzzz"), 16, errDataNotSupported, 0},
        GetCase{"tab info past the end", Maker::kTabs, 5, kControlTabInfoTag, sizeof(ControlTabInfoRec), errDataNotSupported, 0}));

TEST_F(ControlTest, TextTagsRoundTripAndReportTheirSize) {
  ControlRef c = MakeKind(window, Maker::kStatic);
  // The text goes in as raw bytes measured by strlen, so its size is the byte count, not the
  // character count.
  const char text[] = "Déjà vu";  // bytes as given, any length
  ASSERT_EQ(SetControlData(c, 0, kControlStaticTextTextTag, Size(std::strlen(text)), text), noErr);
  Size size = 0;
  // GetControlDataSize must report exactly the number of bytes that were set.
  ASSERT_EQ(GetControlDataSize(c, 0, kControlStaticTextTextTag, &size), noErr);
  EXPECT_EQ(size, Size(std::strlen(text)));
  char back[64] = {0};
  Size actual = 0;
  ASSERT_EQ(GetControlData(c, 0, kControlStaticTextTextTag, sizeof back, back, &actual), noErr);
  // The text is rebuilt from actual bytes, so no terminator is relied on.
  EXPECT_EQ(std::string(back, std::size_t(actual)), text);
  EXPECT_EQ(GetControlDataSize(c, 0, FourCC("zzzz"), &size), errDataNotSupported);
}

// The selection asked for, and the selection expected after pinning to the five-byte "Title".
struct SelCase {
  SInt16 start, end, wantStart, wantEnd;
};

class ControlSelectionTest : public ControlTest, public ::testing::WithParamInterface<SelCase> {};

TEST_P(ControlSelectionTest, SelectionIsPinnedToTheText) {
  ControlRef c = MakeKind(window, Maker::kEdit);  // "Title": five bytes
  ControlEditTextSelectionRec sel{GetParam().start, GetParam().end};
  ASSERT_EQ(SetControlData(c, 0, kControlEditTextSelectionTag, sizeof sel, &sel), noErr);
  ControlEditTextSelectionRec got;
  ASSERT_EQ(GetControlData(c, 0, kControlEditTextSelectionTag, sizeof got, &got, nullptr), noErr);
  EXPECT_EQ(got.selStart, GetParam().wantStart);
  EXPECT_EQ(got.selEnd, GetParam().wantEnd);
}

// Pinning: 32767 is clipped to 5, -4 is raised to 0, and a reversed 4..1 comes back as 1..4.
INSTANTIATE_TEST_SUITE_P(Cases, ControlSelectionTest,
                         ::testing::Values(SelCase{1, 3, 1, 3}, SelCase{0, 32767, 0, 5},
                                           SelCase{-4, 2, 0, 2}, SelCase{4, 1, 1, 4}));

TEST_F(ControlTest, TabInfoNamesTheTab) {
  ControlRef c = MakeKind(window, Maker::kTabs);
  ControlTabInfoRec info;
  // Part 2 is the second tab, made with the name "Two".
  ASSERT_EQ(GetControlData(c, 2, kControlTabInfoTag, sizeof info, &info, nullptr), noErr);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(info.name + 1), info.name[0]), "Two");
  const auto name = P("Deux");
  // Copies the length byte and characters of the new Pascal name into info.name. The rest of info
  // stays as it was read.
  std::memcpy(info.name, name.data(), std::size_t(name.data()[0]) + 1);
  ASSERT_EQ(SetControlData(c, 2, kControlTabInfoTag, sizeof info, &info), noErr);
  ControlTabInfoRec back;
  GetControlData(c, 2, kControlTabInfoTag, sizeof back, &back, nullptr);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(back.name + 1), back.name[0]), "Deux");
  Rect content;
  ASSERT_EQ(GetControlData(c, 0, kControlTabContentRectTag, sizeof content, &content, nullptr), noErr);
  Rect b;
  GetControlBounds(c, &b);
  // The content rect must lie inside the control's bounds, below its top edge.
  EXPECT_GT(content.top, b.top);
  EXPECT_LE(content.bottom, b.bottom);
}

}  // namespace
}  // namespace controls_test
