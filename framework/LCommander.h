// The chain of command: commanders form a tree; one of them is the target, which gets keys
// and commands first and passes what it does not handle to its super commander. Commanders
// on the way from the target to the top are "on duty".
#pragma once

#include <vector>

#include "framework/FrameworkTypes.h"
#include "framework/LAttachable.h"

class LAction;
namespace framework {
class CommanderRef;
}

class LCommander : public virtual LAttachable {
 public:
  LCommander();
  explicit LCommander(LCommander* superCommander);
  ~LCommander() override;  // deletes its sub commanders; gives the target up to its super

  // ---- The tree -------------------------------------------------------------------------
  LCommander* GetSuperCommander() const { return mSuperCommander; }
  virtual void SetSuperCommander(LCommander* superCommander);
  const std::vector<LCommander*>& GetSubCommanders() const { return mSubCommanders; }
  // The sub commander that becomes the target when this one is made the target again.
  LCommander* GetLatentSub() const { return mLatentSub; }
  void SetLatentSub(LCommander* sub);
  // May the sub commander leave (close)? Default yes.
  virtual Boolean AllowSubRemoval(LCommander* sub) { return true; }
  // Asked to quit with a save option ('ask ', 'yes ', 'no  '); answers whether it may.
  virtual Boolean AttemptQuitSelf(SInt32 saveOption) { return true; }

  // ---- The target -----------------------------------------------------------------------
  static LCommander* GetTarget() { return sTarget; }
  // Makes `newTarget` the target when the old target lets go and the new one accepts;
  // answers whether the switch took place.
  static Boolean SwitchTarget(LCommander* newTarget);
  // Makes it the target without asking.
  static void ForceTargetSwitch(LCommander* newTarget);
  Boolean IsTarget() const { return sTarget == this; }
  Boolean IsOnDuty() const { return mOnDuty == triState_On; }
  // Makes the latent sub chain (or this one) the target again.
  virtual void RestoreTarget();
  static LCommander* GetTopCommander() { return sTopCommander; }

  // ---- Keys and commands ----------------------------------------------------------------
  // Attachments see msg_KeyPress, then HandleKeyPress.
  virtual Boolean ProcessKeyPress(const EventRecord& keyEvent);
  // Default: passes the key to the super commander; false at the top.
  virtual Boolean HandleKeyPress(const EventRecord& keyEvent);
  // Attachments see the command (as their message), then ObeyCommand.
  virtual Boolean ProcessCommand(CommandT command, void* param = nullptr);
  // Default: passes the command to the super commander; false at the top.
  virtual Boolean ObeyCommand(CommandT command, void* param);
  // Attachments see msg_CommandStatus, then FindCommandStatus.
  virtual void ProcessCommandStatus(CommandT command, Boolean& enabled, Boolean& usesMark,
                                    UInt16& mark, Str255 name);
  // Default: asks the super commander; at the top every command is disabled.
  virtual void FindCommandStatus(CommandT command, Boolean& enabled, Boolean& usesMark,
                                 UInt16& mark, Str255 name);

  // Menu items without command numbers become synthetic commands carrying menu and item.
  static CommandT SyntheticCommandFor(ResIDT menuID, SInt16 item);
  static Boolean IsSyntheticCommand(CommandT command, ResIDT& outMenuID, SInt16& outItem);

  // When set, the run loop updates the menus after the current event.
  static Boolean GetUpdateCommandStatus() { return sUpdateCommandStatus; }
  static void SetUpdateCommandStatus(Boolean update) { sUpdateCommandStatus = update; }
  static Boolean sUpdateCommandStatus;

  // ---- Undo -----------------------------------------------------------------------------
  // Attachments (an undoer) see msg_PostAction, then the action goes up the chain. An
  // action that reaches the top without an undoer taking it is done (when not done yet)
  // and deleted. A null action clears what the undoer keeps.
  virtual void PostAction(LAction* action);

  // The commander the layout reader gives new commanders as their super commander.
  static void SetDefaultCommander(LCommander* commander) { sDefaultCommander = commander; }
  static LCommander* GetDefaultCommander() { return sDefaultCommander; }

 protected:
  // Asked before a switch: may this (old target) let go, may this become the target.
  virtual Boolean AllowDontBeTarget(LCommander* newTarget) { return true; }
  virtual Boolean AllowBeTarget(LCommander* newTarget) { return true; }
  virtual void BeTarget() {}
  virtual void DontBeTarget() {}
  virtual void PutOnDuty(LCommander* newTarget) {}
  virtual void TakeOffDuty() {}

  void AddSubCommander(LCommander* sub);
  void RemoveSubCommander(LCommander* sub);

  LCommander* mSuperCommander = nullptr;
  std::vector<LCommander*> mSubCommanders;
  LCommander* mLatentSub = nullptr;
  ETriState mOnDuty = triState_Off;

  static LCommander* sTarget;
  static LCommander* sTopCommander;
  static LCommander* sDefaultCommander;

 private:
  friend class framework::CommanderRef;
  static void SetTargetChain(LCommander* newTarget);
  // The references that empty themselves when this commander goes.
  std::vector<framework::CommanderRef*> mReferences;
};
