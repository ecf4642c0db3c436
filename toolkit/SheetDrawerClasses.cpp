/*
 * Registers the sheet and drawer window classes with URegistrar, so that layouts can create them.
 */
#include "toolkit/SheetDrawerClasses.h"

#include "framework/URegistrar.h"
#include "toolkit/LWindowDrawer.h"
#include "toolkit/LWindowSheet.h"

void toolkit::RegisterSheetAndDrawerClasses() {
  URegistrar::RegisterClass<LWindowSheet>(LWindowSheet::class_ID);
  URegistrar::RegisterClass<LWindowDrawer>(LWindowDrawer::class_ID);
}
