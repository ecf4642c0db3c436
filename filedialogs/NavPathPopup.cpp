// Filling the path popup from the catalogue, one folder up at a time.
#include "filedialogs/NavPathPopup.h"

#include <png.h>

#include <algorithm>
#include <cstring>
#include <map>

#include "filedialogs/NavBrowserItems.h"
#include "framework/LPopupButton.h"
#include "framework/LView.h"
#include "framework/StControlFocus.h"
#include "framework/UDebugging.h"
#include "toolbox/controls/Controls.h"
#include "toolbox/files/Volumes.h"
#include "toolbox/icons/IconServices.h"
#include "toolbox/memory/MacMemory.h"

namespace filedialogs {
namespace {

// The folder that holds `spec`: its name and its own parent.
bool HoldingFolderOf(const FSSpec& spec, FSSpec& folder, SInt32& folderID) {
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

// The menus made for popups laid out without one take IDs from here up.
constexpr MenuID kPathMenuFirstID = 5100;
const Str255 kNoTitle = {0};

// The menu size of the popup's icons.
constexpr int kPopupIconSize = 16;

// A system icon as a one-image icon suite (count, width, height, length, PNG bytes), made
// once per type and kept for the run: menu items do not own the suites they show.
Handle SuiteOfSystemIcon(OSType iconType) {
  // Made once a type and kept for the run, as the menus that show them keep no copy.
  static auto& suites = *new std::map<OSType, Handle>;
  if (auto it = suites.find(iconType); it != suites.end()) return it->second;
  Handle suite = nullptr;
  IconRef icon = nullptr;
  toolbox::icons::Image image;
  if (GetIconRef(0, kSystemIconsCreator, iconType, &icon) == noErr) {
    const bool have = toolbox::icons::IconImageOf(icon, kPopupIconSize, image);
    ReleaseIconRef(icon);
    if (have) {
      png_image png;
      std::memset(&png, 0, sizeof png);
      png.version = PNG_IMAGE_VERSION;
      png.width = png_uint_32(image.width);
      png.height = png_uint_32(image.height);
      png.format = PNG_FORMAT_BGRA;  // 0xAARRGGBB words on a little-endian machine
      png_alloc_size_t length = 0;
      if (png_image_write_to_memory(&png, nullptr, &length, 0, image.pixels.data(), 0, nullptr) &&
          length > 0) {
        std::vector<unsigned char> bytes(length);
        if (png_image_write_to_memory(&png, bytes.data(), &length, 0, image.pixels.data(), 0,
                                      nullptr)) {
          const unsigned char head[10] = {
              0, 1, UInt8(image.width >> 8), UInt8(image.width), UInt8(image.height >> 8),
              UInt8(image.height), UInt8(length >> 24), UInt8(length >> 16), UInt8(length >> 8),
              UInt8(length)};
          suite = NewHandle(Size(sizeof head + length));
          if (suite) {
            std::memcpy(*suite, head, sizeof head);
            std::memcpy(*suite + sizeof head, bytes.data(), length);
          }
        }
      }
    }
  }
  suites[iconType] = suite;
  return suite;
}

}  // namespace

bool HoldingFolder(const FSSpec& spec, FSSpec& folder) {
  SInt32 id = 0;
  return HoldingFolderOf(spec, folder, id);
}

OSErr VolumeRootSpec(SInt32 volume, FSSpec& root) {
  if (volume < -32768 || volume > 32767) return nsvErr;
  FSRef rootRef;
  if (OSErr err = FSGetVolumeInfo(FSVolumeRefNum(volume), 0, nullptr, kFSVolInfoNone, nullptr,
                                  nullptr, &rootRef))
    return err;
  return FSRefMakeFSSpec(&rootRef, &root);
}

OSType PathPopupIconType(const PathPopupEntry& entry) {
  if (!entry.isVolume) return kGenericFolderIcon;
  GetVolParmsInfoBuffer parms;
  HParamBlockRec pb;
  pb.ioParam.ioVRefNum = entry.place.vRefNum;
  pb.ioParam.ioBuffer = reinterpret_cast<Ptr>(&parms);
  pb.ioParam.ioReqCount = sizeof parms;
  if (PBHGetVolParmsSync(&pb) == noErr && volIsEjectable(&parms))
    return kGenericRemovableMediaIcon;
  return kGenericHardDiskIcon;
}

void PathPopupIcon(MenuRef menu, SInt16 item, const PathPopupEntry& entry) {
  if (Handle suite = SuiteOfSystemIcon(PathPopupIconType(entry)))
    SetMenuItemIconHandle(menu, item, kMenuIconSuiteType, suite);
}

LPane* FindWindowPane(const LPane* pane, PaneIDT paneID) {
  if (!pane) return nullptr;
  LView* top = pane->GetSuperView();
  if (!top) return nullptr;
  while (top->GetSuperView()) top = top->GetSuperView();
  return top->FindPaneByID(paneID);
}

void SetupBrowserPopup(LPane* browser, const FSSpec& spec) {
  SetupPopup(dynamic_cast<LPopupButton*>(FindWindowPane(browser, 5)), spec);
}

void FinishShow(LPane* browser, const FSSpec& spec) {
  if (browser) browser->Refresh();
  SetupBrowserPopup(browser, spec);
  ThrowIfNil_(FindWindowPane(browser, 45));
}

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
    if (!HoldingFolderOf(s, up, upID)) break;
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
  if (!control) return;
  GetControlData(control, 0, kControlPopupButtonMenuRefTag, sizeof menu, &menu, nullptr);
  // A popup laid out without a menu gets one of its own, handed over to the popup, which
  // disposes of it when it goes.
  static MenuID nextMenuID = kPathMenuFirstID;
  const bool made = !menu;
  if (made) menu = NewMenu(nextMenuID++, kNoTitle);
  FillPathMenu(menu, spec, icon);
  // Handing the menu over again sets the popup's range to its items; the popup redraws at
  // once, in its own place, whatever pane was focused.
  StControlFocus focus(popup);
  SetControlData(control, 0,
                 made ? kControlPopupButtonOwnedMenuRefTag : kControlPopupButtonMenuRefTag,
                 sizeof menu, &menu);
  // The pane's range follows the items, so that any ancestor can be chosen, and the shown
  // folder (item 1) is the current one: an item kept from before would name another folder
  // now. Quietly, as a refill is no choice of the user's.
  const SInt32 items = std::max<SInt32>(1, CountMenuItems(menu));
  const bool wasBroadcasting = popup->IsBroadcasting();
  popup->StopBroadcasting();
  popup->SetMinValue(1);
  popup->SetMaxValue(items);
  popup->SetValue(1);
  if (wasBroadcasting) popup->StartBroadcasting();
}

}  // namespace filedialogs
