/*
 * Lists the application's own layout classes as entries of class ID, name and registration
 * function, hands that list out as a read-only span, and registers its entries in table order. A
 * second group of control classes built above the framework goes to the control registry instead,
 * which calls the supplied functions itself. That hand-over must happen before the registry's
 * first registration. Each registration function is given the entry's own ID, so one template
 * instance can serve any ID.
 */
#include "application/AppClassTable.h"

#include "application/CCMURLAttachment.h"
#include "application/CCMWindowAttachment.h"
#include "application/CDemoDataBrowser.h"
#include "application/CURLCaption.h"
#include "filedialogs/CNavDataBrowser.h"
#include "filedialogs/LAMNAVDataBrowserimp.h"
#include "filedialogs/LDataNAVBrowser.h"
#include "filedialogs/LEditTextNav.h"
#include "filedialogs/LVolumeTable.h"
#include "filedialogs/LWindowNavAskRevert.h"
#include "filedialogs/LWindowNavAskSave.h"
#include "filedialogs/LWindowNavChoose.h"
#include "filedialogs/LWindowNavSave.h"
#include "framework/LRadioGroup.h"

#include "framework/LCMAttachment.h"
#include "framework/LDataBrowser.h"
#include "framework/LDataBrowserImp.h"
#include "framework/LMLTEPane.h"
#include "framework/LPageController.h"
#include "framework/LPicture.h"
#include "framework/LTabGroup.h"
#include "framework/LTextEditView.h"
#include "framework/LUndoer.h"
#include "framework/LView.h"
#include "framework/LWindow.h"
#include "framework/LWindowThemeAttachment.h"
#include "framework/URegistrar.h"
#include "graphs/GLPane.h"
#include "graphs/GLPaneShape.h"
#include "graphs/GLPaneShape_CART.h"
#include "graphs/GLPaneShape_PARAM.h"
#include "graphs/Graph2D.h"
#include "graphs/Graph2D_CART.h"
#include "graphs/Graph2D_INE.h"
#include "graphs/Graph2D_PARAM.h"
#include "graphs/Graph2D_POL.h"
#include "framework/UControlRegistry.h"
#include "toolkit/Dial.h"
#include "toolkit/DisclosureButtonControl.h"
#include "toolkit/DisclosureButtonControlimp.h"
#include "toolkit/LAMComboBoximp.h"
#include "toolkit/LAMRoundButtonControlimp.h"
#include "toolkit/LAMSearchFieldimp.h"
#include "toolkit/LComboBox.h"
#include "toolkit/LComboPop.h"
#include "toolkit/LRoundButtonControl.h"
#include "toolkit/LSearchField.h"
#include "toolkit/LAMColumnDataBrowserimp.h"
#include "toolkit/LApplicationIcon.h"
#include "toolkit/LDataColumnBrowser.h"
#include "toolkit/LSliderBoxPane.h"
#include "toolkit/LWindowDrawer.h"
#include "toolkit/LToolbarView.h"
#include "toolkit/LWindowSheet.h"
#include "toolkit/LWindowToolbar.h"
#include "toolkit/bigDonutSlider.h"

