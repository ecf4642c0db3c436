#include "framework/LEventDispatcher.h"

#include <vector>

#include "framework/LCommander.h"
#include "framework/LMenuBar.h"
#include "framework/LPane.h"
#include "framework/LPeriodical.h"
#include "framework/LSingleDoc.h"
#include "framework/LWindow.h"
#include "framework/StUnhiliteMenu.h"
#include "framework/UDebugging.h"
#include "framework/URecentItems.h"
#include "framework/UDesktop.h"
#include "toolbox/appleevents/AppleEvents.h"
#include "toolbox/quickdraw/SysBeep.h"
#include "toolbox/windows/MacWindows.h"

namespace {

// Tells the direct subpanes of a window that their superview became (in)active.
void SuperActivateSubPanes(LWindow* window, bool active) {
  for (LPane* sub : std::vector<LPane*>(window->GetSubPanes())) {
    if (active) sub->SuperActivate();
    else sub->SuperDeactivate();
  }
}

}  // namespace

LEventDispatcher* LEventDispatcher::sCurrentDispatcher = nullptr;
LEventDispatcher::HighLevelProcessor LEventDispatcher::sHighLevel = nullptr;

LEventDispatcher::LEventDispatcher() : mSavedDispatcher(sCurrentDispatcher) {
  sCurrentDispatcher = this;
}

LEventDispatcher::~LEventDispatcher() {
  if (sCurrentDispatcher == this) sCurrentDispatcher = mSavedDispatcher;
}

void LEventDispatcher::DispatchEvent(const EventRecord& macEvent) {
  switch (macEvent.what) {
    case mouseDown:
      EventMouseDown(macEvent);
      break;
    case mouseUp:
      EventMouseUp(macEvent);
      break;
    case keyDown:
      EventKeyDown(macEvent);
      break;
    case autoKey:
      EventAutoKey(macEvent);
      break;
    case keyUp:
      EventKeyUp(macEvent);
      break;
    case updateEvt:
      EventUpdate(macEvent);
      break;
    case activateEvt:
      EventActivate(macEvent);
      break;
    case diskEvt:
      EventDisk(macEvent);
      break;
    case osEvt:
      EventOS(macEvent);
      break;
    case kHighLevelEvent:
      EventHighLevel(macEvent);
      break;
    default:
      UseIdleTime(macEvent);
      break;
  }
}

void LEventDispatcher::UseIdleTime(const EventRecord& macEvent) {
  LPeriodical::DevoteTimeToIdlers(macEvent);
}

void LEventDispatcher::EventMouseDown(const EventRecord& macEvent) {
  // A click may change what the commands can do (selection, target).
  LCommander::SetUpdateCommandStatus(true);
  // A press in the menu bar goes to the menus; every other press (and every press while the
  // program has no menu bar) to the windows.
  WindowRef window = nullptr;
  if (LMenuBar::GetCurrentMenuBar() && FindWindow(macEvent.where, &window) == inMenuBar) {
    ClickMenuBar(macEvent);
    return;
  }
  ClickInWindows(macEvent);
}

// ---- Menus ---------------------------------------------------------------------------------

void LEventDispatcher::ClickMenuBar(const EventRecord& macEvent) {
  LMenuBar* bar = LMenuBar::GetCurrentMenuBar();
  if (!bar) return;
  // The menus show what the commands can do now.
  if (LCommander::GetUpdateCommandStatus()) {
    LCommander::SetUpdateCommandStatus(false);
    UpdateMenus();
  }
  // The Open Recent menu shows the list as it stands now: files that are gone leave it, and
  // its items are enabled whatever the update said of their commands.
  if (bar->FetchMenu(theResPref)) {
    framework::DropDeadRecentFiles();
    framework::RebuildRecentFilesMenu();
  }
  // The title the selection lights goes out once the command ran, and not before 8 ticks.
  StUnhiliteMenu unhilite;
  SInt32 menuChoice = 0;
  const CommandT command = bar->MenuCommandSelection(macEvent, menuChoice);
  if (command != cmd_Nothing) {
    if (LCommander* target = LCommander::GetTarget()) target->ProcessCommand(command, &menuChoice);
    LCommander::SetUpdateCommandStatus(true);
  }
}

