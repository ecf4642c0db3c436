/*
 * Keeps at most one action and routes messages to it. A posted action replaces the previous one,
 * which is finalized and deleted, and is then done if it is not done already. The Undo command
 * toggles the action between undone and redone. The Undo item's enabled state and text come from
 * the action. mExecuteHost is cleared for each message the undoer answers and stays set for all
 * others.
 */
#include "framework/LUndoer.h"

#include <algorithm>

#include "framework/LAction.h"
#include "framework/LCommander.h"

LUndoer::LUndoer() : LAttachment(msg_AnyMessage, true) {}

LUndoer::LUndoer(LStream*) : LAttachment(msg_AnyMessage, true) {}

LUndoer::~LUndoer() {
  if (mAction) {
    mAction->Finalize();
    delete mAction;
  }
}

void LUndoer::ExecuteSelf(MessageT message, void* param) {
  mExecuteHost = true;
  switch (message) {
    case msg_PostAction:
      PostAction(static_cast<LAction*>(param));
      mExecuteHost = false;
      break;
    case msg_CommandStatus: {
      auto* status = static_cast<SCommandStatus*>(param);
      if (status && status->command == cmd_Undo) {
        FindUndoStatus(status);
        mExecuteHost = false;
      }
      break;
    }
    case cmd_Undo:
      ToggleAction();
      mExecuteHost = false;
      break;
    default:
      break;
  }
}

void LUndoer::PostAction(LAction* action) {
  if (action && !action->IsPostable()) {
    // An action that cannot be undone is done at once; what was kept stays undoable.
    if (!action->IsDone()) action->Redo();
    action->Finalize();
    delete action;
    return;
  }
  // Finalizing and deleting the old action means it can no longer be undone; posting null only
  // drops it.
  if (mAction) {
    mAction->Finalize();
    delete mAction;
    mAction = nullptr;
  }
  mAction = action;
  if (mAction && !mAction->IsDone()) mAction->Redo();
  // Menu status must be recomputed, because the Undo item's text and state may have changed.
  LCommander::SetUpdateCommandStatus(true);
}

void LUndoer::ToggleAction() {
  if (!mAction) return;
  if (mAction->CanUndo()) {
    mAction->Undo();
  } else if (mAction->CanRedo()) {
    mAction->Redo();
  }
  LCommander::SetUpdateCommandStatus(true);
}

void LUndoer::FindUndoStatus(SCommandStatus* status) {
  Str255 redo, undo;
  // Both Pascal strings start with length 0 in case the action writes neither.
  redo[0] = undo[0] = 0;
  Boolean enabled = false;
  if (mAction) {
    mAction->GetDescription(redo, undo);
    if (mAction->CanUndo()) {
      enabled = true;
      // Copies the length byte plus that many characters.
      if (status->name) std::copy(undo, undo + undo[0] + 1, status->name);
    } else if (mAction->CanRedo()) {
      enabled = true;
      if (status->name) std::copy(redo, redo + redo[0] + 1, status->name);
    }
  }
  if (status->enabled) *status->enabled = enabled;
  if (status->usesMark) *status->usesMark = false;
}
