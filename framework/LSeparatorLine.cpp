/*
 * Builds a separator line pane from a stream, with all behaviour inherited from LControlPane.
 */
#include "framework/LSeparatorLine.h"
#include "framework/LStream.h"

LSeparatorLine::LSeparatorLine(LStream* stream, ClassIDT impID) : LControlPane(stream, impID) {
}

LSeparatorLine::~LSeparatorLine() = default;
