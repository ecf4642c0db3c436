// The program's own save sheet. Two forms: the expanded one shows the file browser (pane
// 'BRON'), the places list (pane 45) and the browsing controls; the compact one (500 × 150)
// only the name field (pane 3), a popup of places (pane 13) and the buttons. The disclosure
// button (pane 8) switches between them with an animated resize.
//
// Save makes an empty file of the typed name in the chosen folder and hands it to the
// document of the parent window, which writes itself into it; when the name is taken a
// replace window asks first, and Replace writes the new file beside the old one before it
// takes the old one's place. A save asked for while closing or quitting goes on with the
// close or the quit. "Masquer l'extension" and "Nouveau dossier" are NavSaveSheetControls'.
#pragma once

#include <memory>
#include <vector>

#include "framework/LListener.h"
#include "toolbox/events/CarbonEvents.h"
#include "toolbox/files/Files.h"
#include "toolkit/LWindowSheet.h"

class LDocument;
class LStream;
namespace filedialogs {
class NavSaveSheetControls;
}

class LWindowNavSave : public LWindowSheet, public LListener {
 public:
  static constexpr ClassIDT class_ID = FourCC("NavS");
  static constexpr ResIDT PPob_NavSaveSheet = 5000;
  static constexpr ResIDT PPob_NavReplaceWindow = 5001;
  static constexpr ResIDT RidL_NavSaveSheet = 5000;
  static constexpr ResIDT RidL_NavReplaceWindow = 5001;
  // The compact form's size.
  static constexpr SInt16 kCompactWidth = 500;
  static constexpr SInt16 kCompactHeight = 150;
  // The type the sheet gives the document for the new file.
  static constexpr OSType kSaveFileType = FourCC("****");

  explicit LWindowNavSave(LStream* stream);
  ~LWindowNavSave() override;

  static void RegisterClass(ClassIDT id = class_ID);

  void Show() override;
  void Resume() override;
  Boolean HandleKeyPress(const EventRecord& keyEvent) override;
  void ListenToMessage(MessageT message, void* param) override;

  // Refills the places list and, in the compact form, the places popup.
  void CreateTheVolume();
  // Refills the places popup (pane 13); nothing in the expanded form.
  void SetPoUp();
  // The bounds-changing events of the disclosure's animation; others are not handled.
  OSStatus HandleResize(EventHandlerCallRef callRef, EventRef event) override;

  void InsertVol(SInt16 volume);
  void DelVol(SInt16 volume);
  static void InsertVolume(SInt16 volume, WindowRef window);
  static void deleleVolume(SInt16 volume, WindowRef window);
  static void MyFillProc(const CInfoPBRec* info, Boolean* quit, void* data);
  static void MyFillProcPopup(const CInfoPBRec* info, Boolean* quit, void* data);

  Boolean IsNavSaveWindow() const override { return true; }

  // ---- State, for the program and its tests ----
  SInt32 GetVolumeCount() const { return mVolumeCount; }
  const Rect& GetExpandedBounds() const { return mExpandedBounds; }
  Boolean IsCompact() const;
  LWindow* GetReplaceWindow() const { return mReplaceWindow; }
  filedialogs::NavSaveSheetControls& GetSheetControls() { return *mControls; }
  // The place of popup item `item` (from 1); false for a separator, a title or no such item.
  bool GetPopupPlace(SInt16 item, FSSpec& outPlace) const;
  SInt16 CountPopupItems() const { return SInt16(mPopupIsPlace.size()); }

  // The compact form's bounds for a parent whose global content bounds are `parent`, the top
  // of the expanded form kept.
  static Rect CompactBounds(const Rect& parent, const Rect& expanded);
  // The expanded form's bounds, its size that of `expanded`, centred on the parent, at the
  // top of `current`.
  static Rect ExpandedBounds(const Rect& parent, const Rect& expanded, const Rect& current);

 protected:
  void FinishCreateSelf() override;

 private:
  static OSStatus ResizeEventProc(EventHandlerCallRef callRef, EventRef event, void* userData);
  void Collapse();
  void Expand();
  void Save();
  void Replace();
  void ShowReplaceWindow(ConstStringPtr name);
  // After a successful save: records the file, hides and goes on with a close or a quit.
  void SaveDone(LDocument* document, const FSSpec& file, Boolean hideReplaceWindow);
  void AppendPopupItem(ConstStringPtr text, const FSSpec* place, bool enabled = true);
  void MoveToBounds(const Rect& structureBounds);

  SInt32 mVolumeCount = 0;
  // The sheet's own handler of the bounds-changing event (installed by FinishCreateSelf).
  EventHandlerRef mResizeHandler = nullptr;
  LWindow* mReplaceWindow = nullptr;  // owned, made on first need
  std::unique_ptr<filedialogs::NavSaveSheetControls> mControls;
  FSSpec* mPopupSpecs = nullptr;      // malloc'd; entry k - 1 for popup item k
  SInt32 mPopupSpecsCapacity = 0;
  std::vector<bool> mPopupIsPlace;    // per popup item: a place (not a separator or title)
  Rect mExpandedBounds{0, 0, 0, 0};
  Boolean mPathPopupWasVisible = false;
  Boolean mInTransition = false;
  bool mSettingViewButtons = false;
  // Where and under what name Replace writes: captured when the replace window was shown.
  FSSpec mReplaceFolder{};
  Str255 mReplaceName = {0};
};
