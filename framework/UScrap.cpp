/*
 * Thin calls over the Scrap Manager's current scrap, which every call but ClearData fetches anew.
 * SetData writes one flavor, while GetData and HasData ask for a flavor's size and data; failures
 * become a zero length or false instead of an error.
 */
#include "framework/UScrap.h"

#include <algorithm>

#include "toolbox/memory/MacMemory.h"
#include "toolbox/scrap/Scrap.h"

namespace UScrap {

void SetData(ResType dataType, const void* data, SInt32 dataLength, Boolean reset) {
  if (reset) ClearCurrentScrap();
  ScrapRef scrap = nullptr;
  GetCurrentScrap(&scrap);
  // A negative length is put as zero bytes.
  OSStatus err = PutScrapFlavor(scrap, dataType, kScrapFlavorMaskNone,
                                Size(std::max<SInt32>(dataLength, 0)), data);
  if (err == duplicateScrapFlavorErr) {
    // Without a reset the data of that type cannot be replaced alone: start a new scrap.
    ClearCurrentScrap();
    GetCurrentScrap(&scrap);
    PutScrapFlavor(scrap, dataType, kScrapFlavorMaskNone, Size(std::max<SInt32>(dataLength, 0)),
                   data);
  }
}

SInt32 GetData(ResType dataType, Handle dataH) {
  ScrapRef scrap = nullptr;
  GetCurrentScrap(&scrap);
  Size size = 0;
  if (GetScrapFlavorSize(scrap, dataType, &size) != noErr) return 0;
  if (dataH) {
    SetHandleSize(dataH, size);
    // A handle that could not grow gets no data, and the answer is 0.
    if (MemError() != noErr) return 0;
    GetScrapFlavorData(scrap, dataType, &size, *dataH);
  }
  return SInt32(size);
}

Boolean HasData(ResType dataType) {
  ScrapRef scrap = nullptr;
  GetCurrentScrap(&scrap);
  Size size = 0;
  return GetScrapFlavorSize(scrap, dataType, &size) == noErr;
}

void ClearData() { ClearCurrentScrap(); }

}  // namespace UScrap
