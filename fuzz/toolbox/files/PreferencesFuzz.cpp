// Preferences files from outside (another version of the program, a damaged disk, another
// writer): the reader either refuses the bytes or gives values that, written again, read
// back as the same values. Nothing is read or written on disk.
//
// Each input is decoded twice: as it is (the header's own checks), and with its header's
// payload length and checksum made right for the bytes that follow, so that the entries'
// own layout is reached at all (a mutated payload almost never keeps its checksum).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "toolbox/files/Preferences.h"

using toolbox::files::DecodePreferences;
using toolbox::files::EncodePreferences;
using toolbox::files::PreferenceEntry;
using toolbox::files::PreferencesReadResult;

namespace {

constexpr std::size_t kHeaderSize = 16;  // magic, version, reserved, length, checksum

// The file's FNV-1a checksum of the payload.
std::uint32_t Checksum(const std::uint8_t* p, std::size_t n) {
  std::uint32_t h = 2166136261u;
  for (std::size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 16777619u;
  return h;
}

void PutBigEndian32(std::uint8_t* at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) at[i] = std::uint8_t(v >> (24 - 8 * i));
}

void Check(const std::uint8_t* data, std::size_t size) {
  std::vector<PreferenceEntry> entries;
  if (DecodePreferences(data, size, entries) != PreferencesReadResult::good) {
    if (!entries.empty()) std::abort();  // a refused file gives no values
    return;
  }
  const std::vector<UInt8> again = EncodePreferences(entries);
  std::vector<PreferenceEntry> back;
  if (DecodePreferences(again.data(), again.size(), back) != PreferencesReadResult::good ||
      back.size() != entries.size())
    std::abort();
  for (std::size_t i = 0; i < back.size(); ++i)
    if (back[i].key != entries[i].key || back[i].value != entries[i].value) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Check(data, size);
  if (size < kHeaderSize || size - kHeaderSize > 0xFFFFFFFFu) return 0;
  std::vector<std::uint8_t> fixed(data, data + size);
  PutBigEndian32(fixed.data() + 8, std::uint32_t(size - kHeaderSize));
  PutBigEndian32(fixed.data() + 12, Checksum(fixed.data() + kHeaderSize, size - kHeaderSize));
  Check(fixed.data(), fixed.size());
  return 0;
}
