// The framework's clipboard calls over the Scrap Manager's current scrap.
#pragma once

#include "toolbox/base/MacTypes.h"

namespace UScrap {

// Puts data of a type on the clipboard; with `reset` the clipboard is emptied first.
void SetData(ResType dataType, const void* data, SInt32 dataLength, Boolean reset = true);
// Copies the data of a type into `dataH` (resized to fit, when given) and answers its
// length; 0 when the clipboard holds no such data.
SInt32 GetData(ResType dataType, Handle dataH);
Boolean HasData(ResType dataType);
void ClearData();

}  // namespace UScrap
