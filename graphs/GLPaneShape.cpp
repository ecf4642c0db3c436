// The vertex-buffer calls (OpenGL 1.5) are declared by glext.h with the prototypes asked for.
#define GL_GLEXT_PROTOTYPES 1
#include "graphs/GLPaneShape.h"

#include <cstdint>

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "framework/LStream.h"
#include "framework/UDebugging.h"
#include "graphs/GLAxes.h"
#include "graphs/GLFontGL.h"
#include "toolbox/quickdraw/QDText.h"

namespace {

std::string CStringOf(ConstStringPtr p) {
  return std::string(reinterpret_cast<const char*>(p + 1), p[0]);
}

// Items of "a;b;c": each converted with atof; items beyond count are ignored.
template <class T>
int ReadList(const char* text, T* const* fields, int count) {
  if (!text || !*text) return 0;
  int n = 0;
  const char* item = text;
  while (n < count) {
    const char* end = std::strchr(item, ';');
    const std::string one = end ? std::string(item, end) : std::string(item);
    *fields[n++] = static_cast<T>(std::atof(one.c_str()));
    if (!end) break;
    item = end + 1;
  }
  return n;
}

GLPoint Cross(const GLPoint& a, const GLPoint& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
GLPoint Minus(const GLPoint& a, const GLPoint& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
bool InCube(float c) { return rmin <= c && c <= rmax; }

}  // namespace

GLPaneShape::GLPaneShape(LStream* stream) : GLPane(stream) {
  Str255 text;
  stream->ReadPString(text);
  if (text[0] != 0) SetExpressionText(CStringOf(text).c_str(), "GLPaneShape");
  stream->ReadPString(text);
  const std::string box = CStringOf(text);
  float* const fields[] = {&xmin, &xmax, &nx, &ymin, &ymax, &ny, &zmin, &zmax};
  ReadNumberList(box.c_str(), fields, 8);
  SoundBox();
  mShapeFlag = true;
  mShapeCount = 0;
  SetView(sphi_3D, stheta_3D, sdepth_3D);
  nz = nx;
  BuildLabelFont();
}

GLPaneShape::~GLPaneShape() {
  ReleaseLabelFont();
  ReleaseCellList();
  ReleaseGrid();
}

// ---- Texts and numbers ---------------------------------------------------------------------

bool GLPaneShape::SetExpressionText(const char* text, const char* function) {
  f.reset();
  if (!text) return true;
  const std::size_t n = std::strlen(text);
  f.reset(new (std::nothrow) char[n + 1]);
  if (!f) {
    UDebugging::AlertSignalAt("!(f != 0)", function, __FILE__, __LINE__);
    return false;
  }
  std::memcpy(f.get(), text, n + 1);
  return true;
}

int GLPaneShape::ReadNumberList(const char* text, float* const* fields, int count) {
  return ReadList(text, fields, count);
}

int GLPaneShape::ReadNumberList(const char* text, double* const* fields, int count) {
  return ReadList(text, fields, count);
}

float GLPaneShape::SoundSteps(double steps) {
  if (!std::isfinite(steps) || !(steps > 0)) return kDefaultSteps;
  return static_cast<float>(std::fmin(steps, static_cast<double>(kMaxSteps)));
}

void GLPaneShape::SoundRange(float& lo, float& hi) {
  double l = lo, h = hi;
  SoundRange(l, h);
  lo = static_cast<float>(l);
  hi = static_cast<float>(h);
  // A span that vanishes in single precision is widened there too.
  if (!(std::isfinite(hi - lo) && hi - lo != 0)) {
    lo = -1;
    hi = 1;
  }
}

void GLPaneShape::SoundRange(double& lo, double& hi) {
  if (std::isfinite(lo) && std::isfinite(hi) && std::isfinite(hi - lo) && hi != lo) return;
  const double start = std::isfinite(lo) ? lo : (std::isfinite(hi) ? hi : 0.0);
  lo = start - 1;
  hi = start + 1;
}

void GLPaneShape::SoundBox() {
  nx = SoundSteps(nx);
  ny = SoundSteps(ny);
  nz = SoundSteps(nz);
  SoundRange(xmin, xmax);
  SoundRange(ymin, ymax);
  SoundRange(zmin, zmax);
}

void GLPaneShape::SetShape(GLPoint*, long count, bool flag) {
  mShapeFlag = flag;
  mShapeCount = count;
}

// ---- Grid ----------------------------------------------------------------------------------

void GLPaneShape::AllocateGrid(int rows, int columns) {
  ReleaseGrid();  // the compiled cells go with the old grid
  mPoints.assign(rows, std::vector<GLPoint>(columns));
  mNormals.assign(rows, std::vector<GLPoint>(columns));
}

void GLPaneShape::ReleaseGrid() {
  ReleaseCellList();
  mPoints.clear();
  mPoints.shrink_to_fit();
  mNormals.clear();
  mNormals.shrink_to_fit();
}

void GLPaneShape::ComputeNormals() {
  const int rows = GridRows();
  const int columns = GridColumns();
  for (int i = 0; i + 1 < rows; ++i) {
    for (int j = 0; j + 1 < columns; ++j) {
      const GLPoint& a = mPoints[i][j];
      // Oriented so that a rising height gives an upward normal once the axes are swapped
      // for drawing.
      GLPoint n = Cross(Minus(mPoints[i + 1][j], a), Minus(mPoints[i][j + 1], a));
      if (n.x != 0 || n.y != 0 || n.z != 0) {
        const float length = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
        n = {n.x / length, n.y / length, n.z / length};
      }
      mNormals[i][j] = n;
    }
  }
}

template <class Visit>
int GLPaneShape::ForEachDrawnCell(bool wholeCube, Visit visit) const {
  const int rows = GridRows();
  const int columns = GridColumns();
  auto inside = [wholeCube](const GLPoint& p) {
    return InCube(p.z) && (!wholeCube || (InCube(p.x) && InCube(p.y)));
  };
  int drawn = 0;
  for (int i = 0; i + 1 < rows; ++i) {
    for (int j = 0; j + 1 < columns; ++j) {
      const GLPoint* corners[4] = {&mPoints[i][j], &mPoints[i + 1][j], &mPoints[i + 1][j + 1],
                                   &mPoints[i][j + 1]};
      if (!inside(*corners[0]) || !inside(*corners[1]) || !inside(*corners[2]) ||
          !inside(*corners[3]))
        continue;
      ++drawn;
      // The grey of the checker; the normal takes the same swap of y and z as the corners.
      visit((i + j) % 2 == 0 ? 1.0f : 0.58f, NormalForGL(mNormals[i][j]), corners);
    }
  }
  return drawn;
}

int GLPaneShape::DrawCells(bool draw, bool wholeCube, bool checker) const {
  if (!draw) return ForEachDrawnCell(wholeCube, [](float, const GLPoint&, const GLPoint**) {});
  glBegin(GL_QUADS);
  const int drawn =
      ForEachDrawnCell(wholeCube, [checker](float g, const GLPoint& n, const GLPoint** corners) {
        if (checker) glColor3f(g, g, g);
        glNormal3f(n.x, n.y, n.z);
        for (int k = 0; k < 4; ++k) glVertex3f(corners[k]->x, corners[k]->z, corners[k]->y);
      });
  glEnd();
  return drawn;
}

GLfloat* GLPaneShape::FillCellArrays(bool wholeCube, bool checker, GLfloat* out) const {
  // Per vertex: grey (when checker), normal, position, as DrawCells hands them over.
  ForEachDrawnCell(wholeCube, [&out, checker](float g, const GLPoint& n, const GLPoint** corners) {
    for (int k = 0; k < 4; ++k) {
      if (checker) {
        *out++ = g;
        *out++ = g;
        *out++ = g;
      }
      *out++ = n.x;
      *out++ = n.y;
      *out++ = n.z;
      *out++ = corners[k]->x;
      *out++ = corners[k]->z;
      *out++ = corners[k]->y;
    }
  });
  return out;
}

bool GLPaneShape::FillCellBuffers(bool wholeCube, bool checker) {
  const std::size_t floats = checker ? 9 : 6;
  const std::size_t cells = static_cast<std::size_t>(DrawCells(false, wholeCube, checker));
  glGenBuffers(1, &mCellBuffer);
  glGenBuffers(1, &mCellIndexBuffer);
  if (mCellBuffer == 0 || mCellIndexBuffer == 0) return false;
  glBindBuffer(GL_ARRAY_BUFFER, mCellBuffer);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mCellIndexBuffer);
  if (cells == 0) return true;
  // Written in place in the buffers: the grid can be a million cells.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(cells * 4 * floats * sizeof(GLfloat)),
               nullptr, GL_STATIC_DRAW);
  auto* vertices = static_cast<GLfloat*>(glMapBuffer(GL_ARRAY_BUFFER, GL_WRITE_ONLY));
  if (!vertices) return false;
  const GLfloat* end = FillCellArrays(wholeCube, checker, vertices);
  // What the cells leave as the current grey and normal, as sending them one by one does.
  mCellLastAttributes.assign(end - floats, end);
  if (!glUnmapBuffer(GL_ARRAY_BUFFER)) return false;
  mCellVertices = static_cast<GLsizei>(cells * 4);
  // Each cell as the two triangles (0, 1, 3) and (1, 2, 3), split along the diagonal a
  // display list compiled from the quads splits it (a quad sent on its own is split along
  // the other one): a cell that is not flat shows the same pixels as the list drew.
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(cells * 6 * sizeof(GLuint)),
               nullptr, GL_STATIC_DRAW);
  auto* indices = static_cast<GLuint*>(glMapBuffer(GL_ELEMENT_ARRAY_BUFFER, GL_WRITE_ONLY));
  if (!indices) return false;
  for (GLuint q = 0; q < static_cast<GLuint>(cells * 4); q += 4) {
    *indices++ = q;
    *indices++ = q + 1;
    *indices++ = q + 3;
    *indices++ = q + 1;
    *indices++ = q + 2;
    *indices++ = q + 3;
  }
  if (!glUnmapBuffer(GL_ELEMENT_ARRAY_BUFFER)) return false;
  mCellIndices = static_cast<GLsizei>(cells * 6);
  return true;
}

