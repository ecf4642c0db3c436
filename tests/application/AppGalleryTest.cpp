// The gallery window in both flavours: what the commands build from layout 128, the panes
// made in code, and the messages of its controls: the caption, the beep and the effect of
// each, the panel links, the triangle's resize and the live-tracking rebuild.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/LAMPushButtonImp.h"
#include "framework/LGAPushButtonImp.h"
#include "framework/LMultiPanelView.h"
#include "framework/LPushButton.h"
#include "framework/LScrollerView.h"
#include "framework/LSlider.h"
#include "framework/LStaticText.h"
#include "framework/UControlRegistry.h"
#include "framework/UDesktop.h"
#include "framework/UWindows.h"
#include "tests/application/AppTestSupport.h"
#include "toolbox/controls/Controls.h"
#include "toolbox/sound/Sound.h"

namespace {

using app_test::CodeOf;
using app_test::RecordingApp;

std::string Text(LPane* pane) {
  Str255 s{};
  if (pane) pane->GetDescriptor(s);
  return std::string(reinterpret_cast<char*>(s + 1), s[0]);
}

int CountPanes(LView* view, PaneIDT id) {
  int n = 0;
  for (LPane* sub : view->GetSubPanes()) {
    if (sub->GetPaneID() == id) ++n;
    if (auto* inner = dynamic_cast<LView*>(sub)) n += CountPanes(inner, id);
  }
  return n;
}

class AppGallery : public app_test::AppTest {
 protected:
  void SetUp() override {
    app_test::AppTest::SetUp();
    mApp = std::make_unique<RecordingApp>();
  }
  void TearDown() override {
    mApp.reset();
    app_test::AppTest::TearDown();
  }
  LWindow* OpenGallery(bool appearance = true) {
    mApp->ObeyCommand(appearance ? cmd_AppearanceGallery : cmd_GrayscaleGallery, nullptr);
    return UWindows::FindNamedWindow(appearance ? str_AMWindowTitle : str_GAWindowTitle);
  }
  LPane* Pane(LWindow* w, const char* id) { return w->FindPaneByID(CodeOf(id)); }
  // The message as its control would broadcast it, with the value it carries.
  void Hear(MessageT message, SInt32 value) {
    toolbox::sound::ResetBeepCount();
    mApp->ListenToMessage(message, &value);
  }
  // Made in SetUp, once the registry has been cleared for the test.
  std::unique_ptr<RecordingApp> mApp;
};

struct FlavourCase {
  bool appearance;
  const char* title;
  const char* flavourText;
  bool amPushButton;
};

TEST_F(AppGallery, BothFlavoursBuildTheWholeGallery) {
  const FlavourCase cases[] = {
      {true, "Appearance Manager", "Appearance Manager present. Using AM implementations.", true},
      {false, "Grayscale Window", "Appearance Manager present. Using GA implementations.", false},
  };
  for (const FlavourCase& c : cases) {
    SCOPED_TRACE(c.title);
    LWindow* w = OpenGallery(c.appearance);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(Text(w), c.title);
    EXPECT_TRUE(w->IsVisible());
    EXPECT_EQ(Text(Pane(w, "AMGA")), c.flavourText);
    auto* push = dynamic_cast<LPushButton*>(Pane(w, "PUSH"));
    ASSERT_NE(push, nullptr);
    EXPECT_EQ(dynamic_cast<LAMPushButtonImp*>(push->GetControlImp()) != nullptr, c.amPushButton);
    EXPECT_EQ(dynamic_cast<LGAPushButtonImp*>(push->GetControlImp()) != nullptr, !c.amPushButton);
    // The panes made in code, and the live switch enabled and heard.
    auto* scroller = dynamic_cast<LScrollerView*>(Pane(w, "SCLV"));
    ASSERT_NE(scroller, nullptr);
    EXPECT_TRUE(scroller->GetLiveScrolling());
    EXPECT_NE(scroller->GetScrollingView(), nullptr);
    for (const char* id : {"SLID", "LARR", "SBAR"}) {
      auto* tracker = dynamic_cast<LControl*>(Pane(w, id));
      ASSERT_NE(tracker, nullptr) << id;
      EXPECT_EQ(tracker->GetSuperView(), Pane(w, "LVBX")) << id;
      EXPECT_TRUE(tracker->HasListener(mApp.get())) << id;
    }
    auto* live = dynamic_cast<LControl*>(Pane(w, "TRCK"));
    ASSERT_NE(live, nullptr);
    EXPECT_TRUE(live->IsEnabled());
    EXPECT_TRUE(live->HasListener(mApp.get()));
    auto* panels = dynamic_cast<LMultiPanelView*>(Pane(w, "MPVW"));
    ASSERT_NE(panels, nullptr);
    EXPECT_EQ(panels->GetCurrentIndex(), 1);
    // Panel 1's controls speak to the application (link list 1000).
    auto* first = dynamic_cast<LControl*>(Pane(w, "P1C1"));
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->HasListener(mApp.get()));
    EXPECT_TRUE(UDebugging::RecordedSignals().empty());
    w->DoClose();
  }
}

