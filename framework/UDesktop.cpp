/*
 * Places framework windows in three layers: modal, floating and regular. The Window Manager's
 * window list is the only record of their order, and searches walk it front to back, keeping only
 * windows that have an LWindow. Making a window turns the LWindow attributes and the template's
 * procID into a window class and Carbon attributes, and uses a definition registered for that
 * procID when there is one. The file-wide foreground flag gates every floater activation, and
 * showing or hiding a modal window turns the floaters off or back on.
 */
#include "framework/UDesktop.h"

#include <map>
#include <vector>

#include "framework/LWindow.h"
#include "framework/UDebugging.h"
#include "toolbox/memory/MacMemory.h"
#include "toolbox/quickdraw/QDPen.h"
#include "toolbox/quickdraw/QDPorts.h"
#include "toolbox/resources/Resources.h"

namespace {

bool gInForeground = true;

// Built on first use, so it exists whenever a definition is first set or looked up; it holds one
// definition per procID.
std::map<SInt16, WindowDefUPP>& Definitions() {
  static std::map<SInt16, WindowDefUPP> defs;
  return defs;
}

// Visible framework windows, front to back.
std::vector<LWindow*> FrameworkWindows(bool visibleOnly) {
  // With visibleOnly false, hidden windows are included, as Suspend and the deactivation paths
  // need.
  std::vector<LWindow*> out;
  for (WindowRef w = GetWindowList(); w; w = GetNextWindow(w)) {
    if (visibleOnly && !IsWindowVisible(w)) continue;
    if (LWindow* lw = LWindow::FetchWindowObject(w)) out.push_back(lw);
  }
  return out;
}

// Hidden windows never count, so a hidden modal window does not satisfy FetchTopModal.
LWindow* FirstWith(UInt32 attribute) {
  for (LWindow* w : FrameworkWindows(true))
    if (w->HasAttribute(attribute)) return w;
  return nullptr;
}

bool IsFloating(const LWindow* w) { return w->HasAttribute(windAttr_Floating); }

// Floating windows are active while the program is in front and no modal window is up.
void ActivateFloaters() {
  // In HideDeskWindow this runs after the hide, so if another modal window is still in front the
  // floaters stay inactive.
  if (!gInForeground || UDesktop::FrontWindowIsModal()) return;
  for (LWindow* w : FrameworkWindows(true))
    if (IsFloating(w) && w->IsVisible()) w->Activate();
}

void DeactivateFloaters() {
  for (LWindow* w : FrameworkWindows(false))
    if (IsFloating(w)) w->Deactivate();
}

SInt16 Read16(const unsigned char* p) { return SInt16((p[0] << 8) | p[1]); }

// The content colour (part 0) of the 'wctb' of that ID, when it has one.
bool ContentColor(ResIDT id, RGBColor& out) {
  // The resource is read as an 8-byte header with the entry count in its last two bytes, followed
  // by 8-byte entries: a part code, then red, green and blue, each big-endian. A missing or short
  // resource returns false and leaves `out` unchanged.
  Handle h = GetResource(FourCC("wctb"), id);
  if (!h) return false;
  const Size size = GetHandleSize(h);
  const auto* p = reinterpret_cast<const unsigned char*>(*h);
  if (size < 8) return false;
  const int count = Read16(p + 6);
  // The count is trusted only as far as the handle reaches. With size 24 and a count of 3, the
  // entries at 8 and 16 are read, and the third, which would need 32 bytes, is not.
  for (int i = 0; i < count && 8 + (i + 1) * 8 <= size; ++i) {
    const unsigned char* e = p + 8 + i * 8;
    if (Read16(e) != 0) continue;
    out = RGBColor{UInt16(Read16(e + 2)), UInt16(Read16(e + 4)), UInt16(Read16(e + 6))};
    return true;
  }
  return false;
}

}  // namespace

// ---- Finding ---------------------------------------------------------------------------------

LWindow* UDesktop::FetchTopRegular() { return FirstWith(windAttr_Regular); }
LWindow* UDesktop::FetchTopModal() { return FirstWith(windAttr_Modal); }
LWindow* UDesktop::FetchTopFloater() { return FirstWith(windAttr_Floating); }

LWindow* UDesktop::FetchBottomFloater() {
  LWindow* last = nullptr;
  for (LWindow* w : FrameworkWindows(true))
    if (IsFloating(w)) last = w;
  return last;
}

Boolean UDesktop::FrontWindowIsModal() {
  LWindow* front = LWindow::FetchWindowObject(FrontWindow());
  return front && front->HasAttribute(windAttr_Modal);
}

// The window is compared only within its own layer, so a floater and a regular window can both be
// selected at once; the modal attribute is tested first.
Boolean UDesktop::WindowIsSelected(const LWindow* window) {
  if (!window) return false;
  if (window->HasAttribute(windAttr_Modal)) return FetchTopModal() == window;
  if (window->HasAttribute(windAttr_Floating)) return FetchTopFloater() == window;
  return FetchTopRegular() == window;
}

// ---- Making ----------------------------------------------------------------------------------