namespace application {
namespace {

// Registers T under the given ID with no implementation class. The table's function pointers point
// at instances of this template, so its signature must stay void(ClassIDT).
template <class T>
void Register(ClassIDT id) {
  URegistrar::RegisterClass<T>(id);
}

// A control pane, built with the implementation its layout names or its class's default.
template <class T>
void RegisterWithImp(ClassIDT id) {
  // Only the LDataBrowser and CDemoDataBrowser entries use this, so each T here must declare
  // imp_class_ID.
  URegistrar::RegisterClassWithImp<T>(id, T::imp_class_ID);
}

// A static text, always built with the static text implementation the registry holds.
template <class T>
void RegisterStaticText(ClassIDT id) {
  // Used only by the CURLCaption entry, so T must declare imp_ID.
  URegistrar::RegisterClassWithImp<T>(id, T::imp_ID);
}


// Entries run top to bottom in RegisterAppClasses. An ID is written either as the class's class_ID
// or as a FourCC literal. The name is not used when registering, which goes by the ID alone. Dial
// and bigDonutSlider supply their own static RegisterClass, which must match the entry's function
// type. Every entry shown has a registration: 34 in all, counting the two repeated toolbar
// entries.
const AppClassEntry kTable[] = {
    {LRadioGroup::class_ID, "LRadioGroup", &Register<LRadioGroup>},
    {LWindowSheet::class_ID, "LWindowSheet", &Register<LWindowSheet>},
    {FourCC("tabg"), "LTabGroup", &Register<LTabGroup>},
    {FourCC("view"), "LView", &Register<LView>},
    {FourCC("pict"), "LPicture", &Register<LPicture>},
    {FourCC("wind"), "LWindow", &Register<LWindow>},
    {FourCC("undo"), "LUndoer", &Register<LUndoer>},
    {FourCC("txtv"), "LTextEditView", &Register<LTextEditView>},
    {FourCC("pctl"), "LPageController", &Register<LPageController>},
    {FourCC("wtha"), "LWindowThemeAttachment", &Register<LWindowThemeAttachment>},
    {FourCC("cmat"), "LCMAttachment", &Register<LCMAttachment>},
    {CCMWindowAttachment::class_ID, "CCMWindowAttachment", &Register<CCMWindowAttachment>},
    {CURLCaption::class_ID, "CURLCaption", &RegisterStaticText<CURLCaption>},
    {CCMURLAttachment::class_ID, "CCMURLAttachment", &Register<CCMURLAttachment>},
    {LWindowToolbar::class_ID, "LWindowToolbar", &Register<LWindowToolbar>},
    {LToolbarView::class_ID, "LToolbarView", &Register<LToolbarView>},
    {LWindowDrawer::class_ID, "LWindowDrawer", &Register<LWindowDrawer>},
    {GLPane::class_ID, "GLPane", &Register<GLPane>},
    {GLPaneShape::class_ID, "GLPaneShape", &Register<GLPaneShape>},
    {GLPaneShape_PARAM::class_ID, "GLPaneShape_PARAM", &Register<GLPaneShape_PARAM>},
    {GLPaneShape_CART::class_ID, "GLPaneShape_CART", &Register<GLPaneShape_CART>},
    {LWindowToolbar::class_ID, "LWindowToolbar", &Register<LWindowToolbar>},  // again
    {LToolbarView::class_ID, "LToolbarView", &Register<LToolbarView>},        // again
    {Graph2D::class_ID, "Graph2D", &Register<Graph2D>},
    {Graph2D_CART::class_ID, "Graph2D_CART", &Register<Graph2D_CART>},
    {Graph2D_PARAM::class_ID, "Graph2D_PARAM", &Register<Graph2D_PARAM>},
    {Graph2D_INE::class_ID, "Graph2D_INE", &Register<Graph2D_INE>},
    {Graph2D_POL::class_ID, "Graph2D_POL", &Register<Graph2D_POL>},
    {FourCC("dbrw"), "LDataBrowser", &RegisterWithImp<LDataBrowser>},
    {FourCC("idbr"), "LDataBrowserImp", &Register<LDataBrowserImp>},
    {CDemoDataBrowser::class_ID, "CDemoDataBrowser", &RegisterWithImp<CDemoDataBrowser>},
    {FourCC("dial"), "Dial", &Dial::RegisterClass},
    {FourCC("donu"), "bigDonutSlider", &bigDonutSlider::RegisterClass},
    {FourCC("mlte"), "LMLTEPane", &Register<LMLTEPane>},
};

}  // namespace

// The span views the static array directly, so it stays valid for the whole run of the program.
std::span<const AppClassEntry> AppClassTable() { return kTable; }

// Each call hands the control registry a class ID together with the function that registers that
// class under an ID.
void SupplyControlRegistryClasses() {
  // The column browser, its implementation, the splitter and the application icon.
  UControlRegistry::SupplyClass(LDataColumnBrowser::class_ID, &LDataColumnBrowser::RegisterClass);
  UControlRegistry::SupplyClass(LAMColumnDataBrowserimp::class_ID,
                                &LAMColumnDataBrowserimp::RegisterClass);
  UControlRegistry::SupplyClass(LSliderBoxPane::class_ID, &LSliderBoxPane::RegisterClass);
  UControlRegistry::SupplyClass(LApplicationIcon::class_ID, &LApplicationIcon::RegisterClass);
  // The disclosure and round buttons, the combo box with its list, the search field, and
  // their implementations.
  UControlRegistry::SupplyClass(DisclosureButtonControl::class_ID,
                                &DisclosureButtonControl::RegisterClass);
  UControlRegistry::SupplyClass(DisclosureButtonControlimp::class_ID,
                                &DisclosureButtonControlimp::RegisterClass);
  UControlRegistry::SupplyClass(LRoundButtonControl::class_ID,
                                &LRoundButtonControl::RegisterClass);
  UControlRegistry::SupplyClass(LAMRoundButtonControlimp::class_ID,
                                &LAMRoundButtonControlimp::RegisterClass);
  UControlRegistry::SupplyClass(LComboBox::class_ID, &LComboBox::RegisterClass);
  UControlRegistry::SupplyClass(LComboPop::class_ID, &LComboPop::RegisterClass);
  UControlRegistry::SupplyClass(LAMComboBoximp::class_ID, &LAMComboBoximp::RegisterClass);
  UControlRegistry::SupplyClass(LSearchField::class_ID, &LSearchField::RegisterClass);
  UControlRegistry::SupplyClass(LAMSearchFieldimp::class_ID, &LAMSearchFieldimp::RegisterClass);
  // The file browser under its two class IDs, its implementation, and the file-name field.
  UControlRegistry::SupplyClass(LDataNAVBrowser::class_ID, &LDataNAVBrowser::RegisterClass);
  // CNavDataBrowser is the second of the file browser's two class IDs and is supplied with its own
  // RegisterClass.
  UControlRegistry::SupplyClass(CNavDataBrowser::class_ID, &CNavDataBrowser::RegisterClass);
  // Unlike its neighbours, this implementation is supplied with the generic registrar template
  // rather than a RegisterClass of its own class; both have the shape void(ClassIDT).
  UControlRegistry::SupplyClass(LAMNAVDataBrowserimp::class_ID,
                                &URegistrar::RegisterClass<LAMNAVDataBrowserimp>);
  UControlRegistry::SupplyClass(LEditTextNav::class_ID, &LEditTextNav::RegisterClass);
  // The file dialogs: the save sheet, the ask-save and ask-revert sheets, the open window.
  UControlRegistry::SupplyClass(LWindowNavSave::class_ID, &LWindowNavSave::RegisterClass);
  UControlRegistry::SupplyClass(LWindowNavAskSave::class_ID, &LWindowNavAskSave::RegisterClass);
  UControlRegistry::SupplyClass(LWindowNavAskRevert::class_ID, &LWindowNavAskRevert::RegisterClass);
  UControlRegistry::SupplyClass(LWindowNavChoose::class_ID, &LWindowNavChoose::RegisterClass);
  // The places list of the open window and the save sheet.
  UControlRegistry::SupplyClass(LVolumeTable::class_ID, &LVolumeTable::RegisterClass);
}

// Counts a registration only when the entry has a function. With the table as shown that is every
// entry, so the answer is 34. The two repeated toolbar IDs are counted twice, although the later
// registration replaces the earlier one.
int RegisterAppClasses() {
  int registered = 0;
  for (const AppClassEntry& entry : kTable) {
    // A skipped entry neither registers nor counts.
    if (!entry.registerClass) continue;
    entry.registerClass(entry.classID);
    ++registered;
  }
  return registered;
}

}  // namespace application
