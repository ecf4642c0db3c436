// A pane that shows a three-dimensional scene drawn with OpenGL. An off-screen AGL context
// renders into a 32-bit graphics world of the frame's size; every frame is copied into the
// window. Dragging turns the scene, dragging with a modifier key zooms it, releasing while
// the pointer still moves sideways sets it spinning on an event-loop timer at 24 frames a
// second. Any key redraws. The base class draws a fixed demonstration scene.
#pragma once

#include "framework/LCommander.h"
#include "framework/LPane.h"
#include "framework/LTimerTask.h"
#include "toolbox/agl/AGL.h"
#include "toolbox/quickdraw/QDTypes.h"

class LStream;

// The record filled when a 3D graph is dragged: the fields of ItemData2D (Graph2D.h), with the
// GLPane's address last.
struct ItemDataGL {
  SInt32 h = 0;
  SInt32 v = 0;
  SInt16 width = 0;
  SInt16 height = 0;
  void* pane = nullptr;
};

class GLPane : public LPane, public LTimerTask, public LCommander {
 public:
  static constexpr ClassIDT class_ID = FourCC("OpGL");

  // Reads the set-up text after the pane record and builds the buffer and the context.
  explicit GLPane(LStream* stream);
  // The same without a layout (the set-up text is empty).
  explicit GLPane(const SPaneInfo& info);
  ~GLPane() override;

  // ---- Frames ---------------------------------------------------------------------------
  // Renders one frame and copies it into the window.
  virtual void Redraw();
  virtual void InitGL();
  // Draws the scene in model coordinates; the base version draws the demonstration scene.
  virtual void DrawGL();
  virtual void ReshapeGL(int width, int height);
  // Makes the buffer and the context; the text is not used.
  virtual void SetupAGL(ConstStringPtr setupText);

  // ---- Mouse ----------------------------------------------------------------------------
  virtual void MouseDown(const SMouseDownEvent& mouseDown);
  virtual void MouseDrag(const Point&) {}  // nothing calls it
  // Holding the button still for more than 80 ticks drags the scene out as a promised JPEG
  // file; returns when the drag has ended. The export flag is set for its duration.
  virtual void CreateDragEvent(const SMouseDownEvent& mouseDown);

  // ---- Export ---------------------------------------------------------------------------
  virtual void FillDataStruct(ItemDataGL& data);
  // With outlineOnly, draws the drag outline of r and returns null. Otherwise renders the
  // scene offscreen at the export size (the frame's outside a drag-out from a sheet) with a
  // context of its own and returns the 32-bit world, which the caller disposes of; r is not
  // used. Throws 'nilP' when the context or the world cannot be had.
  virtual GWorldPtr DoQDInstructions(Rect& r, Boolean outlineOnly);
  // A picture of the export size around such a rendering; the caller kills it.
  virtual PicHandle CreatePict();
  // The size a rendering takes now.
  void GetExportSize(SInt16& width, SInt16& height) const;
  // A rendering larger than the renderer can give (maxSide on a side) is made at the
  // largest size it can, both sides scaled alike; smaller sizes stay as they are.
  static void FitRenderingSize(SInt16& width, SInt16& height, int maxSide);

  // ---- Overrides ------------------------------------------------------------------------
  void ResizeFrameBy(SInt16 widthDelta, SInt16 heightDelta, Boolean refresh) override;
  void MoveBy(SInt32 horizDelta, SInt32 vertDelta, Boolean refresh) override;
  Boolean HandleKeyPress(const EventRecord& keyEvent) override;
  void DoTask() override;

  // ---- State ----------------------------------------------------------------------------
  float GetDepth() const { return mDepth; }
  float GetPhi() const { return mPhi; }
  float GetTheta() const { return mTheta; }
  SInt16 GetSpin() const { return mSpin; }
  void SetView(float phi, float theta, float depth) {
    mPhi = phi;
    mTheta = theta;
    mDepth = depth;
  }
  Boolean GetExportFlag() const { return mExportFlag; }
  GWorldPtr GetBuffer() const { return mBuffer; }
  AGLContext GetContext() const { return mContext; }
  LView* GetHostSheet() const { return mHostSheet; }
  // The size the buffer was made with (never 0: an empty frame gets a one-pixel buffer).
  int BufferWidth() const { return mBufferWidth; }
  int BufferHeight() const { return mBufferHeight; }

  // The zoom limits and steps of a modifier drag.
  static constexpr float kDepthStep = 0.25f;
  static constexpr float kDepthMin = 0.25f;
  static constexpr float kDepthMax = 2.0f;
  // Ticks the button must stay still before the drag-out starts.
  static constexpr UInt32 kDragOutTicks = 80;
  static constexpr double kSpinInterval = 1.0 / 24.0;
  // The largest buffer a pane makes: a side the software GL can render and at most
  // 8192 × 8192 pixels in all. A larger frame gets no buffer: the pane reports it through
  // an assertion alert and draws nothing.
  static constexpr int kMaxBufferSide = 16384;
  static constexpr long long kMaxBufferPixels = 8192LL * 8192;
  static constexpr bool BufferFits(int width, int height) {
    return width <= kMaxBufferSide && height <= kMaxBufferSide &&
           static_cast<long long>(width) * height <= kMaxBufferPixels;
  }
  // The pixel format of every context: the depth test is on for every frame, so it asks for
  // a 24-bit depth buffer.
  static constexpr GLint kPixelFormatAttributes[] = {
      AGL_RGBA, AGL_OFFSCREEN, AGL_CLOSEST_POLICY, AGL_PIXEL_SIZE, 32, AGL_DEPTH_SIZE, 24,
      AGL_NONE};

 protected:
  void FinishCreateSelf() override;
  void DrawSelf() override;
  void ClickSelf(const SMouseDownEvent& mouseDown) override;
  void ShowSelf() override;

  // Projection and model-view of a frame of w × h pixels at the current view.
  void SetupMatrices(int width, int height);
  // Detaches and destroys the context and releases the buffer.
  void TeardownAGL();
  // Makes the context being drawn with current: the pane's own, or during an export
  // rendering the rendering's; throws 'nilP' when it cannot.
  void MakeCurrent(const char* function);
  AGLContext DrawingContext() const { return mRenderContext ? mRenderContext : mContext; }

  // An offscreen rendering of its own: a new context on a new 32-bit world of w × h, made
  // current; InitGL, ReshapeGL and MakeCurrent work on it until EndRendering. Throws 'nilP'
  // (from `function`) when either cannot be had.
  GWorldPtr BeginRendering(SInt16 width, SInt16 height, const char* function);
  // Releases the rendering's context and makes the pane's own current again; the world
  // stays the caller's.
  void EndRendering();
  // The matrices of a rendering: the projection of the frame (an export of another aspect
  // is stretched), the model-view of the current view.
  void SetupRenderingMatrices() { SetupMatrices(mFrameSize.width, mFrameSize.height); }
  // The scene of a rendering, its matrices set and its buffers cleared: the demonstration
  // scene, then the buffers swapped.
  virtual void DrawRenderingScene();

  GWorldPtr mBuffer = nullptr;
  AGLContext mContext = nullptr;
  float mDepth = 1.0f;
  float mPhi = 0.0f;
  float mTheta = 0.0f;
  SInt16 mSpin = 0;
  Boolean mExportFlag = false;
  LView* mHostSheet = nullptr;
  AGLContext mRenderContext = nullptr;
  int mBufferWidth = 0;
  int mBufferHeight = 0;

 private:
  void InitGLPane(ConstStringPtr setupText);
  void StopSpin();
};
