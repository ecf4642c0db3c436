#include "graphs/GLPane.h"

#include <GL/freeglut.h>
#include <GL/gl.h>

#include <algorithm>

#include "framework/LStream.h"
#include "framework/UDebugging.h"
#include "graphs/GraphHostSheet.h"
#include "graphs/RedrawHeap.h"
#include "toolbox/agl/GlutSupport.h"
#include "toolbox/events/Events.h"
#include "toolbox/quickdraw/QDCopyBits.h"
#include "toolbox/quickdraw/QDPen.h"
#include "toolbox/quickdraw/QDPorts.h"

namespace {

// The modifier keys of the key map that turn a drag into a zoom: codes 56 to 63 (byte 7),
// without Caps Lock (code 57): a lock that stays on is not a key held for the gesture.
constexpr UInt8 kZoomKeyBits = 0xFF & ~(1u << (kVK_CapsLock % 8));

bool ZoomModifierHeld() {
  KeyMap keys;
  GetKeys(keys);
  return (keys[7] & kZoomKeyBits) != 0;
}

// Restores the current port on every way out.
class StPortSaver {
 public:
  StPortSaver() { GetPort(&mSaved); }
  ~StPortSaver() { SetPort(mSaved); }
  StPortSaver(const StPortSaver&) = delete;
  StPortSaver& operator=(const StPortSaver&) = delete;

 private:
  GrafPtr mSaved = nullptr;
};

void Quad(const GLfloat n[3], const GLfloat a[3], const GLfloat b[3], const GLfloat c[3],
          const GLfloat d[3]) {
  glNormal3fv(n);
  glVertex3fv(a);
  glVertex3fv(b);
  glVertex3fv(c);
  glVertex3fv(d);
}

}  // namespace

GLPane::GLPane(LStream* stream) : LPane(stream) {
  Str255 setupText;
  stream->ReadPString(setupText);
  InitGLPane(setupText);
}

GLPane::GLPane(const SPaneInfo& info) : LPane(info) {
  Str255 empty = {0};
  InitGLPane(empty);
}

void GLPane::InitGLPane(ConstStringPtr setupText) {
  // GLUT draws the torus of the demonstration scene; it starts once, when a display exists.
  toolbox::agl::GlutAvailable();
  // A frame of a large surface hands Mesa some megabytes of vertices and commands.
  graphs::KeepHeapForRedraws(8 * 1024 * 1024);
  SetupAGL(setupText);
  mDepth = 1.0f;
  mPhi = 0.0f;
  mTheta = 0.0f;
  mSpin = 0;
  mExportFlag = false;
  mHostSheet = graphs::FindHostSheet(*this);
}

GLPane::~GLPane() {
  RemoveTimer();
  TeardownAGL();
}

// ---- Buffer and context --------------------------------------------------------------------

void GLPane::SetupAGL(ConstStringPtr) {
  // An empty frame still gets a one-pixel buffer, so that the context always has pixels
  // and the frustum never divides by a zero height.
  mBufferWidth = std::max<int>(1, mFrameSize.width);
  mBufferHeight = std::max<int>(1, mFrameSize.height);
  if (!BufferFits(mBufferWidth, mBufferHeight)) {
    // A frame from a layout may ask for gigabytes: the pane reports it and stays empty.
    UDebugging::AlertSignalAt("GL pane too large for its buffer", "SetupAGL", __FILE__,
                              __LINE__);
    return;
  }
  const Rect bounds{0, 0, static_cast<SInt16>(mBufferHeight), static_cast<SInt16>(mBufferWidth)};
  if (NewGWorld(&mBuffer, 32, &bounds, nullptr, nullptr, 0) != 0 || !mBuffer) {
    mBuffer = nullptr;
    UDebugging::DebugThrow(err_NilPointer, "SetupAGL");
  }
  AGLPixelFormat format = aglChoosePixelFormat(nullptr, 0, kPixelFormatAttributes);
  if (!format) {
    TeardownAGL();
    UDebugging::DebugThrow(err_NilPointer, "SetupAGL");
  }
  mContext = aglCreateContext(format, nullptr);
  aglDestroyPixelFormat(format);
  if (!mContext) {
    // OSMesa is loaded by the first context: when it cannot be, the first pane's alert says
    // why (every 3D pane fails alike).
    static bool libraryReported = false;
    if (aglGetError() == AGL_BAD_LIBRARY && !libraryReported) {
      libraryReported = true;
      UDebugging::AlertSignalAt(reinterpret_cast<const char*>(aglErrorString(AGL_BAD_LIBRARY)),
                                "SetupAGL", __FILE__, __LINE__);
    }
    TeardownAGL();
    UDebugging::DebugThrow(err_NilPointer, "SetupAGL");
  }
  PixMapHandle pm = GetGWorldPixMap(mBuffer);
  if (!aglSetOffScreen(mContext, mBufferWidth, mBufferHeight, GetPixRowBytes(pm),
                       GetPixBaseAddr(pm)) ||
      !aglSetCurrentContext(mContext)) {
    TeardownAGL();
    UDebugging::DebugThrow(err_NilPointer, "SetupAGL");
  }
}

