/*
 * Makes the disclosure triangle's toolbox control through the Appearance base, then sets that
 * control, when one exists, to the grayscale look.
 */
#include "framework/LGADisclosureTriangleImp.h"

#include "toolbox/controls/Controls.h"

LGADisclosureTriangleImp::LGADisclosureTriangleImp(LStream* stream) : LAMControlImp(stream) {}

void LGADisclosureTriangleImp::MakeMacControl(ConstStringPtr title, SInt32 refCon) {
  LAMControlImp::MakeMacControl(title, refCon);
  if (ControlRef control = GetMacControl()) toolbox::controls::SetControlGrayscaleLook(control, true);
}
