// Filling the path popup from the catalogue, one folder up at a time.
#include "filedialogs/NavPathPopup.h"

#include <cstring>

#include "filedialogs/NavBrowserItems.h"
#include "framework/LPopupButton.h"
#include "framework/UDebugging.h"
#include "toolbox/controls/Controls.h"

namespace filedialogs {
namespace {

// The folder that holds `spec`: its name and its own parent.
bool HoldingFolder(const FSSpec& spec, FSSpec& folder, SInt32& folderID) {
  CInfoPBRec pb;
  Str255 name = {};
  pb.dirInfo.ioNamePtr = name;
  pb.dirInfo.ioVRefNum = spec.vRefNum;
  pb.dirInfo.ioDrDirID = spec.parID;
  pb.dirInfo.ioFDirIndex = -1;
  if (PBGetCatInfoSync(&pb) != noErr) return false;
  folder = FSSpec();
  folder.vRefNum = spec.vRefNum;
  folder.parID = pb.dirInfo.ioDrParID;
  std::memcpy(folder.name, name, size_t(std::min<UInt8>(name[0], 63)) + 1);
  folder.name[0] = std::min<UInt8>(name[0], 63);
  folderID = spec.parID;
  return true;
}

}  // namespace

std::vector<PathPopupEntry> PathPopupEntries(const FSSpec& spec) {
  std::vector<PathPopupEntry> entries;
  FSSpec s = spec;
  s.name[0] = FSSpecNameLength(spec);  // the popup's texts are read by the length byte
  bool found = false;
  while (true) {
    FSSpec resolved;
    Boolean isFolder = false;
    NavBrowserItems::ResolveItem(s, resolved, isFolder);
    if (isFolder) entries.push_back({s, s.parID == fsRtParID});
    FSSpec up;
    SInt32 upID = 0;
    if (!HoldingFolder(s, up, upID)) break;
    s = up;
    found = true;
    if (upID == fsRtDirID) break;  // the folder just looked up is the volume's root
  }
  if (found) entries.push_back({s, true});
  return entries;
}

void FillPathMenu(MenuRef menu, const FSSpec& spec, const PathPopupIconProc& icon) {
  if (!menu) return;
  DeleteMenuItems(menu, 1, CountMenuItems(menu));
  SInt16 n = 1;
  for (const PathPopupEntry& entry : PathPopupEntries(spec)) {
    // The item is made first and named after: a name is plain text, and a folder called
    // "-" is no separator line.
    static const Str255 kNoText = {0};
    InsertMenuItemText(menu, kNoText, MenuItemIndex(n - 1));
    SetMenuItemText(menu, n, entry.place.name);
    if (icon) icon(menu, n, entry);
    ++n;
  }
}

void SetupPopup(LPopupButton* popup, const FSSpec& spec, const PathPopupIconProc& icon) {
  ThrowIfNil_(popup);
  popup->Show();
  MenuRef menu = nullptr;
  ControlRef control = popup->GetMacControl();
  if (control)
    GetControlData(control, 0, kControlPopupButtonMenuRefTag, sizeof menu, &menu, nullptr);
  FillPathMenu(menu, spec, icon);
}

}  // namespace filedialogs
