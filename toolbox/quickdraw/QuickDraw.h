// QuickDraw: everything at once.
#pragma once

#include "toolbox/quickdraw/QDCopyBits.h"
#include "toolbox/quickdraw/QDPen.h"
#include "toolbox/quickdraw/QDPictures.h"
#include "toolbox/quickdraw/QDPorts.h"
#include "toolbox/quickdraw/QDRects.h"
#include "toolbox/quickdraw/QDRegions.h"
#include "toolbox/quickdraw/QDShapes.h"
#include "toolbox/quickdraw/QDTypes.h"
