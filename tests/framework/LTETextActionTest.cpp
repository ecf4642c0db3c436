// Undoable TextEdit actions kept by the undoer: cut, paste, clear and typing undo and redo
// the text and selection exactly, tell their commander after each undo and redo and when
// they are deleted, and leave a disposed record alone.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "framework/LCommander.h"
#include "framework/LTEClearAction.h"
#include "framework/LTECutAction.h"
#include "framework/LTEPasteAction.h"
#include "framework/LTETypingAction.h"
#include "framework/LUndoer.h"
#include "framework/UScrap.h"
#include "toolbox/host/Host.h"
#include "toolbox/memory/MacMemory.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/scrap/Scrap.h"
#include "toolbox/textedit/TextEdit.h"

namespace {

class FieldCommander : public LCommander {
 public:
  explicit FieldCommander(LCommander* super) : LCommander(super) {}
  Boolean ObeyCommand(CommandT command, void* param) override {
    // Notices from the actions fall in the range from cmd_ActionDeleted to cmd_ActionTyping; each
    // is recorded with its param, the action, and goes no further.
    if (command >= cmd_ActionDeleted && command <= cmd_ActionTyping) {
      notices.emplace_back(command, param);
      return true;
    }
    return LCommander::ObeyCommand(command, param);  // Undo goes up to the undoer
  }
  // Notices in the order they came.
  std::vector<std::pair<CommandT, void*>> notices;
};

class LTETextActionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // No host, empty scraps and no target: each test starts from the same state.
    toolbox::host::SetActiveHost(nullptr);
    toolbox::scrap::ResetScrap();
    toolbox::textedit::ResetTEScrap();
    LCommander::ForceTargetSwitch(nullptr);
    const Rect bounds{0, 0, 60, 300};
    ASSERT_EQ(NewGWorld(&world_, 32, &bounds, nullptr, nullptr, 0), noErr);
    // The current port is saved so TearDown can restore it.
    GetPort(&saved_);
    SetGWorld(world_, nullptr);
    app_ = new LCommander;
    // Attached to the top commander, so cmd_Undo passed up from the field reaches the undoer.
    app_->AddAttachment(new LUndoer);
    field_ = new FieldCommander(app_);
    const Rect r{5, 5, 50, 290};
    // Made while the offscreen world is the current port, so the record draws there.
    te_ = TENew(&r, &r);
  }
  void TearDown() override {
    delete app_;  // the undoer goes with it, and the field commander
    // The record is disposed only after app_ and its undoer, whose actions hold te_, are gone.
    TEDispose(te_);
    SetPort(saved_);
    DisposeGWorld(world_);
    toolbox::scrap::ResetScrap();
  }
  void SetText(const std::string& text, SInt16 selStart, SInt16 selEnd) {
    TESetText(text.data(), SInt32(text.size()), te_);
    TESetSelect(selStart, selEnd, te_);
  }
  // Built from teLength, since the text is not NUL-terminated.
  std::string Text() const { return std::string(*TEGetText(te_), std::size_t((*te_)->teLength)); }
  std::pair<SInt16, SInt16> Sel() const { return {(*te_)->selStart, (*te_)->selEnd}; }
  // The same command undoes and then redoes, as the tests below show.
  void Undo() { field_->ProcessCommand(cmd_Undo); }
  std::string UndoItem() {
    Boolean enabled = false, usesMark = false;
    UInt16 mark = 0;
    Str255 name = {0};
    field_->ProcessCommandStatus(cmd_Undo, enabled, usesMark, mark, name);
    // The item's name is a Pascal string: its length byte, then its characters.
    return std::string(reinterpret_cast<char*>(name + 1), name[0]);
  }
  void Type(LTETypingAction* typing, const std::string& keys) {
    for (char c : keys) {
      // The action is told of each key before TEKey changes the text.
      typing->InputCharacter();
      TEKey(UInt8(c), te_);
    }
  }
  static std::string Clipboard() {
    Handle h = NewHandle(0);
    // GetData fills h and returns the byte count.
    const SInt32 n = UScrap::GetData(FourCC("TEXT"), h);
    std::string out(*h, std::size_t(n));
    DisposeHandle(h);
    return out;
  }

  GWorldPtr world_ = nullptr;
  GrafPtr saved_ = nullptr;
  LCommander* app_ = nullptr;
  FieldCommander* field_ = nullptr;
  TEHandle te_ = nullptr;
};