TEST_F(AppGallery, TheAppearanceGalleryIsDisabledWhileOneIsOpen) {
  Boolean enabled = false, usesMark = false;
  UInt16 mark = 0;
  Str255 name{};
  mApp->ProcessCommandStatus(cmd_AppearanceGallery, enabled, usesMark, mark, name);
  EXPECT_TRUE(enabled);
  ASSERT_NE(OpenGallery(), nullptr);
  mApp->ProcessCommandStatus(cmd_AppearanceGallery, enabled, usesMark, mark, name);
  EXPECT_FALSE(enabled);
}

struct MessageCase {
  const char* name;
  MessageT message;
  SInt32 value;
  const char* caption;  // null: the caption keeps its text
  int beeps;
  const char* trackerCaption;  // null: unchanged
};

TEST_F(AppGallery, MessagesShowTheirCaptionAndBeep) {
  const MessageCase cases[] = {
      {"a negative message", MessageT(-5), 0, "-5", 1, nullptr},
      {"below four spaces", 0x2020201F, 0, "538976287", 1, nullptr},
      {"four characters", FourCC("PUSH"), 1, "'PUSH'", 1, nullptr},
      {"little arrows", FourCC("LARR"), 7, "'LARR'", 0, "7"},
      {"slider", FourCC("SLID"), 42, "'SLID'", 0, "42"},
      {"scroll bar", FourCC("SBAR"), 13, "'SBAR'", 0, "13"},
      {"sound popup", FourCC("POPB"), 9, "'POPB'", 0, nullptr},
      {"round control hit", 203, 0, nullptr, 0, nullptr},
      {"progress bar", FourCC("PBAd"), 0, nullptr, 0, nullptr},
      {"message 202", 202, 0, "202", 0, nullptr},
      {"message 204", 204, 0, "204", 0, nullptr},
      {"message 205", 205, 0, "205", 0, nullptr},
      {"drawer toggle", 56, 1, "56", 1, nullptr},
  };
  LWindow* w = OpenGallery();
  ASSERT_NE(w, nullptr);
  LPane* caption = Pane(w, "BrVl");
  LPane* tracker = Pane(w, "Tcap");
  for (const MessageCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string before = Text(caption);
    const std::string trackerBefore = Text(tracker);
    Hear(c.message, c.value);
    EXPECT_EQ(Text(caption), c.caption ? c.caption : before);
    EXPECT_EQ(toolbox::sound::BeepCount(), c.beeps);
    EXPECT_EQ(Text(tracker), c.trackerCaption ? c.trackerCaption : trackerBefore);
  }
}

TEST_F(AppGallery, WithoutARegularWindowMessagesAreIgnored) {
  Hear(FourCC("PUSH"), 1);
  EXPECT_EQ(toolbox::sound::BeepCount(), 0);
  // A control going away is no message of the user's either.
  LWindow* w = OpenGallery();
  ASSERT_NE(w, nullptr);
  const std::string before = Text(Pane(w, "BrVl"));
  mApp->ListenToMessage(msg_BroadcasterDied, Pane(w, "PUSH"));
  EXPECT_EQ(Text(Pane(w, "BrVl")), before);
}

TEST_F(AppGallery, AListenerLinkedTwiceHearsAMessageOnce) {
  // 'PGBX' is in link list 128 and made to speak to the application again in code.
  LWindow* w = OpenGallery();
  ASSERT_NE(w, nullptr);
  auto* popupGroup = dynamic_cast<LControl*>(Pane(w, "PGBX"));
  ASSERT_NE(popupGroup, nullptr);
  toolbox::sound::ResetBeepCount();
  popupGroup->BroadcastMessage(FourCC("PGBX"), nullptr);
  EXPECT_EQ(toolbox::sound::BeepCount(), 1);
}

TEST_F(AppGallery, ThePopupGroupLinksTheChosenPanelEachTime) {
  LWindow* w = OpenGallery();
  ASSERT_NE(w, nullptr);
  auto* popupGroup = dynamic_cast<LControl*>(Pane(w, "PGBX"));
  ASSERT_NE(popupGroup, nullptr);
  popupGroup->SetValue(2);
  auto* panels = dynamic_cast<LMultiPanelView*>(Pane(w, "MPVW"));
  ASSERT_NE(panels, nullptr);
  EXPECT_EQ(panels->GetCurrentIndex(), 2);
  auto* apply = dynamic_cast<LControl*>(Pane(w, "P2PB"));
  ASSERT_NE(apply, nullptr);
  EXPECT_TRUE(apply->HasListener(mApp.get()));
  // Choosing it again links it again, and it still hears each message once.
  Hear(FourCC("PGBX"), 2);
  toolbox::sound::ResetBeepCount();
  apply->BroadcastMessage(FourCC("P2PB"), nullptr);
  EXPECT_EQ(toolbox::sound::BeepCount(), 1);
}

