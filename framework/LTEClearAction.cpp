/*
 * An undoable Clear that deletes the TextEdit selection and reports cmd_ActionClear.
 */
#include "framework/LTEClearAction.h"

LTEClearAction::LTEClearAction(TEHandle textEditH, LCommander* textCommander, LPane* textPane)
    : LTETextAction(str_UndoClear, cmd_ActionClear, textEditH, textCommander, textPane) {}

void LTEClearAction::DoEdit() { TEDelete(mTextEditH); }
