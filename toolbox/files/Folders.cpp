// Special folders from the environment and the XDG user folder settings.
#include "toolbox/files/Folders.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <sstream>
#include <map>

#include "toolbox/files/FileCatalog.h"
#include "toolbox/files/OwnFiles.h"
#include "toolbox/files/Trash.h"

namespace toolbox::files {
namespace {

// Per-run map from folder kind to host path. SetSpecialFolderOverride fills it and
// SpecialFolderPath checks it before anything else.
std::map<OSType, std::string>& Overrides() {
  static std::map<OSType, std::string> overrides;
  return overrides;
}

// Only an absolute value counts: an unset, empty or relative variable reads as empty, so every
// caller falls back to its default.
std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v && v[0] == '/' ? std::string(v) : std::string();
}

// The text of one of the desktop's settings files; false when there is none to read. One
// that is no regular file or is too large reads as none, with a note once.
bool ReadSettingsText(const std::string& path, std::string& text) {
  int error = 0;
  const SettingsFileRead read = ReadSettingsFile(path, kMaxSettingsFileBytes, text, &error);
  if (read == SettingsFileRead::read) return true;
  if (read != SettingsFileRead::missing)
    NoteOnce(path + " " + SettingsFileProblem(read, error) + "; it is not used.");
  return false;
}

std::string SettingsText(const std::string& path) {
  std::string text;
  ReadSettingsText(path, text);
  return text;
}

// XDG_<key>_DIR: the variable, else the line of user-dirs.dirs, else ~/<fallback>.
std::string UserDir(const char* key, const char* fallback) {
  std::string var = std::string("XDG_") + key + "_DIR";
  std::string v = Env(var.c_str());
  if (!v.empty()) return NormalizePath(v);
  std::istringstream in(SettingsText(ConfigFolderPath() + "/user-dirs.dirs"));
  std::string line;
  while (std::getline(in, line)) {
    // A line counts only if it starts exactly with "XDG_<key>_DIR=". An indented line or a '#'
    // line never matches.
    if (line.rfind(var + "=", 0) != 0) continue;
    std::string value = line.substr(var.size() + 1);
    // Surrounding quotes are stripped only when both ends have one.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
      value = value.substr(1, value.size() - 2);
    // Example: with home /home/a, "$HOME/Bureau" becomes "/home/a/Bureau".
    if (value.rfind("$HOME", 0) == 0) value = HomeFolderPath() + value.substr(5);
    // A value still relative after expansion is skipped and the search goes on, so the first
    // absolute match wins.
    if (!value.empty() && value[0] == '/') return NormalizePath(value);
  }
  return JoinPath(HomeFolderPath(), fallback);
}

// Creates missing ancestors first, each with mode 0700, stopping at "/" or at the first one that
// exists. It is false when a non-folder stands on the path. EEXIST counts as success, since
// another process may have made the folder in between.
bool MakeFolders(const std::string& path) {
  if (path == "/") return true;
  struct stat st;
  if (stat(path.c_str(), &st) == 0) return S_ISDIR(st.st_mode);
  if (!MakeFolders(ParentPath(path))) return false;
  return mkdir(path.c_str(), 0700) == 0 || errno == EEXIST;
}

// False for a text holding a NUL, raw or escaped: it would cut the path where it is used.
bool PercentDecode(const std::string& s, std::string& out) {
  out.clear();
  for (size_t i = 0; i < s.size(); ++i) {
    // Both hex digits must lie inside the string. Example: "a%20b" becomes "a b", while a trailing
    // "%" or "%zz" is copied as it is.
    if (s[i] == '%' && i + 2 < s.size() && std::isxdigit(static_cast<unsigned char>(s[i + 1])) &&
        std::isxdigit(static_cast<unsigned char>(s[i + 2]))) {
      out += char(std::stoi(s.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      out += s[i];
    }
  }
  return out.find('\0') == std::string::npos;
}

}  // namespace

// $HOME when it is absolute, else the password entry of the real user id, else "/".
std::string HomeFolderPath() {
  std::string home = Env("HOME");
  if (!home.empty()) return NormalizePath(home);
  if (struct passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return NormalizePath(pw->pw_dir);
  return "/";
}

std::string ConfigFolderPath() {
  std::string v = Env("XDG_CONFIG_HOME");
  return v.empty() ? JoinPath(HomeFolderPath(), ".config") : NormalizePath(v);
}

std::string DataFolderPath() {
  std::string v = Env("XDG_DATA_HOME");
  return v.empty() ? JoinPath(JoinPath(HomeFolderPath(), ".local"), "share") : NormalizePath(v);
}

bool SpecialFolderPath(OSType folderType, std::string& path) {
  // An override wins even for a kind the switch below does not know.
  if (auto it = Overrides().find(folderType); it != Overrides().end()) {
    path = NormalizePath(it->second);
    return true;
  }
  switch (folderType) {
    case kCurrentUserFolderType: path = HomeFolderPath(); return true;
    case kDesktopFolderType: path = UserDir("DESKTOP", "Desktop"); return true;
    case kDocumentsFolderType: path = UserDir("DOCUMENTS", "Documents"); return true;
    case kPreferencesFolderType: path = ConfigFolderPath(); return true;
    case kApplicationSupportFolderType: path = DataFolderPath(); return true;
    case kFavoritesFolderType: path = JoinPath(DataFolderPath(), "Favorites"); return true;
    // The Trash is the only kind in the switch that can fail, and it fails when TrashFolderPath
    // does.
    case kTrashFolderType: return TrashFolderPath(path);
    case kTemporaryFolderType: {
      // A relative or unset TMPDIR gives /tmp.
      std::string t = Env("TMPDIR");
      path = t.empty() ? "/tmp" : NormalizePath(t);
      return true;
    }
    default: return false;
  }
}

void SetSpecialFolderOverride(OSType folderType, const std::string& path) {
  if (path.empty())
    Overrides().erase(folderType);
  else
    Overrides()[folderType] = path;
}

std::vector<std::string> SidebarBookmarkPaths() {
  std::vector<std::string> out;
  std::string text;
  // The older ~/.gtk-bookmarks is read only when the gtk-3.0 file cannot be.
  if (!ReadSettingsText(ConfigFolderPath() + "/gtk-3.0/bookmarks", text))
    ReadSettingsText(HomeFolderPath() + "/.gtk-bookmarks", text);
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    // "file:///path/with%20escapes optional label"
    std::string uri = line.substr(0, line.find(' '));
    if (uri.rfind("file://", 0) != 0) continue;
    std::string rest = uri.substr(7);
    if (rest.empty() || rest[0] != '/') continue;  // another host's file
    std::string path;
    if (PercentDecode(rest, path)) out.push_back(NormalizePath(path));
  }
  return out;
}

}  // namespace toolbox::files

using namespace toolbox::files;

// The volume argument is ignored. The result of MakeFolders is not checked: the existence test
// below decides either way.
OSErr FSFindFolder(SInt16, OSType folderType, Boolean createFolder, FSRef* foundRef) {
  std::string path;
  if (!SpecialFolderPath(folderType, path)) return paramErr;
  if (createFolder) MakeFolders(path);
  // A user folder may be a symbolic link to the real one (~/Documents -> elsewhere).
  Item item;
  // If realpath fails, for example for a missing folder, the unresolved path is used.
  char* real = realpath(path.c_str(), nullptr);
  if (real) {
    path = real;
    std::free(real);
  }
  // fnfErr also covers a path that exists but is not a folder.
  if (!ItemAtPath(path, item) || !item.IsFolder()) return fnfErr;
  if (foundRef) RefOfItem(item, *foundRef);
  return noErr;
}

// The folder is found through FSFindFolder, and its item number is narrowed to SInt32 as the
// directory ID.
OSErr FindFolder(SInt16 vRefNum, OSType folderType, Boolean createFolder, SInt16* foundVRefNum,
                 SInt32* foundDirID) {
  FSRef ref;
  OSErr err = FSFindFolder(vRefNum, folderType, createFolder, &ref);
  if (err) return err;
  Item item;
  ItemOfRef(ref, item);
  if (foundVRefNum) *foundVRefNum = item.vRefNum;
  if (foundDirID) *foundDirID = SInt32(item.nodeID);
  return noErr;
}
