// A 3D pane that plots a compiled expression as a lit surface inside a green box with
// labelled ticks. It holds what both surface kinds share: the expression text, the world
// box and its step counts, the point grid with one normal per cell, the label font.
//
// The world box [xmin, xmax] × [ymin, ymax] × [zmin, zmax] is mapped onto the model cube
// [rmin, rmax]³ with world x along model x, world y along model z and world z along model y
// (up). Grid points keep world order (x, y, z); they are drawn as (x, z, y).
#pragma once

#include <memory>
#include <vector>

#include "graphs/GLAxes.h"
#include "graphs/GLPane.h"
#include "graphs/GLPoint.h"

class GLPaneShape : public GLPane {
 public:
  static constexpr ClassIDT class_ID = FourCC("OpG3");

  // Reads the expression text and the box text after the GLPane data.
  explicit GLPaneShape(LStream* stream);
  ~GLPaneShape() override;

  virtual void SetShape(GLPoint* points, long count, bool flag);
  virtual void InitGLPaneShape() {}
  virtual void SetSolid(bool solid) { mSolid = solid; }
  virtual void DrawAxes(unsigned long fontBase);
  virtual void DrawGLShape() {}

  void DrawGL() override;
  // A rendering's scene: the surface and the box with labels of a font built on the
  // rendering's own context.
  void DrawRenderingScene() override;
  void ResizeFrameBy(SInt16 widthDelta, SInt16 heightDelta, Boolean refresh) override;

  // ---- What the pane holds --------------------------------------------------------------
  const char* GetExpressionText() const { return f.get(); }
  unsigned long GetLabelFont() const { return mLabelFont; }
  SInt16 GetFontNumber() const { return mFontNumber; }
  bool GetShapeFlag() const { return mShapeFlag; }
  long GetShapeCount() const { return mShapeCount; }
  bool GetSolid() const { return mSolid; }
  // Rows of the grid and points in each row; cells are one fewer each way.
  int GridRows() const { return static_cast<int>(mPoints.size()); }
  int GridColumns() const { return mPoints.empty() ? 0 : static_cast<int>(mPoints[0].size()); }
  const GLPoint& PointAt(int row, int column) const { return mPoints[row][column]; }
  // The normal of a cell in world order, and as it is handed to OpenGL (model axes).
  const GLPoint& NormalAt(int row, int column) const { return mNormals[row][column]; }
  static GLPoint NormalForGL(const GLPoint& n) { return {n.x, n.z, n.y}; }
  // The cells the kind draws this frame (those whose corners lie inside the cube).
  virtual int CountDrawnCells() const { return 0; }

  // The world box.
  float xmin = -1, xmax = 1, nx = kDefaultSteps;
  float ymin = -1, ymax = 1, ny = kDefaultSteps;
  float zmin = -1, zmax = 1, nz = kDefaultSteps;

  // Step counts that are missing, not positive or not finite become this; larger ones are
  // cut to kMaxSteps, so that a layout cannot ask for an absurd grid.
  static constexpr float kDefaultSteps = 20;
  static constexpr float kMaxSteps = 1000;
  // Reads "a;b;c;…" into the fields in order (atof, 0 for a non-number); items beyond the
  // fields are ignored, fields beyond the items keep their value. Answers how many were read.
  static int ReadNumberList(const char* text, float* const* fields, int count);
  static int ReadNumberList(const char* text, double* const* fields, int count);
  // A count fit for a grid or a tick walk.
  static float SoundSteps(double steps);
  // A range with a finite, non-zero span (an empty or broken one is widened about its start).
  static void SoundRange(float& lo, float& hi);
  static void SoundRange(double& lo, double& hi);

 protected:
  // Replaces the expression text with a copy of text (nil: none); false when the copy could
  // not be had (the assertion alert has been shown).
  bool SetExpressionText(const char* text, const char* function);
  // Makes the grid rows × columns of points and normals, releasing the old one.
  void AllocateGrid(int rows, int columns);
  void ReleaseGrid();
  // Fills points[i][j] for i < rows, j < columns (already set) and the cell normals.
  void ComputeNormals();
  // Box values made sound after they were read.
  void SoundBox();
  // Cells i < rows − 1, j < columns − 1 whose four corners lie inside the cube: only in
  // height (wholeCube false) or in all three coordinates. With draw, sends them as quads
  // (grey 1.0 and 0.58 alternating when checker is set). Answers how many.
  int DrawCells(bool draw, bool wholeCube, bool checker) const;
  // Draws the cells from a vertex buffer of the pane's context, filled at the first frame
  // after the grid changed: the grid is static between frames, and one array draw spares
  // the software renderer the per-vertex calls of every frame and of compiling them.
  void DrawCellsCached(bool wholeCube, bool checker);
  void ReleaseCellList();
  // Calls visit(grey, normal as handed to OpenGL, four corners) for each cell DrawCells
  // draws, in its order; answers how many.
  template <class Visit>
  int ForEachDrawnCell(bool wholeCube, Visit visit) const;
  // Writes the vertices DrawCells would send, interleaved: grey (when checker), normal,
  // position; answers the end of what it wrote.
  GLfloat* FillCellArrays(bool wholeCube, bool checker, GLfloat* out) const;
  // Makes and fills the cells' vertex and index buffers, left bound; false on a failure.
  bool FillCellBuffers(bool wholeCube, bool checker);

  void BuildLabelFont();
  void ReleaseLabelFont();

  // Owned, so that a constructor that throws after the text was read leaks nothing.
  std::unique_ptr<char[]> f;
  unsigned long mLabelFont = 0;
  SInt16 mFontNumber = 0;
  std::vector<std::vector<GLPoint>> mPoints;
  std::vector<std::vector<GLPoint>> mNormals;
  bool mShapeFlag = true;
  long mShapeCount = 0;
  bool mSolid = false;
  GLuint mCellBuffer = 0;
  GLuint mCellIndexBuffer = 0;
  GLsizei mCellVertices = 0;
  GLsizei mCellIndices = 0;
  std::vector<GLfloat> mCellLastAttributes;  // of the last vertex: grey (checker), normal
  // The box's ticks and labels, and the box values they were computed for.
  static constexpr int kAxisBoxValues = 9;
  GLAxisMarks mAxisMarks;
  float mAxisMarksBox[kAxisBoxValues] = {};
  bool mAxisMarksValid = false;
};
