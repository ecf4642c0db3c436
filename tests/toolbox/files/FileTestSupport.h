// A temporary folder tree mounted as a volume of its own, with Home, the XDG folders and the
// Trash moved into it, so that tests never touch the user's files.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "toolbox/base/MacRoman.h"
#include "toolbox/files/FileCatalog.h"
#include "toolbox/files/Files.h"
#include "toolbox/files/Folders.h"
#include "toolbox/files/Trash.h"
#include "toolbox/files/VolumeList.h"

namespace toolbox::files::testing {

// The constructor makes base/vol and base/home and points HOME at the latter. It clears the two
// XDG variables, sends the Trash to base/trash and registers vol as a volume. The destructor
// undoes these steps in reverse order, then deletes the tree. Copying is deleted so that the
// environment is restored, and the tree removed, only once.
class TempVolume {
 public:
  explicit TempVolume(const std::string& volumeName = "TestVol", bool ejectable = false) {
    char pattern[] = "/tmp/zfilesXXXXXX";
    base_ = mkdtemp(pattern);
    root_ = base_ + "/vol";
    mkdir(root_.c_str(), 0755);
    mkdir((base_ + "/home").c_str(), 0755);
    // The old values are saved before anything is overwritten; a variable that was unset is kept
    // as the "\x01" marker, so that the destructor can unset it again.
    savedHome_ = Env("HOME");
    savedConfig_ = Env("XDG_CONFIG_HOME");
    savedData_ = Env("XDG_DATA_HOME");
    setenv("HOME", (base_ + "/home").c_str(), 1);
    // With these unset, the config and data folders follow the new HOME; for example, Preferences
    // resolves to home/.config.
    unsetenv("XDG_CONFIG_HOME");
    unsetenv("XDG_DATA_HOME");
    SetTrashRootForTesting(base_ + "/trash");
    vRefNum_ = AddVolume(root_, volumeName, ejectable);
  }
  ~TempVolume() {
    RemoveVolume(vRefNum_);
    SetTrashRootForTesting("");
    Restore("HOME", savedHome_);
    Restore("XDG_CONFIG_HOME", savedConfig_);
    Restore("XDG_DATA_HOME", savedData_);
    // chmod comes first because a test may leave a folder at 0555, and rm -rf could then not
    // remove what it holds.
    std::string cmd = "chmod -R u+rwx '" + base_ + "' 2>/dev/null; rm -rf '" + base_ + "'";
    if (std::system(cmd.c_str()) != 0) {
    }
  }
  TempVolume(const TempVolume&) = delete;
  TempVolume& operator=(const TempVolume&) = delete;

  const std::string& Root() const { return root_; }
  const std::string& Base() const { return base_; }
  std::string Home() const { return base_ + "/home"; }
  SInt16 VRefNum() const { return vRefNum_; }
  std::string Path(const std::string& relative) const { return root_ + "/" + relative; }

  // Makes folders and files below the root: "a/b/" is a folder, "a/c.txt" a file.
  void MakeFolder(const std::string& relative) const {
    // mkdir -p makes every missing folder along the way and does not fail when the folder already
    // exists.
    std::string p = Path(relative);
    std::string cmd = "mkdir -p '" + p + "'";
    if (std::system(cmd.c_str()) != 0) {
    }
  }
  void MakeFile(const std::string& relative, const std::string& content = {}) const {
    // The parent folder must already exist; otherwise the stream fails and nothing is reported.
    // Binary mode writes the content byte for byte.
    std::ofstream(Path(relative), std::ios::binary) << content;
  }
  void MakeLink(const std::string& relative, const std::string& target) const {
    // The link stores target exactly as given and is not resolved.
    if (symlink(target.c_str(), Path(relative).c_str()) != 0) {
    }
  }

  // Gives the node ID of the folder or file at the path, or 0 if nothing is found there; an empty
  // relative path means the root.
  SInt32 DirID(const std::string& relative) const {
    Item item;
    return ItemAtPath(relative.empty() ? root_ : Path(relative), item) ? SInt32(item.nodeID) : 0;
  }
  // An empty relative path gives the spec of the root itself.
  FSSpec Spec(const std::string& relative) const {
    FSSpec spec;
    SpecOfPath(relative.empty() ? root_ : Path(relative), spec);
    return spec;
  }
  FSRef Ref(const std::string& relative) const {
    FSRef ref;
    RefOfPath(relative.empty() ? root_ : Path(relative), ref);
    return ref;
  }

 private:
  static std::string Env(const char* name) {
    const char* v = std::getenv(name);
    // A one-byte marker is used, rather than an empty string, so that a variable set to "" can be
    // told apart from one that was not set.
    return v ? v : "\x01";  // "\x01": was not set
  }
  static void Restore(const char* name, const std::string& value) {
    if (value == "\x01")
      unsetenv(name);
    else
      setenv(name, value.c_str(), 1);
  }

  std::string base_, root_, savedHome_, savedConfig_, savedData_;
  SInt16 vRefNum_ = 0;
};

inline std::string NameOf(const FSSpec& spec) {
  // Takes name[0] as the length and that many bytes after it, with no limit applied.
  return std::string(reinterpret_cast<const char*>(spec.name + 1), spec.name[0]);
}

// A length-prefixed copy of a Mac Roman text.
struct PStr {
  explicit PStr(const std::string& s) { toolbox::text::StringToPascal(s, bytes); }
  Str255 bytes;
  // The conversion lets a PStr be passed wherever a Pascal string pointer is expected, such as the
  // name argument of FSMakeFSSpec.
  operator const unsigned char*() const { return bytes; }
};

}  // namespace toolbox::files::testing
