/*
 * A scroll bar control pane that steps its value for each part tracked.
 */
#include "framework/LScrollBar.h"
#include "framework/LStream.h"

LScrollBar::LScrollBar(LStream* stream, ClassIDT impID) : LControlPane(stream, impID) {
}

LScrollBar::~LScrollBar() = default;

void LScrollBar::DoTrackAction(SInt16 hotSpot, SInt32) { StepForPart(hotSpot); }
