// The application object: the top commander and the event dispatcher, with the run loop.
#pragma once

#include <string>

#include "framework/LCommander.h"
#include "framework/LEventDispatcher.h"
#include "framework/URecentItems.h"  // the Open Recent commands the application obeys
#include "toolbox/events/CarbonEvents.h"
#include "toolbox/windows/MacWindows.h"

class LMenuBar;

enum EProgramState {
  programState_StartingUp = 0,
  programState_ProcessingEvents = 1,
  programState_Quitting = 2
};

class LApplication : public LCommander, public LEventDispatcher {
 public:
  LApplication();
  ~LApplication() override;

  // Sets up (menu bar, Apple event model, Initialize), becomes the target and processes
  // events until the state is quitting. An error in the set-up ends the run at once with the
  // assertion "App Initialization failed.".
  virtual void Run();
  // Why the set-up failed (the error's own text, naming the resource when one was at fault);
  // empty when it did not.
  const std::string& GetInitializationFailure() const { return mInitializationFailure; }
  // One pass of the loop (see the .cpp); errors escape to Run's catch.
  virtual void ProcessNextEvent();

  // Quitting: asks AttemptQuit, then ends the run loop after the current pass.
  virtual void DoQuit(SInt32 saveOption = 0);
  virtual Boolean AttemptQuit(SInt32 saveOption) { return true; }
  void SetState(EProgramState state) { mState = state; }
  EProgramState GetState() const { return mState; }

  void SetSleepTime(UInt32 ticks) { mSleepTime = ticks; }
  UInt32 GetSleepTime() const { return mSleepTime; }

  // Called by the Apple event layer for the framework's required events.
  virtual void StartUp() {}
  virtual void DoReopenApp() {}
  virtual void DoPreference() {}

  Boolean ObeyCommand(CommandT command, void* param) override;
  void FindCommandStatus(CommandT command, Boolean& enabled, Boolean& usesMark, UInt16& mark,
                         Str255 name) override;

  static LApplication* GetApplication() { return sApplication; }

  // ---- Volumes ------------------------------------------------------------------------------
  // The file dialogs' class-wide procedures that add or remove a volume's row in the dialog
  // of a window (the open window's and the save sheet's InsertVolume and deleleVolume). The
  // dialogs live above the framework and register them; until then a dialog is not told.
  using NavVolumeProc = void (*)(SInt16 volume, WindowRef window);
  static void SetNavChooseVolumeProcs(NavVolumeProc insertVolume, NavVolumeProc deleteVolume);
  static void SetNavSaveVolumeProcs(NavVolumeProc insertVolume, NavVolumeProc deleteVolume);

  // The handler of volume mounted {'vol ', 1} and unmounted {'vol ', 2} events on the event
  // dispatcher target, made on first use and kept for the program's life.
  static EventHandlerUPP GetEventHandlerProc();
  static OSStatus EventHandlerProc(EventHandlerCallRef callRef, EventRef event, void* userData);
  // Tells the open window (whether shown or not) and then every visible save sheet of a
  // volume that came or went; eventNotHandledErr for other events or when no dialog exists.
  static OSStatus HandleEvent(EventHandlerCallRef callRef, EventRef event);

 protected:
  virtual void Initialize() {}
  // The application's menu bar, from 'MBAR' 128 when there is one; the host's window is
  // then named after the bar's first menu (NameHostWindow).
  virtual void MakeMenuBar();
  void NameHostWindow();
  // Installs the handlers of the four required Apple events (open application, reopen,
  // preferences, quit), which call StartUp, DoReopenApp, DoPreference and DoQuit.
  virtual void MakeModelDirector();
  // For every item of every menu of the bar: asks the target chain for the command's status,
  // then enables or disables the item, sets its mark and, when a name comes back, its text.
  // A menu is enabled when one of its items is; an item that opens a sub-menu, when the
  // sub-menu is (or its own command is).
  void UpdateMenus() override;
  virtual void ShowAboutBox() {}
  // Run's catch: shows the error alert and lets the loop go on.
  virtual void ReportException(const char* text);
  // Shows the composited screen through the active host after a pass of the loop.
  virtual void PresentIfChanged(Boolean handledEvent);

  EProgramState mState = programState_StartingUp;
  UInt32 mSleepTime = 6;
  RgnHandle mMouseRgn = nullptr;
  UInt32 mLastPresentTick = 0;
  LMenuBar* mMenuBar = nullptr;  // owned
  std::string mInitializationFailure;

  static LApplication* sApplication;
  EventHandlerRef mVolumeHandler = nullptr;  // installed for the program's life
  static EventHandlerUPP sVolumeHandlerProc;

 private:
  bool mHandlersInstalled = false;
};