void GLPaneShape::DrawCellsCached(bool wholeCube, bool checker) {
  // Another context (a rendering of its own, as a drag-out makes) gets the cells directly.
  if (aglGetCurrentContext() != mContext) {
    DrawCells(true, wholeCube, checker);
    return;
  }
  const GLsizei stride = static_cast<GLsizei>((checker ? 9 : 6) * sizeof(GLfloat));
  if (mCellBuffer == 0) {
    if (!FillCellBuffers(wholeCube, checker)) {
      glBindBuffer(GL_ARRAY_BUFFER, 0);
      glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
      ReleaseCellList();
      DrawCells(true, wholeCube, checker);
      return;
    }
  } else {
    glBindBuffer(GL_ARRAY_BUFFER, mCellBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mCellIndexBuffer);
  }
  // The buffer holds the cells in the order and with the values DrawCells sends them. With
  // a buffer bound, the "pointers" are byte offsets into it, made from integers (arithmetic
  // on a null pointer is undefined).
  const auto at = [](std::uintptr_t offset) { return reinterpret_cast<const void*>(offset); };
  std::uintptr_t offset = 0;
  glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
  if (checker) {
    glEnableClientState(GL_COLOR_ARRAY);
    glColorPointer(3, GL_FLOAT, stride, at(offset));
    offset += 3 * sizeof(GLfloat);
  }
  glEnableClientState(GL_NORMAL_ARRAY);
  glNormalPointer(GL_FLOAT, stride, at(offset));
  glEnableClientState(GL_VERTEX_ARRAY);
  glVertexPointer(3, GL_FLOAT, stride, at(offset + 3 * sizeof(GLfloat)));
  if (mCellIndices > 0) glDrawElements(GL_TRIANGLES, mCellIndices, GL_UNSIGNED_INT, nullptr);
  glPopClientAttrib();
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
  if (!mCellLastAttributes.empty()) {
    const GLfloat* last = mCellLastAttributes.data();
    if (checker) {
      glColor3f(last[0], last[1], last[2]);
      last += 3;
    }
    glNormal3f(last[0], last[1], last[2]);
  }
}

