// The freedesktop Trash: GIO does the move for the desktop's own Trash; a Trash rooted in a
// test folder gets the same "files" entry and ".trashinfo" record written here.
#include "toolbox/files/Trash.h"

#include <fcntl.h>
#include <gio/gio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <ctime>
#include <fstream>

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

OSErr MoveIntoTestTrash(const std::string& path, std::string* newPath) {
  std::string files = JoinPath(TestRoot(), "files");
  std::string info = JoinPath(TestRoot(), "info");
  mkdir(TestRoot().c_str(), 0700);
  mkdir(files.c_str(), 0700);
  mkdir(info.c_str(), 0700);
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
  if (!TestRoot().empty()) return MoveIntoTestTrash(path, newPath);
  GFile* file = g_file_new_for_path(path.c_str());
  GError* error = nullptr;
  gboolean ok = g_file_trash(file, nullptr, &error);
  g_object_unref(file);
  if (ok) return noErr;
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