struct ActionCase {
  const char* name;
  const char* text;
  SInt16 selStart, selEnd;
  const char* clipboard;
  int kind;  // 0 cut, 1 paste, 2 clear
  const char* doneText;
  SInt16 doneCaret;
  const char* doneClipboard;
  CommandT notice;
  const char* undoItem;
};

// Traced: the cut of "hello " from "hello world" leaves "world" with the caret at 0; the paste of
// "XY" over "b" in "abc" gives "aXYc" with the caret at 1 + 2 = 3; the clear of "a" gives "bc" and
// leaves the clipboard alone.
const ActionCase kActionCases[] = {
    {"Cut", "hello world", 0, 6, "old", 0, "world", 0, "hello ", cmd_ActionCut, "Undo Cut"},
    {"Paste", "abc", 1, 2, "XY", 1, "aXYc", 3, "XY", cmd_ActionPaste, "Undo Paste"},
    {"Clear", "abc", 0, 1, "kept", 2, "bc", 0, "kept", cmd_ActionClear, "Undo Clear"},
};

class LTEActionCaseTest : public LTETextActionTest,
                          public ::testing::WithParamInterface<ActionCase> {};

TEST_P(LTEActionCaseTest, DoUndoRedo) {
  const ActionCase& c = GetParam();
  SetText(c.text, c.selStart, c.selEnd);
  UScrap::SetData(FourCC("TEXT"), c.clipboard, SInt32(std::strlen(c.clipboard)));
  LAction* action = nullptr;
  switch (c.kind) {
    case 0: action = new LTECutAction(te_, field_, nullptr); break;
    case 1: action = new LTEPasteAction(te_, field_, nullptr); break;
    default: action = new LTEClearAction(te_, field_, nullptr); break;
  }
  // Posting does the action at once; the text is checked right after.
  field_->PostAction(action);
  EXPECT_EQ(Text(), c.doneText);
  EXPECT_EQ(Sel(), std::make_pair(c.doneCaret, c.doneCaret));
  EXPECT_EQ(Clipboard(), c.doneClipboard);
  EXPECT_EQ(UndoItem(), c.undoItem);
  EXPECT_TRUE(field_->notices.empty());  // the first doing is no redo

  Undo();
  EXPECT_EQ(Text(), c.text);
  EXPECT_EQ(Sel(), std::make_pair(c.selStart, c.selEnd));
  ASSERT_EQ(field_->notices.size(), 1u);
  // The notice carries the action itself as its param.
  EXPECT_EQ(field_->notices[0], std::make_pair(c.notice, static_cast<void*>(action)));

  // The clipboard changes in between; a redone cut puts its own text back on it.
  UScrap::SetData(FourCC("TEXT"), "other", 5);
  Undo();
  EXPECT_EQ(Text(), c.doneText);
  EXPECT_EQ(Sel(), std::make_pair(c.doneCaret, c.doneCaret));
  // The redone paste still inserts "XY" from its own copy, not the current "other"; only the
  // redone cut writes the clipboard.
  EXPECT_EQ(Clipboard(), c.kind == 0 ? c.doneClipboard : "other");
  EXPECT_EQ(field_->notices.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Actions, LTEActionCaseTest, ::testing::ValuesIn(kActionCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LTETextActionTest, PasteWithoutClipboardTextChangesNothing) {
  SetText("abc", 1, 2);
  // With no 'TEXT' on the scrap there is nothing to paste.
  UScrap::ClearData();
  field_->PostAction(new LTEPasteAction(te_, field_, nullptr));
  EXPECT_EQ(Text(), "abc");
  EXPECT_EQ(Sel(), std::make_pair(SInt16(1), SInt16(2)));
}

TEST_F(LTETextActionTest, TypingRunUndoesAndRedoesAsOne) {
  SetText("abc", 3, 3);
  auto* typing = new LTETypingAction(te_, field_, nullptr);
  field_->PostAction(typing);
  Type(typing, "xyz");
  EXPECT_EQ(Text(), "abcxyz");
  EXPECT_EQ(UndoItem(), "Undo Typing");
  Undo();
  EXPECT_EQ(Text(), "abc");
  EXPECT_EQ(Sel(), std::make_pair(SInt16(3), SInt16(3)));
  // After an undo the same item offers the redo.
  EXPECT_EQ(UndoItem(), "Redo Typing");
  Undo();
  EXPECT_EQ(Text(), "abcxyz");
  // The redo puts the caret at the end of the typed run, 3 + 3.
  EXPECT_EQ(Sel(), std::make_pair(SInt16(6), SInt16(6)));
  ASSERT_EQ(field_->notices.size(), 2u);
  EXPECT_EQ(field_->notices[0].first, cmd_ActionTyping);
  EXPECT_EQ(field_->notices[1].first, cmd_ActionTyping);
}

TEST_F(LTETextActionTest, TypingOnAfterARedoIsUndoneWithTheRun) {
  SetText("abc", 3, 3);
  auto* typing = new LTETypingAction(te_, field_, nullptr);
  field_->PostAction(typing);
  Type(typing, "xy");
  Undo();
  Undo();  // redo
  // A key after a redo extends the same run, so one undo removes all of "xyz".
  Type(typing, "z");
  EXPECT_EQ(Text(), "abcxyz");
  Undo();
  EXPECT_EQ(Text(), "abc");
  Undo();
  EXPECT_EQ(Text(), "abcxyz");  // the redo brings back the last key too
}

TEST_F(LTETextActionTest, TypingAfterAnUndoStartsANewRun) {
  SetText("", 0, 0);
  auto* typing = new LTETypingAction(te_, field_, nullptr);
  field_->PostAction(typing);
  Type(typing, "x");
  Undo();
  EXPECT_EQ(Text(), "");
  // Keys after an undo start a new run, so the next undo leaves "" and not "x".
  Type(typing, "yy");
  EXPECT_EQ(Text(), "yy");
  EXPECT_EQ(UndoItem(), "Undo Typing");
  Undo();
  EXPECT_EQ(Text(), "");
  Undo();
  EXPECT_EQ(Text(), "yy");
}

TEST_F(LTETextActionTest, AReplacedActionTellsItsCommanderItIsDeleted) {
  SetText("abc", 0, 3);
  auto* typing = new LTETypingAction(te_, field_, nullptr);
  field_->PostAction(typing);
  Type(typing, "q");
  // The new action replaces the typing, and the undoer deletes the typing, which tells its
  // commander with its own pointer.
  field_->PostAction(new LTEClearAction(te_, field_, nullptr));
  ASSERT_FALSE(field_->notices.empty());
  EXPECT_EQ(field_->notices.back(), std::make_pair(cmd_ActionDeleted, static_cast<void*>(typing)));
}

TEST_F(LTETextActionTest, ActionOfADisposedRecordDoesNothing) {
  SetText("hello", 0, 5);
  const Rect r{5, 5, 50, 290};
  TEHandle other = TENew(&r, &r);
  TESetText("gone", 4, other);
  TESetSelect(0, 4, other);
  field_->PostAction(new LTECutAction(other, field_, nullptr));
  // The record is disposed while its cut action is still held.
  TEDispose(other);
  // Cleared so that only notices from the undo and redo below would count.
  field_->notices.clear();
  Undo();
  Undo();
  EXPECT_TRUE(field_->notices.empty());
  // The undo and redo left te_ alone and sent nothing.
  EXPECT_EQ(Text(), "hello");
}

TEST_F(LTETextActionTest, ACommanderDeletedBeforeItsActionIsNotTold) {
  SetText("abc", 0, 1);
  auto* gone = new FieldCommander(app_);
  gone->PostAction(new LTEClearAction(te_, gone, nullptr));
  // Deleted while its clear action is still held by the undoer.
  delete gone;
  // The undoer deletes the clear action now; it must not call the deleted commander.
  field_->PostAction(new LTEClearAction(te_, field_, nullptr));
  Undo();
  // Only the field's clear is undone: gone's clear of "a" stays, so the text reads "bc".
  EXPECT_EQ(Text(), "bc");
  // The one notice is the field's own undo notice; the deleted commander got nothing.
  ASSERT_EQ(field_->notices.size(), 1u);
  EXPECT_EQ(field_->notices[0].first, cmd_ActionClear);
}

}  // namespace
