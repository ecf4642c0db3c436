#include "framework/LTETypingAction.h"

LTETypingAction::LTETypingAction(TEHandle textEditH, LCommander* textCommander,
                                 LPane* textPane)
    // The keys are given to TextEdit by the field itself: the action is done from the start.
    : LTETextAction(str_UndoTyping, cmd_ActionTyping, textEditH, textCommander, textPane,
                    true) {}

void LTETypingAction::InputCharacter() {
  if (!RecordAlive()) return;
  // The key about to be typed changes the text: what a redo would put back is known again
  // only at the next undo.
  mHasAfter = false;
  if (!IsDone()) {
    // Typing after an undo starts a new run from the text as it is now.
    mBefore = toolbox::textedit::SaveSnapshot(mTextEditH);
    mIsDone = true;
  }
}

void LTETypingAction::RedoSelf() {
  if (!RecordAlive() || !mHasAfter) return;
  Focus();
  toolbox::textedit::RestoreSnapshot(mTextEditH, mAfter);
  Notify(mNotice);
}
