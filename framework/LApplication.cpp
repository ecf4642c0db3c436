#include "framework/LApplication.h"

#include <cstdlib>
#include <exception>
#include <new>
#include <string>
#include <vector>

#include "framework/LAttachable.h"
#include "framework/LMenuBar.h"
#include "framework/LPeriodical.h"
#include "framework/LWindow.h"
#include "framework/StreamError.h"
#include "framework/UDebugging.h"
#include "framework/URecentItems.h"
#include "toolbox/appleevents/AppleEvents.h"
#include "toolbox/cursors/Cursors.h"
#include "toolbox/files/VolumeEvents.h"
#include "toolbox/files/VolumeList.h"
#include "toolbox/host/Host.h"
#include "toolbox/menus/Menus.h"
#include "toolbox/resources/Resources.h"
#include "toolbox/windows/WindowScreen.h"

LApplication* LApplication::sApplication = nullptr;

namespace {

constexpr OSErr kEventFailed = -10000;  // the handler failed; the reply carries the code

// Runs one required event's action; a thrown error becomes the event's answer.
template <class Action>
OSErr Answer(AppleEvent* reply, Action action) {
  ExceptionCode code = noErr;
  try {
    action();
    return noErr;
  } catch (const LException& e) {
    code = e.GetErrorCode();
  } catch (ExceptionCode c) {
    code = c;
  } catch (...) {
    code = kEventFailed;
  }
  if (reply) AEPutParamPtr(reply, keyErrorNumber, typeSInt32, &code, sizeof code);
  return (code >= -32768 && code <= 32767) ? static_cast<OSErr>(code) : kEventFailed;
}

OSErr HandleOpenApp(const AppleEvent*, AppleEvent* reply, SRefCon refCon) {
  return Answer(reply, [&] { static_cast<LApplication*>(refCon)->StartUp(); });
}
OSErr HandleReopenApp(const AppleEvent*, AppleEvent* reply, SRefCon refCon) {
  return Answer(reply, [&] { static_cast<LApplication*>(refCon)->DoReopenApp(); });
}
OSErr HandlePreferences(const AppleEvent*, AppleEvent* reply, SRefCon refCon) {
  return Answer(reply, [&] { static_cast<LApplication*>(refCon)->DoPreference(); });
}
OSErr HandleQuit(const AppleEvent*, AppleEvent* reply, SRefCon refCon) {
  return Answer(reply, [&] { static_cast<LApplication*>(refCon)->DoQuit(); });
}

struct RequiredHandler {
  AEEventID id;
  AEEventHandlerProcPtr proc;
};
constexpr RequiredHandler kRequired[] = {{kAEOpenApplication, HandleOpenApp},
                                         {kAEReopenApplication, HandleReopenApp},
                                         {kAEShowPreferences, HandlePreferences},
                                         {kAEQuitApplication, HandleQuit}};

}  // namespace

void LApplication::MakeModelDirector() {
  for (const auto& h : kRequired) {
    AEInstallEventHandler(kCoreEventClass, h.id, NewAEEventHandlerUPP(h.proc), this, false);
  }
  mHandlersInstalled = true;
}

LApplication::LApplication() : LCommander(nullptr) {
  sApplication = this;
  sTopCommander = this;
  // Windows and other commanders made from layouts hang below the application.
  SetDefaultCommander(this);
  SetDefaultAttachable(this);
  // Last, the volume handler: unmounted, then mounted, with no user data.
  static const EventTypeSpec kVolumeEvents[] = {{kEventClassVolume, kEventVolumeUnmounted},
                                                {kEventClassVolume, kEventVolumeMounted}};
  InstallEventHandler(GetEventDispatcherTarget(), GetEventHandlerProc(), 2, kVolumeEvents,
                      nullptr, &mVolumeHandler);
}

LApplication::~LApplication() {
  if (mHandlersInstalled) {
    for (const auto& h : kRequired) AERemoveEventHandler(kCoreEventClass, h.id, h.proc, false);
  }
  if (mVolumeHandler) RemoveEventHandler(mVolumeHandler);
  delete mMenuBar;
  if (sApplication == this) sApplication = nullptr;
}

