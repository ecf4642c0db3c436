// The file-name field: after every key the default button is usable only while the shown
// folder takes new files and a name is typed.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <string>

#include "framework/LPushButton.h"
#include "tests/filedialogs/NavPaneFixture.h"

namespace nav_pane_test {
namespace {

// Sets or clears a folder's immutable flag, which the file system shows as a locked item;
// false where the process may not (it needs the right to).
bool SetImmutable(const std::string& path, bool on) {
  const int fd = open(path.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return false;
  int flags = 0;
  bool done = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  if (done) {
    flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
    done = ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  }
  close(fd);
  return done;
}

class NameFieldTest : public NavPaneTest {
 protected:
  LEditTextNav* Field() { return Find<LEditTextNav>(3); }
  LPushButton* Default() { return Find<LPushButton>(LEditTextNav::kDefaultButtonID); }
  Boolean Type(UInt8 charCode, UInt8 keyCode = 0) {
    return Field()->ProcessKeyPress(Key(charCode, keyCode));
  }
};

TEST_F(NameFieldTest, TypingANameInAWritableFolderEnablesTheDefaultButton) {
  ASSERT_NE(OpenBrowser("Projets"), nullptr);
  ASSERT_TRUE(LCommander::SwitchTarget(Field()));
  Default()->Disable();
  struct Step {
    const char* what;
    UInt8 charCode, keyCode;
    bool enabled;
  };
  const Step steps[] = {
      {"an arrow in the empty field", 28, 0x7B, false},
      {"the first character", 'a', 0x00, true},
      {"a second one", 'b', 0x0B, true},
      {"an arrow at the end", 29, 0x7C, true},
      {"deleting one", 8, 0x33, true},
      {"deleting the last", 8, 0x33, false},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    EXPECT_TRUE(Type(s.charCode, s.keyCode));
    EXPECT_EQ(bool(Default()->IsEnabled()), s.enabled);
  }
}

TEST_F(NameFieldTest, AFolderThatCannotTakeFilesKeepsTheButtonDisabled) {
  // Root may write anywhere: a folder without write access for the user needs another user.
  const bool canDenyWrite = access(vol.Path("ReadOnly").c_str(), W_OK) != 0;
  const bool canLock = SetImmutable(vol.Path("Projets/Projet2"), true);
  struct Case {
    const char* what;
    const char* folder;
    bool arranged;
  };
  const Case cases[] = {
      {"no write access", "ReadOnly", canDenyWrite},
      {"a locked folder", "Projets/Projet2", canLock},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (!c.arranged) continue;  // this machine cannot make such a folder
    ASSERT_NE(OpenBrowser(c.folder), nullptr);
    ASSERT_TRUE(LCommander::SwitchTarget(Field()));
    for (UInt8 ch : {UInt8('x'), UInt8('y')}) {
      EXPECT_TRUE(Type(ch));  // the key is answered as the edit field answers it
      EXPECT_FALSE(Default()->IsEnabled());
    }
    EXPECT_EQ(Field()->GetTextLength(), 2);
    delete window;
  }
  if (canLock) SetImmutable(vol.Path("Projets/Projet2"), false);
}

TEST_F(NameFieldTest, FolderAnswers) {
  struct Case {
    const char* what;
    FSSpec folder;
    bool writable;
  };
  FSSpec gone = vol.Spec("Projets");
  gone.parID = 999999;
  const Case cases[] = {
      {"a writable folder", vol.Spec("Projets/Projet1"), true},
      {"the volume's root", vol.Spec(""), true},
      {"a folder that is gone", gone, false},
      {"a file", vol.Spec("Projets/readme.txt"), false},  // its rights cannot be read
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(bool(LEditTextNav::FolderIsWritable(c.folder)), c.writable);
  }
}

TEST_F(NameFieldTest, AWindowWithoutTheDefaultButtonIsALayoutError) {
  ASSERT_NE(OpenBrowser("Projets", 403), nullptr);
  ASSERT_TRUE(LCommander::SwitchTarget(Field()));
  UDebugging::ClearRecordedThrowAlerts();
  EXPECT_THROW(Field()->HandleKeyPress(Key('a')), LException);
  EXPECT_EQ(Field()->GetTextLength(), 1);  // the key was typed first
}

TEST_F(NameFieldTest, TheFieldIsAlwaysBuiltWithTheEditTextImplementation) {
  ASSERT_NE(OpenBrowser("Projets"), nullptr);
  EXPECT_EQ(Field()->GetImpID(), LEditText::imp_ID);
  EXPECT_EQ(URegistrar::DefaultImpID(LEditTextNav::class_ID), LEditText::imp_ID);
}

}  // namespace
}  // namespace nav_pane_test
