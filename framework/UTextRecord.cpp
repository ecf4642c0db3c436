/*
 * Runs a TextEdit record for a pane and its commander. It builds the record in the pane's port,
 * sets its features and destination width, and turns edit commands into posted undoable actions.
 * Typing reuses one action, held by the caller, until the commander reports it deleted.
 */
#include "framework/UTextRecord.h"

#include <algorithm>
#include <cstring>

#include "framework/LCommander.h"
#include "framework/LPane.h"
#include "framework/LTEClearAction.h"
#include "framework/LTECutAction.h"
#include "framework/LTEPasteAction.h"
#include "framework/LTETypingAction.h"
#include "framework/UScrap.h"
#include "toolbox/memory/MacMemory.h"
#include "toolbox/quickdraw/QDPorts.h"
#include "toolbox/quickdraw/SysBeep.h"

namespace framework::textrecord {

namespace {

constexpr ResType kTextType = FourCC("TEXT");

// Clamps to the 16-bit range of TextEdit coordinates; -32768 is never produced.
SInt16 S16(SInt32 v) { return static_cast<SInt16>(std::clamp<SInt32>(v, -32767, 32767)); }

// The length of the clipboard's text (0 when it holds none).
SInt32 ClipboardTextLength() {
  // GetData resizes this zero-size handle and copies the text into it, so the length comes from a
  // real read. If the allocation failed, null is passed and only the size is asked.
  Handle h = NewHandle(0);
  const SInt32 length = UScrap::GetData(kTextType, h);
  if (h) DisposeHandle(h);
  return std::max<SInt32>(length, 0);
}

}  // namespace

TEHandle Make(LPane& pane, const Rect& textRect, bool wordWrap) {
  GrafPtr saved = nullptr;
  GetPort(&saved);
  // TENew binds the record to the current port, so the pane's port is set around the call and the
  // previous port is put back.
  if (GrafPtr port = pane.GetMacPort()) SetPort(port);
  TEHandle te = TENew(&textRect, &textRect);
  if (saved) SetPort(saved);
  // A negative crOnly makes TextEdit break lines only at carriage returns.
  if (te && !wordWrap) (*te)->crOnly = -1;
  return te;
}

void SetFeatures(TEHandle te, UInt8 attributes) {
  if (!te) return;
  const SInt16 just = (*te)->just;
  // A centred or right-aligned line cannot scroll sideways with the caret.
  if (just == teCenter || just == teFlushRight)
    attributes = static_cast<UInt8>(attributes & ~kAttrAutoScroll);
  auto flag = [&](SInt16 feature, UInt8 bit) {
    TEFeatureFlag(feature, (attributes & bit) ? teBitSet : teBitClear, te);
  };
  flag(teFAutoScroll, kAttrAutoScroll);
  flag(teFTextBuffering, kAttrBuffering);
  flag(teFOutlineHilite, kAttrOutlineHilite);
  flag(teFInlineInput, kAttrInlineInput);
  flag(teFUseInlineInput, kAttrTextServices);
}

void AdjustWidth(TEHandle te, const Rect& textRect, bool toText) {
  if (!te) return;
  // 4000 pixels gives unwrapped text room. With toText, the width is the distance from the first
  // character's position to the last, never less than the text rectangle.
  SInt32 width = 4000;
  if (toText) {
    const Point first = TEGetPoint(0, te);
    const Point last = TEGetPoint(static_cast<SInt16>((*te)->teLength), te);
    width = std::max<SInt32>(last.h - first.h, textRect.right - textRect.left);
  }
  Rect& dest = (*te)->destRect;
  switch ((*te)->just) {
    case teFlushRight:
      dest.right = textRect.right;
      dest.left = S16(textRect.right - width);
      break;
    case teCenter: {
      // Centred text gets 2000 pixels on either side of the rectangle's middle, whatever the
      // width.
      const SInt32 middle = (textRect.left + textRect.right) / 2;
      dest.left = S16(middle - 2000);
      dest.right = S16(middle + 2000);
      break;
    }
    default:
      dest.left = textRect.left;
      dest.right = S16(textRect.left + width);
      break;
  }
}

SInt32 Length(TEHandle te) { return te ? (*te)->teLength : 0; }

bool HasSelection(TEHandle te) { return te && (*te)->selStart != (*te)->selEnd; }

bool TooManyCharacters(TEHandle te, SInt32 n, SInt32 maxChars) {
  if (!te) return true;
  const SInt32 selection = (*te)->selEnd - (*te)->selStart;
  // Example: with 90 characters and 5 selected, inserting 20 gives 105, which is too many for a
  // maximum of 100, because the selection is replaced.
  return (*te)->teLength + n - selection > maxChars;
}

SInt32 CopyText(TEHandle te, void* buffer, SInt32 length) {
  const SInt32 full = Length(te);
  if (buffer && length > 0 && full > 0)
    std::memcpy(buffer, *TEGetText(te), static_cast<std::size_t>(std::min(full, length)));
  return full;
}

void SetActive(TEHandle te, LPane& pane, bool active) {
  if (!te) return;
  // Without a focused port only the flag changes and nothing is drawn; TEActivate and TEDeactivate
  // would draw the highlight.
  if (!pane.FocusDraw()) {
    (*te)->active = active ? 1 : 0;
  } else if (active) {
    TEActivate(te);
  } else {
    TEDeactivate(te);
  }
}

void BlinkCaret(TEHandle te, LPane& pane) {
  // Only an insertion point blinks; a range selection is left alone.
  if (!te || HasSelection(te)) return;
  GrafPtr saved = nullptr;
  GetPort(&saved);
  if (pane.IsVisible() && pane.FocusDraw()) TEIdle(te);
  if (saved) SetPort(saved);
}

void DrawInto(TEHandle te, const Rect& area) {
  if (!te) return;
  GrafPtr port = nullptr;
  GetPort(&port);
  GrafPtr drawingPort = (*te)->inPort;
  (*te)->inPort = port;
  TEUpdate(&area, te);
  (*te)->inPort = drawingPort;
}

void TypeKey(TEHandle te, LCommander& commander, LPane& pane, LTETypingAction*& typing, UInt8 c,
             bool undoable) {
  if (!te) return;
  if (undoable) {
    // One typing action collects successive keys. It is created and posted only when the caller
    // holds none, and cmd_ActionDeleted clears the caller's pointer.
    if (!typing) {
      typing = new LTETypingAction(te, &commander, &pane);
      commander.PostAction(typing);
    }
    if (typing) {
      try {
        typing->InputCharacter();
      } catch (...) {
        commander.PostAction(nullptr);  // the commander forgets the failing action
      }
    }
  }
  // The key reaches TextEdit whether or not the action could record it.
  TEKey(static_cast<SInt16>(c), te);
}

bool ObeyCommand(TEHandle te, LCommander& commander, LPane& pane, LTETypingAction*& typing,
                 SInt32 maxChars, CommandT command, void* param, bool& outEdited) {
  outEdited = false;
  if (!te) return false;
  switch (command) {
    case cmd_Cut:
      pane.FocusDraw();
      commander.PostAction(new LTECutAction(te, &commander, &pane));
      outEdited = true;
      return true;
    case cmd_Copy:
      // The scrap is cleared before TEToScrap, so the copied text replaces whatever it held.
      UScrap::ClearData();
      pane.FocusDraw();
      TECopy(te);
      TEToScrap();
      return true;
    case cmd_Paste:
      pane.FocusDraw();
      // A paste that would exceed maxChars beeps and still counts as handled, with no edit.
      if (TooManyCharacters(te, ClipboardTextLength(), maxChars)) {
        SysBeep(1);
      } else {
        commander.PostAction(new LTEPasteAction(te, &commander, &pane));
        outEdited = true;
      }
      return true;
    case cmd_Clear:
      pane.FocusDraw();
      commander.PostAction(new LTEClearAction(te, &commander, &pane));
      outEdited = true;
      return true;
    case cmd_ActionDeleted:
      // Only the held typing action is forgotten; any other deleted action leaves the pointer as
      // it is.
      if (param == typing) typing = nullptr;
      return true;
    case cmd_ActionCut:
    case cmd_ActionPaste:
    case cmd_ActionClear:
    case cmd_ActionTyping:
      outEdited = true;  // undone or redone
      return true;
    default:
      return false;
  }
}

bool FindCommandStatus(TEHandle te, CommandT command, Boolean& outEnabled) {
  switch (command) {
    case cmd_Cut:
    case cmd_Copy:
    case cmd_Clear:
      outEnabled = HasSelection(te);
      return true;
    case cmd_Paste:
      outEnabled = UScrap::HasData(kTextType);
      return true;
    case cmd_SelectAll:
      outEnabled = Length(te) > 0;
      return true;
    default:
      return false;
  }
}

}  // namespace framework::textrecord
