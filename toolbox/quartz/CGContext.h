// Quartz drawing contexts over 32-bit pixel buffers, drawn with Cairo. User space starts
// at the buffer's bottom-left corner with y growing upwards, one unit a pixel.
#pragma once

#include <cstdint>

#include "toolbox/quartz/CGGeometry.h"
#include "toolbox/quartz/CGShading.h"

struct CGContext;
using CGContextRef = CGContext*;

namespace toolbox::quartz {

// Wraps pixels the caller keeps alive for the context's life: native-endian 32-bit words
// 0xAARRGGBB with premultiplied alpha (Cairo's ARGB32), rowBytes a multiple of 4. Null when
// the size or the row length is impossible.
CGContextRef CreateContextForPixels(std::uint8_t* base, int width, int height, int rowBytes);

}  // namespace toolbox::quartz

CGContextRef CGContextRetain(CGContextRef c);
void CGContextRelease(CGContextRef c);
void CGContextFlush(CGContextRef c);
void CGContextSynchronize(CGContextRef c);

void CGContextSaveGState(CGContextRef c);
void CGContextRestoreGState(CGContextRef c);

void CGContextTranslateCTM(CGContextRef c, CGFloat tx, CGFloat ty);
void CGContextScaleCTM(CGContextRef c, CGFloat sx, CGFloat sy);
void CGContextRotateCTM(CGContextRef c, CGFloat angle);

void CGContextSetRGBFillColor(CGContextRef c, CGFloat red, CGFloat green, CGFloat blue,
                              CGFloat alpha);
void CGContextSetRGBStrokeColor(CGContextRef c, CGFloat red, CGFloat green, CGFloat blue,
                                CGFloat alpha);
void CGContextSetGrayFillColor(CGContextRef c, CGFloat gray, CGFloat alpha);
void CGContextSetGrayStrokeColor(CGContextRef c, CGFloat gray, CGFloat alpha);
void CGContextSetAlpha(CGContextRef c, CGFloat alpha);
void CGContextSetLineWidth(CGContextRef c, CGFloat width);
void CGContextSetShouldAntialias(CGContextRef c, bool shouldAntialias);

void CGContextFillRect(CGContextRef c, CGRect rect);
void CGContextStrokeRect(CGContextRef c, CGRect rect);
void CGContextStrokeRectWithWidth(CGContextRef c, CGRect rect, CGFloat width);
// Makes the rectangle fully transparent, whatever the colours and alpha.
void CGContextClearRect(CGContextRef c, CGRect rect);

void CGContextBeginPath(CGContextRef c);
void CGContextMoveToPoint(CGContextRef c, CGFloat x, CGFloat y);
void CGContextAddLineToPoint(CGContextRef c, CGFloat x, CGFloat y);
void CGContextAddRect(CGContextRef c, CGRect rect);
// Angles in radians; clockwise as seen in user space, whose y axis points up.
void CGContextAddArc(CGContextRef c, CGFloat x, CGFloat y, CGFloat radius, CGFloat startAngle,
                     CGFloat endAngle, int clockwise);
void CGContextClosePath(CGContextRef c);
void CGContextFillPath(CGContextRef c);
void CGContextEOFillPath(CGContextRef c);
void CGContextStrokePath(CGContextRef c);
void CGContextClip(CGContextRef c);
void CGContextClipToRect(CGContextRef c, CGRect rect);

void CGContextDrawShading(CGContextRef c, CGShadingRef shading);
