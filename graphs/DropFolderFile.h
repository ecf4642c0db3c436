// Files a dragged 3D graph leaves where it was dropped: the folder a drop location names,
// and a new file "G3D<n>.jpg" made in it for the JPEG export.
//
// The file name is always ours; only the folder comes from outside (the drop location), and
// the file is made relative to that folder with O_EXCL, so it never replaces a file that is
// there already and never follows a link placed under its name.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "toolbox/appleevents/AEDataModel.h"
#include "toolbox/base/MacErrors.h"
#include "toolbox/base/MacTypes.h"

namespace graphs {

// The folder a drop location names: a file URL descriptor (or one that coerces to one) whose
// path, links followed, is a folder. Nothing for any other location.
std::optional<std::filesystem::path> DropFolderPath(const AEDesc& location);

// "G3D" + n printed in decimal (a minus sign for a negative n) + ".jpg".
std::string G3DFileName(SInt16 n);

// A file just made for an export: open for writing, in a folder held open too, so that it
// can be taken away again when the export fails.
class CreatedFile {
 public:
  CreatedFile() = default;
  ~CreatedFile();
  CreatedFile(const CreatedFile&) = delete;
  CreatedFile& operator=(const CreatedFile&) = delete;

  bool IsOpen() const { return mFile != nullptr; }
  std::FILE* Stream() const { return mFile; }
  const std::string& Name() const { return mName; }
  const std::filesystem::path& Path() const { return mPath; }
  // Closes the file; false when the last writes could not be completed.
  bool Close();
  // Closes the file if still open and deletes it (a failed export leaves nothing behind).
  void Remove();

 private:
  friend OSErr CreateNumberedFile(const std::filesystem::path&, SInt16, CreatedFile*);
  void Reset();
  int mFolder = -1;
  std::FILE* mFile = nullptr;
  std::string mName;
  std::filesystem::path mPath;
};

// Makes a new empty file "G3D<n>.jpg" in the folder, n starting at `first` and counting on
// (as a signed 16-bit number) past names that are taken. fnfErr when the folder cannot be
// opened, dupFNErr (-48) when every name is taken, ioErr when the file cannot be made.
OSErr CreateNumberedFile(const std::filesystem::path& folder, SInt16 first, CreatedFile* file);

inline constexpr OSErr kDuplicateFileNameErr = -48;

}  // namespace graphs

// The export file of a 3D drag in the drop folder: numbered from the tick count truncated to
// a signed 16-bit number.
OSErr CreateTemporaryFile(const std::filesystem::path& folder, graphs::CreatedFile* file);
