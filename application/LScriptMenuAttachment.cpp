#include "application/LScriptMenuAttachment.h"

#include <cstring>
#include <string>

#include "application/CAppleScript.h"
#include "application/CSubDirectoryMenu.h"
#include "application/FinderLaunch.h"
#include "framework/LCommander.h"
#include "framework/LMenu.h"
#include "framework/LMenuBar.h"
#include "framework/UDebugging.h"
#include "toolbox/base/MacRoman.h"
#include "toolbox/events/Events.h"
#include "toolbox/files/FileHelpers.h"
#include "toolbox/files/Processes.h"
#include "toolbox/memory/MacMemory.h"
#include "toolbox/quickdraw/SysBeep.h"
#include "toolbox/resources/Resources.h"

FSSpec LScriptMenuAttachment::fScriptsFolderSpec;
SInt32 LScriptMenuAttachment::fScriptDirID = 0;

namespace {

constexpr OSType kCompiledScriptFileType = FourCC("osas");
constexpr ResType kIconFamilyType = FourCC("icns");
constexpr SInt8 kFolderAttribute = 0x10;
constexpr SInt16 kFinderFailBeep = 1;
constexpr UInt8 kOptionKeyCode = 58;

// The script texts that bring the Finder forward, and that make it open the file named by
// the script's global thePath (set by the host, never written into the text).
constexpr const char* kActivateFinderScript =
    "tell(application(\"Finder\"), function(finder)\r"
    "\tfinder:activate()\r"
    "end)\r";
constexpr const char* kOpenInFinderScript =
    "tell(application(\"Finder\"), function(finder)\r"
    "\tfinder:activate()\r"
    "\tfinder:open(thePath)\r"
    "end)\r";
constexpr const char* kPathProperty = "thePath";

void SetPString(Str255 out, const std::string& text) {
  const std::size_t n = text.size() < 255 ? text.size() : 255;
  out[0] = static_cast<unsigned char>(n);
  std::memcpy(out + 1, text.data(), n);
}

std::string FromPString(ConstStr255Param p) {
  return std::string(reinterpret_cast<const char*>(p + 1), p[0]);
}

// A long Unicode name in the program's text encoding (Mac Roman), at most 255 bytes;
// characters Mac Roman lacks show as '?'.
std::string MacRomanName(const HFSUniStr255& name) {
  std::u32string code;
  for (UInt16 i = 0; i < name.length && i < 255; ++i) {
    char32_t c = name.unicode[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < name.length) {
      const char32_t low = name.unicode[i + 1];
      if (low >= 0xDC00 && low <= 0xDFFF) {
        c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
        ++i;
      }
    }
    code.push_back(c);
  }
  std::string roman;
  for (char32_t c : code) {
    const int b = toolbox::text::UnicodeToMacRoman(c);
    roman.push_back(b < 0 ? '?' : static_cast<char>(b));
  }
  return roman.size() > 255 ? roman.substr(0, 255) : roman;
}

// A final ".scpt" in exactly those lower-case letters is not shown.
std::string WithoutScriptSuffix(std::string name) {
  constexpr std::string_view kSuffix = ".scpt";
  if (name.size() >= kSuffix.size() &&
      name.compare(name.size() - kSuffix.size(), kSuffix.size(), kSuffix) == 0)
    name.erase(name.size() - kSuffix.size());
  return name;
}

// The FSSpec of a file named `name` in the folder; when there is none, the FSSpec of the
// name with ".scpt" appended.
FSSpec ScriptFileSpec(SInt16 vRefNum, SInt32 folderID, ConstStr255Param name) {
  FSSpec spec;
  if (FSMakeFSSpec(vRefNum, folderID, name, &spec) == noErr) return spec;
  std::string withSuffix = FromPString(name) + ".scpt";
  Str255 longer;
  SetPString(longer, withSuffix);
  FSMakeFSSpec(vRefNum, folderID, longer, &spec);
  return spec;
}

}  // namespace

LScriptMenuAttachment::LScriptMenuAttachment() : LAttachment(msg_AnyMessage, true) {
  mStatus = Init();
  if (mStatus != noErr) return;  // no Scripts folder: no menu; a resume tries again
  MakeMenu();
  RebuildScriptMenu();
}

LScriptMenuAttachment::~LScriptMenuAttachment() {
  if (mStatus == noErr) DeleteMenu();
}

Boolean LScriptMenuAttachment::OptionKeyIsDown() {
  KeyMap keys;
  GetKeys(keys);
  return (keys[kOptionKeyCode >> 3] >> (kOptionKeyCode & 7)) & 1;
}

