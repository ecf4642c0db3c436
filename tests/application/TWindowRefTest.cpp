// A window reference that does not own its window: it reads null once the window is gone,
// and leaves nothing behind on a window that outlives it.
#include <gtest/gtest.h>

#include "application/TWindowRef.h"
#include "tests/application/AppTestSupport.h"

namespace {

using application::TWindowRef;

// Each test builds its own windows and deletes or closes every one it makes, so no window outlives
// its test.
class WindowRefTest : public app_test::AppTest {
 protected:
  LWindow* MakeWindow() {
    SWindowInfo info;
    info.WINDid = 136;
    info.attributes = windAttr_Regular | windAttr_TitleBar | windAttr_CloseBox |
                      windAttr_Enabled;
    // Built with nullptr where the application tests below pass a RecordingApp.
    return new LWindow(info, nullptr);
  }
};

TEST_F(WindowRefTest, EmptiesWhenTheWindowCloses) {
  TWindowRef<LWindow> ref;
  EXPECT_EQ(ref.Get(), nullptr);
  LWindow* w = MakeWindow();
  // Assigning a window adds one entry to that window's attachments list, as the third test counts;
  // that entry is how the reference learns the window is gone.
  ref = w;
  EXPECT_EQ(ref.Get(), w);
  EXPECT_TRUE(ref);
  // Closing the window, and not only deleting it, is enough to empty the reference.
  w->DoClose();
  EXPECT_EQ(ref.Get(), nullptr);
  EXPECT_FALSE(ref);
}

TEST_F(WindowRefTest, TwoReferencesToOneWindow) {
  TWindowRef<LWindow> a;
  TWindowRef<LWindow> b;
  LWindow* w = MakeWindow();
  a = w;
  b = w;
  // Each reference has its own attachment, so one deletion empties both.
  delete w;
  EXPECT_EQ(a.Get(), nullptr);
  EXPECT_EQ(b.Get(), nullptr);
}

TEST_F(WindowRefTest, PointingElsewhereLeavesTheOldWindowClean) {
  LWindow* w1 = MakeWindow();
  LWindow* w2 = MakeWindow();
  // Counts are taken relative to this baseline, so whatever attachments a new window already
  // carries do not matter.
  const size_t before = w1->GetAttachmentsList().size();
  TWindowRef<LWindow> ref;
  ref = w1;
  EXPECT_EQ(w1->GetAttachmentsList().size(), before + 1);
  ref = w2;  // overwritten, as a command that runs again does
  // Reassigning removes the entry from the old window before adding one to the new window.
  EXPECT_EQ(w1->GetAttachmentsList().size(), before);
  EXPECT_EQ(ref.Get(), w2);
  delete w1;
  // The reference no longer watches w1, so deleting it leaves the reference on w2.
  EXPECT_EQ(ref.Get(), w2);
  // Assigning nullptr detaches the reference from w2 as well.
  ref = nullptr;
  EXPECT_EQ(w2->GetAttachmentsList().size(), before);
  delete w2;
  EXPECT_EQ(ref.Get(), nullptr);
}

TEST_F(WindowRefTest, AReferenceThatGoesFirstLeavesTheWindowWhole) {
  LWindow* w = MakeWindow();
  const size_t before = w->GetAttachmentsList().size();
  {
    TWindowRef<LWindow> ref;
    ref = w;
  }
  EXPECT_EQ(w->GetAttachmentsList().size(), before);
  // The window still runs its attachments for every message.
  EXPECT_TRUE(w->ExecuteAttachments(msg_Event, nullptr));
  delete w;
}

TEST_F(WindowRefTest, TheReferenceNeverStopsTheWindowsHandling) {
  LWindow* w = MakeWindow();
  TWindowRef<LWindow> ref;
  ref = w;
  // Covers events, drawing, clicks, keys, command status, no message and the close command; each
  // must still answer true while the reference is attached.
  for (MessageT m : {msg_Event, msg_DrawOrPrint, msg_Click, msg_KeyPress, msg_CommandStatus,
                     msg_Nothing, MessageT{cmd_Close}}) {
    EXPECT_TRUE(w->ExecuteAttachments(m, nullptr)) << m;
  }
  delete w;
}

}  // namespace

namespace {

TEST_F(WindowRefTest, TheApplicationsWindowPointersEmptyWhenTheirWindowCloses) {
  app_test::RecordingApp app;
  SWindowInfo info;
  info.WINDid = 136;
  info.attributes = windAttr_Regular | windAttr_TitleBar | windAttr_Enabled;
  auto* w = new LWindow(info, &app);
  // Sets the drawer, sheet, choose window and save sheet pointers all to w, so one close must
  // empty all four.
  app.PointAllAt(w);
  EXPECT_EQ(app.GetDrawer(), w);
  EXPECT_EQ(app.GetSheet(), w);
  EXPECT_EQ(app.GetChooseWindow(), w);
  EXPECT_EQ(app.GetSaveSheet(), w);
  w->DoClose();
  EXPECT_EQ(app.GetDrawer(), nullptr);
  EXPECT_EQ(app.GetSheet(), nullptr);
  EXPECT_EQ(app.GetChooseWindow(), nullptr);
  EXPECT_EQ(app.GetSaveSheet(), nullptr);
}

TEST_F(WindowRefTest, StartUpClearsTheOpenFileWindowOnly) {
  app_test::RecordingApp app;
  SWindowInfo info;
  info.WINDid = 136;
  info.attributes = windAttr_Regular | windAttr_TitleBar | windAttr_Enabled;
  auto* w = new LWindow(info, &app);
  app.PointAllAt(w);
  // With the start-up windows held, StartUp empties only the choose-window pointer and leaves the
  // other three on w.
  app.HoldStartUpWindows();
  app.StartUp();
  EXPECT_EQ(app.GetChooseWindow(), nullptr);
  EXPECT_EQ(app.GetDrawer(), w);
  EXPECT_EQ(app.GetSheet(), w);
  EXPECT_EQ(app.GetSaveSheet(), w);
  // The application deletes its windows with itself, after its pointers are gone.
}

}  // namespace
