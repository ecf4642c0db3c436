// The parametric kind: plots the curve x(t), y(t) over a parameter range.
#pragma once

#include "graphs/Graph2D.h"

class polonais;

// The parameter range new parametric panes start with; their step is kParamStep.
extern double tmin_2D;
extern double tmax_2D;

class Graph2D_PARAM : public Graph2D {
 public:
  static constexpr ClassIDT class_ID = FourCC("GrPA");
  static constexpr double kParamStep = 0.05;

  // The Graph2D data, then "x(t);y(t)" (a Str255): x(t) is the text before the first ";",
  // y(t) everything after it.
  explicit Graph2D_PARAM(LStream* stream);
  ~Graph2D_PARAM() override;

  void DrawShape(Rect r) override;
  // Replaces both expressions, the parameter range and the range; the history restarts with
  // the new range and the pane redraws at the next update. A step that is not positive and
  // finite becomes kParamStep.
  virtual void Set_Graph2D_PARAM(char* xt, char* yt, double tmin, double tmax, double tstep,
                                 double xmin, double xmax, double xtick, double ymin,
                                 double ymax, double ytick);

  polonais* GetXT() const { return XT; }
  polonais* GetYT() const { return YT; }
  double GetTMin() const { return tmin; }
  double GetTMax() const { return tmax; }
  double GetTStep() const { return tstep; }

 protected:
  polonais* XT = nullptr;
  polonais* YT = nullptr;
  double tmin;
  double tmax;
  double tstep;
};

namespace graphs {
// Splits "x(t);y(t)" at the first ";" (at index i, 0 when there is none): x(t) is the first
// i bytes, y(t) what follows index i. Both outputs need the text's length + 1 bytes.
void SplitParametricText(const char* text, char* xt, char* yt);
}  // namespace graphs