OSErr LScriptMenuAttachment::Init() {
  ProcessSerialNumber process;
  FSSpec programFile;
  ProcessInfoRec info;
  info.processInfoLength = sizeof info;
  info.processName = nullptr;
  info.processAppSpec = &programFile;
  GetCurrentProcess(&process);
  GetProcessInformation(&process, &info);
  mFinderScript = nullptr;
  mScriptMode = 0;

  // The folder that holds the program's file, then three folders up: with the program
  // inside the Contents and MacOS folders of a bundle, the folder that holds the bundle.
  CInfoPBRec pb;
  pb.dirInfo.ioNamePtr = nullptr;
  pb.dirInfo.ioVRefNum = programFile.vRefNum;
  pb.dirInfo.ioFDirIndex = -1;
  pb.dirInfo.ioDrDirID = programFile.parID;
  OSErr err = PBGetCatInfoSync(&pb);
  if (err != noErr) return err;
  for (int up = 0; up < 3; ++up) {
    pb.dirInfo.ioFDirIndex = -1;
    pb.dirInfo.ioDrDirID = pb.dirInfo.ioDrParID;
    PBGetCatInfoSync(&pb);  // at the top of the volume the walk stays where it is
  }
  const SInt16 volume = pb.dirInfo.ioVRefNum;
  const SInt32 folder = pb.dirInfo.ioDrDirID;

  err = FSMakeFSSpec(volume, folder, reinterpret_cast<ConstStr255Param>("\x09:Scripts:"),
                     &fScriptsFolderSpec);
  if (err != noErr) {
    err = FSMakeFSSpec(volume, folder, reinterpret_cast<ConstStr255Param>("\x0E:AppleScripts:"),
                       &fScriptsFolderSpec);
    if (err != noErr) return err;
  }
  Boolean isFolder = false;
  return FSpGetDirectoryID(&fScriptsFolderSpec, &fScriptDirID, &isFolder);
}

void LScriptMenuAttachment::MakeMenu() {
  // The icon title when the icon family is in the resource file (the system version test
  // of the original holds on every system this program runs on).
  Str255 title;
  SetPString(title, "Scripts");
  Handle iconSuite = GetResource(kIconFamilyType, icns_ScriptsMenuTitle);
  if (!iconSuite) {
    UDebugging::AlertSignalAt("scriptmenu.rsrc not included in project!", __func__, __FILE__,
                              __LINE__);
  }
  mMenu = new LMenu(mMenuID, title);
  mMenuH = mMenu->GetMacMenuH();
  if (!mMenuH) {
    delete mMenu;
    mMenu = nullptr;
    Throw_(err_NilPointer);
  }
  if (iconSuite) {
    // The icon-title form: length 1 + sizeof(Handle), the byte 1, then the handle. Resources
    // are never purged here, so the handle needs no lock against purging.
    Str255 iconTitle;
    iconTitle[0] = static_cast<unsigned char>(1 + sizeof(Handle));
    iconTitle[1] = 1;
    std::memcpy(iconTitle + 2, &iconSuite, sizeof(Handle));
    SetMenuTitle(mMenuH, iconTitle);
  }
  AppendItem(mMenuH, reinterpret_cast<ConstStr255Param>("\x19Ouvrir le dossier Scripts"), 0);
  // A separator: the item text "-" as the Menu Manager reads it.
  InsertMenuItem(mMenuH, reinterpret_cast<ConstStr255Param>("\x01-"), 1);

  LMenuBar* bar = LMenuBar::GetCurrentMenuBar();
  if (!bar) {
    delete mMenu;
    mMenu = nullptr;
    mMenuH = nullptr;
    Throw_(err_NilPointer);
  }
  // In front of the menu whose ID is the item count (2): at the end, as no such menu exists.
  bar->InstallMenu(mMenu, static_cast<ResIDT>(CountMenuItems(mMenuH)));
}

void LScriptMenuAttachment::DeleteMenu() {
  mSubMenus.DeleteAll();
  mScriptFiles.clear();
  if (mMenu) {
    // The menu bar owns its menus: taken back from the bar, the menu is ours to delete.
    // When the bar is gone (the application deletes it before its attachments), it
    // deleted the menu with its own.
    LMenuBar* bar = LMenuBar::GetCurrentMenuBar();
    if (bar && bar->FetchMenu(mMenuID) == mMenu) {
      bar->RemoveMenu(mMenu);
      delete mMenu;
    }
    mMenu = nullptr;
    mMenuH = nullptr;
  }
  delete mFinderScript;
  mFinderScript = nullptr;
}

