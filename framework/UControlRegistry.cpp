#include "framework/UControlRegistry.h"

#include "framework/LAMBevelButtonImp.h"
#include "framework/LAMCheckBoxGroupBoxImp.h"
#include "framework/LAMClockImp.h"
#include "framework/LAMControlImp.h"
#include "framework/LAMEditTextImp.h"
#include "framework/LAMImageWellImp.h"
#include "framework/LAMPopupButtonImp.h"
#include "framework/LAMPopupGroupBoxImp.h"
#include "framework/LAMPushButtonImp.h"
#include "framework/LAMStaticTextImp.h"
#include "framework/LAMTextGroupBoxImp.h"
#include "framework/LAMTrackActionImp.h"
#include "framework/LAMWindowHeaderImp.h"
#include "framework/LBevelButton.h"
#include "framework/LChasingArrows.h"
#include "framework/LCheckBox.h"
#include "framework/LCheckBoxGroupBox.h"
#include "framework/LClock.h"
#include "framework/LCmdBevelButton.h"
#include "framework/LDisclosureTriangle.h"
#include "framework/LIconControl.h"
#include "framework/LImageWell.h"
#include "framework/LLittleArrows.h"
#include "framework/LMultiPanelView.h"
#include "framework/LPictureControl.h"
#include "framework/LPlacard.h"
#include "framework/LPopupButton.h"
#include "framework/LPopupGroupBox.h"
#include "framework/LProgressBar.h"
#include "framework/LPushButton.h"
#include "framework/LRadioButton.h"
#include "framework/LScrollBar.h"
#include "framework/LSeparatorLine.h"
#include "framework/LSlider.h"
#include "framework/LTabsControl.h"
#include "framework/LTextGroupBox.h"
#include "framework/LToggleButton.h"
#include "framework/LWindowHeader.h"
#include "framework/UEnvironment.h"
#include "toolbox/controls/Appearance.h"