// Panel 1's radio buttons are kept exclusive by the radio group of their view.
TEST_F(AppGallery, ThePanelsRadioGroupKeepsOneButtonOn) {
  LWindow* w = OpenGallery();
  ASSERT_NE(w, nullptr);
  w->Draw(nullptr);  // the group finds its buttons when its view first draws
  auto* yes = dynamic_cast<LControl*>(Pane(w, "P1R1"));
  auto* no = dynamic_cast<LControl*>(Pane(w, "P1R2"));
  ASSERT_NE(yes, nullptr);
  ASSERT_NE(no, nullptr);
  EXPECT_EQ(yes->GetValue(), 1);
  no->SetValue(1);
  EXPECT_EQ(yes->GetValue(), 0);
  yes->SetValue(1);
  EXPECT_EQ(no->GetValue(), 0);
  EXPECT_EQ(yes->GetValue(), 1);
}

struct ResizeCase {
  const char* name;
  SInt32 value;
  SInt32 startHeight;  // of the front window's content
  SInt32 endHeight;
};

TEST_F(AppGallery, TheTriangleGrowsAndShrinksTheFrontWindowNeverPastEmpty) {
  const ResizeCase cases[] = {
      {"open", 1, 440, 712},
      {"close", 0, 712, 440},
      // A window not as tall as the band keeps its minimum height instead of turning over.
      {"close a short window", 0, 200, 50},
  };
  mApp->ObeyCommand(cmd_NewGraphWindow, nullptr);  // minimum height 320 in its layout
  LWindow* w = OpenGallery();
  ASSERT_NE(w, nullptr);
  Rect limits;
  w->GetMinMaxSize(limits);
  limits.top = 50;
  w->SetMinMaxSize(limits);
  for (const ResizeCase& c : cases) {
    SCOPED_TRACE(c.name);
    Rect bounds;
    w->GetGlobalBounds(bounds);
    bounds.bottom = SInt16(bounds.top + c.startHeight);
    w->DoSetBounds(bounds);
    Hear(FourCC("DTRI"), c.value);
    Rect after;
    w->GetGlobalBounds(after);
    EXPECT_EQ(after.bottom - after.top, c.endHeight);
    EXPECT_EQ(after.top, bounds.top);
    EXPECT_LT(after.top, after.bottom);
  }
}

TEST_F(AppGallery, TheSoundPopupPlaysTheSoundItNames) {
  LWindow* w = OpenGallery();
  ASSERT_NE(w, nullptr);
  toolbox::sound::ResetPlayedSounds();
  for (SInt32 item = 1; item <= 4; ++item) Hear(FourCC("POPB"), item);
  EXPECT_EQ(toolbox::sound::PlayedSoundCount(), 4);
  // An item beyond the menu names no sound.
  Hear(FourCC("POPB"), 9);
  EXPECT_EQ(toolbox::sound::PlayedSoundCount(), 4);
}

struct RebuildCase {
  bool appearance;
  SInt32 value;
  bool live;
};

TEST_F(AppGallery, TheLiveSwitchRebuildsTheScrollerAndTrackersInTheWindowsFlavour) {
  const RebuildCase cases[] = {
      {true, 0, false}, {true, 1, true}, {false, 0, false}, {false, 1, true}};
  for (const RebuildCase& c : cases) {
    SCOPED_TRACE(std::string(c.appearance ? "appearance" : "grayscale") + " value " +
                 std::to_string(c.value));
    LWindow* w = OpenGallery(c.appearance);
    ASSERT_NE(w, nullptr);
    // The old slider is marked by its value: a new one starts at 1. (Its address says
    // nothing: the new slider may take the old one's place in memory.)
    auto* oldSlider = dynamic_cast<LSlider*>(Pane(w, "SLID"));
    ASSERT_NE(oldSlider, nullptr);
    oldSlider->SetValue(42);
    // Another flavour registered meanwhile: the rebuild follows the window's title.
    if (c.appearance) UControlRegistry::RegisterGAClasses();
    else UControlRegistry::RegisterAMClasses();
    Hear(FourCC("TRCK"), c.value);
    EXPECT_EQ(toolbox::sound::BeepCount(), 0);
    auto* scroller = dynamic_cast<LScrollerView*>(Pane(w, "SCLV"));
    ASSERT_NE(scroller, nullptr);
    EXPECT_EQ(bool(scroller->GetLiveScrolling()), c.live);
    auto* slider = dynamic_cast<LSlider*>(Pane(w, "SLID"));
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->GetValue(), 1);
    EXPECT_EQ(slider->GetMinValue(), 1);
    EXPECT_EQ(slider->GetMaxValue(), 100);
    EXPECT_EQ(bool(GetControlVariant(slider->GetMacControl()) & kControlSliderLiveFeedback),
              c.live);
    // Exactly one of each: the old panes went.
    for (const char* id : {"SLID", "LARR", "SBAR", "SCLV"}) EXPECT_EQ(CountPanes(w, CodeOf(id)), 1) << id;
    w->DoClose();
  }
}

}  // namespace
