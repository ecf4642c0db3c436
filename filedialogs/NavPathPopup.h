// The browser's path popup (pane 5): the shown folder, each folder above it, and the
// volume, from the innermost to the volume. For a file the list starts at its folder.
#pragma once

#include <functional>
#include <vector>

#include "framework/FrameworkTypes.h"
#include "toolbox/files/Files.h"
#include "toolbox/menus/Menus.h"

class LPane;
class LPopupButton;

namespace filedialogs {

struct PathPopupEntry {
  FSSpec place;   // the folder or the volume's root folder the item stands for
  bool isVolume;  // the last item: the volume name and the volume's icon
};

// The items of the popup for a place.
std::vector<PathPopupEntry> PathPopupEntries(const FSSpec& spec);

// Gives a menu item its icon (the folder's, or the volume's).
using PathPopupIconProc = std::function<void(MenuRef menu, SInt16 item, const PathPopupEntry&)>;

// The icon of a popup item: the volume's (a hard disk, or removable media when the volume
// can be ejected) for the last item, the folder's for the others.
void PathPopupIcon(MenuRef menu, SInt16 item, const PathPopupEntry& entry);
// The system icon type PathPopupIcon gives an entry.
OSType PathPopupIconType(const PathPopupEntry& entry);

// Shows the popup and refills its menu, the items with their icons; its current item is
// left as it is. Throws 'nilP' when `popup` is null. Names go in as plain text, so a
// folder called "(A" or "B;C" keeps its name in the menu.
void SetupPopup(LPopupButton* popup, const FSSpec& spec,
                const PathPopupIconProc& icon = &PathPopupIcon);
void FillPathMenu(MenuRef menu, const FSSpec& spec, const PathPopupIconProc& icon = {});

// A pane of the window that holds `pane` (the browser), by pane ID; null when none.
LPane* FindWindowPane(const LPane* pane, PaneIDT paneID);
// Refills the path popup (pane 5) of the browser's window for a place, with the items'
// icons. Throws 'nilP' when the window has no pane 5.
void SetupBrowserPopup(LPane* browser, const FSSpec& spec);
// What ends every show of a place: the whole browser pane is redrawn, the path popup is
// refilled for the place, and the window must hold the places list (pane 45): without it
// the show ends with 'nilP', after the place was shown.
void FinishShow(LPane* browser, const FSSpec& spec);

// The folder that holds `spec` (its name and its own parent); false when the catalogue
// cannot find it.
bool HoldingFolder(const FSSpec& spec, FSSpec& folder);
// The root folder of a volume (parent fsRtParID, the volume name); an error when the
// volume is unknown.
OSErr VolumeRootSpec(SInt32 volume, FSSpec& root);

}  // namespace filedialogs