void GLPaneShape::ReleaseCellList() {
  if (mCellBuffer == 0 && mCellIndexBuffer == 0) return;
  if (mContext && aglSetCurrentContext(mContext)) {
    if (mCellBuffer != 0) glDeleteBuffers(1, &mCellBuffer);
    if (mCellIndexBuffer != 0) glDeleteBuffers(1, &mCellIndexBuffer);
  }
  mCellBuffer = 0;
  mCellIndexBuffer = 0;
  mCellVertices = 0;
  mCellIndices = 0;
  mCellLastAttributes.clear();
}

// ---- Drawing -------------------------------------------------------------------------------

void GLPaneShape::DrawAxes(unsigned long fontBase) {
  // The marks depend on the box alone: they are computed again only when one of its values
  // has changed (compared bit for bit, the fields being open to change from outside).
  const float box[kAxisBoxValues] = {xmin, xmax, ymin, ymax, zmin, zmax, nx, ny, nz};
  if (!mAxisMarksValid || std::memcmp(box, mAxisMarksBox, sizeof box) != 0) {
    mAxisMarks = ComputeAxisMarks(xmin, xmax, ymin, ymax, zmin, zmax, nx, ny, nz);
    std::memcpy(mAxisMarksBox, box, sizeof box);
    mAxisMarksValid = true;
  }
  DrawAxisMarks(mAxisMarks, fontBase);
}

