/*
 * The constructor takes the global angle range and step as its starting values, then reads and
 * compiles r(theta). The setter replaces the expression, the angles and the range, then asks for a
 * redraw. Drawing is skipped when nothing compiled.
 */
#include "graphs/Graph2D_POL.h"

#include <cmath>

#include "expression/polonais.h"
#include "graphs/CompileForGraph.h"
#include "graphs/DrawShape2D.h"

double thetaMin = 0.0;
double thetaMax = 7.0;
double thetaStep = 0.1;

Graph2D_POL::Graph2D_POL(LStream* stream)
    : Graph2D(stream), mThetaMin(::thetaMin), mThetaMax(::thetaMax), mThetaStep(::thetaStep) {
  char text[256];
  graphs::ReadPStringAsC(stream, text);
  pol = graphs::CompileForGraph(text, "!(pol != 0)", "Graph2D_POL", "Graph2D_POL", __LINE__);
}

Graph2D_POL::~Graph2D_POL() { delete pol; }

void Graph2D_POL::DrawShape(Rect r) {
  if (pol) {
    DrawShape_POL(pol, mThetaMin, mThetaMax, mThetaStep, mRange.xmin, mRange.xmax, mRange.ymin,
                  mRange.ymax, r);
  }
}

void Graph2D_POL::Set_Graph2D_POL(char* text, double newThetaMin, double newThetaMax,
                                  double newThetaStep, double xmin, double xmax, double xtick,
                                  double ymin, double ymax, double ytick) {
  // The new text is compiled before the old list is deleted, so the pane keeps the old list until
  // the new one exists.
  polonais* fresh =
      graphs::CompileForGraph(text, "!(pol != 0)", "Set_Graph2D_POL", "Graph2D_POL", __LINE__);
  delete pol;
  pol = fresh;
  mThetaMin = newThetaMin;
  mThetaMax = newThetaMax;
  // A step of 0, a negative step or an infinite one falls back to the global thetaStep as it is at
  // this call.
  mThetaStep = std::isfinite(newThetaStep) && newThetaStep > 0 ? newThetaStep : ::thetaStep;
  ResetRangeAndHistory(RectD{xmin, xmax, ymin, ymax, xtick, ytick});
  Refresh();
}
