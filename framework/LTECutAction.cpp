/*
 * An undoable Cut. The first doing cuts the selection into TextEdit's scrap and moves that onto
 * the emptied system scrap. A later redo puts the same text back on the clipboard before restoring
 * the text.
 */
#include "framework/LTECutAction.h"

#include "toolbox/scrap/Scrap.h"

LTECutAction::LTECutAction(TEHandle textEditH, LCommander* textCommander, LPane* textPane)
    : LTETextAction(str_UndoCut, cmd_ActionCut, textEditH, textCommander, textPane) {}

void LTECutAction::DoEdit() {
  ClearCurrentScrap();
  TECut(mTextEditH);
  TEToScrap();
}

void LTECutAction::RedoSelf() {
  if (RecordAlive() && mHasAfter) {
    // Cutting again puts the same text on the clipboard again.
    const std::string cut = mBefore.text.substr(
        std::size_t(mBefore.selStart), std::size_t(mBefore.selEnd - mBefore.selStart));
    ClearCurrentScrap();
    ScrapRef scrap = nullptr;
    GetCurrentScrap(&scrap);
    PutScrapFlavor(scrap, FourCC("TEXT"), kScrapFlavorMaskNone, Size(cut.size()), cut.data());
  }
  LTETextAction::RedoSelf();
}
