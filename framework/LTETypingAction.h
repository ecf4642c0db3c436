// Typing as an undoable action: one run of keys typed into a field.
// The owner posts it at the first key and calls InputCharacter before giving each key to
// TextEdit. Undo puts back the text as it was before the first key.
#pragma once

#include "framework/LTETextAction.h"

class LTETypingAction : public LTETextAction {
 public:
  LTETypingAction(TEHandle textEditH, LCommander* textCommander, LPane* textPane);

  // Before each key: a run that was undone (or whose record changed under it through
  // another action) starts again from the text as it is now.
  virtual void InputCharacter();

 protected:
  void DoEdit() override {}
  void RedoSelf() override;
};
