// Preferences files from outside (another version of the program, a damaged disk, another
// writer): the reader either refuses the bytes or gives values that, written again, read
// back as the same values. Nothing is read or written on disk.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "toolbox/files/Preferences.h"

using toolbox::files::DecodePreferences;
using toolbox::files::EncodePreferences;
using toolbox::files::PreferenceEntry;
using toolbox::files::PreferencesReadResult;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<PreferenceEntry> entries;
  if (DecodePreferences(data, size, entries) != PreferencesReadResult::good) {
    if (!entries.empty()) std::abort();  // a refused file gives no values
    return 0;
  }
  const std::vector<UInt8> again = EncodePreferences(entries);
  std::vector<PreferenceEntry> back;
  if (DecodePreferences(again.data(), again.size(), back) != PreferencesReadResult::good ||
      back.size() != entries.size())
    std::abort();
  for (std::size_t i = 0; i < back.size(); ++i)
    if (back[i].key != entries[i].key || back[i].value != entries[i].value) std::abort();
  return 0;
}