void LScriptMenuAttachment::AppendItem(MenuRef menu, ConstStr255Param text, MenuID subMenuID) {
  // Inserted under a plain text, then named: a name's ';' or '(' is not read as an item
  // description.
  const SInt16 after = static_cast<SInt16>(CountMenuItems(menu));
  InsertMenuItem(menu, reinterpret_cast<ConstStr255Param>("\x06unused"), after);
  SetMenuItemText(menu, static_cast<SInt16>(after + 1), text);
  if (subMenuID != 0) SetMenuItemHierarchicalID(menu, static_cast<SInt16>(after + 1), subMenuID);
}

void LScriptMenuAttachment::RebuildScriptMenu() {
  if (mStatus != noErr) {
    mStatus = Init();
    if (mStatus != noErr) return;
    MakeMenu();
  }
  try {
    mSubMenus.DeleteAll();
    mScriptFiles.clear();
    for (SInt16 n = static_cast<SInt16>(CountMenuItems(mMenuH)); n > kScriptsMenuSeparatorItem; --n)
      DeleteMenuItem(mMenuH, n);
    // The folder's number is asked again: a folder made anew under the same name has
    // another one.
    Boolean isFolder = false;
    SInt32 folderID = 0;
    if (FSpGetDirectoryID(&fScriptsFolderSpec, &folderID, &isFolder) != noErr || !isFolder) {
      DeleteMenu();
      mStatus = kScriptsFolderGoneStatus;
      return;
    }
    fScriptDirID = folderID;
    FSpIterateDirectory(&fScriptsFolderSpec, kScriptFolderLevels, TakeIterateFile, this);
  } catch (...) {
    UDebugging::AlertSignalAt("Unable to rebuild Scripts menu.", __func__, __FILE__, __LINE__);
  }
}

void LScriptMenuAttachment::TakeIterateFile(const CInfoPBRec* item, Boolean* quit, void* attachment) {
  if (quit) *quit = false;
  auto* self = static_cast<LScriptMenuAttachment*>(attachment);
  if (!item || !self) return;
  const HFileInfo& file = item->hFileInfo;
  ConstStringPtr name = file.ioNamePtr;
  if (!name || name[0] == 0 || name[1] == '-') return;

  MenuRef target = self->mSubMenus.FindByParID(file.ioFlParID);
  if (!target) target = self->mMenuH;
  FSRef ref;
  const bool hasRef = FSMakeFSRef(file.ioVRefNum, file.ioFlParID, name, &ref) == noErr;
  HFSUniStr255 longName;

  if (file.ioFlAttrib & kFolderAttribute) {
    if (self->mSubMenus.GetCount() >= kMostScriptSubMenus) return;
    const SInt16 menuID = static_cast<SInt16>(kFirstScriptSubMenuID + self->mSubMenus.GetCount());
    self->mSubMenus.AddItem(new CSubDirectoryMenu(menuID, name, item->dirInfo.ioDrDirID));
    if (!hasRef) {
      self->AppendItem(target, name, menuID);
    } else if (FSGetFileDirName(&ref, &longName) == noErr) {
      Str255 text;
      SetPString(text, MacRomanName(longName));
      self->AppendItem(target, text, menuID);
    }
    return;
  }
  if (file.ioFlFndrInfo.fdType != kCompiledScriptFileType) return;
  if (hasRef && FSGetFileDirName(&ref, &longName) == noErr) {
    Str255 text;
    SetPString(text, WithoutScriptSuffix(MacRomanName(longName)));
    self->AppendItem(target, text, 0);
  } else {
    // No long name to show: the short name as the folder gave it.
    self->AppendItem(target, name, 0);
  }
  // The item keeps its file: the name the folder gave is the one that finds exactly it
  // (the text shown may be shortened, stripped of ".scpt" or hold '?' for characters
  // Mac Roman lacks).
  FSSpec spec;
  if (FSMakeFSSpec(file.ioVRefNum, file.ioFlParID, name, &spec) == noErr) {
    self->mScriptFiles.push_back(spec);
    SetMenuItemRefCon(target, static_cast<SInt16>(CountMenuItems(target)),
                      static_cast<URefCon>(self->mScriptFiles.size()));
  }
}

bool LScriptMenuAttachment::GetItemFile(MenuRef menu, SInt16 item, FSSpec* file) const {
  URefCon index = 0;
  if (!menu || GetMenuItemRefCon(menu, item, &index) != noErr) return false;
  if (index < 1 || static_cast<std::size_t>(index) > mScriptFiles.size()) return false;
  *file = mScriptFiles[static_cast<std::size_t>(index) - 1];
  return true;
}

