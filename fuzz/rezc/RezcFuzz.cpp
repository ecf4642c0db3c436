// Feeds arbitrary text to the resource compiler: it either compiles or reports a source
// error, and what it compiles makes a resource file the reader accepts.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "toolbox/resources/ResourceFile.h"
#include "tools/rezc/RezCompiler.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  rezc::Compiler compiler;
  try {
    compiler.CompileSource("/nonexistent/fuzz.zr", std::string(reinterpret_cast<const char*>(data), size));
  } catch (const rezc::SourceError&) {
    return 0;
  }
  std::vector<unsigned char> bytes;
  std::string message;
  if (!toolbox::resources::BuildResourceFile(compiler.Resources(), bytes, message)) return 0;
  std::vector<toolbox::resources::ResourceEntry> back;
  OSErr err;
  if (!toolbox::resources::ParseResourceFile(bytes.data(), bytes.size(), back, err, message)) std::abort();
  return 0;
}
