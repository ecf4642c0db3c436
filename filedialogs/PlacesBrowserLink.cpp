/*
 * Lets the places list reach its window: the window is found through the pane's port, and panes
 * are looked up by ID in it. The browser and the open and save dialogs are reached by
 * dynamic_cast, each only when its header exists at build time.
 */
#include "filedialogs/PlacesBrowserLink.h"

#include "framework/LWindow.h"

#if __has_include("filedialogs/LDataNAVBrowser.h")
#include "filedialogs/LDataNAVBrowser.h"
#define PLACES_HAVE_BROWSER 1
#endif
#if __has_include("filedialogs/LWindowNavChoose.h")
#include "filedialogs/LWindowNavChoose.h"
#define PLACES_HAVE_CHOOSE 1
#endif
#if __has_include("filedialogs/LWindowNavSave.h")
#include "filedialogs/LWindowNavSave.h"
#define PLACES_HAVE_SAVE 1
#endif

namespace filedialogs::places {

LWindow* WindowOf(const LPane& pane) {
  GrafPtr port = pane.GetMacPort();
  // A pane with no port has no window.
  return port ? LWindow::FetchWindowObject(GetWindowFromPort(port)) : nullptr;
}

LPane* FindWindowPane(const LPane& pane, PaneIDT id) {
  LWindow* window = WindowOf(pane);
  return window ? window->FindPaneByID(id) : nullptr;
}

bool ShowInBrowser(const LPane& pane, const FSSpec& folder) {
#ifdef PLACES_HAVE_BROWSER
  auto* browser = dynamic_cast<LDataNAVBrowser*>(FindWindowPane(pane, FourCC("BRON")));
  if (!browser) return false;
  // FocusDraw comes first, so the browser's drawing during SetFSSpec goes to its own port.
  browser->FocusDraw();
  browser->SetFSSpec(folder);
  return true;
#else
  (void)pane;
  (void)folder;
  return false;
#endif
}

bool RebuildPlaces(const LPane& pane) {
  LWindow* window = WindowOf(pane);
#ifdef PLACES_HAVE_SAVE
  if (auto* save = dynamic_cast<LWindowNavSave*>(window)) {
    save->CreateTheVolume();
    return true;
  }
#endif
#ifdef PLACES_HAVE_CHOOSE
  if (auto* choose = dynamic_cast<LWindowNavChoose*>(window)) {
    choose->CreateTheVolume();
    return true;
  }
#endif
  (void)window;
  return false;
}

}  // namespace filedialogs::places
