/*
 * Only builds and destroys the image well's implementation; everything else is LAMControlImp's.
 */
#include "framework/LAMImageWellImp.h"

#include "framework/LControlPane.h"
#include "framework/LStream.h"
#include "framework/StControlFocus.h"

LAMImageWellImp::LAMImageWellImp(LStream* stream) : LAMControlImp(stream) {}

LAMImageWellImp::~LAMImageWellImp() = default;
