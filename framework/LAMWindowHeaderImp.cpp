/*
 * Builds the window header implementation on LAMControlImp, passing the stream on; it adds
 * nothing.
 */
#include "framework/LAMWindowHeaderImp.h"

#include "framework/LControlPane.h"
#include "framework/LStream.h"
#include "framework/StControlFocus.h"

LAMWindowHeaderImp::LAMWindowHeaderImp(LStream* stream) : LAMControlImp(stream) {}

LAMWindowHeaderImp::~LAMWindowHeaderImp() = default;