CommandT LEventDispatcher::FindKeyCommand(const EventRecord& macEvent) {
  LMenuBar* bar = LMenuBar::GetCurrentMenuBar();
  if (!bar) return cmd_Nothing;
  // Disabled items have no command keys: their states must be current.
  if (LCommander::GetUpdateCommandStatus()) {
    LCommander::SetUpdateCommandStatus(false);
    UpdateMenus();
  }
  SInt32 menuChoice = 0;
  return bar->FindKeyCommand(static_cast<char>(macEvent.message & charCodeMask),
                             macEvent.modifiers, menuChoice);
}

void LEventDispatcher::EventMouseUp(const EventRecord& macEvent) {
  // The pane that took the press hears of the release.
  if (LPane* pane = LPane::GetLastPaneClicked()) pane->EventMouseUp(macEvent);
}

void LEventDispatcher::EventKeyDown(const EventRecord& macEvent) {
  LCommander* target = LCommander::GetTarget();
  if (macEvent.modifiers & cmdKey) {
    const CommandT command = FindKeyCommand(macEvent);
    if (command != cmd_Nothing) {
      if (target) target->ProcessCommand(command, nullptr);
      LCommander::SetUpdateCommandStatus(true);
      return;
    }
  }
  if (target) target->ProcessKeyPress(macEvent);
}

void LEventDispatcher::EventAutoKey(const EventRecord& macEvent) {
  // A held key repeats as a key press, never as a command.
  if (LCommander* target = LCommander::GetTarget()) target->ProcessKeyPress(macEvent);
}

// A key's release is not a key press: the press already went to the target, and handlers
// that do not look at the event's kind would take the key twice.
void LEventDispatcher::EventKeyUp(const EventRecord&) {}

void LEventDispatcher::EventOS(const EventRecord& macEvent) {
  const unsigned long kind = (macEvent.message & osEvtMessageMask) >> 24;
  if (kind == suspendResumeMessage) {
    LCommander::SetUpdateCommandStatus(true);
    if (macEvent.message & resumeFlag) {
      EventResume(macEvent);
    } else {
      EventSuspend(macEvent);
    }
  } else if (kind == mouseMovedMessage) {
    EventMouseMoved(macEvent);
  }
}

void LEventDispatcher::EventHighLevel(const EventRecord& macEvent) {
  // The Apple event the record announces runs its handler; the answer goes to the sender.
  if (sHighLevel) {
    sHighLevel(macEvent);
  } else {
    AEProcessAppleEvent(&macEvent);
  }
}

// ---- Windows ---------------------------------------------------------------------------------

void LEventDispatcher::ClickInWindows(const EventRecord& macEvent) {
  WindowRef macWindow = nullptr;
  WindowPartCode part = FindWindow(macEvent.where, &macWindow);
  LWindow* window = LWindow::FetchWindowObject(macWindow);
  switch (part) {
    case inDesk:
      if (UDesktop::FrontWindowIsModal()) SysBeep(1);
      break;
    case inContent:
    case inDrag:
    case inGrow:
    case inGoAway:
    case inZoomIn:
    case inZoomOut:
    case inCollapseBox:
    case inProxyIcon: {
      if (part == inContent) LCommander::SetUpdateCommandStatus(true);
      if (!window) break;
      // Behind a modal window only a Command-drag of a title bar goes through.
      if (macWindow != FrontWindow() && UDesktop::FrontWindowIsModal() &&
          !(part == inDrag && (macEvent.modifiers & cmdKey)))
        part = inBlockedByModal;
      // A clicked sheet comes to the front and is activated first.
      if (window->IsSheetWindow()) window->Select();
      window->HandleClick(macEvent, part);  // may delete the window
      break;
    }
    case inToolbarButton:
      // The toolbar stays as it is while a sheet is up on the window.
      if (window && !window->GetSheetChild()) window->HandleClick(macEvent, part);
      break;
    default:
      break;
  }
}