namespace {

template <class T>
void Pane(ClassIDT id) {
  URegistrar::RegisterClassWithImp<T>(id, T::imp_class_ID);
}

template <class T>
void Plain(ClassIDT id) {
  URegistrar::RegisterClass<T>(id);
}

using Entry = UControlRegistry::Entry;
constexpr void (*kNotYetBuilt)(ClassIDT) = nullptr;

const Entry kAbstractionClasses[] = {
    // The framework's control classes.
    {FourCC("bbut"), "LBevelButton", Pane<LBevelButton>},
    {FourCC("carr"), "LChasingArrows", Pane<LChasingArrows>},
    {FourCC("chbx"), "LCheckBox", Pane<LCheckBox>},
    {FourCC("cbgb"), "LCheckBoxGroupBox", Pane<LCheckBoxGroupBox>},
    {FourCC("clck"), "LClock", Pane<LClock>},
    {FourCC("cbbt"), "LCmdBevelButton", Pane<LCmdBevelButton>},
    {FourCC("dtri"), "LDisclosureTriangle", Pane<LDisclosureTriangle>},
    {FourCC("etxt"), "LEditText", kNotYetBuilt},
    {FourCC("ictl"), "LIconControl", Pane<LIconControl>},
    {FourCC("iwel"), "LImageWell", Pane<LImageWell>},
    {FourCC("larr"), "LLittleArrows", Pane<LLittleArrows>},
    {FourCC("picd"), "LPictureControl", Pane<LPictureControl>},
    {FourCC("plcd"), "LPlacard", Pane<LPlacard>},
    {FourCC("popb"), "LPopupButton", Pane<LPopupButton>},
    {FourCC("pgbx"), "LPopupGroupBox", Pane<LPopupGroupBox>},
    {FourCC("pbar"), "LProgressBar", Pane<LProgressBar>},
    {FourCC("push"), "LPushButton", Pane<LPushButton>},
    {FourCC("rdbt"), "LRadioButton", Pane<LRadioButton>},
    {FourCC("sbar"), "LScrollBar", Pane<LScrollBar>},
    {FourCC("sepl"), "LSeparatorLine", Pane<LSeparatorLine>},
    {FourCC("slid"), "LSlider", Pane<LSlider>},
    {FourCC("stxt"), "LStaticText", kNotYetBuilt},
    {FourCC("tabs"), "LTabsControl", Pane<LTabsControl>},
    {FourCC("tgbx"), "LTextGroupBox", Pane<LTextGroupBox>},
    {FourCC("winh"), "LWindowHeader", Pane<LWindowHeader>},
    // The program's own classes.
    {FourCC("dcbc"), "DisclosureButtonControl", kNotYetBuilt},
    {FourCC("comb"), "LComboBox", kNotYetBuilt},
    {FourCC("comT"), "LComboPop", kNotYetBuilt},
    {FourCC("sear"), "LSearchField", kNotYetBuilt},
    {FourCC("dbrc"), "LDataColumnBrowser", kNotYetBuilt},
    {FourCC("dnav"), "LDataNAVBrowser", kNotYetBuilt},
    {FourCC("popb"), "LPopupButton", Pane<LPopupButton>},
    {FourCC("tbut"), "LToggleButton", Pane<LToggleButton>},
    {FourCC("edtN"), "LEditTextNav", kNotYetBuilt},
    {FourCC("NavS"), "LWindowNavSave", kNotYetBuilt},
    {FourCC("slbp"), "LSliderBoxPane", kNotYetBuilt},
    {FourCC("volT"), "LVolumeTable", kNotYetBuilt},
    {FourCC("DBRN"), "CNavDataBrowser", kNotYetBuilt},
    {FourCC("icnA"), "LApplicationIcon", kNotYetBuilt},
    {FourCC("NavA"), "LWindowNavAskSave", kNotYetBuilt},
    {FourCC("NavR"), "LWindowNavAskRevert", kNotYetBuilt},
    {FourCC("NavC"), "LWindowNavChoose", kNotYetBuilt},
    {FourCC("rcbc"), "LRoundButtonControl", kNotYetBuilt},
};

const Entry kAMImpClasses[] = {
    // The framework's Appearance implementations.
    {FourCC("icar"), "LAMControlImp", Plain<LAMControlImp>},
    {FourCC("icbx"), "LAMControlImp", Plain<LAMControlImp>},
    {FourCC("idtr"), "LAMControlImp", Plain<LAMControlImp>},
    {FourCC("iicl"), "LAMControlImp", Plain<LAMControlImp>},
    {FourCC("ipcd"), "LAMControlImp", Plain<LAMControlImp>},
    {FourCC("iplc"), "LAMControlImp", Plain<LAMControlImp>},
    {FourCC("irad"), "LAMControlImp", Plain<LAMControlImp>},
    {FourCC("isep"), "LAMControlImp", Plain<LAMControlImp>},
    {FourCC("itab"), "LAMControlImp", Plain<LAMControlImp>},
    {FourCC("ilar"), "LAMTrackActionImp", Plain<LAMTrackActionImp>},
    {FourCC("ipbr"), "LAMTrackActionImp", Plain<LAMTrackActionImp>},
    {FourCC("isba"), "LAMTrackActionImp", Plain<LAMTrackActionImp>},
    {FourCC("isld"), "LAMTrackActionImp", Plain<LAMTrackActionImp>},
    {FourCC("ibbt"), "LAMBevelButtonImp", Plain<LAMBevelButtonImp>},
    {FourCC("icbg"), "LAMCheckBoxGroupBoxImp", Plain<LAMCheckBoxGroupBoxImp>},
    {FourCC("iclk"), "LAMClockImp", Plain<LAMClockImp>},
    {FourCC("ietx"), "LAMEditTextImp", Plain<LAMEditTextImp>},
    {FourCC("iiwl"), "LAMImageWellImp", Plain<LAMImageWellImp>},
    {FourCC("ipop"), "LAMPopupButtonImp", Plain<LAMPopupButtonImp>},
    {FourCC("ipgb"), "LAMPopupGroupBoxImp", Plain<LAMPopupGroupBoxImp>},
    {FourCC("ipus"), "LAMPushButtonImp", Plain<LAMPushButtonImp>},
    {FourCC("istx"), "LAMStaticTextImp", Plain<LAMStaticTextImp>},
    {FourCC("itgb"), "LAMTextGroupBoxImp", Plain<LAMTextGroupBoxImp>},
    {FourCC("iwnh"), "LAMWindowHeaderImp", Plain<LAMWindowHeaderImp>},
    // The program's own implementations.
    {FourCC("idcb"), "DisclosureButtonControlimp", kNotYetBuilt},
    {FourCC("icom"), "LAMComboBoximp", kNotYetBuilt},
    {FourCC("isea"), "LAMSearchFieldimp", kNotYetBuilt},
    {FourCC("idbc"), "LAMColumnDataBrowserimp", kNotYetBuilt},
    {FourCC("inav"), "LAMNAVDataBrowserimp", kNotYetBuilt},
    {FourCC("rdcb"), "LAMRoundButtonControlimp", kNotYetBuilt},
};

// The grayscale implementations (the grayscale look's classes fill these rows in).
const Entry kGAImpClasses[] = {
    {FourCC("ibbt"), "LGABevelButtonImp", kNotYetBuilt},
    {FourCC("icar"), "LGAChasingArrowsImp", kNotYetBuilt},
    {FourCC("icbx"), "LGACheckBoxImp", kNotYetBuilt},
    {FourCC("icbg"), "LGACheckBoxGroupBoxImp", kNotYetBuilt},
    {FourCC("idtr"), "LGADisclosureTriangleImp", kNotYetBuilt},
    {FourCC("ietx"), "LGAEditTextImp", kNotYetBuilt},
    {FourCC("iicl"), "LGAIconControlImp", kNotYetBuilt},
    {FourCC("iiwl"), "LGAImageWellImp", kNotYetBuilt},
    {FourCC("ilar"), "LGALittleArrowsImp", kNotYetBuilt},
    {FourCC("ipcd"), "LGAPictureControlImp", kNotYetBuilt},
    {FourCC("iplc"), "LGAPlacardImp", kNotYetBuilt},
    {FourCC("ipop"), "LGAPopupButtonImp", kNotYetBuilt},
    {FourCC("ipgb"), "LGAPopupGroupBoxImp", kNotYetBuilt},
    {FourCC("ipbr"), "LGAProgressBarImp", kNotYetBuilt},
    {FourCC("ipus"), "LGAPushButtonImp", kNotYetBuilt},
    {FourCC("irad"), "LGARadioButtonImp", kNotYetBuilt},
    {FourCC("isep"), "LGASeparatorImp", kNotYetBuilt},
    {FourCC("isld"), "LGASliderImp", kNotYetBuilt},
    {FourCC("istx"), "LGAStaticTextImp", kNotYetBuilt},
    {FourCC("itab"), "LGATabsControlImp", kNotYetBuilt},
    {FourCC("itgb"), "LGATextGroupBoxImp", kNotYetBuilt},
    {FourCC("iwnh"), "LGAWindowHeaderImp", kNotYetBuilt},
};

const Entry kGAImpClassesWithAppearance[] = {
    {FourCC("isba"), "LAMTrackActionImp", Plain<LAMTrackActionImp>},
    {FourCC("iclk"), "LAMControlImp", Plain<LAMControlImp>},
};

const Entry kGAImpClassesWithoutAppearance[] = {
    {FourCC("isba"), "LStdScrollBarImp", kNotYetBuilt},
};

const Entry kOtherClasses[] = {
    {FourCC("rgpv"), "LRadioGroupView", kNotYetBuilt},
    {FourCC("mpvw"), "LMultiPanelView", Plain<LMultiPanelView>},
    {FourCC("sclv"), "LScrollerView", kNotYetBuilt},
    {FourCC("wtha"), "LWindowThemeAttachment", kNotYetBuilt},
    {FourCC("dlog"), "LDialogBox", kNotYetBuilt},
    {FourCC("cswt"), "LGAColorSwatchControl", kNotYetBuilt},
    {FourCC("gfbd"), "LGAFocusBorder", kNotYetBuilt},
};

void RegisterTable(std::span<const Entry> table) {
  for (const Entry& e : table)
    if (e.registerClass) e.registerClass(e.classID);
}

}  // namespace

