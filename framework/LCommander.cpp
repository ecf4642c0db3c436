/*
 * Keeps commanders in a tree with one static target, and the on-duty state along the path from the
 * target to the root. Keys, commands, status queries and undo actions each go first to the
 * commander's attachments, then to its handler, whose default passes them to the super commander.
 * SetTargetChain is the one place the target changes: it takes the old chain off duty up to where
 * it meets the new one, puts the new chain on duty from the top and records latent subs for
 * RestoreTarget. The destructor hands the target up and deletes the subtree.
 */
#include "framework/LCommander.h"

#include <algorithm>

#include "framework/CommanderRef.h"
#include "framework/LAction.h"

LCommander* LCommander::sTarget = nullptr;
LCommander* LCommander::sTopCommander = nullptr;
LCommander* LCommander::sDefaultCommander = nullptr;
Boolean LCommander::sUpdateCommandStatus = false;

// The default super commander is whatever SetDefaultCommander last set, possibly null.
LCommander::LCommander() : LCommander(sDefaultCommander) {}

LCommander::LCommander(LCommander* superCommander) {
  SetSuperCommander(superCommander);
  if (!superCommander && !sTopCommander) sTopCommander = this;
}

LCommander::~LCommander() {
  // Whoever kept this commander to make it the target later finds it gone.
  for (framework::CommanderRef* ref : mReferences) ref->mCommander = nullptr;
  mReferences.clear();
  // The target leaves this branch first, while every commander in it is still whole.
  if (IsOnDuty()) ForceTargetSwitch(mSuperCommander);
  while (!mSubCommanders.empty()) {
    LCommander* sub = mSubCommanders.back();
    delete sub;
    // A deleted sub normally removes itself through RemoveSubCommander, so it is popped here only
    // when it is still last, and the loop always moves on.
    if (!mSubCommanders.empty() && mSubCommanders.back() == sub) mSubCommanders.pop_back();
  }
  if (mSuperCommander) mSuperCommander->RemoveSubCommander(this);
  // Statics are cleared so none is left pointing at this deleted commander.
  if (sTopCommander == this) sTopCommander = nullptr;
  if (sDefaultCommander == this) sDefaultCommander = nullptr;
  if (sTarget == this) sTarget = nullptr;
}

void LCommander::SetSuperCommander(LCommander* superCommander) {
  if (superCommander == mSuperCommander) return;
  if (mSuperCommander) mSuperCommander->RemoveSubCommander(this);
  mSuperCommander = superCommander;
  if (superCommander) superCommander->AddSubCommander(this);
}

void LCommander::AddSubCommander(LCommander* sub) {
  if (std::find(mSubCommanders.begin(), mSubCommanders.end(), sub) == mSubCommanders.end()) {
    mSubCommanders.push_back(sub);
  }
}

void LCommander::RemoveSubCommander(LCommander* sub) {
  mSubCommanders.erase(std::remove(mSubCommanders.begin(), mSubCommanders.end(), sub),
                       mSubCommanders.end());
  // A removed sub can no longer be the way back to the target.
  if (mLatentSub == sub) mLatentSub = nullptr;
}

void LCommander::SetLatentSub(LCommander* sub) {
  // Only null or a present sub is accepted, and anything else is ignored.
  if (!sub || std::find(mSubCommanders.begin(), mSubCommanders.end(), sub) != mSubCommanders.end()) {
    mLatentSub = sub;
  }
}

// ---- Target --------------------------------------------------------------------------------

Boolean LCommander::SwitchTarget(LCommander* newTarget) {
  // A switch to the current target asks nobody and calls no hook.
  if (newTarget == sTarget) return true;
  if (sTarget && !sTarget->AllowDontBeTarget(newTarget)) return false;
  if (newTarget && !newTarget->AllowBeTarget(newTarget)) return false;
  SetTargetChain(newTarget);
  return true;
}

void LCommander::ForceTargetSwitch(LCommander* newTarget) {
  if (newTarget != sTarget) SetTargetChain(newTarget);
}