void GLPane::TeardownAGL() {
  if (mContext) {
    if (aglGetCurrentContext() == mContext) aglSetCurrentContext(nullptr);
    aglSetDrawable(mContext, nullptr);
    aglDestroyContext(mContext);
    mContext = nullptr;
  }
  if (mBuffer) {
    DisposeGWorld(mBuffer);
    mBuffer = nullptr;
  }
}

void GLPane::MakeCurrent(const char* function) {
  AGLContext context = DrawingContext();
  if (!context || !aglUpdateContext(context) || !aglSetCurrentContext(context))
    UDebugging::DebugThrow(err_NilPointer, function);
}

void GLPane::FinishCreateSelf() {
  InitGL();
  ReshapeGL(mFrameSize.width, mFrameSize.height);
}

void GLPane::InitGL() {
  if (!DrawingContext()) return;  // a pane refused its buffer has nothing to set up
  // The state belongs to this pane's context: make it current first, so that a second
  // pane in the window does not set up the first one's context.
  MakeCurrent("InitGL");
  glShadeModel(GL_SMOOTH);
  // Directional lights in eye coordinates: the model-view matrix is the identity here.
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  const GLfloat positions[3][4] = {{2.5f, 0, 0, 0}, {0, 2.5f, 0, 0}, {-2.5f, 0, 0, 0}};
  const GLfloat colours[3][4] = {
      {1.0f, 0.15f, 0.15f, 1.0f}, {0.15f, 1.0f, 0.15f, 1.0f}, {0.15f, 0.15f, 1.0f, 1.0f}};
  for (int i = 0; i < 3; ++i) {
    const GLenum light = GL_LIGHT0 + i;
    glLightfv(light, GL_POSITION, positions[i]);
    glLightfv(light, GL_DIFFUSE, colours[i]);
    glLightfv(light, GL_SPECULAR, colours[i]);
    glEnable(light);
  }
  glEnable(GL_LIGHTING);
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_LINE_SMOOTH);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glHint(GL_LINE_SMOOTH_HINT, GL_DONT_CARE);
  // The cleared background is opaque black: the buffer's words are shown as they are where
  // alpha counts (the image under the pointer of a drag-out), as the window shows them.
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
}

void GLPane::ReshapeGL(int width, int height) {
  AGLContext context = DrawingContext();
  if (context && aglGetCurrentContext() == context) glViewport(0, 0, width, height);
}

// ---- Frames --------------------------------------------------------------------------------

void GLPane::SetupMatrices(int width, int height) {
  const double aspect = static_cast<double>(std::max(1, width)) / std::max(1, height);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glFrustum(-aspect, aspect, -1.0, 1.0, 1.75, 10.0);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glTranslatef(0.0f, 0.0f, -5.0f);
  glScalef(mDepth, mDepth, mDepth);
  glRotatef(mTheta, 1.0f, 0.0f, 0.0f);
  glRotatef(mPhi, 0.0f, 1.0f, 0.0f);
}

void GLPane::Redraw() {
  if (!DrawingContext()) return;  // refused its buffer: draws nothing
  StPortSaver savePort;
  GrafPtr port = GetMacPort();
  if (port) SetPort(port);
  FocusDraw();
  MakeCurrent("Redraw");
  SetupMatrices(mFrameSize.width, mFrameSize.height);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  // The matrices are set: the turn shows in the next frame.
  if (mSpin == 1) {
    mPhi += 1.0f;
  } else if (mSpin != 0) {
    mPhi -= 1.0f;
  }
  DrawGL();
  glFinish();  // the picture is in the buffer from here on
  if (!port) return;
  FocusDraw();
  const RGBColor white{0xFFFF, 0xFFFF, 0xFFFF};
  const RGBColor black{0, 0, 0};
  RGBBackColor(&white);
  RGBForeColor(&black);
  Rect frame;
  CalcLocalFrameRect(frame);
  const Rect source{0, 0, mFrameSize.height, mFrameSize.width};
  CopyBits(GetPortBitMapForCopyBits(mBuffer), GetPortBitMapForCopyBits(port), &source, &frame,
           srcCopy, nullptr);
}

void GLPane::DrawSelf() { Redraw(); }

void GLPane::DoTask() {
  // A frame that fails stops the spin: the error is reported once, not 24 times a second.
  try {
    Redraw();
  } catch (const LException&) {
    StopSpin();
  }
}

void GLPane::StopSpin() {
  RemoveTimer();
  mSpin = 0;
}

