// Feeds arbitrary bytes to the resource file reader, then looks up what it accepted.
#include <cstddef>
#include <cstdint>

#include "toolbox/memory/MacMemory.h"
#include "toolbox/resources/Resources.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SInt16 ref = OpenResFileFromMemory(data, size);
  if (ref < 0) return 0;
  for (SInt16 t = 1; t <= Count1Types(); ++t) {
    ResType type;
    Get1IndType(&type, t);
    for (SInt16 i = 1; i <= Count1Resources(type); ++i) {
      Handle h = Get1IndResource(type, i);
      if (h) {
        SInt16 id;
        Str255 name;
        GetResInfo(h, &id, &type, name);
        GetResource(type, id);
      }
    }
  }
  Str255 s;
  for (SInt16 i = 0; i < 4; ++i) GetIndString(s, 128, i);
  GetString(128);
  CloseResFile(ref);
  return 0;
}
