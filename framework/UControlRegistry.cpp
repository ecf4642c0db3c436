/*
 * Holds tables that pair class IDs with registration functions and registers them with URegistrar
 * in one of two sets: the Appearance implementations or the grayscale ones. In both sets the
 * abstraction classes come first and the other classes last. An abstraction row names an
 * implementation ID, and the implementation table that gets registered binds a concrete class to
 * that same ID. Rows without a function are skipped until SupplyClass fills them in, so supplying
 * has to come before registering. The span accessors expose the tables read-only.
 */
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
#include "framework/LDialogBox.h"
#include "framework/LDisclosureTriangle.h"
#include "framework/LEditText.h"
#include "framework/LGABevelButtonImp.h"
#include "framework/LGAChasingArrowsImp.h"
#include "framework/LGACheckBoxGroupBoxImp.h"
#include "framework/LGACheckBoxImp.h"
#include "framework/LGAColorSwatchControl.h"
#include "framework/LGADisclosureTriangleImp.h"
#include "framework/LGAEditTextImp.h"
#include "framework/LGAFocusBorder.h"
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
#include "framework/LRadioGroupView.h"
#include "framework/LScrollBar.h"
#include "framework/LScrollerView.h"
#include "framework/LSeparatorLine.h"
#include "framework/LSlider.h"
#include "framework/LStaticText.h"
#include "framework/LStdScrollBarImp.h"
#include "framework/LTabsControl.h"
#include "framework/LTextGroupBox.h"
#include "framework/LToggleButton.h"
#include "framework/LWindowHeader.h"
#include "framework/LWindowThemeAttachment.h"
#include "framework/UControlRegistry.h"
#include "framework/UEnvironment.h"
#include "toolbox/controls/Appearance.h"

