#include "framework/LTEPasteAction.h"

LTEPasteAction::LTEPasteAction(TEHandle textEditH, LCommander* textCommander, LPane* textPane)
    : LTETextAction(str_UndoPaste, cmd_ActionPaste, textEditH, textCommander, textPane) {}

void LTEPasteAction::DoEdit() {
  // Without text on the clipboard TextEdit's scrap is empty: the selection is deleted.
  if (TEFromScrap() != noErr) return;
  TEPaste(mTextEditH);
}
