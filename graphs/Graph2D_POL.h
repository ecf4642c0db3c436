// The polar kind: plots r(theta) over an angle range, in steps of the angle step.
#pragma once

#include "graphs/Graph2D.h"

class polonais;

// The angle range and step (radians) new polar panes start with.
extern double thetaMin;
extern double thetaMax;
extern double thetaStep;

class Graph2D_POL : public Graph2D {
 public:
  static constexpr ClassIDT class_ID = FourCC("GrPO");

  // The Graph2D data, then the text of r(theta) (a Str255).
  explicit Graph2D_POL(LStream* stream);
  ~Graph2D_POL() override;

  void DrawShape(Rect r) override;
  // Replaces the expression, the angle range and the range; the history restarts with the
  // new range and the pane redraws at the next update. A step that is not positive and
  // finite becomes the default step.
  virtual void Set_Graph2D_POL(char* text, double thetaMin, double thetaMax, double thetaStep,
                               double xmin, double xmax, double xtick, double ymin,
                               double ymax, double ytick);

  polonais* GetCompiled() const { return pol; }
  double GetThetaMin() const { return mThetaMin; }
  double GetThetaMax() const { return mThetaMax; }
  double GetThetaStep() const { return mThetaStep; }

 protected:
  polonais* pol = nullptr;
  double mThetaMin;
  double mThetaMax;
  double mThetaStep;
};
