// The Menu Manager calls behind popup buttons (the default hooks of Controls.h).
#pragma once

#include "toolbox/controls/Controls.h"

namespace toolbox::controls::cm {

SInt16 MenuManagerPopUp(MenuRef menu, Point globalTopLeft, SInt16 currentItem);
SInt16 MenuManagerItemCount(MenuRef menu);
MenuRef MenuManagerFindMenu(SInt16 menuID);
void MenuManagerItemText(MenuRef menu, SInt16 item, Str255 outText);

}  // namespace toolbox::controls::cm
