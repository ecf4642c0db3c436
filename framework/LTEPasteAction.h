// Paste as an undoable action: the clipboard's text replaces the selection.
#pragma once

#include "framework/LTETextAction.h"

class LTEPasteAction : public LTETextAction {
 public:
  // With maxLength 0 or more, only that many bytes of the clipboard's text are pasted:
  // a field with room for less than the clipboard holds takes what fits.
  LTEPasteAction(TEHandle textEditH, LCommander* textCommander, LPane* textPane,
                 SInt32 maxLength = -1);

 protected:
  void DoEdit() override;  // the clipboard's 'TEXT' replaces the selection

 private:
  SInt32 mMaxLength = -1;
};
