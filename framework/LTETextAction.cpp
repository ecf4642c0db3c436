/*
 * Base of the undoable TextEdit actions. It snapshots the record, lets the subclass's DoEdit make
 * the change the first time RedoSelf runs, and afterwards swaps between the before and after
 * snapshots. Each undo or redo that restores a snapshot notifies the posting commander, but only
 * while that commander is still in the tree. The Undo and Redo item text comes from a resource
 * string, with a built-in fallback.
 */
#include "framework/LTETextAction.h"

#include <cstring>

#include "framework/LCommander.h"
#include "framework/LPane.h"
#include "toolbox/resources/Resources.h"

namespace {

const char* FallbackName(SInt16 index) {
  switch (index) {
    case str_UndoTyping: return "Typing";
    case str_UndoCut: return "Cut";
    case str_UndoPaste: return "Paste";
    case str_UndoClear: return "Clear";
    default: return "";
  }
}

// Builds "verb name" as a Pascal string, cutting the name to fit 255 bytes. An empty name gives
// just the verb.
void Compose(Str255 out, const char* verb, const unsigned char* name) {
  std::size_t n = std::strlen(verb);
  std::memcpy(out + 1, verb, n);
  if (name[0] > 0) {
    out[1 + n++] = ' ';
    const std::size_t m = std::min<std::size_t>(name[0], 255 - n);
    std::memcpy(out + 1 + n, name + 1, m);
    n += m;
  }
  out[0] = static_cast<unsigned char>(n);
}

// Whether a commander is still in the tree under the top commander: an action kept by an
// undoer may outlive the field that posted it.
bool InCommanderTree(const LCommander* root, const LCommander* wanted) {
  if (!root) return false;
  if (root == wanted) return true;
  for (const LCommander* sub : root->GetSubCommanders())
    if (InCommanderTree(sub, wanted)) return true;
  return false;
}

}  // namespace

LTETextAction::LTETextAction(SInt16 stringIndex, CommandT notice, TEHandle textEditH,
                             LCommander* textCommander, LPane* textPane, Boolean alreadyDone)
    : LAction(STRx_UndoEdit, stringIndex, alreadyDone),
      mTextEditH(textEditH),
      mTextCommander(textCommander),
      mTextPane(textPane),
      mNotice(notice) {
  mBefore = toolbox::textedit::SaveSnapshot(textEditH);
}

LTETextAction::~LTETextAction() {
  if (mNotifyDeleted) Notify(cmd_ActionDeleted);
}

void LTETextAction::GetDescription(Str255 outRedoString, Str255 outUndoString) const {
  Str255 name;
  name[0] = 0;
  GetIndString(name, mStringResID, mStringIndex);
  // When the resource string is missing, the built-in name is used, so the four known indices
  // still name their edit.
  if (name[0] == 0) {
    const char* fallback = FallbackName(mStringIndex);
    name[0] = static_cast<unsigned char>(std::strlen(fallback));
    std::memcpy(name + 1, fallback, name[0]);
  }
  Compose(outRedoString, "Redo", name);
  Compose(outUndoString, "Undo", name);
}

bool LTETextAction::RecordAlive() const { return toolbox::textedit::IsLiveRecord(mTextEditH); }

void LTETextAction::Focus() const {
  if (mTextPane) mTextPane->FocusDraw();
}

void LTETextAction::Notify(CommandT command) {
  if (mTextCommander && InCommanderTree(LCommander::GetTopCommander(), mTextCommander))
    mTextCommander->ProcessCommand(command, this);
}

void LTETextAction::RedoSelf() {
  if (!RecordAlive()) return;
  Focus();
  if (mHasAfter) {
    toolbox::textedit::RestoreSnapshot(mTextEditH, mAfter);
  } else {
    // A new snapshot is taken here because the record may have changed since construction.
    mBefore = toolbox::textedit::SaveSnapshot(mTextEditH);
    DoEdit();
    mAfter = toolbox::textedit::SaveSnapshot(mTextEditH);
    mHasAfter = true;
    return;  // the first doing is the edit itself, not a redo
  }
  Notify(mNotice);
}

void LTETextAction::UndoSelf() {
  if (!RecordAlive()) return;
  Focus();
  // For an undo before any redo, such as an action posted already done, the after-state is
  // captured now so that a later redo can restore it.
  if (!mHasAfter) {
    mAfter = toolbox::textedit::SaveSnapshot(mTextEditH);
    mHasAfter = true;
  }
  toolbox::textedit::RestoreSnapshot(mTextEditH, mBefore);
  Notify(mNotice);
}
