/*
 * Makes the tabs' toolbox control through the Appearance base, then switches that control, when
 * one exists, to the grayscale look.
 */
#include "framework/LGATabsControlImp.h"

#include "toolbox/controls/Controls.h"

LGATabsControlImp::LGATabsControlImp(LStream* stream) : LAMControlImp(stream) {}

void LGATabsControlImp::MakeMacControl(ConstStringPtr title, SInt32 refCon) {
  LAMControlImp::MakeMacControl(title, refCon);
  if (ControlRef control = GetMacControl()) toolbox::controls::SetControlGrayscaleLook(control, true);
}
