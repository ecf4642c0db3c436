// Feeds arbitrary bytes to the layout reader with views, panes and attachments registered:
// it builds a tree or throws a framework error, and leaves nothing behind either way.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "framework/LAttachment.h"
#include "framework/LDataStream.h"
#include "framework/LPane.h"
#include "framework/LView.h"
#include "framework/URegistrar.h"
#include "framework/UReanimator.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool registered = [] {
    URegistrar::RegisterClass<LView>(FourCC("view"));
    URegistrar::RegisterClass<LPane>(FourCC("pane"));
    URegistrar::RegisterClass<LAttachment>(FourCC("atch"));
    return true;
  }();
  (void)registered;
  LDataStream stream(static_cast<const void*>(data), SInt32(size > 1 << 20 ? 1 << 20 : size));
  try {
    SStreamObject root = UReanimator::ObjectsFromStream(&stream);
    root.Delete();
  } catch (const LException&) {
  }
  if (LPane::GetDefaultView() != nullptr) std::abort();
  return 0;
}
