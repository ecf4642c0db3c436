// Preferences, in the shape of Core Foundation's application preferences: values set for a
// key are kept until the application synchronises, which writes them to the application's one
// preferences file in the user's configuration folder ($XDG_CONFIG_HOME/<application>/
// preferences). The only values the program keeps are arrays of data.
//
// The file is replaced atomically (a temporary file in the same folder, flushed to the disk,
// renamed over the old one), so a reader sees the old file or the new one, never a mix, and a
// failed write leaves the old file as it was. A file that cannot be understood (corrupt,
// truncated, another version) or read reads as the defaults with a note on standard error;
// it is kept until a good file takes its place (an unreadable one is never replaced). Only a
// regular file of at most 1 MB is read: a FIFO or a device in its place is unreadable, and a
// larger file reads as a damaged one.
#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "toolbox/base/MacTypes.h"

// A data value and an array of data values.
using CFDataValue = std::vector<UInt8>;
using CFArrayValue = std::vector<CFDataValue>;

// The current application's domain (current user, any host).
inline constexpr const char* kCFPreferencesCurrentApplication = nullptr;

// The key's value: true with the value; false when the key has none (or the file could not
// be read or understood: the defaults). Values set and not yet synchronised are seen.
Boolean CFPreferencesCopyAppValue(const char* key, const char* applicationID,
                                  CFArrayValue* outValue);
// Sets (or, with null, removes) a key's value until the next synchronisation.
void CFPreferencesSetAppValue(const char* key, const CFArrayValue* value,
                              const char* applicationID);
// Writes the values set since the last synchronisation into the file, over what the file
// holds now. False when the file could not be written (the values stay set) or when an
// unreadable file stands in the way. False too when the preferences lock could not be taken
// (another program held it for kPreferencesLockWait, or something else stands under its
// name): the values set are dropped then, with a note, and the file keeps what it holds.
Boolean CFPreferencesAppSynchronize(const char* applicationID);

namespace toolbox::files {

// The application name that names the preferences folder (by default the program's).
void SetPreferencesApplication(const std::string& name);
std::string PreferencesFilePath();

// How long a change waits for another program that holds the preferences lock.
inline constexpr std::chrono::milliseconds kPreferencesLockWait{2000};

// Holds the advisory lock of the preferences while alive, so that a read, change and write
// of a value is not interleaved with another instance of the program doing the same. Nested
// holders in one process share the lock. The lock file is never opened through a link and
// must be a regular file of the user's; another holder is waited for kPreferencesLockWait at
// most. A lock that cannot be taken leaves the holder unlocked, and nothing is written then.
class StPreferencesLock {
 public:
  StPreferencesLock();
  ~StPreferencesLock();
  StPreferencesLock(const StPreferencesLock&) = delete;
  StPreferencesLock& operator=(const StPreferencesLock&) = delete;
  bool IsLocked() const;
};

// Forgets the values not yet synchronised and the notes already written (tests).
void ResetPreferences();

// The file's bytes for a set of values, and back (false for anything that is not a whole file
// of this version); exposed for tests and the fuzz target.
struct PreferenceEntry {
  std::string key;
  CFArrayValue value;
};
std::vector<UInt8> EncodePreferences(const std::vector<PreferenceEntry>& entries);
enum class PreferencesReadResult { good, corrupt, otherVersion };
PreferencesReadResult DecodePreferences(const UInt8* bytes, std::size_t size,
                                        std::vector<PreferenceEntry>& out);

}  // namespace toolbox::files
