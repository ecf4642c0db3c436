// A multi-line text view over a TextEdit record: typing, selection, the clipboard and undo
// through the framework's text actions. Its image is as tall as its text, so inside a
// scroller view the bars follow the text as it grows, and the caret is kept in view.
//
// Stream data after the view record:
//   UInt16 text attributes (textAttr_Editable, textAttr_Selectable, textAttr_WordWrap)
//   SInt16 text traits ID, SInt16 'TEXT' resource ID of the initial text (0: none)
#pragma once

#include <string>

#include "framework/LCommander.h"
#include "framework/LView.h"
#include "toolbox/textedit/TextEdit.h"

class LTETypingAction;

inline constexpr UInt16 textAttr_Editable = 0x0001;
inline constexpr UInt16 textAttr_Selectable = 0x0002;
inline constexpr UInt16 textAttr_WordWrap = 0x0004;

class LTextEditView : public LView, public LCommander {
 public:
  inline static constexpr ClassIDT class_ID = FourCC("txtv");
  inline static constexpr SInt16 kMargin = 2;  // between the frame and the text

  LTextEditView(const SPaneInfo& paneInfo, const SViewInfo& viewInfo,
                UInt16 attributes = textAttr_Editable | textAttr_Selectable | textAttr_WordWrap);
  explicit LTextEditView(LStream* stream);
  ~LTextEditView() override;

  TEHandle GetMacTEH() const { return mTextEditH; }
  UInt16 GetAttributes() const { return mAttributes; }
  // The text as Mac Roman bytes.
  std::string GetTextString() const;
  void SetTextPtr(const void* text, SInt32 length);
  void SetSelectionRange(SInt32 start, SInt32 end);
  void GetSelectionRange(SInt32& start, SInt32& end) const;

  // Sets the image height from the text's and keeps the caret in the frame.
  virtual void AdjustImageToText();

  Boolean HandleKeyPress(const EventRecord& keyEvent) override;
  Boolean ObeyCommand(CommandT command, void* param) override;
  void FindCommandStatus(CommandT command, Boolean& enabled, Boolean& usesMark,
                         UInt16& mark, Str255 name) override;

  void ScrollImageBy(SInt32 leftDelta, SInt32 topDelta, Boolean refresh) override;
  void ResizeFrameBy(SInt16 widthDelta, SInt16 heightDelta, Boolean refresh) override;
  void MoveBy(SInt32 horizDelta, SInt32 vertDelta, Boolean refresh) override;

 protected:
  void FinishCreateSelf() override;
  void DrawSelf() override;
  void ClickSelf(const SMouseDownEvent& mouseDown) override;
  void BeTarget() override;
  void DontBeTarget() override;
  void ActivateSelf() override;
  void DeactivateSelf() override;
  // The record's view rectangle follows the frame (local coordinates).
  void SyncViewRect();
  void TellScroller();
  void ScrollCaretIntoView();

 private:
  void MakeRecord();

  TEHandle mTextEditH = nullptr;
  UInt16 mAttributes = textAttr_Editable | textAttr_Selectable | textAttr_WordWrap;
  SInt16 mTextTraitsID = 0;
  SInt16 mTextResID = 0;
  LTETypingAction* mTypingAction = nullptr;  // owned by the undoer once posted
};
