// The save sheet's two further controls of its expanded form: "Masquer l'extension" (pane 9)
// takes the extension out of the name field and gives it back, the name saved keeping it;
// "Nouveau dossier" (pane 10) asks for a name in a small window of its own and makes that
// folder in the folder the browser shows, which then shows the new folder.
#pragma once

#include <string>

#include "framework/FrameworkTypes.h"

class LListener;
class LWindow;

namespace filedialogs {

class NavSaveSheetControls {
 public:
  static constexpr MessageT msg_HideExtension = 9;
  static constexpr MessageT msg_NewFolder = 10;
  static constexpr MessageT msg_NewFolderCancel = 30;
  static constexpr MessageT msg_NewFolderCreate = 31;
  static constexpr ResIDT PPob_NavNewFolderWindow = 5006;
  static constexpr PaneIDT kNewFolderNameField = 32;

  // `listener` (the sheet) hears the new-folder window's buttons.
  NavSaveSheetControls(LWindow& sheet, LListener& listener);
  ~NavSaveSheetControls();
  NavSaveSheetControls(const NavSaveSheetControls&) = delete;
  NavSaveSheetControls& operator=(const NavSaveSheetControls&) = delete;

  // Answers the controls' messages; false for any other message.
  bool ListenToMessage(MessageT message);
  // The name to save under: the name field's text, the hidden extension given back.
  void TypedName(Str255 outName) const;
  LWindow* GetNewFolderWindow() const { return mNewFolderWindow; }

 private:
  void HideExtension(bool hide);
  void AskFolderName();
  void CreateFolder();

  LWindow& mSheet;
  LListener& mListener;
  LWindow* mNewFolderWindow = nullptr;  // owned, made on first need
  std::string mHiddenExtension;         // Mac Roman, with its dot
};

}  // namespace filedialogs
