/*
 * Registers the toolbar window and toolbar view classes with URegistrar, for use in layouts.
 */
#include "toolkit/ToolbarClasses.h"

#include "framework/URegistrar.h"
#include "toolkit/LToolbarView.h"
#include "toolkit/LWindowToolbar.h"

void toolkit::RegisterToolbarClasses() {
  URegistrar::RegisterClass<LWindowToolbar>(LWindowToolbar::class_ID);
  URegistrar::RegisterClass<LToolbarView>(LToolbarView::class_ID);
}