// ---- Volumes -------------------------------------------------------------------------------

EventHandlerUPP LApplication::sVolumeHandlerProc = nullptr;

namespace {
struct NavVolumeProcs {
  LApplication::NavVolumeProc insertVolume = nullptr;
  LApplication::NavVolumeProc deleteVolume = nullptr;
};
NavVolumeProcs sChooseProcs, sSaveProcs;

// Frees the array of visible save sheets when it goes out of scope.
struct StNavWindowList {
  LWindow** list = LWindow::GetNavWindow();
  ~StNavWindowList() { std::free(list); }
};

void TellDialog(const NavVolumeProcs& procs, UInt32 kind, SInt16 volume, LWindow* window) {
  LApplication::NavVolumeProc proc =
      kind == kEventVolumeMounted ? procs.insertVolume : procs.deleteVolume;
  if (proc && window) proc(volume, window->GetMacWindow());
}
}  // namespace

void LApplication::SetNavChooseVolumeProcs(NavVolumeProc insertVolume, NavVolumeProc deleteVolume) {
  sChooseProcs = {insertVolume, deleteVolume};
}

void LApplication::SetNavSaveVolumeProcs(NavVolumeProc insertVolume, NavVolumeProc deleteVolume) {
  sSaveProcs = {insertVolume, deleteVolume};
}

EventHandlerUPP LApplication::GetEventHandlerProc() {
  if (!sVolumeHandlerProc) sVolumeHandlerProc = NewEventHandlerUPP(EventHandlerProc);
  return sVolumeHandlerProc;
}

OSStatus LApplication::EventHandlerProc(EventHandlerCallRef callRef, EventRef event, void*) {
  // Errors of the dialogs end here: they must not unwind through the sender of the event
  // (the desktop's volume monitor calls in from GLib).
  try {
    return HandleEvent(callRef, event);
  } catch (const LException& e) {
    return OSStatus(e.GetErrorCode());
  } catch (ExceptionCode code) {
    return OSStatus(code);
  } catch (...) {
    return eventInternalErr;
  }
}

OSStatus LApplication::HandleEvent(EventHandlerCallRef, EventRef event) {
  StNavWindowList saveSheets;
  LWindow* chooseWindow = LWindow::theChooseWindow;
  if ((!saveSheets.list && !chooseWindow) || GetEventClass(event) != kEventClassVolume)
    return eventNotHandledErr;
  const UInt32 kind = GetEventKind(event);
  if (kind != kEventVolumeMounted && kind != kEventVolumeUnmounted) return eventNotHandledErr;
  FSVolumeRefNum volume = 0;
  GetEventParameter(event, kEventParamDirectObject, typeFSVolumeRefNum, nullptr, sizeof volume,
                    nullptr, &volume);
  if (chooseWindow) TellDialog(sChooseProcs, kind, volume, chooseWindow);
  for (LWindow** w = saveSheets.list; w && *w; ++w) TellDialog(sSaveProcs, kind, volume, *w);
  return noErr;
}

// ---- Menus ---------------------------------------------------------------------------------

namespace {
constexpr ResIDT kInitialMenuBar = 128;

bool AnyItemEnabled(MenuHandle menu) {
  for (UInt16 i = 1, n = CountMenuItems(menu); i <= n; ++i)
    if (IsMenuItemEnabled(menu, i)) return true;
  return false;
}
}  // namespace

void LApplication::MakeMenuBar() {
  if (GetResource(FourCC("MBAR"), kInitialMenuBar)) mMenuBar = new LMenuBar(kInitialMenuBar);
  NameHostWindow();
}

void LApplication::NameHostWindow() {
  // The host's window carries the name the application menu shows: the title of the menu
  // bar's first menu.
  toolbox::host::Host* host = toolbox::host::ActiveHost();
  LMenuBar* bar = LMenuBar::GetCurrentMenuBar();
  if (!host || !bar) return;
  LMenu* first = nullptr;
  if (!bar->FindNextMenu(first) || !first || !first->GetMacMenuH()) return;
  Str255 title{};
  GetMenuTitle(first->GetMacMenuH(), title);
  if (title[0] > 0) host->SetTitle(std::string_view(reinterpret_cast<const char*>(title + 1), title[0]));
}

