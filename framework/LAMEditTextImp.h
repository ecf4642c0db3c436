// The Appearance edit field: the toolbox edit-text control, whose text is TextEdit's. Keys go
// to the control, clicks are tracked by it, idle time blinks its caret; cut, copy, paste and
// clear go through the framework's text actions so that they can be undone. It draws the
// field's frame and focus ring itself, inside the pane's frame (the pane draws the text); on
// a textured window their surroundings take the texture's greys and stripes.
#pragma once

#include "framework/FrameworkTypes.h"
#include "framework/LAMControlImp.h"
#include "toolbox/textedit/TextEdit.h"

class LCommander;

class LAMEditTextImp : public LAMControlImp {
 public:
  explicit LAMEditTextImp(LStream* stream = nullptr);
  ~LAMEditTextImp() override;

  StringPtr GetDescriptor(Str255 outDescriptor) const override;
  void SetDescriptor(ConstStringPtr descriptor) override;
  void MakeMacControl(ConstStringPtr title, SInt32 refCon) override;
  Boolean HandleKeyPress(const EventRecord& keyEvent) override;
  void FocusImp() override;
  void DrawSelf() override;
  // On a texture the pane draws its own ring and frame round the text.
  Boolean ToolboxDrawsPaneLook() const override { return !IsOnTexturedWindow(); }
  // The focus ring round `rect` (local coordinates), drawn or, with hasFocus false, erased.
  virtual void DrawFocusBorder(const Rect& rect, Boolean hasFocus);

  // The field's TextEdit record (nullptr without a control).
  TEHandle GetTextEditHandle() const;
  // cmd_Cut, cmd_Copy, cmd_Paste, cmd_Clear; actions are posted to the commander. false:
  // not an edit command of the field.
  Boolean ObeyEditCommand(CommandT command, LCommander* commander);
  void SelectAll();
};
