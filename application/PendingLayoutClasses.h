// Classes the program's layouts name that are not part of the program yet (the toolbar
// window and its toolbar, the file dialogs' windows and panes). Each gets, only while no class
// of its own is registered under its ID, a stand-in of the class it derives from, built from
// the same layout data: the windows that hold them build and show, without the behaviour
// that comes with the class. A class that joins the program is registered before these and
// takes its ID for good.
#pragma once

#include <span>
#include <vector>

#include "framework/FrameworkTypes.h"

namespace application {

struct PendingLayoutClass {
  ClassIDT classID;
  const char* className;   // the class the layouts mean
  const char* standIn;     // what builds it meanwhile
};

std::span<const PendingLayoutClass> PendingLayoutClasses();

// Registers a stand-in for every pending class whose ID is not registered; answers how many.
int RegisterPendingLayoutClasses();

}  // namespace application