SDeskWindowKind UDesktop::CalcDeskWindowKind(UInt32 attr, SInt16 procID) {
  // The class is modal ahead of floating ahead of document. Modal plus CloseBox gives the movable
  // modal class, no Carbon attributes and modalCloseBoxRefused; Floating plus CloseBox gives the
  // collapse-box and close-box attributes.
  SDeskWindowKind k;
  if (attr & windAttr_Modal) k.windowClass = kMovableModalWindowClass;
  else if (attr & windAttr_Floating) k.windowClass = kFloatingWindowClass;
  else k.windowClass = kDocumentWindowClass;
  const bool modal = k.windowClass == kMovableModalWindowClass;
  k.carbonAttributes = modal ? 0 : kWindowCollapseBoxAttribute;
  if (attr & windAttr_Resizable) k.carbonAttributes |= kWindowResizableAttribute;
  if (attr & windAttr_CloseBox) {
    if (modal) k.modalCloseBoxRefused = true;
    else k.carbonAttributes |= kWindowCloseBoxAttribute;
  }
  if (attr & windAttr_Zoomable) {
    if (modal) k.modalZoomBoxRefused = true;
    else k.carbonAttributes |= kWindowFullZoomAttribute;
  }
  // The side-title variants of the floating definition procedures have the 8 bit set.
  if (k.windowClass == kFloatingWindowClass && (procID & 0x0008))
    k.carbonAttributes |= kWindowSideTitlebarAttribute;
  // The procID overrides the class taken from the attributes: the metal box becomes a document
  // window with `metal` set, and the plain floating box becomes floating.
  switch (procID) {
    case wdefProc_MetalBox:
      k.metal = true;
      k.windowClass = kDocumentWindowClass;
      break;
    case wdefProc_PlainFloatingBox:
      k.windowClass = kFloatingWindowClass;
      break;
    default:
      break;
  }
  return k;
}

void UDesktop::SetWindowDefinition(SInt16 procID, WindowDefUPP definition) {
  if (definition) Definitions()[procID] = definition;
  else Definitions().erase(procID);
}

WindowDefUPP UDesktop::GetWindowDefinition(SInt16 procID) {
  auto it = Definitions().find(procID);
  return it == Definitions().end() ? nullptr : it->second;
}

// A registered definition makes a custom window; otherwise the standard window of the class is
// made. Either call's status is returned unchanged.
OSStatus UDesktop::CreateWindowForProcID(SInt16 procID, WindowClass windowClass,
                                         WindowAttributes attributes, const Rect& bounds,
                                         WindowRef* outWindow) {
  if (WindowDefUPP def = GetWindowDefinition(procID)) {
    WindowDefSpec spec;
    spec.defType = kWindowDefProcPtr;
    spec.defProc = def;
    return CreateCustomWindow(&spec, windowClass, attributes, &bounds, outWindow);
  }
  return CreateNewWindow(windowClass, attributes, &bounds, outWindow);
}

// Unlisted codes give 0, which PositionWindow treats as leaving the window where it is.
// Parent-relative methods fall back to the matching main-screen method when there is no front
// window.
WindowPositionMethod UDesktop::PositionMethodFor(UInt16 code, Boolean hasFront) {
  switch (code) {
    case 0x280A: return kWindowCenterOnMainScreen;
    case 0x300A: return kWindowAlertPositionOnMainScreen;
    case 0x380A: return kWindowCascadeOnMainScreen;
    case 0x680A: return hasFront ? kWindowCenterOnParentWindowScreen : kWindowCenterOnMainScreen;
    case 0x700A:
      return hasFront ? kWindowAlertPositionOnParentWindowScreen : kWindowAlertPositionOnMainScreen;
    case 0x780A: return hasFront ? kWindowCascadeOnParentWindowScreen : kWindowCascadeOnMainScreen;
    case 0xA80A: return hasFront ? kWindowCenterOnParentWindow : kWindowCenterOnMainScreen;
    case 0xB00A: return hasFront ? kWindowAlertPositionOnParentWindow : kWindowAlertPositionOnMainScreen;
    case 0xB80A: return hasFront ? kWindowCascadeOnParentWindow : kWindowCascadeOnMainScreen;
    default: return 0;
  }
}

void UDesktop::PositionWindow(WindowRef window, UInt16 positioning) {
  // The window being placed is never its own parent; in that case the main-screen fallback
  // applies.
  WindowRef parent = FrontNonFloatingWindow();
  if (parent == window) parent = nullptr;
  const WindowPositionMethod method = PositionMethodFor(positioning, parent != nullptr);
  if (method != 0) RepositionWindow(window, parent, method);
}

