/*
 * Gestalt answers only from a file-level optional holding the 'sysv' version, which the setters
 * replace; a null response, any other selector or a cleared version fails.
 */
#include "toolbox/gestalt/Gestalt.h"

namespace toolbox::gestalt {
namespace {
std::optional<SInt32> gSystemVersion = kDefaultSystemVersion;
}  // namespace

void SetSystemVersion(std::optional<SInt32> version) { gSystemVersion = version; }
void ResetGestalt() { gSystemVersion = kDefaultSystemVersion; }

}  // namespace toolbox::gestalt

OSErr Gestalt(OSType selector, SInt32* response) {
  if (!response) return gestaltUndefSelectorErr;
  if (selector == gestaltSystemVersion && toolbox::gestalt::gSystemVersion) {
    *response = *toolbox::gestalt::gSystemVersion;
    return noErr;
  }
  return gestaltUndefSelectorErr;
}
