// Compiled script data from files: decoding, and loading it into the script component
// (which compiles the source it holds, never the chunk). Loaded scripts are not run.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "toolbox/osa/OSA.h"
#include "toolbox/osa/ScriptData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static ComponentInstance component = OpenDefaultComponent(kOSAComponentType, kAppleScriptSubtype);
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  toolbox::osa::DecodeScriptData(bytes);
  AEDesc desc;
  if (AECreateDesc(typeOSAGenericStorage, data, static_cast<Size>(size), &desc) != noErr) return 0;
  OSAID id = kOSANullScript;
  if (OSALoad(component, &desc, kOSAModeNull, &id) == noErr) {
    AEDesc stored;
    if (OSAStore(component, id, typeOSAGenericStorage, kOSAModeNull, &stored) == noErr)
      AEDisposeDesc(&stored);
    OSADispose(component, id);
  } else {
    AEDesc number;
    if (OSAScriptError(component, kOSAErrorRange, typeWildCard, &number) == noErr)
      AEDisposeDesc(&number);
  }
  AEDisposeDesc(&desc);
  return 0;
}
