/*
 * Draws a Quartz axial shading into a temporary 32-bit GWorld, then either copies it onto a pane
 * or hands the world to the caller. StShadingBuffer saves the drawing target before that work and
 * restores it afterwards. DrawPageTabGradient builds the recipe for page tabs, and the two
 * interpolate functions supply their colour ramps.
 */
#include "framework/UAquaShading.h"

#include "framework/LPane.h"
#include "framework/StColorPenState.h"
#include "toolbox/gestalt/Gestalt.h"
#include "toolbox/quartz/CGColorSpace.h"
#include "toolbox/quartz/CGContext.h"
#include "toolbox/quartz/CGShading.h"
#include "toolbox/quartz/QuartzPort.h"
#include "toolbox/quickdraw/QDCopyBits.h"
#include "toolbox/quickdraw/QDPorts.h"

namespace framework::shading {

namespace {

// The offscreen buffer and the drawing target around it: the target comes back whatever
// happens.
class StShadingBuffer {
 public:
  StShadingBuffer(SInt16 width, SInt16 height) {
    GetGWorld(&mSavedPort, &mSavedDevice);
    const Rect bounds{0, 0, height, width};
    // A zero or negative size, or a failed NewGWorld, leaves no world and so no context; callers
    // see that as a null Context.
    if (width <= 0 || height <= 0 ||
        NewGWorld(&mWorld, 32, &bounds, nullptr, nullptr, 0) != noErr)
      mWorld = nullptr;
    if (!mWorld) return;
    SetGWorld(mWorld, nullptr);
    mPixels = GetGWorldPixMap(mWorld);
    LockPixels(mPixels);
    // The Quartz context draws into the world while its pixels stay locked.
    if (CreateCGContextForPort(mWorld, &mContext) != noErr) mContext = nullptr;
  }
  ~StShadingBuffer() {
    if (mContext) CGContextRelease(mContext);
    if (mWorld) {
      UnlockPixels(mPixels);
      DisposeGWorld(mWorld);
    }
    // The saved port and device come back whether or not a world was made.
    SetGWorld(mSavedPort, mSavedDevice);
  }
  StShadingBuffer(const StShadingBuffer&) = delete;
  StShadingBuffer& operator=(const StShadingBuffer&) = delete;

  GWorldPtr World() const { return mWorld; }
  CGContextRef Context() const { return mContext; }
  // Hands the offscreen world to the caller, who disposes of it.
  GWorldPtr Release() {
    if (mContext) CGContextRelease(mContext);
    mContext = nullptr;
    // Unlocks the pixels but leaves the world undisposed, so the destructor then only restores the
    // target.
    if (mWorld) UnlockPixels(mPixels);
    GWorldPtr world = mWorld;
    mWorld = nullptr;
    return world;
  }

