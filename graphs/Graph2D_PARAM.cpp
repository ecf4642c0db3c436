/*
 * The constructor splits the stored "x(t);y(t)" text and compiles each half, starting from the
 * global parameter range and the default step. The setter swaps in both new lists, the parameters
 * and the range. Drawing runs only when both halves compiled.
 */
#include "graphs/Graph2D_PARAM.h"

#include <cmath>
#include <cstring>

#include "expression/polonais.h"
#include "expression/string.h"
#include "graphs/CompileForGraph.h"
#include "graphs/DrawShape2D.h"

double tmin_2D = 0.0;
double tmax_2D = 7.0;

namespace graphs {
void SplitParametricText(const char* text, char* xt, char* yt) {
  const int i = strpos(text, ';');
  std::memcpy(xt, text, static_cast<std::size_t>(i));
  xt[i] = '\0';
  // When the byte at i is not the end of the text, it is skipped. For example, "cos(t);sin(t)"
  // gives i = 6, xt "cos(t)" and yt "sin(t)".
  const char* rest = text[i] ? text + i + 1 : text + i;
  std::strcpy(yt, rest);
}
}  // namespace graphs

Graph2D_PARAM::Graph2D_PARAM(LStream* stream)
    : Graph2D(stream), tmin(::tmin_2D), tmax(::tmax_2D), tstep(kParamStep) {
  char text[256];
  graphs::ReadPStringAsC(stream, text);
  char xt[256];
  char yt[256];
  graphs::SplitParametricText(text, xt, yt);
  XT = graphs::CompileForGraph(xt, "!(XT != 0)", "Graph2D_PARAM", "Graph2D_PARAM", __LINE__);
  YT = graphs::CompileForGraph(yt, "!(YT != 0)", "Graph2D_PARAM", "Graph2D_PARAM", __LINE__);
}

Graph2D_PARAM::~Graph2D_PARAM() {
  delete XT;
  delete YT;
}

void Graph2D_PARAM::DrawShape(Rect r) {
  if (XT && YT) {
    DrawShape_PARAM(XT, YT, tmin, tmax, tstep, mRange.xmin, mRange.xmax, mRange.ymin,
                    mRange.ymax, r);
  }
}

void Graph2D_PARAM::Set_Graph2D_PARAM(char* xt, char* yt, double newTmin, double newTmax,
                                      double newTstep, double xmin, double xmax, double xtick,
                                      double ymin, double ymax, double ytick) {
  // Both new texts are compiled before the old lists are deleted, so the old ones are freed only
  // once the new ones exist.
  polonais* freshX =
      graphs::CompileForGraph(xt, "!(XT != 0)", "Set_Graph2D_PARAM", "Graph2D_PARAM", __LINE__);
  polonais* freshY =
      graphs::CompileForGraph(yt, "!(YT != 0)", "Set_Graph2D_PARAM", "Graph2D_PARAM", __LINE__);
  delete XT;
  delete YT;
  XT = freshX;
  YT = freshY;
  tmin = newTmin;
  tmax = newTmax;
  // A step of 0, -1, NaN or infinity gives kParamStep (0.05).
  tstep = std::isfinite(newTstep) && newTstep > 0 ? newTstep : kParamStep;
  ResetRangeAndHistory(RectD{xmin, xmax, ymin, ymax, xtick, ytick});
  Refresh();
}
