#include "framework/StDialogHandler.h"

#include "framework/LDialogBox.h"
#include "framework/LEventDispatcher.h"
#include "framework/LPeriodical.h"
#include "framework/LWindow.h"
#include "framework/UReanimator.h"
#include "toolbox/events/Events.h"
#include "toolbox/host/Host.h"
#include "toolbox/resources/Resources.h"
#include "toolbox/windows/WindowScreen.h"

StDialogHandler::StDialogHandler(ResIDT layoutID, LCommander* superCommander) {
  try {
    mDialog = LWindow::CreateWindow(layoutID, superCommander);
  } catch (...) {
    mDialog = nullptr;
    return;
  }
  // A dialog box broadcasts again every message of its controls; any other window speaks
  // through the controls its link list names.
  if (auto* box = dynamic_cast<LDialogBox*>(mDialog)) {
    box->AddListener(this);
  } else if (GetResource(FourCC("RidL"), layoutID)) {
    UReanimator::LinkListenerToControls(this, mDialog, layoutID);
  }
}

StDialogHandler::~StDialogHandler() {
  // The window's controls stop speaking to this handler as they go.
  delete mDialog;
}

MessageT StDialogHandler::DoDialog() {
  mMessage = msg_Nothing;
  EventRecord event{};
  const Boolean gotEvent = WaitNextEvent(everyEvent, &event, 1, nullptr);
  if (LEventDispatcher* dispatcher = LEventDispatcher::GetCurrentEventDispatcher()) {
    if (gotEvent) dispatcher->DispatchEvent(event);
    else dispatcher->UseIdleTime(event);
  }
  LPeriodical::DevoteTimeToRepeaters(event);
  if (toolbox::host::ActiveHost()) toolbox::windows::PresentScreen();
  return mMessage;
}

void StDialogHandler::ListenToMessage(MessageT message, void*) {
  if (message == msg_BroadcasterDied) return;
  mMessage = message;
}
