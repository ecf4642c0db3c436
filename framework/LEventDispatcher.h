// Sends each event of the queue to the code that handles its kind: clicks to the window
// under them, updates and activations to their windows, suspend and resume to the desktop,
// keys to the target.
#pragma once

#include "framework/FrameworkTypes.h"

class LEventDispatcher {
 public:
  LEventDispatcher();
  virtual ~LEventDispatcher();
  LEventDispatcher(const LEventDispatcher&) = delete;
  LEventDispatcher& operator=(const LEventDispatcher&) = delete;

  virtual void DispatchEvent(const EventRecord& macEvent);
  virtual void UseIdleTime(const EventRecord& macEvent);  // gives time to the idlers
  // The pane under the mouse in the front window sets the cursor.
  virtual void AdjustCursor(const EventRecord& macEvent);

  static LEventDispatcher* GetCurrentEventDispatcher() { return sCurrentDispatcher; }

  // Replaces the processing of high-level events (by default the Apple Event Manager's
  // AEProcessAppleEvent); null restores it.
  using HighLevelProcessor = void (*)(const EventRecord& macEvent);
  static void SetHighLevelProcessor(HighLevelProcessor processor) { sHighLevel = processor; }

 protected:
  virtual void EventMouseDown(const EventRecord& macEvent);
  virtual void EventMouseUp(const EventRecord& macEvent);
  virtual void EventKeyDown(const EventRecord& macEvent);
  virtual void EventAutoKey(const EventRecord& macEvent);
  virtual void EventKeyUp(const EventRecord& macEvent);
  virtual void EventUpdate(const EventRecord& macEvent);
  virtual void EventActivate(const EventRecord& macEvent);
  virtual void EventOS(const EventRecord& macEvent);
  virtual void EventSuspend(const EventRecord& macEvent);
  virtual void EventResume(const EventRecord& macEvent);
  virtual void EventMouseMoved(const EventRecord& macEvent) { AdjustCursor(macEvent); }
  virtual void EventHighLevel(const EventRecord& macEvent);
  virtual void EventDisk(const EventRecord& macEvent) {}

  // The click goes to the window under it; a click in another window while a modal window
  // is in front beeps.
  virtual void ClickInWindows(const EventRecord& macEvent);
  // A press in the menu bar: the menus follow the mouse and the chosen item's command goes
  // to the target (with the menu choice as its parameter).
  virtual void ClickMenuBar(const EventRecord& macEvent);
  // The command a command-key combination stands for, through the current menu bar.
  virtual CommandT FindKeyCommand(const EventRecord& macEvent);
  // Brings the menus' enabled states, marks and texts up to date (the application does).
  virtual void UpdateMenus() {}

 private:
  LEventDispatcher* mSavedDispatcher;
  static LEventDispatcher* sCurrentDispatcher;
  static HighLevelProcessor sHighLevel;
};
