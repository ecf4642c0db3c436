/*
 * Writes and reads the big-endian script data: a magic number, a version, then the source and the
 * chunk, each as a block with a four-byte length in front. Decoding first removes a file signature
 * if one is there. It then reads through bounds-checked helpers that move one shared position
 * forward, and it refuses a wrong magic or version, a block running past the end, or bytes left
 * over. HasScriptDataMagic only looks at the first bytes, so it can test data cheaply before a
 * full decode.
 */
#include "toolbox/osa/ScriptData.h"

#include <cstdint>

namespace toolbox::osa {

namespace {

// Writes the low `bytes` bytes of value, most significant first; for example 0x0001 with bytes 2
// gives 0x00 0x01.
void PutBig(std::string& out, std::uint32_t value, int bytes) {
  for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// Reads `bytes` big-endian bytes at `pos`; false when they run past the end.
bool GetBig(std::string_view in, std::size_t& pos, int bytes, std::uint32_t& value) {
  // Comparing against size minus pos cannot overflow, because every caller only ever moves pos by
  // amounts already checked to fit.
  if (in.size() - pos < static_cast<std::size_t>(bytes)) return false;
  value = 0;
  for (int i = 0; i < bytes; ++i) value = (value << 8) | static_cast<unsigned char>(in[pos++]);
  return true;
}

// Reads a four-byte length and then that many bytes into out; on failure pos may already have
// moved past the length field.
bool GetBlock(std::string_view in, std::size_t& pos, std::string& out) {
  std::uint32_t length = 0;
  if (!GetBig(in, pos, 4, length)) return false;
  if (in.size() - pos < length) return false;
  out.assign(in.substr(pos, length));
  pos += length;
  return true;
}

}  // namespace

std::string EncodeScriptData(const ScriptData& data) {
  std::string out;
  // 14 is the fixed header: 4 for the magic, 2 for the version, and 4 for each of the two lengths.
  out.reserve(14 + data.source.size() + data.chunk.size());
  PutBig(out, kScriptDataMagic, 4);
  PutBig(out, kScriptDataVersion, 2);
  PutBig(out, static_cast<std::uint32_t>(data.source.size()), 4);
  out += data.source;
  PutBig(out, static_cast<std::uint32_t>(data.chunk.size()), 4);
  out += data.chunk;
  return out;
}

std::string EncodeScriptFile(const ScriptData& data) {
  // The length is given explicitly because the signature array has no terminating zero.
  return std::string(kScriptFileSignature, sizeof kScriptFileSignature) + EncodeScriptData(data);
}

namespace {

bool HasFileSignature(std::string_view bytes) {
  return bytes.substr(0, sizeof kScriptFileSignature) ==
         std::string_view(kScriptFileSignature, sizeof kScriptFileSignature);
}

}  // namespace

std::optional<ScriptData> DecodeScriptData(std::string_view bytes) {
  // Both bare script data and a whole compiled script file decode, since the signature is optional
  // here.
  if (HasFileSignature(bytes)) bytes.remove_prefix(sizeof kScriptFileSignature);
  std::size_t pos = 0;
  std::uint32_t magic = 0, version = 0;
  if (!GetBig(bytes, pos, 4, magic) || magic != kScriptDataMagic) return std::nullopt;
  if (!GetBig(bytes, pos, 2, version) || version != kScriptDataVersion) return std::nullopt;
  ScriptData data;
  if (!GetBlock(bytes, pos, data.source) || !GetBlock(bytes, pos, data.chunk)) return std::nullopt;
  // Trailing bytes make the whole input invalid, not just ignored.
  if (pos != bytes.size()) return std::nullopt;
  return data;
}

bool HasScriptDataMagic(const void* bytes, std::size_t size) {
  if (bytes == nullptr || size < 4) return false;
  // Input shorter than the 8-byte signature simply compares unequal, so it falls through to the
  // 4-byte magic test.
  if (HasFileSignature(std::string_view(static_cast<const char*>(bytes), size))) return true;
  const auto* p = static_cast<const unsigned char*>(bytes);
  const std::uint32_t magic = (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) |
                              (std::uint32_t{p[2]} << 8) | p[3];
  return magic == kScriptDataMagic;
}

}  // namespace toolbox::osa
