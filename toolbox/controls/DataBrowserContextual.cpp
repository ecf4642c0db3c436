// The Data Browser's contextual menu: a Control-click (or the right button) on the browser
// selects the item under it when that item is not selected yet, asks the client for a menu,
// shows it at the click and tells the client what was chosen.
#include "toolbox/appleevents/AEDataModel.h"
#include "toolbox/base/MacRoman.h"
#include "toolbox/controls/DataBrowserState.h"
#include "toolbox/events/CarbonEvents.h"
#include "toolbox/menus/Menus.h"
#include "toolbox/quickdraw/QuickDraw.h"

namespace toolbox::controls::db {

OSStatus ContextualMenuClick(ControlRef control, Point where, Boolean* menuDisplayed) {
  if (menuDisplayed) *menuDisplayed = false;
  Browser* b = BrowserOf(control);
  if (!b || !b->callbacks.u.getContextualMenuCallback) return eventNotHandledErr;
  if (!IsControlActive(control) || !IsControlEnabled(control)) return eventNotHandledErr;
  Rect bounds;
  GetControlBounds(control, &bounds);
  if (!PtInRect(where, &bounds)) return eventNotHandledErr;
  // The menu is about the selection: a click on an item outside it selects that item alone.
  const DataBrowserItemID item = ItemAtPoint(*b, where, nullptr, nullptr, nullptr);
  if (item != kDataBrowserNoItem && !b->nodes[item].selected) {
    Select(*b, {item}, kDataBrowserItemsAssign);
    Redraw(*b);
  }
  const DataBrowserGetContextualMenuUPP getMenu = b->callbacks.u.getContextualMenuCallback;
  MenuRef menu = nullptr;
  UInt32 helpType = kCMHelpItemNoHelp;
  std::string helpText;
  AEDesc selection{typeNull, nullptr};
  getMenu(control, &menu, &helpType, &helpText, &selection);
  if (!menu) {
    AEDisposeDesc(&selection);
    return noErr;
  }
  Point global = where;
  if (WindowRef w = GetControlOwner(control); w && IsValidWindowPtr(w)) {
    GrafPtr saved = nullptr;
    GetPort(&saved);
    SetPortWindowPort(w);
    LocalToGlobal(&global);
    SetPort(saved);
  }
  const std::string help = toolbox::text::UTF8ToMacRoman(helpText);
  Str255 helpItem = {0};
  helpItem[0] = static_cast<unsigned char>(help.size() > 255 ? 255 : help.size());
  for (std::size_t i = 0; i < helpItem[0]; ++i) helpItem[i + 1] = static_cast<unsigned char>(help[i]);
  UInt32 selectionType = kCMNothingSelected;
  MenuID menuID = 0;
  MenuItemIndex menuItem = 0;
  ContextualMenuSelect(menu, global, false, helpType, helpItem, &selection, &selectionType,
                       &menuID, &menuItem);
  if (menuDisplayed) *menuDisplayed = true;
  AEDisposeDesc(&selection);
  // The client may have let the browser go while its menu was up.
  b = BrowserOf(control);
  if (b && b->callbacks.u.selectContextualMenuCallback)
    b->callbacks.u.selectContextualMenuCallback(control, menu, selectionType, menuID, menuItem);
  return noErr;
}

}  // namespace toolbox::controls::db