void LApplication::UpdateMenus() {
  LMenuBar* bar = LMenuBar::GetCurrentMenuBar();
  if (!bar) return;
  LCommander* target = LCommander::GetTarget();
  if (!target) target = this;
  struct SubMenuItem {
    MenuHandle menu;
    SInt16 index;
    MenuID subID;
    Boolean enabled;  // what the command's own status said
  };
  std::vector<SubMenuItem> subItems;
  SInt16 index = 0;
  MenuHandle menuH = nullptr;
  LMenu* menu = nullptr;
  CommandT command = cmd_Nothing;
  while (bar->FindNextCommand(index, menuH, menu, command)) {
    Boolean enabled = false, usesMark = false;
    UInt16 mark = 0;
    Str255 name;
    name[0] = 0;
    target->ProcessCommandStatus(command, enabled, usesMark, mark, name);
    if (enabled) EnableMenuItem(menuH, MenuItemIndex(index));
    else DisableMenuItem(menuH, MenuItemIndex(index));
    if (usesMark) SetItemMark(menuH, index, CharParameter(mark & 0xFF));
    if (name[0] != 0) SetMenuItemText(menuH, index, name);
    MenuID subID = 0;
    GetMenuItemHierarchicalID(menuH, index, &subID);
    if (subID != 0) subItems.push_back({menuH, index, subID, enabled});
  }
  // Titles follow their items; items that open sub-menus follow the sub-menus, which may
  // themselves hold such items: settle them a few levels deep.
  for (int pass = 0; pass < 8; ++pass) {
    LMenu* m = nullptr;
    while (bar->FindNextMenu(m)) {
      if (AnyItemEnabled(m->GetMacMenuH())) EnableMenuItem(m->GetMacMenuH(), 0);
      else DisableMenuItem(m->GetMacMenuH(), 0);
    }
    bool changed = false;
    for (const SubMenuItem& s : subItems) {
      MenuHandle sub = GetMenuHandle(s.subID);
      const bool on = s.enabled || (sub && IsMenuItemEnabled(sub, 0));
      if (bool(IsMenuItemEnabled(s.menu, MenuItemIndex(s.index))) == on) continue;
      if (on) EnableMenuItem(s.menu, MenuItemIndex(s.index));
      else DisableMenuItem(s.menu, MenuItemIndex(s.index));
      changed = true;
    }
    if (!changed) break;
  }
  InvalMenuBar();
}

void LApplication::Run() {
  try {
    MakeMenuBar();
    MakeModelDirector();
    // The desktop's volumes, and the events that tell of them coming and going.
    toolbox::files::StartVolumeEvents();
    toolbox::files::StartWatchingHostVolumes();
    Initialize();
    ForceTargetSwitch(this);
    InitCursor();
    UpdateMenus();
    sUpdateCommandStatus = false;
    mState = programState_ProcessingEvents;
  } catch (const std::exception& e) {
    mInitializationFailure = e.what();
    UDebugging::AlertSignalAt("App Initialization failed.", __func__, __FILE__, __LINE__);
    mState = programState_Quitting;
    return;
  } catch (...) {
    mInitializationFailure = "an unknown error";
    UDebugging::AlertSignalAt("App Initialization failed.", __func__, __FILE__, __LINE__);
    mState = programState_Quitting;
    return;
  }

  while (mState != programState_Quitting) {
    try {
      ProcessNextEvent();
    } catch (const framework::StreamError& e) {
      ReportException(("Exception caught in LApplication.\rError Code: " +
                       std::to_string(e.GetErrorCode())).c_str());
    } catch (const LException& e) {
      ReportException(("Exception caught in LApplication.\rError Code: " +
                       std::to_string(e.GetErrorCode())).c_str());
    } catch (ExceptionCode code) {
      ReportException(
          ("Exception caught in LApplication.\rError Code: " + std::to_string(code)).c_str());
    } catch (const std::bad_alloc&) {
      ReportException("bad_alloc (out of memory) exception caught in LApplication::Run");
    } catch (...) {
      ReportException("Exception caught in LApplication::Run");
    }
  }
}

