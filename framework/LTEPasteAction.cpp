/*
 * An undoable Paste that can cap how many clipboard bytes go in.
 */
#include "framework/LTEPasteAction.h"

#include "toolbox/memory/MacMemory.h"

LTEPasteAction::LTEPasteAction(TEHandle textEditH, LCommander* textCommander, LPane* textPane,
                               SInt32 maxLength)
    : LTETextAction(str_UndoPaste, cmd_ActionPaste, textEditH, textCommander, textPane),
      mMaxLength(maxLength) {}

void LTEPasteAction::DoEdit() {
  // Without text on the clipboard TextEdit's scrap is empty: the selection is deleted.
  if (TEFromScrap() != noErr) return;
  const SInt32 length = TEGetScrapLength();
  // A negative mMaxLength means there is no cap. For example, a cap of 10 with 25 bytes on the
  // clipboard deletes the selection and inserts the first 10.
  if (mMaxLength < 0 || length <= mMaxLength) {
    TEPaste(mTextEditH);
    return;
  }
  TEDelete(mTextEditH);
  if (Handle scrap = TEScrapHandle(); scrap && *scrap && mMaxLength > 0)
    TEInsert(*scrap, mMaxLength, mTextEditH);
}
