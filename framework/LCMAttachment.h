// A contextual-menu attachment: on a contextual click (Control-click or the right button) in
// its host it builds a menu of commands, shows it at the click and sends the chosen command
// to a commander. While the Control key is down over the host it shows the contextual-menu
// cursor.
//
// Stream data (big-endian):
//   SInt32 message, Boolean execute host, Boolean host owns, SInt16 menu ID (0: 12346),
//   SInt16 cursor ID (450: the theme's contextual-menu cursor, else a 'CURS' resource),
//   UInt32 help type, PString help item, SInt16 command count, SInt32 x count commands,
//   SInt32 target pane ID (-2: the host itself)
#pragma once

#include <vector>

#include "framework/LAttachment.h"
#include "toolbox/menus/Menus.h"

class LCommander;

class LCMAttachment : public LAttachment {
 public:
  inline static constexpr ClassIDT class_ID = FourCC("cmat");
  inline static constexpr SInt16 kDefaultMenuID = 12346;
  inline static constexpr SInt16 kThemeCursorID = 450;
  inline static constexpr SInt16 kAtEnd = 32000;
  inline static constexpr PaneIDT kTargetIsHost = -2;

  LCMAttachment();
  explicit LCMAttachment(LStream* stream);
  // The chosen commands go to `target` (null: looked up as the target pane ID says).
  LCMAttachment(LCommander* target, PaneIDT targetPaneID);
  ~LCMAttachment() override;

  Boolean Execute(MessageT message, void* param) override;

  // Adds the layout's commands, in order, each named by the target chain.
  virtual void PopulateMenu(MenuRef menu);
  // Inserts an item after `afterItem` (kAtEnd: at the end): a separator for command 0;
  // otherwise an item for the command when its target enables it or `alwaysAdd` says so,
  // titled `text` or, when that is empty, with the name the command status gives, else
  // with the text of the menu bar's item of that command. Answers the new item's number, 0
  // when none was added.
  virtual SInt16 AddCommand(MenuRef menu, CommandT command, ConstStr255Param text,
                            SInt16 afterItem, Boolean alwaysAdd);
  // Sends the command of a chosen item (selection type kCMMenuItemSelected) to the target.
  virtual void DispatchCommand(UInt32 selectionType, CommandT command);
  // The commander the choice goes to: the one given, else the commander of the target pane
  // of the host's window (-2: the host), else the current target.
  virtual LCommander* FindCommandTarget();

  // Builds, shows and dispatches the menu for a contextual click at a global point.
  virtual void HandleContextualClick(Point globalWhere);

  SInt16 GetMenuID() const { return mMenuID; }
  SInt16 GetCursorID() const { return mCursorID; }
  UInt32 GetHelpType() const { return mHelpType; }
  const std::vector<CommandT>& GetCommands() const { return mCommands; }
  PaneIDT GetTargetPaneID() const { return mTargetPaneID; }
  Boolean GetHostOwns() const { return mHostOwns; }
  void SetTargetCommander(LCommander* target) { mTarget = target; }

 protected:
  void ExecuteSelf(MessageT message, void* param) override {}

  SInt16 mMenuID = kDefaultMenuID;
  SInt16 mCursorID = kThemeCursorID;
  UInt32 mHelpType = kCMHelpItemNoHelp;
  Str255 mHelpItem{};
  std::vector<CommandT> mCommands;
  PaneIDT mTargetPaneID = kTargetIsHost;
  LCommander* mTarget = nullptr;  // not owned
  Boolean mHostOwns = true;
};

namespace framework {
// Shows the contextual-menu cursor of that ID (450: the theme's, else a 'CURS' resource).
// The cursor manager installs the real one; without it the last ID asked for is kept.
using ContextualCursorSetter = void (*)(SInt16 cursorID);
void SetContextualCursorSetter(ContextualCursorSetter setter);
SInt16 LastContextualCursorID();  // 0 when none was shown
void ResetContextualCursor();
}  // namespace framework
