/*
 * Bevel button implementation that adds nothing to the Appearance control base beyond passing the
 * stream through.
 */
#include "framework/LAMBevelButtonImp.h"

#include "framework/LControlPane.h"
#include "framework/LStream.h"
#include "framework/StControlFocus.h"

LAMBevelButtonImp::LAMBevelButtonImp(LStream* stream) : LAMControlImp(stream) {}

LAMBevelButtonImp::~LAMBevelButtonImp() = default;
