// The preferences file: read whole, written whole through a temporary file and a rename.
//
// Layout, big-endian: "ZPRF", version (2 bytes), 2 reserved bytes, payload length (4),
// FNV-1a checksum of the payload (4), then the payload: entry count (4) and per entry the key
// (length 2, bytes), the kind (1: array of data), the item count (4) and each item (length
// 4, bytes).
#include "toolbox/files/Preferences.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <optional>
#include <set>
#include <thread>

#include "toolbox/files/Folders.h"
#include "toolbox/files/FileCatalog.h"
#include "toolbox/files/OwnFiles.h"

namespace toolbox::files {
namespace {

constexpr UInt32 kMagic = FourCC("ZPRF");
constexpr UInt16 kVersion = 1;
constexpr std::size_t kHeaderSize = 16;
constexpr UInt8 kKindDataArray = 1;

struct State {
  std::string application = "zidarereri";
  // Values set since the last synchronisation; nullopt: removed.
  std::map<std::string, std::optional<CFArrayValue>> pending;
  std::set<std::string> notes;  // notes already written, not to repeat them on every read
  int lockDepth = 0;
  int lockFd = -1;
  // The last lock was not taken because another program held it or something else stood
  // under its name (not because the folder cannot hold it).
  bool lockRefused = false;
};

State& S() {
  static State state;
  return state;
}

void Put(std::vector<UInt8>& out, UInt64 value, int bytes) {
  for (int i = bytes - 1; i >= 0; --i) out.push_back(UInt8(value >> (8 * i)));
}

UInt32 Checksum(const UInt8* p, std::size_t n) {
  UInt32 h = 2166136261u;
  for (std::size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 16777619u;
  return h;
}

// Reads big-endian fields from a byte range, failing once past its end.
struct Reader {
  const UInt8* p;
  std::size_t left;
  bool ok = true;
  UInt64 Get(int bytes) {
    if (!ok || left < std::size_t(bytes)) {
      ok = false;
      return 0;
    }
    UInt64 v = 0;
    for (int i = 0; i < bytes; ++i) v = (v << 8) | p[i];
    p += bytes;
    left -= std::size_t(bytes);
    return v;
  }
  const UInt8* Take(std::size_t n) {
    if (!ok || left < n) {
      ok = false;
      return nullptr;
    }
    const UInt8* at = p;
    p += n;
    left -= n;
    return at;
  }
};

std::string FolderPath() { return JoinPath(ConfigFolderPath(), S().application); }

void Note(const std::string& path, const std::string& what) {
  const std::string line = path + ": " + what;
  if (!S().notes.insert(line).second) return;
  std::fprintf(stderr, "Preferences %s; the defaults are used.\n", line.c_str());
}

// A change that could not be written safely is dropped; what the file holds stays.
void NoteDropped(const std::string& path, const std::string& what) {
  const std::string line = path + ": " + what;
  if (!S().notes.insert(line).second) return;
  std::fprintf(stderr, "Preferences %s; the change is dropped.\n", line.c_str());
}

enum class FileState { missing, good, corrupt, otherVersion, unreadable };

struct FileContents {
  FileState state = FileState::missing;
  std::vector<PreferenceEntry> entries;
};

// The file as it stands; a note for anything but a good or missing file. Only a regular file
// of a sane size is read: a FIFO, a device or a huge file in its place reads as the defaults.
FileContents ReadFile() {
  FileContents out;
  const std::string path = PreferencesFilePath();
  std::string bytes;
  int error = 0;
  const SettingsFileRead read = ReadSettingsFile(path, kMaxSettingsFileBytes, bytes, &error);
  switch (read) {
    case SettingsFileRead::read: break;
    case SettingsFileRead::missing: return out;
    case SettingsFileRead::tooLarge:
      // Not a file this program wrote: it is set aside like a damaged one.
      out.state = FileState::corrupt;
      Note(path, SettingsFileProblem(read, error));
      return out;
    case SettingsFileRead::notRegular:
    case SettingsFileRead::failed:
      out.state = FileState::unreadable;
      Note(path, SettingsFileProblem(read, error));
      return out;
  }
  const auto* data = reinterpret_cast<const UInt8*>(bytes.data());
  switch (DecodePreferences(data, bytes.size(), out.entries)) {
    case PreferencesReadResult::good:
      out.state = FileState::good;
      break;
    case PreferencesReadResult::otherVersion:
      out.state = FileState::otherVersion;
      Note(path, "are of another version");
      break;
    case PreferencesReadResult::corrupt:
      out.state = FileState::corrupt;
      Note(path, "are damaged or incomplete");
      break;
  }
  return out;
}

bool MakeFolder(const std::string& path) {
  if (mkdir(path.c_str(), 0700) == 0 || errno == EEXIST) return true;
  if (errno != ENOENT) return false;
  const std::string parent = ParentPath(path);
  if (parent == path || !MakeFolder(parent)) return false;
  return mkdir(path.c_str(), 0700) == 0 || errno == EEXIST;
}

bool WriteAll(int fd, const std::vector<UInt8>& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += std::size_t(n);
  }
  return true;
}

// Writes the file through a temporary file beside it; the old file stays whole until the
// new one is complete on the disk.
bool ReplaceFile(const std::vector<UInt8>& bytes, bool keepOldAside) {
  const std::string folder = FolderPath();
  const std::string path = PreferencesFilePath();
  if (!MakeFolder(folder)) return false;
  std::string temp = JoinPath(folder, ".preferences.XXXXXX");
  const int fd = mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return false;
  // mkostemp makes the file itself and never follows a link; still, only a regular file of
  // ours is written.
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != geteuid()) {
    close(fd);
    return false;
  }
  bool ok = WriteAll(fd, bytes) && fsync(fd) == 0;
  ok = close(fd) == 0 && ok;
  if (ok && keepOldAside) {
    // The file we could not understand stays beside the new one for whoever wants it back.
    const std::string aside = path + ".old";
    unlink(aside.c_str());
    if (link(path.c_str(), aside.c_str()) != 0) ok = false;
  }
  if (ok) ok = rename(temp.c_str(), path.c_str()) == 0;
  if (!ok) {
    unlink(temp.c_str());
    return false;
  }
  // The rename itself reaches the disk with the folder.
  const int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    fsync(dir);
    close(dir);
  }
  return true;
}

}  // namespace