void GLPane::DrawGL() {
  // A white cube of half-size 0.5, each face with its outward normal.
  glEnable(GL_LIGHTING);
  glColor4f(1, 1, 1, 1);
  const GLfloat h = 0.5f;
  const GLfloat v[8][3] = {{-h, -h, -h}, {h, -h, -h}, {h, h, -h}, {-h, h, -h},
                           {-h, -h, h},  {h, -h, h},  {h, h, h},  {-h, h, h}};
  const GLfloat n[6][3] = {{0, 0, -1}, {0, 0, 1}, {-1, 0, 0}, {1, 0, 0}, {0, -1, 0}, {0, 1, 0}};
  glBegin(GL_QUADS);
  Quad(n[0], v[0], v[3], v[2], v[1]);
  Quad(n[1], v[4], v[5], v[6], v[7]);
  Quad(n[2], v[0], v[4], v[7], v[3]);
  Quad(n[3], v[1], v[2], v[6], v[5]);
  Quad(n[4], v[0], v[1], v[5], v[4]);
  Quad(n[5], v[3], v[7], v[6], v[2]);
  glEnd();

  // The axes: red x, green y, blue z.
  glDisable(GL_LIGHTING);
  glBegin(GL_LINES);
  glColor3f(1, 0, 0);
  glVertex3f(0, 0, 0);
  glVertex3f(2.5f, 0, 0);
  glColor3f(0, 1, 0);
  glVertex3f(0, 0, 0);
  glVertex3f(0, 2.5f, 0);
  glColor3f(0, 0, 1);
  glVertex3f(0, 0, 0);
  glVertex3f(0, 0, 2.5f);
  glEnd();

  // A pyramid in front, each triangle with red, green and blue corners.
  glTranslatef(0, 0, 2.5f);
  const GLfloat apex[3] = {0, 1.5f, 0};
  const GLfloat base[4][3] = {
      {-1.5f, -1.5f, 1.5f}, {1.5f, -1.5f, 1.5f}, {1.5f, -1.5f, -1.5f}, {-1.5f, -1.5f, -1.5f}};
  glBegin(GL_TRIANGLES);
  for (int i = 0; i < 4; ++i) {
    glColor3f(1, 0, 0);
    glVertex3fv(apex);
    glColor3f(0, 1, 0);
    glVertex3fv(base[i]);
    glColor3f(0, 0, 1);
    glVertex3fv(base[(i + 1) % 4]);
  }
  glEnd();

  // GLUT's solid torus, turning three times as fast as the scene.
  glEnable(GL_LIGHTING);
  glTranslatef(0, 0, -2.5f);
  glColor4f(1, 1, 1, 1);
  glRotatef(3.0f * mPhi, 1, 0, 0);
  if (toolbox::agl::GlutAvailable()) glutSolidTorus(0.5, 1.0, 30, 50);
}

// ---- Events --------------------------------------------------------------------------------

Boolean GLPane::HandleKeyPress(const EventRecord&) {
  Redraw();
  return true;
}

void GLPane::ClickSelf(const SMouseDownEvent& mouseDown) {
  if (!mContext) return;  // no buffer: nothing to turn or drag out
  if (mHostSheet && !IsTarget()) SwitchTarget(this);
  StPortSaver savePort;
  if (GrafPtr port = GetMacPort()) SetPort(port);
  FocusDraw();
  MouseDown(mouseDown);
}

void GLPane::MouseDown(const SMouseDownEvent& mouseDown) {
  StopSpin();
  Point last = mouseDown.whereLocal;
  UInt32 t0 = TickCount();
  SInt16 lastDh = 0;
  while (StillDown()) {
    const bool zoom = ZoomModifierHeld();
    const Point old = last;
    Point now;
    GetMouse(&now);
    lastDh = 0;
    if (now.h != old.h || now.v != old.v) {
      const int dh = now.h - old.h;
      const int dv = now.v - old.v;
      lastDh = static_cast<SInt16>(dh);
      if (zoom) {
        if (dv > 0) mDepth = std::min(kDepthMax, mDepth + kDepthStep);
        if (dv < 0) mDepth = std::max(kDepthMin, mDepth - kDepthStep);
      } else {
        mPhi += 0.5f * static_cast<float>(dh);
        mTheta += 0.5f * static_cast<float>(dv);
      }
      last = now;
      Redraw();
      // Counted from the frame on: the time it took to draw is no time held still.
      t0 = TickCount();
    } else if (TickCount() - t0 > kDragOutTicks) {
      CreateDragEvent(mouseDown);
      return;
    } else {
      // Held still (the pass after a move has seen it end): nothing changes until the
      // mouse moves or the press becomes a drag.
      toolbox::events::SetTrackingPassDeadline(t0 + kDragOutTicks + 1);
    }
  }
  if (lastDh != 0) {
    mSpin = lastDh > 0 ? 1 : -1;
    InstallTimer(0.0, kSpinInterval);
  }
}

void GLPane::ResizeFrameBy(SInt16 widthDelta, SInt16 heightDelta, Boolean refresh) {
  LPane::ResizeFrameBy(widthDelta, heightDelta, refresh);
  // The timer goes and so does the spin: a later redraw must not keep turning the scene.
  StopSpin();
  TeardownAGL();
  Str255 empty = {0};
  SetupAGL(empty);
  InitGL();
  ReshapeGL(mFrameSize.width, mFrameSize.height);
}

void GLPane::MoveBy(SInt32 horizDelta, SInt32 vertDelta, Boolean refresh) {
  LPane::MoveBy(horizDelta, vertDelta, refresh);
  if (mContext) aglUpdateContext(mContext);
}

void GLPane::ShowSelf() {
  LPane::ShowSelf();
  if (mContext) aglUpdateContext(mContext);
}
