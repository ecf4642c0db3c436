// The file-name field of the file dialogs (pane 3): a one-line edit field that, after every
// key, lets the dialog's default button (pane 12, Open or Save) be used only while the
// folder the browser ('BRON') shows can take a new file and the field holds a name.
#pragma once

#include "framework/LEditText.h"
#include "toolbox/files/Files.h"

class LEditTextNav : public LEditText {
 public:
  static constexpr ClassIDT class_ID = FourCC("edtN");
  // The default button the field governs.
  static constexpr PaneIDT kDefaultButtonID = 12;
  // The user's own write right in a folder's access rights.
  static constexpr SInt32 kUserWriteAccess = 0x04000000;

  // The framework's edit-text record; the field is always built with 'ietx'.
  LEditTextNav(LStream* stream, ClassIDT impID = imp_ID);
  ~LEditTextNav() override;

  static void RegisterClass(ClassIDT id = class_ID);

  // The edit field takes the key as usual; then button 12 is enabled exactly when the
  // browser's shown folder is writable and the field is not empty. Answers as the edit
  // field answered. Throws 'nilP' (after the key was handled) when the window lacks
  // button 12 or the browser.
  Boolean HandleKeyPress(const EventRecord& keyEvent) override;

  // Whether a folder can take a new file: not locked, not on a locked volume, and
  // writable for the user. An item whose lock or rights cannot be read cannot.
  static Boolean FolderIsWritable(const FSSpec& folder);
};
