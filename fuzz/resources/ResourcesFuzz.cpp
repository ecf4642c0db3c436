// Feeds arbitrary bytes to the resource file reader, then looks up what it accepted: the
// first types and the last, and in each the first resources and the last, one index past
// the end too. The reader checks every entry when it opens the file; the indexed calls each
// walk the entries, so visiting every index (and asking for the counts on every pass, as
// this harness once did) made a large file cost the harness, not the reader, most of the
// time.
#include <cstddef>
#include <cstdint>

#include "toolbox/memory/MacMemory.h"
#include "toolbox/resources/Resources.h"

namespace {

constexpr SInt16 kVisited = 16;

// Indices 1 … kVisited, then the last and the one after it.
template <class Visit>
void VisitIndices(SInt16 count, Visit visit) {
  for (SInt16 i = 1; i <= count && i <= kVisited; ++i) visit(i);
  if (count > kVisited) visit(count);
  if (count < 32767) visit(SInt16(count + 1));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SInt16 ref = OpenResFileFromMemory(data, size);
  if (ref < 0) return 0;
  VisitIndices(Count1Types(), [](SInt16 t) {
    ResType type = 0;
    Get1IndType(&type, t);
    if (type == 0) return;
    VisitIndices(Count1Resources(type), [type](SInt16 i) {
      Handle h = Get1IndResource(type, i);
      if (h) {
        SInt16 id;
        ResType gotType;
        Str255 name;
        GetResInfo(h, &id, &gotType, name);
        GetResource(gotType, id);
      }
    });
  });
  Str255 s;
  for (SInt16 i = 0; i < 4; ++i) GetIndString(s, 128, i);
  GetString(128);
  CloseResFile(ref);
  return 0;
}
