/*
 * Registers the text field classes together with implementation IDs, and registers the classes
 * dialogs are built of by class ID alone.
 */
#include "framework/UDialogClasses.h"

#include "framework/LDialogBox.h"
#include "framework/LEditText.h"
#include "framework/LGAColorSwatchControl.h"
#include "framework/LGAFocusBorder.h"
#include "framework/LPicture.h"
#include "framework/LRadioGroupView.h"
#include "framework/LStaticText.h"
#include "framework/LTabGroup.h"
#include "framework/LWindowThemeAttachment.h"
#include "framework/URegistrar.h"

void framework::RegisterTextControlClasses() {
  // RegisterClassWithImp also pairs each text class with an implementation ID. 'ietx' and 'istx'
  // are the IDs that RegisterGAImplementations registers.
  URegistrar::RegisterClassWithImp<LEditText>(LEditText::class_ID, LEditText::imp_ID);
  URegistrar::RegisterClassWithImp<LStaticText>(LStaticText::class_ID, LStaticText::imp_ID);
}

void framework::RegisterDialogClasses() {
  URegistrar::RegisterClass<LRadioGroupView>(LRadioGroupView::class_ID);
  URegistrar::RegisterClass<LWindowThemeAttachment>(LWindowThemeAttachment::class_ID);
  URegistrar::RegisterClass<LDialogBox>(LDialogBox::class_ID);
  URegistrar::RegisterClass<LGAColorSwatchControl>(LGAColorSwatchControl::class_ID);
  URegistrar::RegisterClass<LGAFocusBorder>(LGAFocusBorder::class_ID);
  URegistrar::RegisterClass<LTabGroup>(LTabGroup::class_ID);
  URegistrar::RegisterClass<LPicture>(LPicture::class_ID);
}