void LScriptMenuAttachment::ExecuteSelf(MessageT message, void* param) {
  SetExecuteHost(true);
  try {
    if (message == msg_Event) {
      const auto* event = static_cast<const EventRecord*>(param);
      if (event && event->what == osEvt &&
          ((event->message & osEvtMessageMask) >> 24) == suspendResumeMessage &&
          (event->message & resumeFlag))
        RebuildScriptMenu();
      return;
    }
    ResIDT menuID = 0;
    SInt16 item = 0;
    if (message == msg_CommandStatus) {
      auto* status = static_cast<SCommandStatus*>(param);
      if (status && LCommander::IsSyntheticCommand(status->command, menuID, item) &&
          menuID == mMenuID) {
        SetExecuteHost(false);
        FindCommandStatus(status->command, *status->enabled, *status->usesMark, *status->mark,
                          status->name);
      }
      return;
    }
    if (!LCommander::IsSyntheticCommand(message, menuID, item)) return;
    if (menuID == mMenuID) {
      SetExecuteHost(false);
      DoMenuChoice(item, mScriptMode);
    } else if (const CSubDirectoryMenu* subMenu = mSubMenus.FindByMenuID(menuID)) {
      ChooseInSubMenu(*subMenu, item);
    }
  } catch (...) {
    // The framework's throw alert has shown the error where it was thrown.
  }
}

void LScriptMenuAttachment::ChooseInSubMenu(const CSubDirectoryMenu& subMenu, SInt16 item) {
  Str255 text;
  GetMenuItemText(subMenu.GetMenuHandle(), item, text);
  if (text[0] == 0) return;
  SetExecuteHost(false);
  FSSpec file;
  if (!GetItemFile(subMenu.GetMenuHandle(), item, &file))
    file = ScriptFileSpec(fScriptsFolderSpec.vRefNum, subMenu.GetFolderID(), text);
  if (OptionKeyIsDown()) OpenInFinder(file);
  else ExecuteAppleScript(file, mScriptMode);
}

void LScriptMenuAttachment::FindCommandStatus(CommandT, Boolean& enabled, Boolean& usesMark,
                                              UInt16& mark, Str255) {
  enabled = true;
  usesMark = false;
  mark = 0;
}

Boolean LScriptMenuAttachment::DoMenuChoice(SInt16 item, SInt16 mode) {
  if (item == kScriptsMenuOpenFolderItem) {
    OpenAppleScriptsFolder();
  } else if (item != kScriptsMenuSeparatorItem) {
    Str255 text;
    GetMenuItemText(mMenuH, item, text);
    if (text[0] != 0) {
      FSSpec file;
      if (!GetItemFile(mMenuH, item, &file)) file = GetFilePath(text);
      if (OptionKeyIsDown()) OpenInFinder(file);
      else ExecuteAppleScript(file, mode);
    }
  }
  return true;
}

FSSpec LScriptMenuAttachment::GetFilePath(Str255 name) {
  return ScriptFileSpec(fScriptsFolderSpec.vRefNum, fScriptDirID, name);
}

void LScriptMenuAttachment::ExecuteAppleScript(FSSpec file, SInt16 mode) {
  CAppleScript script(file, mode);
  script.Execute();
}

void LScriptMenuAttachment::ExecuteAppleScript(Str255 name, SInt16 mode) {
  ExecuteAppleScript(GetFilePath(name), mode);
}

void LScriptMenuAttachment::OpenInFinder(FSSpec file) {
  SInt16 length = 0;
  Handle fullPath = nullptr;
  const OSErr err = FSpGetFullPath(&file, &length, &fullPath);
  if (fullPath) DisposeHandle(fullPath);
  if (err != noErr || length <= 0 || length >= kLongestFinderPath) return;
  // The Finder of this desktop opens host paths; the script gets it as a value.
  FSRef ref;
  UInt8 hostPath[4096];
  if (FSpMakeFSRef(&file, &ref) != noErr ||
      FSRefMakePath(&ref, hostPath, sizeof hostPath) != noErr) {
    SysBeep(kFinderFailBeep);
    return;
  }
  try {
    CAppleScript script(kOpenInFinderScript, 0);
    script.SetTextProperty(kPathProperty, reinterpret_cast<const char*>(hostPath));
    script.Execute();
  } catch (...) {
    SysBeep(kFinderFailBeep);
  }
}

void LScriptMenuAttachment::OpenAppleScriptsFolder() {
  if (!mFinderScript) mFinderScript = new CAppleScript(kActivateFinderScript, 0);
  try {
    mFinderScript->Execute();
  } catch (...) {
    delete mFinderScript;  // compiled again on the next use
    mFinderScript = nullptr;
  }
  FSSpec folder = fScriptsFolderSpec;
  FinderLaunch(1, &folder);
}