 private:
  CGrafPtr mSavedPort = nullptr;
  GDHandle mSavedDevice = nullptr;
  GWorldPtr mWorld = nullptr;
  PixMapHandle mPixels = nullptr;
  CGContextRef mContext = nullptr;
};

// Paints the recipe's shading and outline into the buffer.
void Render(CGContextRef context, const Recipe& recipe) {
  const CGFunctionCallbacks callbacks{0, recipe.ramp, nullptr};
  // One input over the recipe's domain and four outputs, fed to an axial shading that does not
  // extend past its start and end points.
  CGFunctionRef function = CGFunctionCreate(recipe.info, 1, recipe.domain, 4, nullptr, &callbacks);
  CGColorSpaceRef space = CGColorSpaceCreateDeviceRGB();
  CGShadingRef shading =
      CGShadingCreateAxial(space, recipe.start, recipe.end, function, false, false);
  CGContextDrawShading(context, shading);
  CGShadingRelease(shading);
  CGColorSpaceRelease(space);
  CGFunctionRelease(function);
  if (recipe.outline) {
    CGContextSetAlpha(context, recipe.outlineAlpha);
    CGContextSetRGBStrokeColor(context, 0, 0, 0, 1);
    CGContextStrokeRect(context, *recipe.outline);
  }
  CGContextFlush(context);
}

}  // namespace

GWorldPtr NewShadingWorld(const Recipe& recipe) {
  if (!recipe.ramp) return nullptr;
  StShadingBuffer buffer(recipe.width, recipe.height);
  // With no context nothing is returned, and the buffer's destructor disposes of any world it
  // made.
  if (!buffer.Context()) return nullptr;
  Render(buffer.Context(), recipe);
  return buffer.Release();
}

bool DrawShading(LPane& pane, const Recipe& recipe) {
  if (!recipe.ramp) return false;
  Boolean drawn = false;
  {
    StShadingBuffer buffer(recipe.width, recipe.height);
    CGContextRef context = buffer.Context();
    // The buffer still restores the saved target on this early return.
    if (!context) return false;
    Render(context, recipe);
    if (pane.FocusDraw()) {
      GrafPtr port = pane.GetMacPort();
      SetPort(port);
      const Rect source{0, 0, recipe.height, recipe.width};
      // Copies the whole buffer into the destination rectangle; CopyBits scales it when the two
      // sizes differ.
      CopyBits(GetPortBitMapForCopyBits(buffer.World()), GetPortBitMapForCopyBits(port), &source,
               &recipe.destination, srcCopy, nullptr);
      drawn = true;
    }
  }
  // Restoring the target may have made another port current: the pane's again.
  if (drawn) pane.FocusDraw();
  return drawn;
}

bool DrawPageTabGradient(LPane& pane, CGFunctionEvaluateCallback ramp, CGFloat outlineX,
                         CGFloat outlineWidthDelta) {
  if (!pane.FocusDraw()) return false;
  StColorPenState::Normalize();
  Rect frame;
  pane.CalcLocalFrameRect(frame);
  Recipe r;
  r.destination = frame;
  // Leaves out the lowest 11 pixels: for example, a frame from 0 to 30 gives a destination and
  // buffer 19 pixels high.
  r.destination.bottom = SInt16(frame.bottom - 11);
  r.width = SInt16(r.destination.right - r.destination.left);
  r.height = SInt16(r.destination.bottom - r.destination.top);
  r.domain[0] = -1;
  r.domain[1] = 1;
  r.ramp = ramp;
  r.start = CGPointMake(0, 0);
  r.end = CGPointMake(0, r.height);
  // The outline spans the buffer's full height, and widthDelta widens or narrows it from the
  // buffer width W.
  r.outline = CGRectMake(outlineX, 0, CGFloat(r.width) + outlineWidthDelta, r.height);
  r.outlineAlpha = 0.4f;
  return DrawShading(pane, r);
}

}  // namespace framework::shading

Boolean onOSX() {
  SInt32 version = 0;
  // gestaltSystemVersion reports the version in BCD, so 10.0 reads as 0x1000.
  return Gestalt(gestaltSystemVersion, &version) == noErr && version >= 0x1000;
}

void InterpolateGray(void*, const CGFloat* input, CGFloat* outputs) {
  const double t = input[0];
  // The two halves do not meet: t just below 0 gives about 0.85 while t = 0 gives 0.96; t = -1
  // gives 0.97 and t = 1 gives 0.88.
  const double v = t < 0 ? 0.85 - 0.12 * t : 0.96 - 0.08 * t;
  outputs[0] = outputs[1] = outputs[2] = CGFloat(v);
  outputs[3] = 1;
}

void InterpolateBlue(void*, const CGFloat* input, CGFloat* outputs) {
  const double t = input[0];
  // At t = 1 the colour is (0.55, 0.73, 0.84); at t = 0 it is (0.63, 0.81, 0.92).
  if (t < 0) {
    outputs[0] = CGFloat(0.53 - 0.12 * t);
    outputs[1] = CGFloat(0.70 - 0.12 * t);
    outputs[2] = CGFloat(0.89 - 0.12 * t);
  } else {
    outputs[0] = CGFloat(0.63 - 0.08 * t);
    outputs[1] = CGFloat(0.81 - 0.08 * t);
    outputs[2] = CGFloat(0.92 - 0.08 * t);
  }
  outputs[3] = 1;
}
