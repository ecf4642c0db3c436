/*
 * Registers the base 2D pane and its cartesian, polar, parametric and inequality kinds with the
 * registrar under their own class IDs, so the layout reader can build each one.
 */
#include "graphs/Graph2DClasses.h"

#include "framework/URegistrar.h"
#include "graphs/Graph2D.h"
#include "graphs/Graph2D_CART.h"
#include "graphs/Graph2D_INE.h"
#include "graphs/Graph2D_PARAM.h"
#include "graphs/Graph2D_POL.h"

void RegisterGraph2DClasses() {
  URegistrar::RegisterClass<Graph2D>(Graph2D::class_ID);
  URegistrar::RegisterClass<Graph2D_CART>(Graph2D_CART::class_ID);
  URegistrar::RegisterClass<Graph2D_POL>(Graph2D_POL::class_ID);
  URegistrar::RegisterClass<Graph2D_PARAM>(Graph2D_PARAM::class_ID);
  URegistrar::RegisterClass<Graph2D_INE>(Graph2D_INE::class_ID);
}
