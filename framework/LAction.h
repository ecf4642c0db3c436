// An undoable action: done when posted (unless the poster did it already), then undone and
// redone by the undoer.
#pragma once

#include "framework/FrameworkTypes.h"

class LAction {
 public:
  explicit LAction(ResIDT stringResID = 0, SInt16 stringIndex = 0, Boolean alreadyDone = false);
  virtual ~LAction() = default;
  LAction(const LAction&) = delete;
  LAction& operator=(const LAction&) = delete;

  virtual void Redo();  // RedoSelf when it can be redone, then it is done
  virtual void Undo();  // UndoSelf when it can be undone, then it is not done
  virtual Boolean CanRedo() const { return !IsDone(); }
  virtual Boolean CanUndo() const { return IsDone(); }
  virtual Boolean IsPostable() const { return true; }  // an unpostable action is not kept
  Boolean IsDone() const { return mIsDone; }
  // Called when the action can no longer be undone (another action replaced it).
  virtual void Finalize() {}
  // The words for the Undo and Redo items ("Undo " and "Redo " with the action's name).
  virtual void GetDescription(Str255 outRedoString, Str255 outUndoString) const;
  ResIDT GetStringResID() const { return mStringResID; }
  SInt16 GetStringIndex() const { return mStringIndex; }

 protected:
  virtual void RedoSelf() {}
  virtual void UndoSelf() {}

  ResIDT mStringResID;
  SInt16 mStringIndex;
  Boolean mIsDone;
};
