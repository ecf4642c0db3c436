// The column browser: its layout data, the column-view control it makes with exactly four
// callbacks, rows that answer their own data, notifications routed to the rows and
// broadcast, the order of rows, adding and removing rows, and callbacks that answer nothing
// once the implementation is going away.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "framework/LComparator.h"
#include "framework/LDataStream.h"
#include "framework/LLongComparator.h"
#include "tests/toolkit/PeripheryFixture.h"
#include "toolkit/LDataColumnBrowserItem.h"

namespace periphery_test {
namespace {

// Window 300 holds one column browser, pane 50, with value message 5000 and a control kind of 96.
// The first layout test expects a column view whatever that kind says.
const char* kSource = R"(
resource 'WIND' 300 { bounds = [60, 40, 360, 540] title = "Columns" }
resource 'PPob' 300 { 'wind' {
  templateID = 300
  attributes = windAttr_CloseBox | windAttr_TitleBar | windAttr_Enabled | windAttr_Targetable
  'dbrc' { paneID = 50 left = 10 top = 10 width = 480 height = 280 valueMessage = 5000
           controlKind = 96 title = "unused" }
} }
)";

// A row that names itself and notes what the browser asked and told it.
class Row : public LDataColumnBrowserItem {
 public:
  // The container flag is only ever read back as the answer to the is-container property.
  explicit Row(std::string name, bool container = false)
      : mName(std::move(name)), mIsContainer(container) {}
  // Answers only two properties, the row's name as text and whether it is a container, and reports
  // every other property as unsupported. It refuses every request to set a value.
  OSStatus GetSetItemData(DataBrowserPropertyID property, DataBrowserItemDataRef itemData,
                          Boolean setValue) override {
    // Recorded before the setValue check, so requests to set a value show in the list too. Tests
    // look here for the identity property after the browser has drawn.
    asked.push_back(property);
    if (setValue) return errDataBrowserPropertyNotSupported;
    switch (property) {
      case kDataBrowserItemSelfIdentityProperty:
        return SetDataBrowserItemDataText(itemData, mName.c_str());
      case kDataBrowserItemIsContainerProperty:
        return SetDataBrowserItemDataBooleanValue(itemData, mIsContainer);
      default:
        return errDataBrowserPropertyNotSupported;
    }
  }
  // Records notifications in arrival order. After an insert the list holds exactly
  // kDataBrowserItemAdded, so tests compare its size and its last entry.
  void ItemNotification(DataBrowserItemNotification message) override { told.push_back(message); }

  std::vector<DataBrowserPropertyID> asked;
  std::vector<DataBrowserItemNotification> told;

