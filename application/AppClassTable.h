// The class IDs the application registers with the layout reader after the framework's
// control classes, in their order. Registering an ID again replaces its constructor, so the
// order matters where an ID comes twice ('winT' and 'vieT': the same classes both times).
//
// The table keeps every entry; an entry whose class is not part of the program yet has no
// registration and is skipped, so it joins by filling in its registration when it lands.
#pragma once

#include <span>

#include "framework/FrameworkTypes.h"

namespace application {

struct AppClassEntry {
  ClassIDT classID;
  const char* className;
  void (*registerClass)(ClassIDT id);  // null: the class is not built yet
};

std::span<const AppClassEntry> AppClassTable();

// Gives the control registry the program's own control classes that it lists but that are
// built above the framework, so that every registration of the control classes (either
// flavour) registers them too. Called before the first registration.
void SupplyControlRegistryClasses();

// Registers the built entries in table order; answers how many were registered.
int RegisterAppClasses();

}  // namespace application
