/*
 * The constructor reads the f(x) text that follows the base pane's data and compiles it. The
 * destructor deletes the compiled list, and drawing passes it with the current range.
 */
#include "graphs/Graph2D_CART.h"

#include "expression/polonais.h"
#include "graphs/CompileForGraph.h"
#include "graphs/DrawShape2D.h"

Graph2D_CART::Graph2D_CART(LStream* stream) : Graph2D(stream) {
  char text[256];
  graphs::ReadPStringAsC(stream, text);
  pol = graphs::CompileForGraph(text, "!(pol != 0)", "Graph2D_CART", "Graph2D_CART", __LINE__);
}

Graph2D_CART::~Graph2D_CART() { delete pol; }

void Graph2D_CART::DrawShape(Rect r) {
  DrawShape_CART(pol, mRange.xmin, mRange.xmax, mRange.ymin, mRange.ymax, r);
}
