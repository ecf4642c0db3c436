// The gallery windows' contextual menu: the layout's commands (Close reads "Close Window"),
// then Beep and a Beep Submenu with Beep Once and Beep Twice. A Close chosen here is left
// to a task that runs after the menu's handling, so the window is never deleted inside its
// own click.
#pragma once

#include "framework/LCMAttachment.h"

class CCMWindowAttachment : public LCMAttachment {
 public:
  inline static constexpr ClassIDT class_ID = FourCC("Cmaw");
  // The beep sub-menu's own ID: apart from every menu of the menu bar and from Open Recent
  // (200), so that removing it by its ID never removes another menu.
  inline static constexpr MenuID kBeepSubMenuID = 232;

  explicit CCMWindowAttachment(LStream* stream);
  CCMWindowAttachment(LCommander* target, PaneIDT targetPaneID);
  ~CCMWindowAttachment() override;

  void PopulateMenu(MenuRef menu) override;
  void DispatchCommand(UInt32 selectionType, CommandT command) override;
  // Takes the beep sub-menu out of the menu list and disposes of it; nothing when none.
  virtual void DisposeSubMenu();

  MenuRef GetSubMenu() const { return mSubMenu; }

 private:
  MenuRef mSubMenu = nullptr;  // owned
};