namespace {

// Registers T under the row's ID with T's own imp_class_ID. For LWindowHeader, 'winh' then needs
// 'iwnh', which the Appearance table binds to LAMWindowHeaderImp and the grayscale table binds to
// LGAWindowHeaderImp.
template <class T>
void Pane(ClassIDT id) {
  // The class is registered under the ID the row gives, not under T::class_ID, so the tables
  // decide the ID.
  URegistrar::RegisterClassWithImp<T>(id, T::imp_class_ID);
}

// Same as Pane, but the implementation ID comes as a template argument instead of from
// T::imp_class_ID.
template <class T, ClassIDT impID>
void PaneWith(ClassIDT id) {
  URegistrar::RegisterClassWithImp<T>(id, impID);
}

// Registers T under the ID alone, with no implementation ID.
template <class T>
void Plain(ClassIDT id) {
  URegistrar::RegisterClass<T>(id);
}

using Entry = UControlRegistry::Entry;
// A null function marks a row whose class another layer supplies through SupplyClass;
// RegisterTable skips such a row until it is filled.
constexpr void (*kNotYetBuilt)(ClassIDT) = nullptr;

// The program's rows are filled in by the layers that build their classes (SupplyClass),
// so these two tables stay writable.
Entry kAbstractionClasses[] = {
    // The framework's control classes.
    {FourCC("bbut"), "LBevelButton", Pane<LBevelButton>},
    {FourCC("carr"), "LChasingArrows", Pane<LChasingArrows>},
    {FourCC("chbx"), "LCheckBox", Pane<LCheckBox>},
    {FourCC("cbgb"), "LCheckBoxGroupBox", Pane<LCheckBoxGroupBox>},
    {FourCC("clck"), "LClock", Pane<LClock>},
    {FourCC("cbbt"), "LCmdBevelButton", Pane<LCmdBevelButton>},
    {FourCC("dtri"), "LDisclosureTriangle", Pane<LDisclosureTriangle>},
    {FourCC("etxt"), "LEditText", PaneWith<LEditText, LEditText::imp_ID>},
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
    {FourCC("stxt"), "LStaticText", PaneWith<LStaticText, LStaticText::imp_ID>},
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

// The same IDs appear here and in the grayscale table, so only the table that gets registered
// decides which class an ID builds. Several IDs share LAMControlImp or LAMTrackActionImp, and the
// program's rows start out null.
Entry kAMImpClasses[] = {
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
    {FourCC("ibbt"), "LGABevelButtonImp", Plain<LGABevelButtonImp>},
    {FourCC("icar"), "LGAChasingArrowsImp", Plain<LGAChasingArrowsImp>},
    {FourCC("icbx"), "LGACheckBoxImp", Plain<LGACheckBoxImp>},
    {FourCC("icbg"), "LGACheckBoxGroupBoxImp", Plain<LGACheckBoxGroupBoxImp>},
    {FourCC("idtr"), "LGADisclosureTriangleImp", Plain<LGADisclosureTriangleImp>},
    {FourCC("ietx"), "LGAEditTextImp", Plain<LGAEditTextImp>},
    {FourCC("iicl"), "LGAIconControlImp", Plain<LGAIconControlImp>},
    {FourCC("iiwl"), "LGAImageWellImp", Plain<LGAImageWellImp>},
    {FourCC("ilar"), "LGALittleArrowsImp", Plain<LGALittleArrowsImp>},
    {FourCC("ipcd"), "LGAPictureControlImp", Plain<LGAPictureControlImp>},
    {FourCC("iplc"), "LGAPlacardImp", Plain<LGAPlacardImp>},
    {FourCC("ipop"), "LGAPopupButtonImp", Plain<LGAPopupButtonImp>},
    {FourCC("ipgb"), "LGAPopupGroupBoxImp", Plain<LGAPopupGroupBoxImp>},
    {FourCC("ipbr"), "LGAProgressBarImp", Plain<LGAProgressBarImp>},
    {FourCC("ipus"), "LGAPushButtonImp", Plain<LGAPushButtonImp>},
    {FourCC("irad"), "LGARadioButtonImp", Plain<LGARadioButtonImp>},
    {FourCC("isep"), "LGASeparatorImp", Plain<LGASeparatorImp>},
    {FourCC("isld"), "LGASliderImp", Plain<LGASliderImp>},
    {FourCC("istx"), "LGAStaticTextImp", Plain<LGAStaticTextImp>},
    {FourCC("itab"), "LGATabsControlImp", Plain<LGATabsControlImp>},
    {FourCC("itgb"), "LGATextGroupBoxImp", Plain<LGATextGroupBoxImp>},
    {FourCC("iwnh"), "LGAWindowHeaderImp", Plain<LGAWindowHeaderImp>},
};

// Used only when Appearance is present. The scroll bar ID gets the Appearance tracking
// implementation, and 'iclk', which the base grayscale table lacks, gets any implementation at
// all.
const Entry kGAImpClassesWithAppearance[] = {
    {FourCC("isba"), "LAMTrackActionImp", Plain<LAMTrackActionImp>},
    {FourCC("iclk"), "LAMControlImp", Plain<LAMControlImp>},
};

// Without Appearance the scroll bar uses the standard implementation, and no 'iclk' class is
// registered.
const Entry kGAImpClassesWithoutAppearance[] = {
    {FourCC("isba"), "LStdScrollBarImp", Plain<LStdScrollBarImp>},
};

// Classes with no implementation split, registered by both sets after the implementation tables.
const Entry kOtherClasses[] = {
    {FourCC("rgpv"), "LRadioGroupView", Plain<LRadioGroupView>},
    {FourCC("mpvw"), "LMultiPanelView", Plain<LMultiPanelView>},
    {FourCC("sclv"), "LScrollerView", Plain<LScrollerView>},
    {FourCC("wtha"), "LWindowThemeAttachment", Plain<LWindowThemeAttachment>},
    {FourCC("dlog"), "LDialogBox", Plain<LDialogBox>},
    {FourCC("cswt"), "LGAColorSwatchControl", Plain<LGAColorSwatchControl>},
    {FourCC("gfbd"), "LGAFocusBorder", Plain<LGAFocusBorder>},
};

// Calls each row's function with the row's ID, reading the function at the moment of the call.
// Rows still null are skipped, so a later SupplyClass takes effect only after another registration
// pass.
void RegisterTable(std::span<const Entry> table) {
  for (const Entry& e : table)
    if (e.registerClass) e.registerClass(e.classID);
}

}  // namespace

// Each accessor returns the live table, so rows filled by SupplyClass show up in spans taken
// later.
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

// Fills every empty row with this ID in the two writable tables and leaves filled rows alone, so
// the first supplier wins and an ID found in neither table is ignored. For example,
// SupplyClass(FourCC("comb"), f) sets the LComboBox row, and a second call for 'comb' changes
// nothing.
void UControlRegistry::SupplyClass(ClassIDT classID, void (*registerClass)(ClassIDT)) {
  for (Entry& e : kAbstractionClasses)
    if (e.classID == classID && !e.registerClass) e.registerClass = registerClass;
  for (Entry& e : kAMImpClasses)
    if (e.classID == classID && !e.registerClass) e.registerClass = registerClass;
}

// The default registration is the Appearance set.
void UControlRegistry::RegisterClasses() { RegisterAMClasses(); }

// Calls RegisterAppearanceClient before any class is registered, then registers the abstractions,
// the Appearance implementations and the other classes, in that order.
void UControlRegistry::RegisterAMClasses() {
  RegisterAppearanceClient();
  RegisterAMAbstractionClasses();
  RegisterAMImpClasses();
  RegisterOther();
}

// Same order as the Appearance set, without the client call, and with the grayscale
// implementations.
void UControlRegistry::RegisterGAClasses() {
  RegisterAMAbstractionClasses();
  RegisterGAImpClasses();
  RegisterOther();
}

// Both sets share this abstraction table; only the implementation table differs between them.
void UControlRegistry::RegisterAMAbstractionClasses() { RegisterTable(kAbstractionClasses); }

// Registers the Appearance implementations, skipping the program's rows not yet supplied.
void UControlRegistry::RegisterAMImpClasses() { RegisterTable(kAMImpClasses); }

// Registers the base grayscale table first, then one of two small tables chosen by whether the
// environment reports Appearance.
void UControlRegistry::RegisterGAImpClasses() {
  RegisterTable(kGAImpClasses);
  // Both small tables bind 'isba', so exactly one scroll bar implementation is registered.
  if (UEnvironment::HasFeature(env_HasAppearance)) RegisterTable(kGAImpClassesWithAppearance);
  else RegisterTable(kGAImpClassesWithoutAppearance);
}

// Registers the classes in kOtherClasses; this runs last in both sets.
void UControlRegistry::RegisterOther() { RegisterTable(kOtherClasses); }
