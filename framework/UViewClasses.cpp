#include "framework/UViewClasses.h"

#include "framework/LMultiPanelView.h"
#include "framework/URegistrar.h"

namespace UViewClasses {

void RegisterFrameworkViewClasses() {
  URegistrar::RegisterClass<LMultiPanelView>(LMultiPanelView::class_ID);
}

}  // namespace UViewClasses
