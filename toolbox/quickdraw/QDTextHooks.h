// What the text calls need from the drawing core: whether drawing is hidden, recording text
// into an open picture, and replaying recorded text.
#pragma once

#include <cstddef>

#include "toolbox/quickdraw/QDTypes.h"

namespace toolbox::quickdraw {

// True while the port's pen is hidden (HidePen, or an open picture or region).
bool IsDrawingHidden(GrafPtr port);
bool IsRecordingPicture(GrafPtr port);

// Appends a text run to the picture open on port, drawn with its baseline starting at the
// local point at, with the port's current font, face, size, mode and colours (recorded as
// state). Does nothing when no picture is open.
void RecordText(GrafPtr port, Point at, const UInt8* bytes, std::size_t length);

// Called by DrawPicture for each text run, with the port's txFont, txFace, txSize (scaled),
// txMode, colours and clip already set and the pen at the run's (mapped) start point. The
// procedure draws the bytes and may move the pen.
using TextReplayProc = void (*)(GrafPtr port, Point at, const UInt8* bytes, std::size_t length);
void SetTextReplayProc(TextReplayProc proc);
TextReplayProc GetTextReplayProc();

}  // namespace toolbox::quickdraw
