/*
 * Reads small settings files, opens files the program keeps for itself, and prints notes to
 * stderr. ReadSettingsFile sorts each outcome into a SettingsFileRead value, SettingsFileProblem
 * turns that value and an errno into words, and NoteOnce prints a line once. Folders.cpp chains
 * the three: a file that is missing stays silent, and any other failure gives a single note.
 * OpenOwnFile only hands back a regular file owned by the effective user.
 */
#include "toolbox/files/OwnFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <set>

namespace toolbox::files {

// The path is checked with stat before it is opened and with fstat after, so a device or FIFO is
// never opened and a file swapped in between is still caught. On failed, out is empty and
// *outError holds the errno.
SettingsFileRead ReadSettingsFile(const std::string& path, std::size_t limit, std::string& out,
                                  int* outError) {
  out.clear();
  if (outError) *outError = 0;
  auto failed = [&](int error) {
    if (outError) *outError = error;
    out.clear();
    return SettingsFileRead::failed;
  };
  // Looked at before it is opened: opening a device can already act on it.
  struct stat before;
  if (stat(path.c_str(), &before) != 0)
    return errno == ENOENT || errno == ENOTDIR ? SettingsFileRead::missing : failed(errno);
  if (!S_ISREG(before.st_mode)) return SettingsFileRead::notRegular;
  if (std::size_t(before.st_size) > limit) return SettingsFileRead::tooLarge;
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT ? SettingsFileRead::missing : failed(errno);
  // What was opened is still a regular file of a sane size (it may have changed since).
  struct stat st;
  if (fstat(fd, &st) != 0) {
    const int error = errno;
    close(fd);
    return failed(error);
  }
  if (!S_ISREG(st.st_mode)) {
    close(fd);
    return SettingsFileRead::notRegular;
  }
  if (std::size_t(st.st_size) > limit) {
    close(fd);
    return SettingsFileRead::tooLarge;
  }
  // A file that grows while it is read is still cut at one byte past the limit.
  out.resize(std::size_t(st.st_size) + 1);
  std::size_t have = 0;
  for (;;) {
    // When the buffer is full it doubles, capped at limit + 1. Example: limit 100 and a 40-byte
    // file give a 41-byte buffer; if the file grows, the buffer goes 41, 82, 101, reading stops,
    // and tooLarge is returned.
    if (have == out.size()) {
      if (out.size() > limit) break;
      out.resize(std::min(limit + 1, out.size() * 2));
    }
    const ssize_t n = read(fd, out.data() + have, out.size() - have);
    // A read cut short by a signal is simply tried again.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int error = errno;
      close(fd);
      return failed(error);
    }
    if (n == 0) break;
    have += std::size_t(n);
  }
  close(fd);
  if (have > limit) {
    out.clear();
    return SettingsFileRead::tooLarge;
  }
  out.resize(have);
  return SettingsFileRead::read;
}

std::string SettingsFileProblem(SettingsFileRead result, int error) {
  switch (result) {
    case SettingsFileRead::read: return "was read";
    case SettingsFileRead::missing: return "does not exist";
    case SettingsFileRead::notRegular: return "cannot be read (not a regular file)";
    case SettingsFileRead::tooLarge:
      // The limit is shown in whole KB, rounded down.
      return "is larger than " + std::to_string(kMaxSettingsFileBytes / 1024) + " KB";
    case SettingsFileRead::failed: break;
  }
  return std::string("cannot be read (") + std::strerror(error) + ")";
}

// O_NOFOLLOW refuses a symbolic link as the last component, and O_NONBLOCK stops open from waiting
// on a FIFO. Anything that is not a regular file owned by the effective user is closed and
// reported as EPERM.
int OpenOwnFile(const std::string& path, int flags, mode_t mode) {
  const int fd = open(path.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, mode);
  if (fd < 0) return -1;
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != geteuid()) {
    close(fd);
    errno = EPERM;
    return -1;
  }
  // Nothing waits on the descriptor from here on.
  const int fl = fcntl(fd, F_GETFL);
  if (fl >= 0) fcntl(fd, F_SETFL, fl & ~O_NONBLOCK);
  return fd;
}

void NoteOnce(const std::string& line) {
  // The set keeps every distinct line for the whole run, so a repeated line prints nothing.
  static std::set<std::string> noted;
  if (!noted.insert(line).second) return;
  std::fprintf(stderr, "%s\n", line.c_str());
}

}  // namespace toolbox::files