void LEventDispatcher::EventUpdate(const EventRecord& macEvent) {
  auto* macWindow = reinterpret_cast<WindowRef>(macEvent.message);
  if (LWindow* window = LWindow::FetchWindowObject(macWindow)) {
    window->UpdatePort();
  } else if (IsValidWindowPtr(macWindow)) {
    // A window the framework did not make draws through its own handlers. An update of a
    // window disposed of since it was posted is dropped.
    toolbox::windows::SendWindowDrawContent(macWindow);
  }
}

void LEventDispatcher::EventActivate(const EventRecord& macEvent) {
  auto* macWindow = reinterpret_cast<WindowRef>(macEvent.message);
  LWindow* window = LWindow::FetchWindowObject(macWindow);
  if (!window) return;
  const bool activate = (macEvent.modifiers & activeFlag) != 0;
  // The event may be stale (the window changed state again, or a new window took the
  // address of a disposed one): the Window Manager's present state decides.
  if (activate != bool(IsWindowActive(macWindow))) return;
  if (activate && !UDesktop::IsInForeground()) return;
  // A drawer follows its parent's activation.
  if (window->IsDrawerWindow()) return;
  LWindow* sheet = window->GetSheetChild();
  if (activate) {
    LCommander::SetUpdateCommandStatus(true);
    window->Activate();
    if (!sheet) SuperActivateSubPanes(window, true);
    return;
  }
  LWindow* top = UDesktop::FetchTopRegular();
  if (LSingleDoc::DocumentHasSheetUp(top)) {
    // The front window whose document has a sheet up stays active and keeps the target.
    top->SheetActivate();
    SuperActivateSubPanes(top, false);
    if (auto* targetPane = dynamic_cast<LPane*>(LCommander::GetTarget())) {
      GrafPtr port = targetPane->GetMacPort();
      LWindow* targetWindow =
          port ? LWindow::FetchWindowObject(GetWindowFromPort(port)) : nullptr;
      if (!targetWindow)
        UDebugging::AlertSignalAt("!(theWindP != 0)", __func__, __FILE__, __LINE__);
      if (targetWindow) {
        targetWindow->Deactivate();
        LCommander::SwitchTarget(top);
      }
    }
  } else {
    window->Deactivate();
    if (sheet) sheet->Deactivate();
  }
  LCommander::SetUpdateCommandStatus(true);
}

void LEventDispatcher::EventSuspend(const EventRecord&) { UDesktop::Suspend(); }

void LEventDispatcher::EventResume(const EventRecord&) {
  LCommander::SetUpdateCommandStatus(true);
  LWindow* top = UDesktop::FetchTopRegular();
  if (LSingleDoc::DocumentHasSheetUp(top)) {
    UDesktop::Resume();
    SuperActivateSubPanes(top, false);
    LCommander::SwitchTarget(top->GetSuperCommander());
    return;
  }
  UDesktop::Resume();
  if (!LCommander::GetTarget()) {
    if (LCommander* top = LCommander::GetTopCommander()) top->RestoreTarget();
  }
}

void LEventDispatcher::AdjustCursor(const EventRecord& macEvent) {
  WindowRef macWindow = nullptr;
  if (FindWindow(macEvent.where, &macWindow) != inContent) return;
  LWindow* window = LWindow::FetchWindowObject(macWindow);
  if (!window || !window->IsActive()) return;
  Rect bounds;
  window->GetGlobalBounds(bounds);
  const Point portMouse{SInt16(macEvent.where.v - bounds.top),
                        SInt16(macEvent.where.h - bounds.left)};
  window->AdjustMouse(portMouse, macEvent, nullptr);
}