std::span<const Entry> UControlRegistry::AbstractionClasses() { return kAbstractionClasses; }
std::span<const Entry> UControlRegistry::AMImpClasses() { return kAMImpClasses; }
std::span<const Entry> UControlRegistry::GAImpClasses() { return kGAImpClasses; }
std::span<const Entry> UControlRegistry::GAImpClassesWithAppearance() {
  return kGAImpClassesWithAppearance;
}
std::span<const Entry> UControlRegistry::GAImpClassesWithoutAppearance() {
  return kGAImpClassesWithoutAppearance;
}
std::span<const Entry> UControlRegistry::OtherClasses() { return kOtherClasses; }

void UControlRegistry::RegisterClasses() { RegisterAMClasses(); }

void UControlRegistry::RegisterAMClasses() {
  RegisterAppearanceClient();
  RegisterAMAbstractionClasses();
  RegisterAMImpClasses();
  RegisterOther();
}

void UControlRegistry::RegisterGAClasses() {
  RegisterAMAbstractionClasses();
  RegisterGAImpClasses();
  RegisterOther();
}

void UControlRegistry::RegisterAMAbstractionClasses() { RegisterTable(kAbstractionClasses); }

void UControlRegistry::RegisterAMImpClasses() { RegisterTable(kAMImpClasses); }

void UControlRegistry::RegisterGAImpClasses() {
  RegisterTable(kGAImpClasses);
  if (UEnvironment::HasFeature(env_HasAppearance)) RegisterTable(kGAImpClassesWithAppearance);
  else RegisterTable(kGAImpClassesWithoutAppearance);
}

void UControlRegistry::RegisterOther() { RegisterTable(kOtherClasses); }