void LApplication::ReportException(const char* text) { UDebugging::ShowMessageAlert(text); }

void LApplication::ProcessNextEvent() {
  EventRecord event;
  // The cursor follows the mouse while the application is in front.
  if (IsOnDuty()) {
    EventRecord mouseEvent;
    EventAvail(0, &mouseEvent);
    AdjustCursor(mouseEvent);
  }
  const Boolean gotEvent = WaitNextEvent(everyEvent, &event, mSleepTime, mMouseRgn);
  // The application's attachments see every event first and may keep it from dispatch.
  if (ExecuteAttachments(msg_Event, &event)) {
    if (gotEvent) {
      DispatchEvent(event);
    } else {
      UseIdleTime(event);
    }
  }
  LPeriodical::DevoteTimeToRepeaters(event);
  // The desktop's signals (volumes mounted and unmounted) arrive through GLib's loop.
  toolbox::files::PumpHostVolumeEvents();
  if (sUpdateCommandStatus) {
    // Cleared before the update, so that a change made while updating is not lost.
    sUpdateCommandStatus = false;
    UpdateMenus();
  }
  PresentIfChanged(gotEvent);
}

void LApplication::PresentIfChanged(Boolean handledEvent) {
  // The host shows the screen after every event; when idle, panes drawing on their own
  // (timers, repeaters) are shown a few times a second at most.
  if (!toolbox::host::ActiveHost()) return;
  constexpr UInt32 kIdlePresentTicks = 2;
  // Windows waiting for their update are shown with it, a pass later: an idle pass whose
  // timers touch several windows presents the screen once, not once a window. A window
  // that asks for an update on every pass is still shown a few times a second.
  constexpr UInt32 kMostDeferredTicks = 6;
  const UInt32 now = TickCount();
  EventRecord waiting;
  if (EventAvail(updateMask, &waiting) && now - mLastPresentTick < kMostDeferredTicks) return;
  if (!handledEvent && now - mLastPresentTick < kIdlePresentTicks) return;
  mLastPresentTick = now;
  toolbox::windows::PresentScreen();
}

void LApplication::DoQuit(SInt32 saveOption) {
  if (AttemptQuit(saveOption)) mState = programState_Quitting;
}

Boolean LApplication::ObeyCommand(CommandT command, void* param) {
  switch (command) {
    case cmd_Quit:
      DoQuit();
      return true;
    case cmd_About:
      ShowAboutBox();
      return true;
    case cmd_ClearRecent:
      framework::ClearRecentFiles();
      return true;
    default:
      if (command >= cmd_OpenRecent && command < cmd_OpenRecent + kMaxRecentItems) {
        // The entry is opened where it stands; the list keeps its order.
        for (const framework::RecentEntry& e : framework::ReadRecentEntries(framework::kRecentFilesKey)) {
          if (e.index == command - cmd_OpenRecent && e.resolved)
            framework::SendOpenDocumentsEvent(e.spec);
        }
        return true;
      }
      return LCommander::ObeyCommand(command, param);
  }
}

void LApplication::FindCommandStatus(CommandT command, Boolean& enabled, Boolean& usesMark,
                                     UInt16& mark, Str255 name) {
  switch (command) {
    case cmd_Quit:
    case cmd_About:
      enabled = true;
      usesMark = false;
      break;
    case cmd_ClearRecent:
      enabled = framework::HasRecentFiles();
      usesMark = false;
      break;
    default:
      if (command >= cmd_OpenRecent && command < cmd_OpenRecent + kMaxRecentItems) {
        enabled = true;
        usesMark = false;
        break;
      }
      LCommander::FindCommandStatus(command, enabled, usesMark, mark, name);
      break;
  }
}
