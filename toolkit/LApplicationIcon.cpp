#include "toolkit/LApplicationIcon.h"

#include "framework/URegistrar.h"
#include "toolbox/resources/Resources.h"
#include "toolkit/ToolkitIcons.h"

LApplicationIcon::LApplicationIcon(LStream* stream) : LPane(stream) {}

void LApplicationIcon::RegisterClass(ClassIDT id) {
  URegistrar::RegisterClass<LApplicationIcon>(id);
}

void LApplicationIcon::DrawSelf() {
  // The program's icon family from its resource file stands for the bundle's icon.
  mIconRef = GetResource(FourCC("icns"), toolkit::kApplicationIconFamilyID);
  if (!mIconRef) return;
  FocusDraw();
  Rect frame;
  CalcLocalFrameRect(frame);
  toolkit::PlotIconFamily(mIconRef, frame, !(IsActive() && IsEnabled()));
  ReleaseResource(mIconRef);
  mIconRef = nullptr;
}
