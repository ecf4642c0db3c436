#include "application/AppClassTable.h"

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
#include "toolkit/Dial.h"
#include "toolkit/LWindowDrawer.h"
#include "toolkit/LToolbarView.h"
#include "toolkit/LWindowSheet.h"
#include "toolkit/LWindowToolbar.h"
#include "toolkit/bigDonutSlider.h"

namespace application {
namespace {

template <class T>
void Register(ClassIDT id) {
  URegistrar::RegisterClass<T>(id);
}

// A control pane, built with the implementation its layout names or its class's default.
template <class T>
void RegisterWithImp(ClassIDT id) {
  URegistrar::RegisterClassWithImp<T>(id, T::imp_class_ID);
}

constexpr void (*kNotYetBuilt)(ClassIDT) = nullptr;

const AppClassEntry kTable[] = {
    {FourCC("radg"), "LRadioGroup", kNotYetBuilt},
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
    {FourCC("Cmaw"), "CCMWindowAttachment", kNotYetBuilt},
    {FourCC("UrlC"), "CURLCaption", kNotYetBuilt},
    {FourCC("Cu2C"), "CCMURLAttachment", kNotYetBuilt},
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
    {FourCC("DBRW"), "CDemoDataBrowser", kNotYetBuilt},
    {FourCC("dial"), "Dial", &Dial::RegisterClass},
    {FourCC("donu"), "bigDonutSlider", &bigDonutSlider::RegisterClass},
    {FourCC("mlte"), "LMLTEPane", &Register<LMLTEPane>},
};

}  // namespace

std::span<const AppClassEntry> AppClassTable() { return kTable; }

int RegisterAppClasses() {
  int registered = 0;
  for (const AppClassEntry& entry : kTable) {
    if (!entry.registerClass) continue;
    entry.registerClass(entry.classID);
    ++registered;
  }
  return registered;
}

}  // namespace application
