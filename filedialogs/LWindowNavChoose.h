// The program's own open-file window: a resizable window with the file browser (pane
// 'BRON'), the places list (pane 45), view buttons, back and forward, the path popup, and
// Cancel and Open. Made once and then shown again and again; it hides itself instead of
// closing. Opening a file hides the window, sends the program its open-documents event for
// the file and records the file in the recent-file list.
#pragma once

#include "framework/LListener.h"
#include "framework/LWindow.h"
#include "toolbox/files/Files.h"

class LStream;

class LWindowNavChoose : public LWindow, public LListener {
 public:
  static constexpr ClassIDT class_ID = FourCC("NavC");
  static constexpr ResIDT RidL_NavChooseWindow = 5004;

  explicit LWindowNavChoose(LStream* stream);
  ~LWindowNavChoose() override;

  static void RegisterClass(ClassIDT id = class_ID);

  // Refills the places list, then shows the window with the arrow cursor.
  void Show() override;
  // Return and Enter click Open (pane 12), Escape Cancel (pane 11); no key goes further.
  Boolean HandleKeyPress(const EventRecord& keyEvent) override;
  // Only Quit is enabled while the window is the target.
  void FindCommandStatus(CommandT command, Boolean& enabled, Boolean& usesMark, UInt16& mark,
                         Str255 name) override;
  void ListenToMessage(MessageT message, void* param) override;

  // Fills the places list: recent folders, favourites, volumes.
  void CreateTheVolume();
  // A volume came (went): its row is added at the top (removed).
  void InsertVol(SInt16 volume);
  void DelVol(SInt16 volume);
  static void InsertVolume(SInt16 volume, WindowRef window);
  static void deleleVolume(SInt16 volume, WindowRef window);
  // The Favorites folder's iteration: an alias file to a folder becomes a row of the list.
  static void MyFillProc(const CInfoPBRec* info, Boolean* quit, void* data);

  Boolean IsNavChooseWindow() const override { return true; }
  SInt32 GetVolumeCount() const { return mVolumeCount; }

 protected:
  void FinishCreateSelf() override;

 private:
  void OpenChosenItem();

  SInt32 mVolumeCount = 0;
  // Set while the view buttons' values are set from code, so that their broadcasts do not
  // come back as clicks.
  bool mSettingViewButtons = false;
};