void SetPreferencesApplication(const std::string& name) { S().application = name; }

std::string PreferencesFilePath() { return JoinPath(FolderPath(), "preferences"); }

StPreferencesLock::StPreferencesLock() {
  State& s = S();
  if (s.lockDepth++ > 0) return;
  const std::string folder = FolderPath();
  if (!MakeFolder(folder)) return;
  const std::string lockPath = JoinPath(folder, "preferences.lock");
  // A link or anything but a regular file of ours under the lock's name is refused: the
  // program never makes a file where a planted link points.
  s.lockRefused = false;
  s.lockFd = OpenOwnFile(lockPath, O_RDWR | O_CREAT, 0600);
  // A lock that exists on a folder the user cannot write to still locks, read only.
  if (s.lockFd < 0 && (errno == EROFS || errno == EACCES))
    s.lockFd = OpenOwnFile(lockPath, O_RDONLY);
  if (s.lockFd < 0) {
    if (errno == ELOOP || errno == EPERM) {
      s.lockRefused = true;
      NoteDropped(lockPath, errno == ELOOP ? "is a symbolic link"
                                           : "is not a regular file of the user's");
    }
    // Else the folder cannot take the lock file, and a write there fails on its own.
    return;
  }
  // Another program holding the lock is waited for a bounded time, never for ever.
  const auto deadline = std::chrono::steady_clock::now() + kPreferencesLockWait;
  for (;;) {
    if (flock(s.lockFd, LOCK_EX | LOCK_NB) == 0) return;
    if (errno != EWOULDBLOCK && errno != EINTR) break;
    if (std::chrono::steady_clock::now() >= deadline) {
      s.lockRefused = true;
      NoteDropped(lockPath, "is held by another program");
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  close(s.lockFd);
  s.lockFd = -1;
}

StPreferencesLock::~StPreferencesLock() {
  State& s = S();
  if (--s.lockDepth > 0) return;
  if (s.lockFd >= 0) {
    flock(s.lockFd, LOCK_UN);
    close(s.lockFd);
    s.lockFd = -1;
  }
}

bool StPreferencesLock::IsLocked() const { return S().lockFd >= 0; }

void ResetPreferences() {
  S().pending.clear();
  S().notes.clear();
}

std::vector<UInt8> EncodePreferences(const std::vector<PreferenceEntry>& entries) {
  std::vector<UInt8> payload;
  Put(payload, entries.size(), 4);
  for (const PreferenceEntry& e : entries) {
    Put(payload, e.key.size(), 2);
    payload.insert(payload.end(), e.key.begin(), e.key.end());
    Put(payload, kKindDataArray, 1);
    Put(payload, e.value.size(), 4);
    for (const CFDataValue& item : e.value) {
      Put(payload, item.size(), 4);
      payload.insert(payload.end(), item.begin(), item.end());
    }
  }
  std::vector<UInt8> out;
  Put(out, kMagic, 4);
  Put(out, kVersion, 2);
  Put(out, 0, 2);
  Put(out, payload.size(), 4);
  Put(out, Checksum(payload.data(), payload.size()), 4);
  out.insert(out.end(), payload.begin(), payload.end());
  return out;
}

namespace {

PreferencesReadResult DecodeInto(const UInt8* bytes, std::size_t size,
                                 std::vector<PreferenceEntry>& out) {
  Reader head{bytes, size};
  if (head.Get(4) != kMagic) return PreferencesReadResult::corrupt;
  const UInt64 version = head.Get(2);
  const UInt64 reserved = head.Get(2);
  const UInt64 length = head.Get(4);
  const UInt64 checksum = head.Get(4);
  if (!head.ok) return PreferencesReadResult::corrupt;
  if (version != kVersion) return PreferencesReadResult::otherVersion;
  if (reserved != 0) return PreferencesReadResult::corrupt;
  if (length != size - kHeaderSize) return PreferencesReadResult::corrupt;
  const UInt8* payload = bytes + kHeaderSize;
  if (Checksum(payload, std::size_t(length)) != checksum) return PreferencesReadResult::corrupt;
  Reader r{payload, std::size_t(length)};
  const UInt64 count = r.Get(4);
  // Every entry takes at least seven bytes: a count past that is a damaged file.
  if (count > r.left / 7) return PreferencesReadResult::corrupt;
  std::set<std::string> keys;
  for (UInt64 i = 0; i < count && r.ok; ++i) {
    PreferenceEntry e;
    const std::size_t keyLength = std::size_t(r.Get(2));
    const UInt8* key = r.Take(keyLength);
    if (!key || keyLength == 0) return PreferencesReadResult::corrupt;
    e.key.assign(reinterpret_cast<const char*>(key), keyLength);
    if (r.Get(1) != kKindDataArray) return PreferencesReadResult::corrupt;
    const UInt64 items = r.Get(4);
    if (!r.ok || items > r.left / 4) return PreferencesReadResult::corrupt;
    for (UInt64 j = 0; j < items; ++j) {
      const std::size_t n = std::size_t(r.Get(4));
      const UInt8* data = r.Take(n);
      if (!r.ok) return PreferencesReadResult::corrupt;
      e.value.emplace_back(data, data + n);
    }
    if (!keys.insert(e.key).second) return PreferencesReadResult::corrupt;
    out.push_back(std::move(e));
  }
  if (!r.ok || r.left != 0) return PreferencesReadResult::corrupt;
  return PreferencesReadResult::good;
}

}  // namespace

PreferencesReadResult DecodePreferences(const UInt8* bytes, std::size_t size,
                                        std::vector<PreferenceEntry>& out) {
  out.clear();
  const PreferencesReadResult result = DecodeInto(bytes, size, out);
  // A file that is refused gives nothing, whatever was read of it before the fault.
  if (result != PreferencesReadResult::good) out.clear();
  return result;
}

}  // namespace toolbox::files

using namespace toolbox::files;

Boolean CFPreferencesCopyAppValue(const char* key, const char*, CFArrayValue* outValue) {
  if (!key) return false;
  if (auto it = S().pending.find(key); it != S().pending.end()) {
    if (!it->second) return false;
    if (outValue) *outValue = *it->second;
    return true;
  }
  FileContents file = ReadFile();
  for (PreferenceEntry& e : file.entries) {
    if (e.key != key) continue;
    if (outValue) *outValue = std::move(e.value);
    return true;
  }
  return false;
}

void CFPreferencesSetAppValue(const char* key, const CFArrayValue* value, const char*) {
  if (!key || !*key) return;
  if (value) S().pending[key] = *value;
  else S().pending[key] = std::nullopt;
}

Boolean CFPreferencesAppSynchronize(const char*) {
  if (S().pending.empty()) return true;
  StPreferencesLock lock;
  // Written without the lock, the change could undo another program's: it is dropped, and
  // the file keeps what it holds.
  if (!lock.IsLocked() && S().lockRefused) {
    S().pending.clear();
    return false;
  }
  FileContents file = ReadFile();
  // What could not be read may still be good: it is never replaced.
  if (file.state == FileState::unreadable) return false;
  std::vector<PreferenceEntry> entries = std::move(file.entries);
  for (const auto& change : S().pending) {
    const std::string& key = change.first;
    const std::optional<CFArrayValue>& value = change.second;
    auto it = std::find_if(entries.begin(), entries.end(),
                           [&](const PreferenceEntry& e) { return e.key == key; });
    if (!value) {
      if (it != entries.end()) entries.erase(it);
    } else if (it != entries.end()) {
      it->value = *value;
    } else {
      entries.push_back({key, *value});
    }
  }
  const bool keepAside =
      file.state == FileState::corrupt || file.state == FileState::otherVersion;
  if (!ReplaceFile(EncodePreferences(entries), keepAside)) return false;
  S().pending.clear();
  return true;
}
