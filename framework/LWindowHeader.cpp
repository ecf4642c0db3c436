/*
 * Builds a window header from a stream by handing both arguments to LControlPane.
 */
#include "framework/LWindowHeader.h"
#include "framework/LStream.h"

LWindowHeader::LWindowHeader(LStream* stream, ClassIDT impID) : LControlPane(stream, impID) {
}

LWindowHeader::~LWindowHeader() = default;
