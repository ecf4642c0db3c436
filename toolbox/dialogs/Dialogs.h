// The Dialog Manager's alerts: an alert template ('ALRT') names its item list ('DITL'); the
// alert is a movable modal window with its items (push buttons, texts, icons, pictures),
// run in a loop of its own until the user chooses an item. ParamText fills ^0 … ^3 of the
// texts. Item 1 is the default button (Return and Enter), item 2 the cancel button when it
// is one (Escape and Command-period).
#pragma once

#include <string>

#include "toolbox/base/MacTypes.h"
#include "toolbox/events/Events.h"

struct OpaqueWindowPtr;
using WindowRef = OpaqueWindowPtr*;

struct OpaqueDialogPtr;
using DialogRef = OpaqueDialogPtr*;
using DialogPtr = DialogRef;
using DialogItemIndex = SInt16;
using DialogItemType = SInt16;

inline constexpr ResType kAlertResourceType = FourCC("ALRT");
inline constexpr ResType kDialogItemListResourceType = FourCC("DITL");

// Item kinds of an item list; kItemDisableBit marks an item that does not end the alert.
inline constexpr DialogItemType kUserDialogItem = 0;
inline constexpr DialogItemType kButtonDialogItem = 4;
inline constexpr DialogItemType kCheckBoxDialogItem = 5;
inline constexpr DialogItemType kRadioButtonDialogItem = 6;
inline constexpr DialogItemType kStaticTextDialogItem = 8;
inline constexpr DialogItemType kEditTextDialogItem = 16;
inline constexpr DialogItemType kIconDialogItem = 32;
inline constexpr DialogItemType kPictureDialogItem = 64;
inline constexpr DialogItemType kItemDisableBit = 128;

// The alert icons, drawn by the Dialog Manager itself: also the IDs icon items name.
inline constexpr SInt16 kStopIcon = 0;
inline constexpr SInt16 kNoteIcon = 1;
inline constexpr SInt16 kCautionIcon = 2;

// Sees each event of the alert's loop first; answering true ends the alert with *itemHit.
using ModalFilterProcPtr = Boolean (*)(DialogRef dialog, EventRecord* event,
                                       DialogItemIndex* itemHit);
using ModalFilterUPP = ModalFilterProcPtr;
inline ModalFilterUPP NewModalFilterUPP(ModalFilterProcPtr proc) { return proc; }
inline void DisposeModalFilterUPP(ModalFilterUPP) {}

// Runs alert `alertID` and answers the item chosen; -1 when the template or its item list
// is missing or malformed (ResError tells which), or when the alert's stage says it is not
// drawn.
DialogItemIndex Alert(SInt16 alertID, ModalFilterUPP modalFilter);
// The same with the stop, note or caution icon at the top left.
DialogItemIndex StopAlert(SInt16 alertID, ModalFilterUPP modalFilter);
DialogItemIndex NoteAlert(SInt16 alertID, ModalFilterUPP modalFilter);
DialogItemIndex CautionAlert(SInt16 alertID, ModalFilterUPP modalFilter);

// The texts put in place of ^0, ^1, ^2 and ^3 in the static and edit texts of alerts;
// null leaves a text as it was.
void ParamText(ConstStr255Param param0, ConstStr255Param param1, ConstStr255Param param2,
               ConstStr255Param param3);

WindowRef GetDialogWindow(DialogRef dialog);
// The number of items of the alert.
DialogItemIndex CountDITL(DialogRef dialog);

// ---- Standard alerts -----------------------------------------------------------------------
using AlertType = SInt16;
inline constexpr AlertType kAlertStopAlert = 0;
inline constexpr AlertType kAlertNoteAlert = 1;
inline constexpr AlertType kAlertCautionAlert = 2;
inline constexpr AlertType kAlertPlainAlert = 3;

inline constexpr SInt16 kAlertStdAlertOKButton = 1;
inline constexpr SInt16 kAlertStdAlertCancelButton = 2;
inline constexpr SInt16 kAlertStdAlertOtherButton = 3;
inline constexpr SInt16 kAlertStdAlertHelpButton = 4;

// A button text of -1 (as a pointer) takes the standard text ("OK", "Cancel", "Don't Save").
inline const unsigned char* const kAlertDefaultOKText =
    reinterpret_cast<const unsigned char*>(-1);
inline const unsigned char* const kAlertDefaultCancelText =
    reinterpret_cast<const unsigned char*>(-1);
inline const unsigned char* const kAlertDefaultOtherText =
    reinterpret_cast<const unsigned char*>(-1);

// Positions of alert templates and standard alerts.
inline constexpr UInt16 kWindowDefaultPosition = 0x0000;
inline constexpr UInt16 kWindowCenterMainScreen = 0x280A;
inline constexpr UInt16 kWindowAlertPositionMainScreen = 0x300A;

struct AlertStdAlertParamRec {
  Boolean movable = true;
  Boolean helpButton = false;
  ModalFilterUPP filterProc = nullptr;
  ConstStr255Param defaultText = kAlertDefaultOKText;  // null: no OK button
  ConstStr255Param cancelText = nullptr;               // null: no Cancel button
  ConstStr255Param otherText = nullptr;                // null: no third button
  SInt16 defaultButton = kAlertStdAlertOKButton;
  SInt16 cancelButton = 0;
  UInt16 position = kWindowAlertPositionMainScreen;
};

// An alert made in code: the icon of the type, the error text in bold, the explanation
// below it, the buttons at the bottom right. *outItemHit is one of the kAlertStdAlert…
// numbers. Null params: one OK button.
OSErr StandardAlert(AlertType inAlertType, ConstStr255Param inError,
                    ConstStr255Param inExplanation, const AlertStdAlertParamRec* inAlertParam,
                    SInt16* outItemHit);

namespace toolbox::dialogs {

// The alert shown now (null when none): for tests and for code that looks at it.
DialogRef FrontAlert();
WindowRef FrontAlertWindow();
// An item of the alert (1-based): its kind (with the disable bit), its rectangle in the
// window's local coordinates and its text as shown (parameters in place; Mac Roman).
// Kind 0, an empty rectangle and an empty text for a number out of range.
DialogItemType AlertItemKind(DialogRef dialog, DialogItemIndex item);
Rect AlertItemBounds(DialogRef dialog, DialogItemIndex item);
std::string AlertItemText(DialogRef dialog, DialogItemIndex item);
// The items Return and Escape choose (0: none).
DialogItemIndex AlertDefaultItem(DialogRef dialog);
DialogItemIndex AlertCancelItem(DialogRef dialog);
// Ends the loop after this many passes without a choice, answering -1: a safety for tests,
// whose scripted input might not end the alert. 0 (the default) never ends it.
void SetAlertPassLimit(int passes);

}  // namespace toolbox::dialogs
