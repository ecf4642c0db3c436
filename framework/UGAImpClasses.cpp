/*
 * Fills the registrar's implementation table, putting each grayscale control implementation class
 * under a four-character ID. The scroll bar implementation is chosen from the UEnvironment feature
 * bits. That choice is read once, when this runs, so a feature changed afterwards through
 * UEnvironment::SetFeature registers nothing new. Text fields find 'ietx' and 'istx' here, which
 * are the IDs UDialogClasses pairs with them.
 */
#include "framework/UGAImpClasses.h"

#include "framework/LAMControlImp.h"
#include "framework/LAMTrackActionImp.h"
#include "framework/LGABevelButtonImp.h"
#include "framework/LGAChasingArrowsImp.h"
#include "framework/LGACheckBoxGroupBoxImp.h"
#include "framework/LGACheckBoxImp.h"
#include "framework/LGADisclosureTriangleImp.h"
#include "framework/LGAEditTextImp.h"
#include "framework/LGAIconControlImp.h"
#include "framework/LGAImageWellImp.h"
#include "framework/LGALittleArrowsImp.h"
#include "framework/LGAPictureControlImp.h"
#include "framework/LGAPlacardImp.h"
#include "framework/LGAPopupButtonImp.h"
#include "framework/LGAPopupGroupBoxImp.h"
#include "framework/LGAProgressBarImp.h"
#include "framework/LGAPushButtonImp.h"
#include "framework/LGARadioButtonImp.h"
#include "framework/LGASeparatorImp.h"
#include "framework/LGASliderImp.h"
#include "framework/LGAStaticTextImp.h"
#include "framework/LGATabsControlImp.h"
#include "framework/LGATextGroupBoxImp.h"
#include "framework/LGAWindowHeaderImp.h"
#include "framework/LStdScrollBarImp.h"
#include "framework/UEnvironment.h"
#include "framework/URegistrar.h"

void framework::RegisterGAImplementations() {
  URegistrar::RegisterClass<LGABevelButtonImp>(FourCC("ibbt"));
  URegistrar::RegisterClass<LGAChasingArrowsImp>(FourCC("icar"));
  URegistrar::RegisterClass<LGACheckBoxImp>(FourCC("icbx"));
  URegistrar::RegisterClass<LGACheckBoxGroupBoxImp>(FourCC("icbg"));
  URegistrar::RegisterClass<LGADisclosureTriangleImp>(FourCC("idtr"));
  URegistrar::RegisterClass<LGAEditTextImp>(FourCC("ietx"));
  URegistrar::RegisterClass<LGAIconControlImp>(FourCC("iicl"));
  URegistrar::RegisterClass<LGAImageWellImp>(FourCC("iiwl"));
  URegistrar::RegisterClass<LGALittleArrowsImp>(FourCC("ilar"));
  URegistrar::RegisterClass<LGAPictureControlImp>(FourCC("ipcd"));
  URegistrar::RegisterClass<LGAPlacardImp>(FourCC("iplc"));
  URegistrar::RegisterClass<LGAPopupButtonImp>(FourCC("ipop"));
  URegistrar::RegisterClass<LGAPopupGroupBoxImp>(FourCC("ipgb"));
  URegistrar::RegisterClass<LGAProgressBarImp>(FourCC("ipbr"));
  URegistrar::RegisterClass<LGAPushButtonImp>(FourCC("ipus"));
  URegistrar::RegisterClass<LGARadioButtonImp>(FourCC("irad"));
  URegistrar::RegisterClass<LGASeparatorImp>(FourCC("isep"));
  URegistrar::RegisterClass<LGASliderImp>(FourCC("isld"));
  URegistrar::RegisterClass<LGAStaticTextImp>(FourCC("istx"));
  URegistrar::RegisterClass<LGATabsControlImp>(FourCC("itab"));
  URegistrar::RegisterClass<LGATextGroupBoxImp>(FourCC("itgb"));
  URegistrar::RegisterClass<LGAWindowHeaderImp>(FourCC("iwnh"));
  // env_HasAppearance is in kDefaultFeatures, so this branch is taken unless the feature was
  // turned off. HasFeature requires every bit of the mask to be set.
  if (UEnvironment::HasFeature(env_HasAppearance)) {
    URegistrar::RegisterClass<LAMTrackActionImp>(FourCC("isba"));
    // 'iclk' is registered only in this branch; with the feature off, nothing is registered under
    // it here.
    URegistrar::RegisterClass<LAMControlImp>(FourCC("iclk"));
  } else {
    // This is the same 'isba' ID as in the other branch, so exactly one class is registered under
    // it whichever branch runs.
    URegistrar::RegisterClass<LStdScrollBarImp>(FourCC("isba"));
  }
}
