// QuickDraw pictures as Quartz objects: read from a data provider's bytes and drawn into a
// Quartz context anti-aliased, their frame scaled onto a rectangle.
#pragma once

#include "toolbox/base/MacTypes.h"
#include "toolbox/quartz/CGContext.h"
#include "toolbox/quartz/CGDataProvider.h"
#include "toolbox/quartz/CGGeometry.h"

struct QDPict;
using QDPictRef = QDPict*;

// Reads the picture's bytes at once (the provider may go afterwards); null when they are no
// picture.
QDPictRef QDPictCreateWithProvider(CGDataProviderRef provider);
QDPictRef QDPictRetain(QDPictRef pict);
void QDPictRelease(QDPictRef pict);

// The picture's frame at 72 dots per inch, at the origin.
CGRect QDPictGetBounds(QDPictRef pict);

// Draws the picture with its frame mapped onto rect (Quartz user space, so the frame's top
// edge goes to the rectangle's top). paramErr (-50) without a context or picture.
OSStatus QDPictDrawToCGContext(CGContextRef context, CGRect rect, QDPictRef pict);
