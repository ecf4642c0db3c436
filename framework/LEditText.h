// A one-line (or wrapping) text field: a control pane whose text lives in a TextEdit record,
// a commander that takes the keyboard target when clicked, and a periodical that blinks the
// caret while it is the target. Its implementation object draws the frame and focus ring;
// the field draws its text inside the frame inset by kTextInset.
//
// Keys: Tab goes up the chain (the tab group moves the target), Return, Enter and Escape go up
// too (the dialog's default and cancel buttons), anything with Command goes up as a menu key;
// every other key is typed, undoably, unless it would pass the maximum characters or the key
// filter refuses it.
#pragma once

#include "framework/LCommander.h"
#include "framework/LControlPane.h"
#include "framework/LPeriodical.h"
#include "toolbox/textedit/TextEdit.h"

class LTETypingAction;

// Which typed characters the field takes.
enum EKeyFilter : UInt8 {
  keyFilter_None = 0,        // every character
  keyFilter_Integer = 1,     // digits, and a minus sign at the start
  keyFilter_AlphaNumeric = 2,
  keyFilter_PrintingChar = 3,  // no control characters
};

// Edit attribute bits of the layout.
inline constexpr UInt8 editAttr_WordWrap = 0x40;
inline constexpr UInt8 editAttr_AutoScroll = 0x20;
inline constexpr UInt8 editAttr_OutlineHilite = 0x08;

class LEditText : public LControlPane, public LCommander, public LPeriodical {
 public:
  inline static constexpr ClassIDT class_ID = FourCC("etxt");
  inline static constexpr ClassIDT imp_ID = FourCC("ietx");
  // The frame inset where the text is drawn and clicked; the implementation draws its edit
  // frame just outside the rectangle inset by 3 and the focus ring outside that.
  inline static constexpr SInt16 kFrameInset = 3;
  inline static constexpr SInt16 kTextInset = 4;

  // Records Pane, Control, ControlImp (the title is the initial text), then maximum
  // characters SInt16, edit attributes UInt8, key filter UInt8.
  LEditText(LStream* stream, ClassIDT impID = imp_ID);
  LEditText(const SPaneInfo& info, LCommander* superCommander, ConstStringPtr initialText,
            ResIDT textTraitsID, SInt16 maxChars, UInt8 attributes, UInt8 keyFilter,
            ClassIDT impID = imp_ID);
  ~LEditText() override;

  // ---- Text -----------------------------------------------------------------------------
  void SetText(const void* text, SInt32 length);
  // Copies at most `length` bytes; answers the full length.
  SInt32 GetText(void* buffer, SInt32 length) const;
  SInt32 GetTextLength() const;
  StringPtr GetDescriptor(Str255 outDescriptor) const override;
  void SetDescriptor(ConstStringPtr descriptor) override;
  // The text read as a decimal integer (0 when it holds none); SetValue writes it.
  SInt32 GetValue() const override;
  void SetValue(SInt32 value) override;
  void SelectAll();
  Boolean HasSelection() const;
  SInt16 GetMaxChars() const { return mMaxChars; }
  void SetMaxChars(SInt16 maxChars) { mMaxChars = maxChars; }
  UInt8 GetKeyFilter() const { return mKeyFilter; }
  void SetKeyFilter(UInt8 filter) { mKeyFilter = filter; }
  // Would n more characters, replacing the selection, pass the maximum?
  Boolean TooManyCharacters(SInt32 n) const;
  TEHandle GetMacTEH() const { return mTextEditH; }
  void SetTextTraitsID(ResIDT textTraitsID) override;
  ResIDT GetTextTraitsID() const override { return mTextTraitsID; }

  // ---- Commander ------------------------------------------------------------------------
  Boolean HandleKeyPress(const EventRecord& keyEvent) override;
  Boolean ObeyCommand(CommandT command, void* param) override;
  void FindCommandStatus(CommandT command, Boolean& enabled, Boolean& usesMark, UInt16& mark,
                         Str255 name) override;
  void SpendTime(const EventRecord& macEvent) override;

  // Does the key filter let this character in, at this place of the text?
  static Boolean KeyPassesFilter(UInt8 filter, UInt8 c, SInt32 insertAt);

  // ---- Pane -----------------------------------------------------------------------------
  Boolean FocusDraw(LPane* subPane = nullptr) override;
  void ResizeFrameBy(SInt16 widthDelta, SInt16 heightDelta, Boolean refresh) override;
  void MoveBy(SInt32 horizDelta, SInt32 vertDelta, Boolean refresh) override;

 protected:
  void BeTarget() override;
  void DontBeTarget() override;
  void ClickSelf(const SMouseDownEvent& mouseDown) override;
  void DrawSelf() override;
  void ActivateSelf() override;
  void DeactivateSelf() override;
  void EnableSelf() override;
  void DisableSelf() override;
  void AdjustMouseSelf(Point portMouse, const EventRecord& macEvent, RgnHandle mouseRgn) override;

  void InitEditText(ConstStringPtr initialText, UInt8 attributes);
  void CalcTextRect(Rect& outRect) const;
  void AlignTextEditRects();
  // Refreshes the pane when the selection turned from a caret to a range or back.
  void NoteSelectionChange(Boolean hadSelection);
  // Tells the listeners the value message after an edit changed the text.
  void TellTextChanged();

  TEHandle mTextEditH = nullptr;
  LTETypingAction* mTypingAction = nullptr;
  SInt16 mMaxChars = 255;
  ResIDT mTextTraitsID = 0;
  UInt8 mAttributes = 0;
  UInt8 mKeyFilter = keyFilter_None;
};
