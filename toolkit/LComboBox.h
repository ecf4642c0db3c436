// An editable one-line text field with an arrow at its right end that drops down a list of
// entries from a 'STR#' resource. The user types freely; the arrow, or the down-arrow key,
// opens the list under the field; choosing a row puts its text into the field; with
// completion on, each typed character completes the text from the first entry that begins
// with it. It has the framework's text-field manners (caret, undoable typing, cut, copy,
// paste, clear, select all) and never broadcasts: its owner reads GetText.
//
// The list is an LComboPop table in a window of its own (layout 5005), made when the combo
// box finishes creation and owned by it: it goes when the combo box goes. Its frame and
// arrow are drawn by the implementation object LAMComboBoximp.
//
// Keys the text never takes as characters: Return, Enter and Escape go up the commander
// chain (the window's default and cancel buttons) like Tab and Command keys; Delete (127)
// deletes forwards. A key that would pass the maximum length beeps; keys that shorten or
// only move (Backspace, Delete, the arrows) always work.
#pragma once

#include "framework/LCommander.h"
#include "framework/LControlPane.h"
#include "framework/LPeriodical.h"
#include "framework/TableTypes.h"
#include "toolbox/textedit/TextEdit.h"

class LComboPop;
class LTETypingAction;
class LWindow;

class LComboBox : public LControlPane, public LCommander, public LPeriodical {
 public:
  static constexpr ClassIDT class_ID = FourCC("comb");
  static constexpr ClassIDT imp_class_ID = FourCC("icom");
  static constexpr ResIDT kListLayoutID = 5005;
  static constexpr SInt16 kControlKind = 290;
  static constexpr PaneIDT kListScrollerID = 1;
  static constexpr PaneIDT kListTableID = 2;
  // The list shows at most this many rows; more scroll.
  static constexpr TableIndexT kMaxVisibleRows = 8;

  // Pane and control records, then text traits ID, initial text, maximum characters, list
  // ID, edit attributes, small and completion bytes.
  LComboBox(LStream* stream, ClassIDT impID = imp_class_ID);
  ~LComboBox() override;

  static void RegisterClass(ClassIDT id = class_ID);

  virtual void InitEditText(ConstStringPtr text, ResIDT traitsID, UInt8 attributes);
  virtual void InitPopUp();
  virtual void AlignTextEditRects();
  virtual void AdjustTextWidth(Boolean whileClicking);
  virtual Boolean HasSelection() const;
  virtual Boolean TooManyCharacters(SInt32 n) const;
  virtual void RedrawImp();
  virtual Boolean IsSmall() const { return mSmall != 0; }

  void SpendTime(const EventRecord& macEvent) override;
  Boolean HandleKeyPress(const EventRecord& keyEvent) override;
  Boolean ObeyCommand(CommandT command, void* param) override;
  void FindCommandStatus(CommandT command, Boolean& enabled, Boolean& usesMark, UInt16& mark,
                         Str255 name) override;

  // A click on the combo box leaves its own open list to it.
  Boolean IsComboBox() const override { return true; }
  SInt16 FindHotSpot(Point point) const override;
  Boolean TrackHotSpot(SInt16 hotSpot, Point point, SInt16 modifiers) override;
  void ResizeFrameBy(SInt16 widthDelta, SInt16 heightDelta, Boolean refresh) override;
  void MoveBy(SInt32 horizDelta, SInt32 vertDelta, Boolean refresh) override;
  Boolean FocusDraw(LPane* subPane = nullptr) override;
  void FinishCreateSelf() override;
  void SetTextTraitsID(ResIDT textTraitsID) override;
  ResIDT GetTextTraitsID() const override { return mTextTraitsID; }

  void SetText(const void* text, SInt32 length);
  // Copies at most `length` bytes into the buffer (when given); answers the full length,
  // also stored in *outFullLength when asked.
  SInt32 GetText(void* buffer, SInt32 length, SInt32* outFullLength = nullptr) const;
  void GetText(Str255 outText) const;
  void SelectAll();
  void RefreshText();

  TEHandle GetMacTEH() const { return mTextEditH; }
  SInt16 GetMaxChars() const { return mMaxChars; }
  SInt16 GetListID() const { return mListID; }
  Boolean HasCompletion() const { return mCompletion != 0; }
  // Whether the combo box is the keyboard target; its implementation draws the focus ring.
  Boolean IsComboTarget() const { return mIsTarget != 0; }
  LWindow* GetListWindow() const { return mListWindow; }
  LComboPop* GetListTable() const;
  // The rectangle the text is drawn and edited in, in local coordinates.
  void CalcTextRect(Rect& outRect) const;
  // Width of the arrow zone at the right end.
  SInt16 ArrowZoneWidth() const { return IsSmall() ? 15 : 18; }

 protected:
  void ClickSelf(const SMouseDownEvent& mouseDown) override;
  void AdjustMouseSelf(Point portMouse, const EventRecord& macEvent, RgnHandle mouseRgn) override;
  void DrawSelf() override;
  void ShowSelf() override {}
  void HideSelf() override;
  void ActivateSelf() override;
  void DeactivateSelf() override;
  void EnableSelf() override;
  void DisableSelf() override;
  void BeTarget() override;
  void DontBeTarget() override;

 private:
  // Moves the list window under the field and makes it the window's open list.
  void PlaceList();
  void ShowList();
  void HideList();
  // Shows a hidden list under the field or hides a shown one. Opened on its chosen row (the
  // first when none); with `chooseRow` that row's entry goes into the field.
  void ToggleList(Boolean chooseRow);
  Boolean ListIsVisible() const;
  // Completes the text from the first entry that begins with it; false when none does.
  Boolean Complete();
  void NoteSelectionChange(Boolean hadSelection, LCommander* targetBefore);
  // The window the field is in, or nil.
  LWindow* OwnerWindow() const;

  TEHandle mTextEditH = nullptr;
  LTETypingAction* mTypingAction = nullptr;
  SInt16 mMaxChars = 255;
  ResIDT mTextTraitsID = 0;
  UInt8 mWordWrap = 0;
  UInt8 mIsTarget = 0;
  SInt16 mListID = 0;
  UInt8 mSmall = 0;
  UInt8 mCompletion = 0;
  UInt8 mAttributes = 0;
  LWindow* mListWindow = nullptr;
};
