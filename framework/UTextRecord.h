// What the framework's one-line text fields (the edit field, the combo box, the search field)
// do alike with their text record: making it in the pane's port, its features, its width, its
// text and selection, the caret, a typed key with its undoable action, and the clipboard
// commands with their menu status.
#pragma once

#include "framework/FrameworkTypes.h"
#include "toolbox/textedit/TextEdit.h"

class LCommander;
class LPane;
class LTETypingAction;

namespace framework::textrecord {

// Edit attribute bits of the fields' layouts.
inline constexpr UInt8 kAttrWordWrap = 0x40;
inline constexpr UInt8 kAttrAutoScroll = 0x20;
inline constexpr UInt8 kAttrBuffering = 0x10;
inline constexpr UInt8 kAttrOutlineHilite = 0x08;
inline constexpr UInt8 kAttrInlineInput = 0x04;
inline constexpr UInt8 kAttrTextServices = 0x02;

// A record over `textRect` made in the pane's port (the current port is kept); one line only
// unless it wraps. nullptr when it cannot be made.
TEHandle Make(LPane& pane, const Rect& textRect, bool wordWrap);
// Sets the record's features from the attributes; automatic scrolling only for a left or
// default justification.
void SetFeatures(TEHandle te, UInt8 attributes);
// The destination's width: 4000 pixels, or when `toText` the text's own width but at least
// the text rectangle's; placed by the record's justification.
void AdjustWidth(TEHandle te, const Rect& textRect, bool toText);

SInt32 Length(TEHandle te);
bool HasSelection(TEHandle te);
// Whether n more characters, less the selection, would pass `maxChars`.
bool TooManyCharacters(TEHandle te, SInt32 n, SInt32 maxChars);
// Copies at most `length` bytes of the text into `buffer` (when given); the full length.
SInt32 CopyText(TEHandle te, void* buffer, SInt32 length);

// Activates or deactivates the record, drawing its selection when the pane can be focused.
void SetActive(TEHandle te, LPane& pane, bool active);
// Blinks the caret (no selection) while the pane shows; the current port is kept.
void BlinkCaret(TEHandle te, LPane& pane);
// Draws the text into `area` of the current port, whatever port the record draws into.
void DrawInto(TEHandle te, const Rect& area);

// Gives a typed key to the record; with `undoable` it is recorded in the current typing
// action, made and posted to the commander when there is none (a failing record drops it).
void TypeKey(TEHandle te, LCommander& commander, LPane& pane, LTETypingAction*& typing, UInt8 c,
             bool undoable);

// Cut, Copy, Paste, Clear and the notices of the text actions. A paste longer than the room
// left beeps and pastes nothing. `outEdited` tells whether the text may have changed.
// false for any other command.
bool ObeyCommand(TEHandle te, LCommander& commander, LPane& pane, LTETypingAction*& typing,
                 SInt32 maxChars, CommandT command, void* param, bool& outEdited);
// The menu status of Cut, Copy, Clear, Paste and Select All; false for any other command.
bool FindCommandStatus(TEHandle te, CommandT command, Boolean& outEnabled);

}  // namespace framework::textrecord
