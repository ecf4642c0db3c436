// Cut as an undoable action: the selection goes to the clipboard and leaves the text.
#pragma once

#include "framework/LTETextAction.h"

class LTECutAction : public LTETextAction {
 public:
  LTECutAction(TEHandle textEditH, LCommander* textCommander, LPane* textPane);

 protected:
  void DoEdit() override;   // TECut, then the cut text goes to the clipboard
  void RedoSelf() override; // puts the cut text on the clipboard again
};