void GLPaneShape::DrawGL() {
  MakeCurrent("DrawGL");
  glDisable(GL_LIGHTING);
  DrawAxes(mLabelFont);
  glEnable(GL_LIGHTING);
  // The cells are opaque (alpha 1): blending them would give the same pixels, only slower.
  const GLboolean blending = glIsEnabled(GL_BLEND);
  glDisable(GL_BLEND);
  DrawGLShape();
  if (blending) glEnable(GL_BLEND);
}

void GLPaneShape::DrawRenderingScene() {
  static const unsigned char kGeneva[] = "\x06Geneva";
  SInt16 fontNumber = 0;
  GetFNum(kGeneva, &fontNumber);
  const unsigned long font = BuildFontGL(mRenderContext, fontNumber, normal, 9);
  glEnable(GL_LIGHTING);
  DrawGLShape();
  glDisable(GL_LIGHTING);
  DrawAxes(font);
  if (font) DeleteFontGL(static_cast<long>(font));
}

void GLPaneShape::BuildLabelFont() {
  static const unsigned char kGeneva[] = "\x06Geneva";
  GetFNum(kGeneva, &mFontNumber);
  mLabelFont = BuildFontGL(mContext, mFontNumber, normal, 9);
}

void GLPaneShape::ReleaseLabelFont() {
  if (mLabelFont == 0) return;
  // The lists belong to this pane's context.
  if (mContext && aglSetCurrentContext(mContext)) DeleteFontGL(static_cast<long>(mLabelFont));
  mLabelFont = 0;
}

void GLPaneShape::ResizeFrameBy(SInt16 widthDelta, SInt16 heightDelta, Boolean refresh) {
  ReleaseLabelFont();
  ReleaseCellList();  // the lists die with the old context
  GLPane::ResizeFrameBy(widthDelta, heightDelta, refresh);
  BuildLabelFont();
}