 private:
  std::string mName;
  bool mIsContainer;
};

// The implementation with its callbacks turned off early, as they are while it goes away.
class SilencedImp : public LAMColumnDataBrowserimp {
 public:
  using LAMColumnDataBrowserimp::LAMColumnDataBrowserimp;
  // Exposes the protected DisableCallbacks. After it, every callback answers item-not-found or
  // false and reaches no row or listener.
  void Silence() { DisableCallbacks(); }
};

class ColumnBrowserTest : public PeripheryTest {
 protected:
  void SetUp() override {
    PeripheryTest::SetUp();
    LoadWith(kSource);
  }
  // Opens window 300 into the fixture's window pointer and finds pane 50 in it; it gives nullptr
  // when the window cannot be opened, which most tests check before going on.
  LDataColumnBrowser* OpenBrowser() {
    window = Open(300);
    return window ? Find<LDataColumnBrowser>(window, 50) : nullptr;
  }
  // Reads the callback table back from the control, so tests can compare it with the
  // implementation's static functions or call them directly.
  static DataBrowserCallbacks CallbacksOf(ControlRef control) {
    DataBrowserCallbacks callbacks;
    GetDataBrowserCallbacks(control, &callbacks);
    return callbacks;
  }
  LWindow* window = nullptr;
};

TEST_F(ColumnBrowserTest, LayoutDataIsThePaneControlAndImplementationRecords) {
  window = Open(300);
  ASSERT_NE(window, nullptr);
  // The browser made from the stream joins the window as the default view; clearing it afterwards
  // keeps later panes from landing there.
  LView::SetDefaultView(window);
  StreamBytes data;
  // The pane record, then value message 77, two longs, maximum 9, a short, text traits 130 and a
  // title. Only the value message, maximum and traits are checked below.
  data.PaneRecord(51, 200, 120, 5, 5).S32(77).S32(1).S32(0).S32(9).S16(3).S16(130)
      .PString("Titre");
  LDataStream stream(data.bytes.data(), SInt32(data.bytes.size()));
  auto* browser = new LDataColumnBrowser(&stream);
  LView::SetDefaultView(nullptr);
  browser->FinishCreate();
  // An exhausted stream shows the constructor read every field, title included.
  EXPECT_TRUE(stream.AtEnd());
  EXPECT_EQ(browser->GetPaneID(), 51);
  EXPECT_EQ(browser->GetValueMessage(), 77);
  EXPECT_EQ(browser->GetMaxValue(), 9);
  EXPECT_EQ(browser->GetTextTraitsID(), 130);
  EXPECT_EQ(browser->GetImpID(), LAMColumnDataBrowserimp::class_ID);
  ASSERT_NE(browser->GetMacControl(), nullptr);
  DataBrowserViewStyle style = 0;
  GetDataBrowserViewStyle(browser->GetMacControl(), &style);
  EXPECT_EQ(style, kDataBrowserColumnView);  // whatever the control kind says
  // Unless set otherwise, the browser sorts with the shared long comparator.
  EXPECT_EQ(browser->GetComparator(), LLongComparator::GetComparator());
}

TEST_F(ColumnBrowserTest, FromALayoutItShowsAnEmptyColumnViewAndBroadcastsNothing) {
  Heard heard;
  LDataColumnBrowser* browser = OpenBrowser();
  ASSERT_NE(browser, nullptr);
  browser->AddListener(&heard);
  ControlRef control = browser->GetMacControl();
  ASSERT_NE(control, nullptr);
  DataBrowserViewStyle style = 0;
  GetDataBrowserViewStyle(control, &style);
  EXPECT_EQ(style, kDataBrowserColumnView);
  UInt32 count = 99;
  // Starts at 99 so a call that never writes the count cannot pass as zero.
  GetDataBrowserItemCount(control, kDataBrowserNoItem, true, kDataBrowserItemAnyState, &count);
  EXPECT_EQ(count, 0u);
  // Four callbacks and no others: no drags, no contextual menu.
  const DataBrowserCallbacks c = CallbacksOf(control);
  EXPECT_EQ(c.u.itemDataCallback, LAMColumnDataBrowserimp::sCallbackGetSetItemData);
  EXPECT_EQ(c.u.itemCompareCallback, LAMColumnDataBrowserimp::sCallbackCompare);
  EXPECT_EQ(c.u.itemNotificationCallback, LAMColumnDataBrowserimp::sCallbackItemNotification);
  EXPECT_EQ(c.u.itemHelpContentCallback, LAMColumnDataBrowserimp::sCallbackGetHelpContent);
  EXPECT_EQ(c.u.addDragItemCallback, nullptr);
  EXPECT_EQ(c.u.acceptDragCallback, nullptr);
  EXPECT_EQ(c.u.receiveDragCallback, nullptr);
  EXPECT_EQ(c.u.getContextualMenuCallback, nullptr);
  // The control's reference holds the implementation. The last test relies on this link: once it
  // is gone, the callbacks find no object.
  EXPECT_EQ(GetControlReference(control), reinterpret_cast<RefCon>(browser->GetControlImp()));
  window->UpdatePort();
  Save(window, "column-browser-empty");
  EXPECT_TRUE(heard.messages.empty());
  EXPECT_TRUE(UDebugging::RecordedSignals().empty());
}

TEST_F(ColumnBrowserTest, RowsAnswerTheirOwnDataAndHearTheirOwnNotifications) {
  LDataColumnBrowser* browser = OpenBrowser();
  ASSERT_NE(browser, nullptr);
  Heard heard;
  browser->AddListener(&heard);
  Row alpha("Alpha"), beta("Beta", true), gamma("Gamma");
  // A nil container puts the row at the top level; this is why mContainer stays nullptr for all
  // three rows.
  EXPECT_EQ(browser->InsertItem(&alpha, nullptr), noErr);
  const std::vector<LDataColumnBrowserItem*> more = {&beta, &gamma};
  EXPECT_EQ(browser->InsertItems(&more, nullptr), noErr);
  for (Row* r : {&alpha, &beta, &gamma}) {
    EXPECT_EQ(r->mBrowser, browser);
    EXPECT_EQ(r->mContainer, nullptr);
    EXPECT_EQ(r->told, std::vector<DataBrowserItemNotification>{kDataBrowserItemAdded});
  }
  // Each added row broadcasts message 1 once, so three rows give three 1s.
  EXPECT_EQ(heard.messages, (std::vector<MessageT>{1, 1, 1}));
  window->UpdatePort();
  Save(window, "column-browser-rows");
  for (Row* r : {&alpha, &beta, &gamma})
    EXPECT_NE(std::find(r->asked.begin(), r->asked.end(), kDataBrowserItemSelfIdentityProperty),
              r->asked.end());
  // The names are drawn in the first column.
  Rect firstColumn;
  browser->CalcPortFrameRect(firstColumn);
  firstColumn.right = SInt16(firstColumn.left + 120);
  // More than 20 black pixels in the first 120 pixels of the browser's width show that the names
  // were drawn.
  EXPECT_GT(testsupport::CountPixels(Pixels(window), firstColumn, testsupport::kBlack), 20);

  // Selecting: the rows hear it; the set-changed notice names no row and is not broadcast.
  heard.messages.clear();
  const DataBrowserItemID ids[] = {alpha.GetItemID(), gamma.GetItemID()};
  // Alpha and gamma are assigned as the selection; beta, left out, keeps only its added notice.
  // Message 5 is heard once per selected row.
  SetDataBrowserSelectedItems(browser->GetMacControl(), 2, ids, kDataBrowserItemsAssign);
  EXPECT_EQ(alpha.told.back(), kDataBrowserItemSelected);
  EXPECT_EQ(gamma.told.back(), kDataBrowserItemSelected);
  EXPECT_EQ(beta.told.size(), 1u);
  EXPECT_EQ(heard.messages, (std::vector<MessageT>{5, 5}));

  // A double-click on any row goes to every selected row of the top level.
  heard.messages.clear();
  // Beta is not selected, so the double-click reaches alpha and gamma only, with a single
  // broadcast of 7.
  browser->ItemNotification(beta.GetItemID(), kDataBrowserItemDoubleClicked);
  EXPECT_EQ(alpha.told.back(), kDataBrowserItemDoubleClicked);
  EXPECT_EQ(gamma.told.back(), kDataBrowserItemDoubleClicked);
  EXPECT_EQ(beta.told.size(), 1u);
  EXPECT_EQ(heard.messages, (std::vector<MessageT>{7}));

  // A nil row: nothing at all.
  browser->ItemNotification(kDataBrowserNoItem, kDataBrowserItemDoubleClicked);
  // Still one message from before: a nil row adds no broadcast.
  EXPECT_EQ(heard.messages.size(), 1u);

  // Removing tells the row.
  EXPECT_EQ(browser->RemoveItem(&gamma), noErr);
  EXPECT_EQ(gamma.told.back(), kDataBrowserItemRemoved);
  // A nil row is accepted with noErr and removes nothing; alpha and beta remain, hence a count of
  // 2.
  EXPECT_EQ(browser->RemoveItem(nullptr), noErr);
  UInt32 count = 0;
  GetDataBrowserItemCount(browser->GetMacControl(), kDataBrowserNoItem, true,
                          kDataBrowserItemAnyState, &count);
  EXPECT_EQ(count, 2u);
  // Deleted here while the rows, which are locals, still exist.
  delete window;
}

// Clicks of the user: the first column lists the rows from the browser's top, one every
// 18 pixels or so; a click selects a row, a second click on it opens it.
TEST_F(ColumnBrowserTest, ClickingARowSelectsItAndADoubleClickReachesTheSelectedRows) {
  LDataColumnBrowser* browser = OpenBrowser();
  ASSERT_NE(browser, nullptr);
  Heard heard;
  browser->AddListener(&heard);
  Row alpha("Alpha"), beta("Beta");
  const std::vector<LDataColumnBrowserItem*> rows = {&alpha, &beta};
  ASSERT_EQ(browser->InsertItems(&rows, nullptr), noErr);
  window->UpdatePort();
  heard.messages.clear();
  // (60, 19) in the browser's local coordinates falls on the first row, "Alpha". Repeating the
  // gesture at the same spot makes the double-click.
  Gesture(browser, Pt(60, 19), {});  // on "Alpha"
  EXPECT_TRUE(IsDataBrowserItemSelected(browser->GetMacControl(), alpha.GetItemID()));
  EXPECT_EQ(alpha.told.back(), kDataBrowserItemSelected);
  Gesture(browser, Pt(60, 19), {});
  EXPECT_EQ(alpha.told.back(), kDataBrowserItemDoubleClicked);
  // Beta was never selected, so the double-click never reaches it.
  EXPECT_EQ(std::count(beta.told.begin(), beta.told.end(), kDataBrowserItemDoubleClicked), 0);
  EXPECT_NE(std::find(heard.messages.begin(), heard.messages.end(), MessageT(7)),
            heard.messages.end());
  delete window;
}

TEST_F(ColumnBrowserTest, RowsInsideAContainerKnowIt) {
  LDataColumnBrowser* browser = OpenBrowser();
  Row folder("Folder", true), inner("Inner");
  ASSERT_EQ(browser->InsertItem(&folder, nullptr), noErr);
  // The folder must be open before a row can be inserted under it.
  ASSERT_EQ(OpenDataBrowserContainer(browser->GetMacControl(), folder.GetItemID()), noErr);
  EXPECT_EQ(browser->InsertItem(&inner, &folder), noErr);
  EXPECT_EQ(inner.mContainer, &folder);
  // Selected rows inside a container are not told of a double-click.
  const DataBrowserItemID id = inner.GetItemID();
  SetDataBrowserSelectedItems(browser->GetMacControl(), 1, &id, kDataBrowserItemsAssign);
  const size_t before = inner.told.size();
  // Only selected rows of the top level are told. Inner lives inside the folder, so its count
  // stays unchanged.
  browser->NotifySelectedItems(kDataBrowserItemDoubleClicked);
  EXPECT_EQ(inner.told.size(), before);
  EXPECT_EQ(browser->UpdateItem(&inner, &folder, kDataBrowserItemSelfIdentityProperty), noErr);
  EXPECT_EQ(browser->RemoveItem(&inner), noErr);
  EXPECT_EQ(inner.told.back(), kDataBrowserItemRemoved);
  delete window;
}

TEST_F(ColumnBrowserTest, UpdatingARowTheBrowserLacksThrows) {
  LDataColumnBrowser* browser = OpenBrowser();
  Row stranger("Stranger");
  try {
    // Stranger was never inserted, so the update throws an LException with a nonzero code whose
    // message contains "437".
    browser->UpdateItem(&stranger, nullptr, kDataBrowserItemSelfIdentityProperty);
    ADD_FAILURE() << "no throw";
  } catch (const LException& e) {
    EXPECT_NE(e.GetErrorCode(), 0);
    EXPECT_NE(std::string(e.what()).find("437"), std::string::npos) << e.what();
  }
  delete window;
}

TEST_F(ColumnBrowserTest, AnAbsentArrayAddsNothingAndAlerts) {
  LDataColumnBrowser* browser = OpenBrowser();
  UDebugging::ClearRecordedSignals();
  // A nil array still returns noErr but records exactly one debug signal. An empty vector, further
  // down, also returns noErr.
  EXPECT_EQ(browser->InsertItems(nullptr, nullptr), noErr);
  const auto& s = UDebugging::RecordedSignals();
  ASSERT_EQ(s.size(), 1u);
  EXPECT_EQ(s[0].text, "!(hdl != 0)");
  EXPECT_EQ(s[0].line, 490);
  const std::vector<LDataColumnBrowserItem*> none;
  EXPECT_EQ(browser->InsertItems(&none, nullptr), noErr);
  delete window;
}

TEST_F(ColumnBrowserTest, RowsSortByTheirItemIDs) {
  LDataColumnBrowser* browser = OpenBrowser();
  Row rows[2] = {Row("first"), Row("second")};
  // The test relies on the first row built having the lower item ID.
  const DataBrowserItemID lower = rows[0].GetItemID(), higher = rows[1].GetItemID();
  EXPECT_TRUE(browser->CompareItems(lower, higher, 0));
  EXPECT_FALSE(browser->CompareItems(higher, lower, 0));
  // The comparison is strict: a row never sorts before itself.
  EXPECT_FALSE(browser->CompareItems(lower, lower, 0));
  // A comparator of the browser's own, deleted with it.
  browser->SetComparator(new LComparator, true);
  EXPECT_NE(browser->GetComparator(), LLongComparator::GetComparator());
  // Without one, nothing sorts before anything and the browser says so.
  browser->SetComparator(nullptr, false);
  UDebugging::ClearRecordedSignals();
  EXPECT_FALSE(browser->CompareItems(lower, higher, 0));
  const auto& s = UDebugging::RecordedSignals();
  ASSERT_EQ(s.size(), 1u);
  EXPECT_EQ(s[0].text, "!(mComparator != 0)");
  EXPECT_EQ(s[0].file, "LDataColumnBrowser");
  EXPECT_EQ(s[0].line, 129);
  delete window;
}

TEST_F(ColumnBrowserTest, CallbacksAnswerNothingOnceTurnedOffOrWithoutAnObject) {
  // Registered under the implementation's class ID before the window opens, so the layout builds a
  // SilencedImp; the dynamic_cast below confirms it.
  URegistrar::RegisterClass<SilencedImp>(LAMColumnDataBrowserimp::class_ID);
  LDataColumnBrowser* browser = OpenBrowser();
  ASSERT_NE(browser, nullptr);
  Heard heard;
  browser->AddListener(&heard);
  Row row("Row");
  ASSERT_EQ(browser->InsertItem(&row, nullptr), noErr);
  ControlRef control = browser->GetMacControl();
  const DataBrowserCallbacks c = CallbacksOf(control);
  const DataBrowserItemID id = row.GetItemID();
  // Still on: the nil item is no row.
  EXPECT_EQ(c.u.itemDataCallback(control, kDataBrowserNoItem, 8, nullptr, false),
            errDataBrowserItemNotFound);
  EXPECT_FALSE(c.u.itemCompareCallback(control, id, kDataBrowserNoItem, 0));

  auto* imp = dynamic_cast<SilencedImp*>(browser->GetControlImp());
  ASSERT_NE(imp, nullptr);
  imp->Silence();
  heard.messages.clear();
  row.asked.clear();
  row.told.clear();
  EXPECT_EQ(c.u.itemDataCallback(control, id, kDataBrowserItemSelfIdentityProperty, nullptr,
                                 false),
            errDataBrowserItemNotFound);
  EXPECT_FALSE(c.u.itemCompareCallback(control, id, id + 1, 0));
  c.u.itemNotificationCallback(control, id, kDataBrowserItemSelected);
  // Starts as not-provided, so a silenced help callback leaves a known value behind.
  HMContentProvidedType provided = kHMContentNotProvided;
  c.u.itemHelpContentCallback(control, id, 0, kHMSupplyContent, &provided, nullptr);
  EXPECT_TRUE(row.asked.empty());
  EXPECT_TRUE(row.told.empty());
  EXPECT_TRUE(heard.messages.empty());

  // Once the browser is gone its control is gone too: a late call finds no object.
  const SInt32 live = LAMColumnDataBrowserimp::GetInstanceCount();
  delete window;
  window = nullptr;
  EXPECT_EQ(LAMColumnDataBrowserimp::GetInstanceCount(), live - 1);
  // With no object left, the data callback answers property-not-supported instead of the not-found
  // a silenced one gives.
  EXPECT_EQ(c.u.itemDataCallback(control, id, 8, nullptr, false),
            errDataBrowserPropertyNotSupported);
  EXPECT_FALSE(c.u.itemCompareCallback(control, id, id + 1, 0));
  c.u.itemNotificationCallback(control, id, kDataBrowserItemSelected);
  EXPECT_TRUE(row.told.empty());
}

}  // namespace
}  // namespace periphery_test
