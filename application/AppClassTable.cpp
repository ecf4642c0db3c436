#include "application/AppClassTable.h"

#include "framework/LUndoer.h"
#include "framework/LView.h"
#include "framework/LWindow.h"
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

namespace application {
namespace {

template <class T>
void Register(ClassIDT id) {
  URegistrar::RegisterClass<T>(id);
}

constexpr void (*kNotYetBuilt)(ClassIDT) = nullptr;

const AppClassEntry kTable[] = {
    {FourCC("radg"), "LRadioGroup", kNotYetBuilt},
    {FourCC("winS"), "LWindowSheet", kNotYetBuilt},
    {FourCC("tabg"), "LTabGroup", kNotYetBuilt},
    {FourCC("view"), "LView", &Register<LView>},
    {FourCC("pict"), "LPicture", kNotYetBuilt},
    {FourCC("wind"), "LWindow", &Register<LWindow>},
    {FourCC("undo"), "LUndoer", &Register<LUndoer>},
    {FourCC("txtv"), "LTextEditView", kNotYetBuilt},
    {FourCC("pctl"), "LPageController", kNotYetBuilt},
    {FourCC("wtha"), "LWindowThemeAttachment", kNotYetBuilt},
    {FourCC("cmat"), "LCMAttachment", kNotYetBuilt},
    {FourCC("Cmaw"), "CCMWindowAttachment", kNotYetBuilt},
    {FourCC("UrlC"), "CURLCaption", kNotYetBuilt},
    {FourCC("Cu2C"), "CCMURLAttachment", kNotYetBuilt},
    {FourCC("winT"), "LWindowToolbar", kNotYetBuilt},
    {FourCC("vieT"), "LToolbarView", kNotYetBuilt},
    {FourCC("winD"), "LWindowDrawer", kNotYetBuilt},
    {GLPane::class_ID, "GLPane", &Register<GLPane>},
    {GLPaneShape::class_ID, "GLPaneShape", &Register<GLPaneShape>},
    {GLPaneShape_PARAM::class_ID, "GLPaneShape_PARAM", &Register<GLPaneShape_PARAM>},
    {GLPaneShape_CART::class_ID, "GLPaneShape_CART", &Register<GLPaneShape_CART>},
    {FourCC("winT"), "LWindowToolbar", kNotYetBuilt},  // again, the same class
    {FourCC("vieT"), "LToolbarView", kNotYetBuilt},    // again, the same class
    {Graph2D::class_ID, "Graph2D", &Register<Graph2D>},
    {Graph2D_CART::class_ID, "Graph2D_CART", &Register<Graph2D_CART>},
    {Graph2D_PARAM::class_ID, "Graph2D_PARAM", &Register<Graph2D_PARAM>},
    {Graph2D_INE::class_ID, "Graph2D_INE", &Register<Graph2D_INE>},
    {Graph2D_POL::class_ID, "Graph2D_POL", &Register<Graph2D_POL>},
    {FourCC("dbrw"), "LDataBrowser", kNotYetBuilt},
    {FourCC("idbr"), "LDataBrowserImp", kNotYetBuilt},
    {FourCC("DBRW"), "CDemoDataBrowser", kNotYetBuilt},
    {FourCC("dial"), "Dial", kNotYetBuilt},
    {FourCC("donu"), "bigDonutSlider", kNotYetBuilt},
    {FourCC("mlte"), "LMLTEPane", kNotYetBuilt},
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
