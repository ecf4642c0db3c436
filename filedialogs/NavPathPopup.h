// The browser's path popup (pane 5): the shown folder, each folder above it, and the
// volume, from the innermost to the volume. For a file the list starts at its folder.
#pragma once

#include <functional>
#include <vector>

#include "toolbox/files/Files.h"
#include "toolbox/menus/Menus.h"

class LPopupButton;

namespace filedialogs {

struct PathPopupEntry {
  FSSpec place;   // the folder or the volume's root folder the item stands for
  bool isVolume;  // the last item: the volume name and the volume's icon
};

// The items of the popup for a place.
std::vector<PathPopupEntry> PathPopupEntries(const FSSpec& spec);

// Gives a menu item its icon (the folder's, or the volume's); the dialogs supply one where
// file icons are drawn.
using PathPopupIconProc = std::function<void(MenuRef menu, SInt16 item, const PathPopupEntry&)>;

// Shows the popup and refills its menu; its current item is left as it is. Throws 'nilP'
// when `popup` is null. Names go in as plain text, so a folder called "(A" or "B;C" keeps
// its name in the menu.
void SetupPopup(LPopupButton* popup, const FSSpec& spec, const PathPopupIconProc& icon = {});
void FillPathMenu(MenuRef menu, const FSSpec& spec, const PathPopupIconProc& icon = {});

}  // namespace filedialogs
