/*
 * Builds a parametric surface pane: the constructor cuts the compiled text at ";" into the parts
 * X, Y and Z, reads the parameter ranges and step counts, and then fills the grid. InitGLPaneShape
 * evaluates each part at every (t, u) node, maps the results into the model cube and computes the
 * normals. SplitExpression has to run before InitGLPaneShape, because a part that is still missing
 * evaluates to expr::kUndefined.
 */
#include "graphs/GLPaneShape_PARAM.h"

#include <GL/gl.h>

#include <cmath>
#include <memory>
#include <string>

#include "expression/compil.h"
#include "expression/fonction.h"
#include "expression/polonais.h"
#include "framework/LStream.h"
#include "framework/UDebugging.h"

namespace {

// A part counts as empty when it is absent or its compiled stack has no items, so PlacePart fills
// the first slot that is empty in this sense.
bool IsEmpty(const polonais* p) { return !p || p->nb_pile == 0; }

float Evaluate(float t, float u, polonais* part) {
  return part ? fonction(t, u, part) : static_cast<float>(expr::kUndefined);
}

// Non-finite bounds fall back to [0, 1]; an equal pair such as lo == hi == 2 is kept.
void SoundParameterRange(double& lo, double& hi) {
  // A parameter range may be empty (a curve), but it must be finite.
  if (!std::isfinite(lo) || !std::isfinite(hi)) {
    lo = 0;
    hi = 1;
  }
}

}  // namespace

GLPaneShape_PARAM::GLPaneShape_PARAM(LStream* stream) : GLPaneShape(stream) {
  SplitExpression();
  Str255 text;
  stream->ReadPString(text);
  // The Pascal string's first byte is its length, and the characters follow it.
  const std::string list(reinterpret_cast<const char*>(text + 1), text[0]);
  double* const fields[] = {&tmin, &tmax, &tsteps, &umin, &umax, &usteps};
  ReadNumberList(list.c_str(), fields, 6);
  tsteps = SoundSteps(tsteps);
  usteps = SoundSteps(usteps);
  SoundParameterRange(tmin, tmax);
  SoundParameterRange(umin, umax);
  InitGLPaneShape();
}

GLPaneShape_PARAM::~GLPaneShape_PARAM() = default;

void GLPaneShape_PARAM::PlacePart(std::unique_ptr<polonais> part) {
  if (IsEmpty(X.get())) {
    X = std::move(part);
  } else if (IsEmpty(Y.get())) {
    Y = std::move(part);
  } else {
    Z = std::move(part);  // a fourth part replaces the third: the old record goes
  }
}

void GLPaneShape_PARAM::SplitExpression() {
  if (!f) return;
  std::unique_ptr<polonais> rest(new polonais);
  if (!rest) {
    UDebugging::AlertSignalAt("!(pol != 0)", "GLPaneShape_PARAM", __FILE__, __LINE__);
    return;
  }
  Compilation_pol(f.get(), rest.get(), false);
  while (!IsEmpty(rest.get())) {
    std::unique_ptr<polonais> element(new polonais);
    std::unique_ptr<polonais> next(new polonais);
    if (!element || !next) {
      UDebugging::AlertSignalAt(!element ? "!(elt != 0)" : "!(rest != 0)", "GLPaneShape_PARAM",
                                __FILE__, __LINE__);
      break;
    }
    // If the splitter returns a rest that is no shorter than this, the loop breaks instead of
    // repeating on the same list.
    const int before = rest->nb_pile;
    rechercher_premier_elt_pt_virgule(element.get(), rest.get(), next.get());
    rest = std::move(next);
    // A list the splitter cannot shorten (memory ran out) ends the split.
    if (element->erreur == expr::kErrMemory || rest->nb_pile >= before) break;
    PlacePart(std::move(element));
  }
}

void GLPaneShape_PARAM::InitGLPaneShape() {
  ReleaseGrid();
  // The grid has trunc(steps) + 1 nodes per side, so usteps 20 gives 21 rows.
  const int rows = static_cast<int>(std::trunc(usteps)) + 1;
  const int columns = static_cast<int>(std::trunc(tsteps)) + 1;
  AllocateGrid(rows, columns);
  const float dt = static_cast<float>(tmax - tmin) / static_cast<float>(tsteps);
  const float du = static_cast<float>(umax - umin) / static_cast<float>(usteps);
  // t and u are single-precision running sums, so the last node can miss tmax or umax by rounding.
  float u = static_cast<float>(umin);
  for (auto& row : mPoints) {
    float t = static_cast<float>(tmin);
    for (GLPoint& p : row) {
      p = {MapToCube(Evaluate(t, u, X.get()), xmin, xmax),
           MapToCube(Evaluate(t, u, Y.get()), ymin, ymax),
           MapToCube(Evaluate(t, u, Z.get()), zmin, zmax)};
      t += dt;
    }
    u += du;
  }
  ComputeNormals();
}

void GLPaneShape_PARAM::DrawGLShape() {
  // The cells' grey checker is given as the current colour: under the lights it shows only
  // when the material's ambient and diffuse colours follow it.
  const GLboolean tracking = glIsEnabled(GL_COLOR_MATERIAL);
  glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
  glEnable(GL_COLOR_MATERIAL);
  DrawCellsCached(true, true);
  if (!tracking) glDisable(GL_COLOR_MATERIAL);
}

int GLPaneShape_PARAM::CountDrawnCells() const { return DrawCells(false, true, true); }
