// Paste as an undoable action: the clipboard's text replaces the selection.
#pragma once

#include "framework/LTETextAction.h"

class LTEPasteAction : public LTETextAction {
 public:
  LTEPasteAction(TEHandle textEditH, LCommander* textCommander, LPane* textPane);

 protected:
  void DoEdit() override;  // the clipboard's 'TEXT' replaces the selection
};