WindowRef UDesktop::NewDeskWindow(LWindow* window, ResIDT WINDid, WindowRef behind) {
  ThrowIfNil_(window);
  // A movable modal window has neither a close box nor a zoom box.
  const SDeskWindowKind asked = CalcDeskWindowKind(window->GetAttributes(), 0);
  // This first pass uses procID 0 only to learn whether a modal window asked for a close or zoom
  // box. It reports that through AlertSignalAt, and the window is still made without those boxes.
  if (asked.modalCloseBoxRefused)
    UDebugging::AlertSignalAt("Modal window with close box not supported", __func__, __FILE__,
                              __LINE__);
  if (asked.modalZoomBoxRefused)
    UDebugging::AlertSignalAt("Modal window with zoom box not supported", __func__, __FILE__,
                              __LINE__);
  const SWindowTemplate t = framework::ReadWindowTemplate(WINDid);
  // The template's procID may change the class, and a metal result is kept on the LWindow as
  // windAttr_Metal.
  const SDeskWindowKind kind = CalcDeskWindowKind(window->GetAttributes(), t.procID);
  if (kind.metal) window->SetAttribute(windAttr_Metal);
  WindowRef mac = nullptr;
  ThrowIfOSStatus_(CreateWindowForProcID(t.procID, kind.windowClass, kind.carbonAttributes,
                                         t.bounds, &mac));
  ThrowIfNil_(mac);
  SetWTitle(mac, t.title);
  // A `behind` of -1 skips SendBehind.
  if (behind != reinterpret_cast<WindowRef>(-1)) SendBehind(mac, behind);
  PositionWindow(mac, t.positioning);
  RGBColor content;
  // Saving and restoring the port keeps the caller's drawing port unchanged while the new window's
  // back colour is set.
  if (ContentColor(WINDid, content)) {
    GrafPtr saved;
    GetPort(&saved);
    SetPortWindowPort(mac);
    RGBBackColor(&content);
    SetPort(saved);
  }
  return mac;
}

// ---- Order and visibility --------------------------------------------------------------------

void UDesktop::SelectDeskWindow(LWindow* window) {
  if (!window || !window->GetMacWindow()) return;
  SelectWindow(window->GetMacWindow());
  // The Window Manager's activate events cover the other layers; floating windows are
  // activated here.
  if (IsFloating(window) && window->IsVisible() && gInForeground && !FrontWindowIsModal())
    window->Activate();
}

void UDesktop::ShowDeskWindow(LWindow* window) {
  if (!window || !window->GetMacWindow()) return;
  ShowWindow(window->GetMacWindow());
  // Showing a modal window deactivates every floater, including hidden ones.
  if (IsFloating(window)) {
    if (gInForeground && !FrontWindowIsModal()) window->Activate();
  } else if (window->HasAttribute(windAttr_Modal)) {
    DeactivateFloaters();
  }
}

void UDesktop::HideDeskWindow(LWindow* window) {
  if (!window || !window->GetMacWindow()) return;
  // The floater is deactivated before it disappears.
  if (IsFloating(window)) window->Deactivate();
  HideWindow(window->GetMacWindow());
  if (window->HasAttribute(windAttr_Modal)) ActivateFloaters();
}

void UDesktop::DragDeskWindow(LWindow* window, const EventRecord& mouseDown) {
  if (!window || !window->GetMacWindow()) return;
  // With the command key held, the window is dragged without being brought forward.
  if (!(mouseDown.modifiers & cmdKey) && !WindowIsSelected(window)) SelectDeskWindow(window);
  DragWindow(window->GetMacWindow(), mouseDown.where, nullptr);
}

// ---- Background and foreground ---------------------------------------------------------------

void UDesktop::Suspend() {
  gInForeground = false;
  // The flag is cleared before the windows are told. A window with a sheet leaves the suspend to
  // its sheet, and Resume likewise skips such windows.
  for (LWindow* w : FrameworkWindows(false)) {
    // A window with a sheet up suspends through its sheet.
    if (LWindow* sheet = w->GetSheetChild()) sheet->Suspend();
    else w->Suspend();
  }
}

void UDesktop::Resume() {
  gInForeground = true;
  for (LWindow* w : FrameworkWindows(false)) {
    if (!w->GetSheetChild()) w->Resume();
  }
  // The top modal window, or failing that the top regular one, is brought forward; if it has a
  // sheet, the sheet is selected instead.
  LWindow* front = FetchTopModal();
  if (!front) front = FetchTopRegular();
  if (!front) return;
  if (LWindow* sheet = front->GetSheetChild()) sheet->Select();
  else front->Activate();
}

void UDesktop::Deactivate() {
  for (LWindow* w : FrameworkWindows(false))
    if (w->IsActive()) w->Deactivate();
}

// Floaters are activated first, then the front window or its sheet.
void UDesktop::Activate() {
  if (!gInForeground) return;
  for (LWindow* w : FrameworkWindows(true))
    if (IsFloating(w) && !FrontWindowIsModal()) w->Activate();
  LWindow* front = FetchTopModal();
  if (!front) front = FetchTopRegular();
  if (!front) return;
  if (LWindow* sheet = front->GetSheetChild()) sheet->Activate();
  else front->Activate();
}

Boolean UDesktop::IsInForeground() { return gInForeground; }
// Sets the flag only; no window is activated or deactivated.
void UDesktop::SetInForeground(Boolean inFront) { gInForeground = inFront; }
