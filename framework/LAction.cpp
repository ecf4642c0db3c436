/*
 * Guards each undo and redo step with the done flag, so a repeated Undo or Redo call does nothing,
 * and fills in the menu words.
 */
#include "framework/LAction.h"

#include <cstring>

LAction::LAction(ResIDT stringResID, SInt16 stringIndex, Boolean alreadyDone)
    : mStringResID(stringResID), mStringIndex(stringIndex), mIsDone(alreadyDone) {}

void LAction::Redo() {
  if (!CanRedo()) return;
  RedoSelf();
  mIsDone = true;
}

void LAction::Undo() {
  if (!CanUndo()) return;
  UndoSelf();
  mIsDone = false;
}

void LAction::GetDescription(Str255 outRedoString, Str255 outUndoString) const {
  // Writes a Pascal string: the length goes in the first byte and the characters follow, with no
  // terminator.
  auto set = [](Str255 out, const char* text) {
    const std::size_t n = std::strlen(text);
    out[0] = static_cast<unsigned char>(n);
    std::memcpy(out + 1, text, n);
  };
  set(outRedoString, "Redo");
  set(outUndoString, "Undo");
}
