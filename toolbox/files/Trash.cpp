// The freedesktop Trash. An item on the file system of the user's data folder goes into the
// home Trash there ($XDG_DATA_HOME/Trash), its "files" entry and ".trashinfo" record written
// here, so that its new place is known; an item on another file system goes through GIO into
// that file system's own Trash, where it is then found by its identity. A Trash rooted in a
// test folder is written the same way as the home Trash.
#include "toolbox/files/Trash.h"

#include <fcntl.h>
#include <gio/gio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <ctime>
#include <fstream>
#include <vector>

#include "toolbox/files/FileCatalog.h"
#include "toolbox/files/Files.h"
#include "toolbox/files/Folders.h"

namespace toolbox::files {
namespace {

std::string& TestRoot() {
  static std::string root;
  return root;
}

std::string PercentEncode(const std::string& path) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : path) {
    if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
      out += char(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

bool MakeFolders(const std::string& path) {
  if (path == "/") return true;
  struct stat st;
  if (stat(path.c_str(), &st) == 0) return S_ISDIR(st.st_mode);
  if (!MakeFolders(ParentPath(path))) return false;
  return mkdir(path.c_str(), 0700) == 0 || errno == EEXIST;
}

// Moves an item into the Trash folder `root` (its "files" and "info" folders), on the same
// file system as the item.
OSErr MoveIntoTrashAt(const std::string& root, const std::string& path, std::string* newPath) {
  std::string files = JoinPath(root, "files");
  std::string info = JoinPath(root, "info");
  if (!MakeFolders(files) || !MakeFolders(info)) return ErrnoToOSErr(errno, dirNFErr);
  std::string leaf = LeafName(path);
  // The first free name: "name", "name.2", "name.3", … with its record reserved first.
  std::string name = leaf;
  int fd = -1;
  for (int n = 2; n < 10000; ++n) {
    fd = open(JoinPath(info, name + ".trashinfo").c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC,
              0600);
    if (fd >= 0) break;
    if (errno != EEXIST) return ErrnoToOSErr(errno);
    name = leaf + "." + std::to_string(n);
  }
  if (fd < 0) return dupFNErr;
  char date[32];
  time_t now = time(nullptr);
  struct tm local;
  localtime_r(&now, &local);
  strftime(date, sizeof date, "%Y-%m-%dT%H:%M:%S", &local);
  std::string record = "[Trash Info]\nPath=" + PercentEncode(path) + "\nDeletionDate=" + date + "\n";
  bool written = write(fd, record.data(), record.size()) == ssize_t(record.size());
  close(fd);
  std::string to = JoinPath(files, name);
  if (!written || rename(path.c_str(), to.c_str()) != 0) {
    int e = errno;
    unlink(JoinPath(info, name + ".trashinfo").c_str());
    return written ? ErrnoToOSErr(e) : ioErr;
  }
  NoteMovedPath(path, to);
  if (newPath) *newPath = to;
  return noErr;
}

// After GIO moved an item (a rename within its file system), where it went: an entry with its
// device and inode in a Trash of a folder above it on that file system, or in the home Trash.
std::string FindTrashed(const std::string& path, const struct stat& was) {
  std::vector<std::string> places = {JoinPath(JoinPath(DataFolderPath(), "Trash"), "files")};
  const std::string uid = std::to_string(getuid());
  for (std::string folder = ParentPath(path);; folder = ParentPath(folder)) {
    places.push_back(JoinPath(JoinPath(folder, ".Trash-" + uid), "files"));
    places.push_back(JoinPath(JoinPath(JoinPath(folder, ".Trash"), uid), "files"));
    if (folder == "/") break;
  }
  for (const std::string& place : places) {
    std::vector<std::string> names;
    if (!ListFolder(place, names)) continue;
    for (const std::string& name : names) {
      struct stat st;
      const std::string candidate = JoinPath(place, name);
      if (lstat(candidate.c_str(), &st) == 0 && st.st_dev == was.st_dev &&
          st.st_ino == was.st_ino)
        return candidate;
    }
  }
  return {};
}

}  // namespace

bool TrashFolderPath(std::string& path) {
  path = TestRoot().empty() ? JoinPath(JoinPath(DataFolderPath(), "Trash"), "files")
                            : JoinPath(TestRoot(), "files");
  return true;
}

OSErr MoveToTrash(const std::string& rawPath, std::string* newPath) {
  std::string path = NormalizePath(rawPath);
  struct stat st;
  if (lstat(path.c_str(), &st) != 0) return ErrnoToOSErr(errno);
  if (!TestRoot().empty()) return MoveIntoTrashAt(TestRoot(), path, newPath);
  // The home Trash when the item lies on its file system.
  const std::string data = DataFolderPath();
  struct stat dataInfo;
  if (MakeFolders(data) && stat(data.c_str(), &dataInfo) == 0 && dataInfo.st_dev == st.st_dev)
    return MoveIntoTrashAt(JoinPath(data, "Trash"), path, newPath);
  GFile* file = g_file_new_for_path(path.c_str());
  GError* error = nullptr;
  gboolean ok = g_file_trash(file, nullptr, &error);
  g_object_unref(file);
  if (ok) {
    const std::string where = FindTrashed(path, st);
    if (!where.empty()) NoteMovedPath(path, where);
    if (newPath) *newPath = where;
    return noErr;
  }
  OSErr result = ioErr;
  if (error && error->domain == G_IO_ERROR) {
    switch (error->code) {
      case G_IO_ERROR_NOT_FOUND: result = fnfErr; break;
      case G_IO_ERROR_PERMISSION_DENIED: result = afpAccessDenied; break;
      case G_IO_ERROR_READ_ONLY: result = wPrErr; break;
      case G_IO_ERROR_NOT_SUPPORTED: result = paramErr; break;
      default: break;
    }
  }
  if (error) g_error_free(error);
  return result;
}

void SetTrashRootForTesting(const std::string& root) { TestRoot() = root.empty() ? root : NormalizePath(root); }

}  // namespace toolbox::files
