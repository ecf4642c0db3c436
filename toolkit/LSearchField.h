// A one-line search field drawn as a rounded Aqua field, always 27 pixels high. It may
// have a search button at its left end (which pops up the field's menu when it has one)
// and shows a cancel button at its right end while it holds text; the cancel button
// empties it. The layout's text shows in grey as a placeholder until the user clicks into
// the text or types.
//
// Typing goes through TextEdit with the framework's text-field manners (selection, undoable
// typing, cut, copy, paste and clear, a character limit, a blinking caret). Every change of
// the typed text, whether typed, cut, pasted, cleared or undone, broadcasts the value
// message once and keeps the cancel button in step, so a listener can search as the user
// types; it reads the text with GetText. Each menu choice and each cancel broadcasts once.
//
// Keys the text never takes as characters: Return and Enter do nothing; Escape, Tab and
// Command keys go up the commander chain; Delete (127) deletes forwards. A full field
// beeps on keys that would add a character; Backspace, Delete and the arrows always work.
// The frame is drawn by the implementation object LAMSearchFieldimp.
#pragma once

#include <memory>
#include <string>

#include "framework/LCommander.h"
#include "framework/LControlPane.h"
#include "framework/LPeriodical.h"
#include "toolbox/textedit/TextEdit.h"

class LMenu;
class LTETypingAction;

// The field's rectangles for a local frame, in local coordinates (see CalcRects).
struct SSearchFieldRects {
  Rect frame;          // the local frame with its bottom at top + 27
  Rect text;           // TextEdit's view and destination
  Rect textErase;      // erased before the text is drawn
  Rect frameRedraw;    // what a redraw of the frame covers
  Rect textRefresh;    // refreshed when the text changes
  Rect cancelHotSpot;  // hot spot 2, only while the cancel button shows
  Rect searchHotSpot;  // hot spot 1, only with a search button
};

class LSearchField : public LControlPane, public LCommander, public LPeriodical {
 public:
  static constexpr ClassIDT class_ID = FourCC("sear");
  static constexpr ClassIDT imp_class_ID = FourCC("isea");
  static constexpr SInt16 kControlKind = 290;
  static constexpr SInt16 kFieldHeight = 27;
  // The value a cancel sets.
  static constexpr SInt32 kCancelValue = 901;
  static constexpr SInt16 kSearchHotSpot = 1;
  static constexpr SInt16 kCancelHotSpot = 2;
  // The grey of the placeholder text.
  static constexpr UInt16 kPlaceholderGrey = 0xAFC8;

  // Pane and control records, then text traits ID, placeholder, maximum characters, menu
  // ID, edit attributes, the search-button and cancel-button bytes.
  LSearchField(LStream* stream, ClassIDT impID = imp_class_ID);
  ~LSearchField() override;

  static void RegisterClass(ClassIDT id = class_ID);

  // The rectangles of a field with that local frame and buttons.
  static SSearchFieldRects CalcRects(const Rect& localFrame, Boolean hasSearchButton,
                                     Boolean cancelShown);
  SSearchFieldRects CalcRects() const;

  virtual void InitEditText(ConstStringPtr text, ResIDT textTraitsID, UInt8 attributes);
  virtual void AlignTextEditRects();
  virtual void AdjustTextWidth(Boolean shrinkToText);
  virtual Boolean HasSelection() const;
  virtual Boolean TooManyCharacters(SInt32 n) const;
  virtual void RedrawImp();
  virtual Boolean HasCancelButton() const { return mCancelShown != 0; }
  virtual Boolean HasSearchButton() const { return mSearchButton != 0; }
  virtual SInt32 GetMenuValue() const { return mMenuValue; }

  void SpendTime(const EventRecord& macEvent) override;
  Boolean HandleKeyPress(const EventRecord& keyEvent) override;
  Boolean ObeyCommand(CommandT command, void* param) override;
  void FindCommandStatus(CommandT command, Boolean& enabled, Boolean& usesMark, UInt16& mark,
                         Str255 name) override;

  SInt16 FindHotSpot(Point point) const override;
  Boolean TrackHotSpot(SInt16 hotSpot, Point point, SInt16 modifiers) override;
  void ResizeFrameBy(SInt16 widthDelta, SInt16 heightDelta, Boolean refresh) override;
  void MoveBy(SInt32 horizDelta, SInt32 vertDelta, Boolean refresh) override;
  Boolean FocusDraw(LPane* subPane = nullptr) override;
  void FinishCreateSelf() override;
  void SetTextTraitsID(ResIDT textTraitsID) override;
  ResIDT GetTextTraitsID() const override { return mTextTraitsID; }

  // Replaces the text without drawing it, selects as SelectAll does and refreshes the
  // text; broadcasts nothing.
  void SetText(const void* text, SInt32 length);
  void SelectAll();
  // The text the user typed: empty while the placeholder shows.
  std::string GetText() const;
  void GetText(Str255 outText) const;

  TEHandle GetMacTEH() const { return mTextEditH; }
  SInt16 GetMaxChars() const { return mMaxChars; }
  LMenu* GetMenu() const { return mMenu.get(); }
  // The focus ring shows: the field is the target.
  Boolean HasFocusRing() const { return mHasFocusRing; }
  // The grey placeholder is up (or the field was just cancelled); only fields with a
  // search button have one.
  Boolean ShowsPlaceholder() const { return mPlaceholder && HasSearchButton(); }

 protected:
  void ClickSelf(const SMouseDownEvent& mouseDown) override;
  void AdjustMouseSelf(Point portMouse, const EventRecord& macEvent, RgnHandle mouseRgn) override;
  void DrawSelf() override;
  void ShowSelf() override {}
  void HideSelf() override {}
  void ActivateSelf() override;
  void DeactivateSelf() override;
  void EnableSelf() override;
  void DisableSelf() override;
  void BeTarget() override;
  void DontBeTarget() override;

 private:
  // The text emptied and shown in the normal colour, the caret blinking.
  void LeavePlaceholder();
  // Shows or hides the cancel button (fields with a search button only).
  void ShowCancelButton(Boolean shown);
  void NoteSelectionChange(Boolean hadSelection, LCommander* targetBefore);
  void RefreshText();

  TEHandle mTextEditH = nullptr;
  LTETypingAction* mTypingAction = nullptr;
  SInt16 mMaxChars = 255;
  ResIDT mTextTraitsID = 0;
  Boolean mWordWrap = false;
  Boolean mHasFocusRing = false;
  UInt8 mAttributes = 0;
  SInt16 mMenuID = 0;
  std::unique_ptr<LMenu> mMenu;
  UInt8 mCancelShown = 0;
  UInt8 mSearchButton = 0;
  SInt32 mMenuValue = 0;
  Str255 mInitialText{};
  Boolean mPlaceholder = true;
};
