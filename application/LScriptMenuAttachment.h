// The Scripts menu: lists the compiled scripts of the "Scripts" folder beside the program
// (sub-folders as sub-menus) and runs the one chosen, or shows it in the Finder when the
// Option key is down. Each script item remembers the file it was made from (its reference
// constant is an index into a list of files built with the menu), so a choice runs exactly
// that file whatever the item shows. Attached to the application object, it sees every event and command
// first: it rebuilds the menu when the program is resumed, enables its own items and takes
// the choices of its menus.
#pragma once

#include <vector>

#include "application/CDirectoryList.h"
#include "framework/LAttachment.h"
#include "toolbox/files/Files.h"
#include "toolbox/menus/Menus.h"

class CAppleScript;
class LMenu;

inline constexpr ResIDT MENU_Scripts = 20001;
inline constexpr ResIDT icns_ScriptsMenuTitle = 6000;
inline constexpr SInt16 kFirstScriptSubMenuID = 64;
inline constexpr SInt32 kMostScriptSubMenus = 21;  // IDs 64 to 84
inline constexpr UInt16 kScriptFolderLevels = 3;
inline constexpr SInt16 kScriptsFolderGoneStatus = 32;
inline constexpr SInt16 kScriptsMenuOpenFolderItem = 1;
inline constexpr SInt16 kScriptsMenuSeparatorItem = 2;
inline constexpr SInt16 kFirstScriptItem = 3;
// A path this long or longer is not given to the Finder.
inline constexpr SInt16 kLongestFinderPath = 299;

class LScriptMenuAttachment : public LAttachment {
 public:
  LScriptMenuAttachment();
  ~LScriptMenuAttachment() override;

  virtual void RebuildScriptMenu();
  virtual Boolean DoMenuChoice(SInt16 item, SInt16 mode);
  virtual void FindCommandStatus(CommandT command, Boolean& enabled, Boolean& usesMark,
                                 UInt16& mark, Str255 name);
  virtual void OpenAppleScriptsFolder();
  virtual void ExecuteAppleScript(FSSpec file, SInt16 mode);
  virtual void ExecuteAppleScript(Str255 name, SInt16 mode);

  OSErr Init();
  FSSpec GetFilePath(Str255 name);
  void OpenInFinder(FSSpec file);
  static void TakeIterateFile(const CInfoPBRec* item, Boolean* quit, void* attachment);

  static FSSpec fScriptsFolderSpec;
  static SInt32 fScriptDirID;

  // For tests and the program's checks.
  SInt16 GetStatus() const { return mStatus; }
  MenuRef GetMenuHandle() const { return mMenuH; }
  LMenu* GetMenu() const { return mMenu; }
  const CDirectoryList& GetSubMenus() const { return mSubMenus; }
  CAppleScript* GetFinderScript() const { return mFinderScript; }
  // The file a script item was made from; false for an item made from no file.
  bool GetItemFile(MenuRef menu, SInt16 item, FSSpec* file) const;

  // Whether the Option key is down (virtual key 58 in the key map).
  static Boolean OptionKeyIsDown();

 protected:
  void ExecuteSelf(MessageT message, void* param) override;

 private:
  void MakeMenu();        // steps 2 to 6 of the construction
  void DeleteMenu();      // sub-menus, the menu itself and the Finder script
  void AppendItem(MenuRef menu, ConstStr255Param text, MenuID subMenuID);
  void ChooseInSubMenu(const class CSubDirectoryMenu& subMenu, SInt16 item);

  SInt16 mMenuID = MENU_Scripts;
  MenuRef mMenuH = nullptr;
  LMenu* mMenu = nullptr;
  CAppleScript* mFinderScript = nullptr;
  SInt16 mScriptMode = 0;
  SInt16 mStatus = 0;
  CDirectoryList mSubMenus;
  std::vector<FSSpec> mScriptFiles;  // the files of the script items, by reference constant - 1
};
