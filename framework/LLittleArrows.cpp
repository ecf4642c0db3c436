/*
 * Steps the control's value by one on each tracking call: up for the up-arrow part, down for the
 * down-arrow part, and nothing for any other part.
 */
#include "framework/LLittleArrows.h"
#include "framework/LStream.h"

LLittleArrows::LLittleArrows(LStream* stream, ClassIDT impID) : LControlPane(stream, impID) {
}

LLittleArrows::~LLittleArrows() = default;

void LLittleArrows::DoTrackAction(SInt16 hotSpot, SInt32) {
  if (hotSpot == kControlUpButtonPart) IncrementValue(1);
  else if (hotSpot == kControlDownButtonPart) IncrementValue(-1);
}
