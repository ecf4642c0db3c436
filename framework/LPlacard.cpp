/*
 * A control pane built from stream data with the given implementation ID.
 */
#include "framework/LPlacard.h"
#include "framework/LStream.h"

LPlacard::LPlacard(LStream* stream, ClassIDT impID) : LControlPane(stream, impID) {
}

LPlacard::~LPlacard() = default;
