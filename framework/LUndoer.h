// The attachment that keeps the last posted action and answers Undo and Redo.
#pragma once

#include "framework/LAttachment.h"

class LAction;
class LStream;

class LUndoer : public LAttachment {
 public:
  LUndoer();
  explicit LUndoer(LStream* stream);  // no data of its own
  ~LUndoer() override;  // finalizes and deletes the kept action

  LAction* GetAction() const { return mAction; }

 protected:
  void ExecuteSelf(MessageT message, void* param) override;
  void PostAction(LAction* action);
  void ToggleAction();
  void FindUndoStatus(SCommandStatus* status);

  LAction* mAction = nullptr;
};
