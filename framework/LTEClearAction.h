// Clear as an undoable action: the selection is deleted; the clipboard is left alone.
#pragma once

#include "framework/LTETextAction.h"

class LTEClearAction : public LTETextAction {
 public:
  LTEClearAction(TEHandle textEditH, LCommander* textCommander, LPane* textPane);

 protected:
  void DoEdit() override;  // TEDelete
};
