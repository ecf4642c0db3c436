/*
 * Finds the folder a drop names and makes a new numbered export file in it. DropFolderPath turns
 * the drop location into a canonical folder path. CreateNumberedFile opens that folder and keeps
 * its descriptor in the CreatedFile. It then tries each name in turn, creating the file relative
 * to the folder descriptor. Close, Remove and Reset all go through that descriptor and stream, and
 * the destructor calls Reset.
 */
#include "graphs/DropFolderFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <vector>

#include "toolbox/drag/DragFileURL.h"
#include "toolbox/events/Events.h"

namespace graphs {

std::optional<std::filesystem::path> DropFolderPath(const AEDesc& location) {
  AEDesc url;
  AEInitializeDesc(&url);
  if (AECoerceDesc(&location, typeFileURL, &url) != noErr) return std::nullopt;
  // The buffer is sized to the descriptor's own data.
  std::string text(static_cast<std::size_t>(AEGetDescDataSize(&url)), '\0');
  const OSErr err = AEGetDescData(&url, text.data(), static_cast<Size>(text.size()));
  AEDisposeDesc(&url);
  if (err != noErr) return std::nullopt;
  const std::optional<std::string> path = toolbox::drag::PathFromFileURL(text);
  if (!path || path->empty()) return std::nullopt;
  std::error_code ec;
  // canonical follows links and fails for a path that does not exist.
  const std::filesystem::path folder = std::filesystem::canonical(*path, ec);
  // The last check catches an error reported by is_directory itself.
  if (ec || !std::filesystem::is_directory(folder, ec) || ec) return std::nullopt;
  return folder;
}

std::string G3DFileName(SInt16 n) {
  char name[32];
  std::snprintf(name, sizeof name, "G3D%d.jpg", static_cast<int>(n));
  return name;
}

CreatedFile::~CreatedFile() { Reset(); }

// mFile is cleared either way, so a second Close does nothing and answers true.
bool CreatedFile::Close() {
  bool ok = true;
  if (mFile) ok = std::fclose(mFile) == 0;
  mFile = nullptr;
  return ok;
}

void CreatedFile::Remove() {
  Close();
  // The name is removed relative to the held folder descriptor, not looked up again by path.
  if (mFolder >= 0 && !mName.empty()) ::unlinkat(mFolder, mName.c_str(), 0);
  mName.clear();
  mPath.clear();
}

void CreatedFile::Reset() {
  Close();
  // Only Reset closes the folder descriptor; Remove leaves it open.
  if (mFolder >= 0) ::close(mFolder);
  mFolder = -1;
  mName.clear();
  mPath.clear();
}

OSErr CreateNumberedFile(const std::filesystem::path& folder, SInt16 first, CreatedFile* file) {
  if (!file) return paramErr;
  // Any file or folder the object held before is released first.
  file->Reset();
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // O_DIRECTORY makes a path that is not a folder fail here too.
  if (dir < 0) return fnfErr;
  // Every 16-bit number once, from the first one on.
  for (int i = 0; i < 65536; ++i) {
    // Numbers wrap as 16-bit values: a first of 32767 gives -32768 on the next try.
    const SInt16 n = static_cast<SInt16>(static_cast<UInt16>(static_cast<UInt16>(first) + i));
    const std::string name = G3DFileName(n);
    const int fd = ::openat(dir, name.c_str(),
                            O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
      // Only a taken name moves on to the next number; any other failure ends the search.
      if (errno == EEXIST) continue;
      ::close(dir);
      return ioErr;
    }
    std::FILE* stream = ::fdopen(fd, "wb");
    // If no stream can be made, the empty file just created is deleted.
    if (!stream) {
      ::close(fd);
      ::unlinkat(dir, name.c_str(), 0);
      ::close(dir);
      return ioErr;
    }
    // The folder descriptor now belongs to the file object and is closed by its Reset.
    file->mFolder = dir;
    file->mFile = stream;
    file->mName = name;
    file->mPath = folder / name;
    return noErr;
  }
  ::close(dir);
  // All 65536 names were taken.
  return kDuplicateFileNameErr;
}

}  // namespace graphs

OSErr CreateTemporaryFile(const std::filesystem::path& folder, graphs::CreatedFile* file) {
  // The tick count keeps its low 16 bits, read as a signed number.
  return graphs::CreateNumberedFile(folder, static_cast<SInt16>(static_cast<UInt16>(TickCount())),
                                    file);
}
