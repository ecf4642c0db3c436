// Undoable edits of a TextEdit record: the text and selection before the edit are kept, and
// the text and selection after it once it is undone, so undo and redo restore them exactly.
// After each undo or redo the commander that owns the field is told (its command number
// says which kind of edit), and when the action is deleted the commander hears
// cmd_ActionDeleted with the action, so it can forget an action it remembers.
// An action whose record was disposed of does nothing more.
#pragma once

#include "framework/FrameworkTypes.h"
#include "framework/LAction.h"
#include "toolbox/textedit/TextEdit.h"

class LCommander;
class LPane;

// Commands the text actions send to their commander (param: the action).
inline constexpr CommandT cmd_ActionDeleted = 20;
inline constexpr CommandT cmd_ActionDone = 21;
inline constexpr CommandT cmd_ActionCut = 22;
inline constexpr CommandT cmd_ActionCopy = 23;
inline constexpr CommandT cmd_ActionPaste = 24;
inline constexpr CommandT cmd_ActionClear = 25;
inline constexpr CommandT cmd_ActionTyping = 26;

// The names of the edits in the Undo item come from 'STR#' 200 ("Undo"/"Redo" words).
inline constexpr ResIDT STRx_UndoEdit = 200;
inline constexpr SInt16 str_UndoTyping = 1;
inline constexpr SInt16 str_UndoCut = 2;
inline constexpr SInt16 str_UndoPaste = 3;
inline constexpr SInt16 str_UndoClear = 4;

class LTETextAction : public LAction {
 public:
  // textPane, when given, is focused before the record draws.
  LTETextAction(SInt16 stringIndex, CommandT notice, TEHandle textEditH,
                LCommander* textCommander, LPane* textPane, Boolean alreadyDone = false);
  ~LTETextAction() override;

  TEHandle GetTextEditH() const { return mTextEditH; }
  void GetDescription(Str255 outRedoString, Str255 outUndoString) const override;

 protected:
  void RedoSelf() override;
  void UndoSelf() override;
  // The edit itself, the first time the action is done (the record is focused).
  virtual void DoEdit() = 0;

  bool RecordAlive() const;
  void Focus() const;
  void Notify(CommandT command);

  TEHandle mTextEditH;
  LCommander* mTextCommander;
  LPane* mTextPane;
  CommandT mNotice;
  toolbox::textedit::TESnapshot mBefore;
  toolbox::textedit::TESnapshot mAfter;
  bool mHasAfter = false;
  bool mNotifyDeleted = true;
};
