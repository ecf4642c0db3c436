// Registration of the text and dialog classes of the framework, for the control registry to
// call: the text fields with their implementation IDs, and the views, windows and attachments
// dialogs are built of.
#pragma once

namespace framework {

// 'etxt' LEditText (implementation 'ietx') and 'stxt' LStaticText (implementation 'istx').
void RegisterTextControlClasses();
// 'rgpv' LRadioGroupView, 'wtha' LWindowThemeAttachment, 'dlog' LDialogBox,
// 'cswt' LGAColorSwatchControl, 'gfbd' LGAFocusBorder, then 'tabg' LTabGroup and 'pict' LPicture.
void RegisterDialogClasses();

}  // namespace framework
