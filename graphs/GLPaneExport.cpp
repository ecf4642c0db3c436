// GLPane's drag-out: the offscreen rendering at the export size, its picture, the drag's
// record and the drag itself.
#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "framework/UDebugging.h"
#include "graphs/DragOutline.h"
#include "graphs/GLPane.h"
#include "graphs/GLPaneTask.h"
#include "graphs/GraphHostSheet.h"
#include "toolbox/quickdraw/QDCopyBits.h"
#include "toolbox/quickdraw/QDPen.h"
#include "toolbox/quickdraw/QDPictures.h"
#include "toolbox/quickdraw/QDPorts.h"
#include "toolbox/quickdraw/QDRegions.h"
#include "toolbox/quickdraw/QDShapes.h"

void GLPane::FillDataStruct(ItemDataGL& data) {
  data.h = mFrameLocation.h;
  data.v = mFrameLocation.v;
  data.width = mFrameSize.width;
  data.height = mFrameSize.height;
  data.pane = this;
}

// The frame size is the default. Only while mExportFlag is set, as during CreateDragEvent, and a
// host sheet exists does graphs::ExportSize replace it.
void GLPane::GetExportSize(SInt16& width, SInt16& height) const {
  width = mFrameSize.width;
  height = mFrameSize.height;
  if (mExportFlag && mHostSheet) {
    graphs::ExportSize(mHostSheet, mFrameSize.width, mFrameSize.height, width, height);
  }
}

// For example, 3000 × 1500 with maxSide 2048 gives scale 0.6827, so 2048 × 1024. The clamp keeps a
// very thin side from rounding to 0.
void GLPane::FitRenderingSize(SInt16& width, SInt16& height, int maxSide) {
  const int longer = std::max(width, height);
  if (longer <= maxSide) return;
  // Both sides shrink by the same factor, so the picture keeps the proportions asked for.
  const double scale = static_cast<double>(maxSide) / longer;
  width = static_cast<SInt16>(std::clamp<long>(std::lround(width * scale), 1, maxSide));
  height = static_cast<SInt16>(std::clamp<long>(std::lround(height * scale), 1, maxSide));
}

// Makes an offscreen context drawing into a new 32-bit GWorld and leaves it current in
// mRenderContext. Each failure frees what was already made and throws with function's name. The
// caller must call EndRendering and dispose of the returned world.
GWorldPtr GLPane::BeginRendering(SInt16 width, SInt16 height, const char* function) {
  AGLPixelFormat format = aglChoosePixelFormat(nullptr, 0, kPixelFormatAttributes);
  if (!format) UDebugging::DebugThrow(err_NilPointer, function);
  AGLContext context = aglCreateContext(format, nullptr);
  aglDestroyPixelFormat(format);
  if (!context) UDebugging::DebugThrow(err_NilPointer, function);
  GWorldPtr world = nullptr;
  // Rect is top, left, bottom, right, so height comes before width.
  const Rect bounds{0, 0, height, width};
  if (NewGWorld(&world, 32, &bounds, nullptr, nullptr, 0) != noErr || !world) {
    aglDestroyContext(context);
    UDebugging::DebugThrow(err_NilPointer, function);
  }
  PixMapHandle pm = GetGWorldPixMap(world);
  if (!aglSetOffScreen(context, width, height, GetPixRowBytes(pm), GetPixBaseAddr(pm)) ||
      !aglSetCurrentContext(context)) {
    aglDestroyContext(context);
    DisposeGWorld(world);
    if (mContext) aglSetCurrentContext(mContext);
    UDebugging::DebugThrow(err_NilPointer, function);
  }
  mRenderContext = context;
  return world;
}

// The render context is made non-current and detached before it is destroyed. The port, focus and
// pane context are then restored so that on-screen drawing resumes.
void GLPane::EndRendering() {
  if (mRenderContext) {
    if (aglGetCurrentContext() == mRenderContext) aglSetCurrentContext(nullptr);
    aglSetDrawable(mRenderContext, nullptr);
    aglDestroyContext(mRenderContext);
    mRenderContext = nullptr;
  }
  if (GrafPtr port = GetMacPort()) SetPort(port);
  FocusDraw();
  if (mContext) aglSetCurrentContext(mContext);
}

void GLPane::DrawRenderingScene() {
  DrawGL();
  aglSwapBuffers(mRenderContext);
}

// With outlineOnly, fills and frames r with a two-pixel pen and returns no world. Otherwise it
// renders the scene offscreen at the export size and hands the world to the caller.
GWorldPtr GLPane::DoQDInstructions(Rect& r, Boolean outlineOnly) {
  PenNormal();
  if (outlineOnly) {
    ForeColor(blackColor);
    BackColor(whiteColor);
    PenSize(2, 2);
    PaintRect(&r);
    PenPat(&toolbox::quickdraw::kBlackPattern);
    FrameRect(&r);
    return nullptr;
  }
  SInt16 width = 0;
  SInt16 height = 0;
  GetExportSize(width, height);
  // An export field of 0 still gets a one-pixel image, as an empty frame gets a one-pixel
  // buffer: a JPEG file has at least one pixel.
  width = std::max<SInt16>(1, width);
  height = std::max<SInt16>(1, height);
  FitRenderingSize(width, height, toolbox::agl::MaxOffScreenSide());
  GWorldPtr world = BeginRendering(width, height, "DoQDInstructions");
  // On a throw, the context is ended and the world disposed before rethrowing.
  try {
    InitGL();
    ReshapeGL(width, height);
    SetupRenderingMatrices();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    DrawRenderingScene();
    // Waits until the pixels are in the GWorld before the world is returned.
    glFinish();
  } catch (...) {
    EndRendering();
    DisposeGWorld(world);
    throw;
  }
  EndRendering();
  return world;
}

// Records a CopyBits of the rendered world as an extended colour picture at 72 dpi (Fixed 72 <<
// 16). The caller owns the handle, which is null if OpenCPicture failed.
PicHandle GLPane::CreatePict() {
  Rect unused{};
  GWorldPtr world = DoQDInstructions(unused, false);
  Rect bounds;
  GetPortBounds(world, &bounds);
  OpenCPicParams params;
  params.srcRect = bounds;
  params.hRes = 72 << 16;
  params.vRes = 72 << 16;
  params.version = -2;
  GrafPtr port = nullptr;
  GetPort(&port);
  RgnHandle savedClip = NewRgn();
  GetClip(savedClip);
  PicHandle picture = OpenCPicture(&params);
  if (picture) {
    // Clips to the picture bounds so the whole copy is recorded. The saved clip is restored
    // afterwards.
    ClipRect(&bounds);
    CopyBits(GetPortBitMapForCopyBits(world), GetPortBitMapForCopyBits(port), &bounds, &bounds,
             srcCopy, nullptr);
    ClosePicture();
  }
  SetClip(savedClip);
  DisposeRgn(savedClip);
  DisposeGWorld(world);
  return picture;
}

void GLPane::CreateDragEvent(const SMouseDownEvent& mouseDown) {
  // Every rendering from here to the end of the drag takes the export size.
  mExportFlag = true;
  struct ClearOnExit {
    Boolean& flag;
    ~ClearOnExit() { flag = false; }
  } clear{mExportFlag};
  const Point offset = graphs::FrameTopLeftOnScreen(*this);
  GLPaneTask task(mouseDown.macEvent, this, mBuffer ? GetGWorldPixMap(mBuffer) : nullptr,
                  offset);
  task.DoDrag();
}
