#include "framework/UDebuggingAlerts.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "framework/UDebugging.h"
#include "toolbox/dialogs/Dialogs.h"
#include "toolbox/resources/Resources.h"

namespace UDebugging {
namespace {

struct Installed {
  bool active = false;
  SignalHandler signal = nullptr;
  SignalAlertHandler signalAlert = nullptr;
  ThrowAlertHandler throwAlert = nullptr;
  MessageAlertHandler message = nullptr;
};

Installed gInstalled;
bool gShowing = false;              // an alert of ours is on the screen
bool gNoMoreSignalAlerts = false;   // the user chose "No More Alerts" in the assertion alert

// A C string as an alert parameter: Mac Roman bytes, at most 255.
struct Param {
  Str255 text;
  explicit Param(const std::string& s) {
    const std::size_t n = std::min<std::size_t>(s.size(), 255);
    text[0] = static_cast<unsigned char>(n);
    std::memcpy(text + 1, s.data(), n);
  }
};

std::string Text(const char* s) { return s ? std::string(s) : std::string(); }

// The alert and its item list are both there; without them the report is not shown as an
// alert at all (Alert would answer -1 too, but only after the template's beeps).
bool HaveAlert(SInt16 id) {
  Handle alrt = GetResource(kAlertResourceType, id);
  return alrt && GetResource(kDialogItemListResourceType, id);
}

EThrowAlertChoice ChoiceOf(DialogItemIndex item) {
  switch (item) {
    case throwAlert_Quit: return throwAlert_Quit;
    case throwAlert_Debugger: return throwAlert_Debugger;
    case throwAlert_NoMoreAlerts: return throwAlert_NoMoreAlerts;
    default: return throwAlert_Continue;
  }
}

// Shows alert `id` with the four texts; -1 when it could not be shown.
DialogItemIndex ShowStop(SInt16 id, const std::string& p0, const std::string& p1,
                         const std::string& p2, const std::string& p3) {
  if (gShowing || !HaveAlert(id)) return -1;
  gShowing = true;
  const Param a(p0), b(p1), c(p2), d(p3);
  ParamText(a.text, b.text, c.text, d.text);
  const DialogItemIndex item = StopAlert(id, nullptr);
  gShowing = false;
  return item;
}

EThrowAlertChoice ThrowAlert(const char* codeText, const char* function, const char* file,
                             long line) {
  const DialogItemIndex item =
      ShowStop(kThrowAlertID, Text(codeText), Text(function), Text(file), std::to_string(line));
  if (item < 0) {
    return gInstalled.throwAlert ? gInstalled.throwAlert(codeText, function, file, line)
                                 : throwAlert_Continue;
  }
  return ChoiceOf(item);
}

EThrowAlertChoice SignalAlert(const char* text, const char* function, const char* file,
                              long line) {
  const DialogItemIndex item =
      gNoMoreSignalAlerts
          ? DialogItemIndex(-1)
          : ShowStop(kSignalAlertID, Text(text), Text(function), Text(file),
                     std::to_string(line));
  if (item < 0) {
    if (gInstalled.signalAlert) return gInstalled.signalAlert(text, function, file, line);
    if (gInstalled.signal) gInstalled.signal(text, function, file, line);
    return throwAlert_Continue;
  }
  const EThrowAlertChoice choice = ChoiceOf(item);
  if (choice == throwAlert_NoMoreAlerts) gNoMoreSignalAlerts = true;
  return choice;
}

void MessageAlert(const char* text) {
  if (ShowStop(kMessageAlertID, Text(text), "", "", "") < 0 && gInstalled.message)
    gInstalled.message(text);
}

}  // namespace

void InstallAlertHandlers() {
  if (gInstalled.active) return;
  gInstalled.active = true;
  gNoMoreSignalAlerts = false;
  gInstalled.throwAlert = SetThrowAlertHandler(ThrowAlert);
  gInstalled.signalAlert = SetSignalAlertHandler(SignalAlert);
  // The plain signal handler stays in place; the alert handler goes before it.
  gInstalled.signal = SetSignalHandler(nullptr);
  SetSignalHandler(gInstalled.signal);
  gInstalled.message = SetMessageAlertHandler(MessageAlert);
}

void RemoveAlertHandlers() {
  if (!gInstalled.active) return;
  SetThrowAlertHandler(gInstalled.throwAlert);
  SetSignalAlertHandler(gInstalled.signalAlert);
  SetMessageAlertHandler(gInstalled.message);
  gInstalled = Installed{};
  gNoMoreSignalAlerts = false;
}

}  // namespace UDebugging