void LCommander::SetTargetChain(LCommander* newTarget) {
  std::vector<LCommander*> newChain;  // the new target up to the top
  for (LCommander* c = newTarget; c; c = c->mSuperCommander) newChain.push_back(c);
  auto onNewChain = [&](LCommander* c) {
    return std::find(newChain.begin(), newChain.end(), c) != newChain.end();
  };

  LCommander* oldTarget = sTarget;
  // Cleared first, so GetTarget answers null while DontBeTarget and the duty hooks run.
  sTarget = nullptr;
  if (oldTarget) oldTarget->DontBeTarget();
  // Off duty: the old chain up to where it meets the new one.
  for (LCommander* c = oldTarget; c && !onNewChain(c); c = c->mSuperCommander) {
    c->mOnDuty = triState_Off;
    c->TakeOffDuty();
  }
  // On duty from the top down; each remembers the way to the target.
  for (auto it = newChain.rbegin(); it != newChain.rend(); ++it) {
    LCommander* c = *it;
    // Example: old target A and new target B, both under window W. A goes off duty and W stays on,
    // so W gets no second PutOnDuty and only B does, while W's latent sub becomes B.
    if (c->mSuperCommander) c->mSuperCommander->mLatentSub = c;
    if (c->mOnDuty != triState_On) {
      c->mOnDuty = triState_On;
      c->PutOnDuty(newTarget);
    }
  }
  sTarget = newTarget;
  if (newTarget) newTarget->BeTarget();
  sUpdateCommandStatus = true;  // the commands of the new chain may differ
}

void LCommander::RestoreTarget() {
  LCommander* c = this;
  while (c->mLatentSub) c = c->mLatentSub;
  SwitchTarget(c);
}

// ---- Keys and commands ---------------------------------------------------------------------

Boolean LCommander::ProcessKeyPress(const EventRecord& keyEvent) {
  // Attachments get a writable copy, and one answering false has handled the key, which is
  // reported as handled.
  EventRecord event = keyEvent;
  if (!ExecuteAttachments(msg_KeyPress, &event)) return true;
  return HandleKeyPress(keyEvent);
}

Boolean LCommander::HandleKeyPress(const EventRecord& keyEvent) {
  return mSuperCommander ? mSuperCommander->ProcessKeyPress(keyEvent) : false;
}

Boolean LCommander::ProcessCommand(CommandT command, void* param) {
  // An attachment answering false has taken the command.
  if (!ExecuteAttachments(command, param)) return true;
  return ObeyCommand(command, param);
}

Boolean LCommander::ObeyCommand(CommandT command, void* param) {
  return mSuperCommander ? mSuperCommander->ProcessCommand(command, param) : false;
}

void LCommander::ProcessCommandStatus(CommandT command, Boolean& enabled, Boolean& usesMark,
                                      UInt16& mark, Str255 name) {
  // The status carries pointers to the caller's outputs so attachments can set them, and an
  // attachment answering false keeps FindCommandStatus from running.
  SCommandStatus status{&enabled, &usesMark, &mark, name, command};
  if (ExecuteAttachments(msg_CommandStatus, &status)) {
    FindCommandStatus(command, enabled, usesMark, mark, name);
  }
}

void LCommander::FindCommandStatus(CommandT command, Boolean& enabled, Boolean& usesMark,
                                   UInt16& mark, Str255 name) {
  if (mSuperCommander) {
    mSuperCommander->ProcessCommandStatus(command, enabled, usesMark, mark, name);
  } else {
    // Only enabled is set at the top, and the other outputs stay as the caller gave them.
    enabled = false;
  }
}

CommandT LCommander::SyntheticCommandFor(ResIDT menuID, SInt16 item) {
  // Menu ID goes in the high half and item in the low half, masked to 31 bits so the negation
  // cannot overflow. Menu 128, item 3: packed 0x00800003 gives -8388611.
  const UInt32 packed = (static_cast<UInt32>(static_cast<UInt16>(menuID)) << 16) |
                        static_cast<UInt16>(item);
  return -static_cast<CommandT>(packed & 0x7FFFFFFF);
}

Boolean LCommander::IsSyntheticCommand(CommandT command, ResIDT& outMenuID, SInt16& outItem) {
  if (command >= 0) return false;
  // Negated in 64 bits so the most negative command does not overflow. -8388611 gives 0x00800003,
  // which is menu 128, item 3.
  const UInt32 packed = static_cast<UInt32>(-static_cast<SInt64>(command));
  const ResIDT menuID = static_cast<ResIDT>(packed >> 16);
  if (menuID == 0) return false;  // the small negative numbers are messages, not menus
  outMenuID = menuID;
  outItem = static_cast<SInt16>(packed & 0xFFFF);
  return true;
}

// ---- Undo ----------------------------------------------------------------------------------

void LCommander::PostAction(LAction* action) {
  if (!ExecuteAttachments(msg_PostAction, action)) return;  // an undoer took it
  // A null action reaching the top does nothing.
  if (mSuperCommander) {
    mSuperCommander->PostAction(action);
  } else if (action) {
    // Nobody keeps it: it is done now and cannot be undone.
    if (!action->IsDone()) action->Redo();
    action->Finalize();
    delete action;
  }
}
