// Data providers: bytes the caller owns, handed to Quartz objects that read them later. The
// release callback tells the caller when the last reader is done.
#pragma once

#include <cstddef>

#include "toolbox/quartz/RefCounted.h"

using CGDataProviderReleaseDataCallback = void (*)(void* info, const void* data,
                                                   std::size_t size);

struct CGDataProvider : toolbox::quartz::RefCounted {
  ~CGDataProvider() override;

  void* info = nullptr;
  const void* data = nullptr;
  std::size_t size = 0;
  CGDataProviderReleaseDataCallback releaseData = nullptr;
};
using CGDataProviderRef = CGDataProvider*;

// The bytes are not copied: they must stay valid until the release callback runs. Null
// when data is null and size is not zero.
CGDataProviderRef CGDataProviderCreateWithData(void* info, const void* data, std::size_t size,
                                               CGDataProviderReleaseDataCallback releaseData);
CGDataProviderRef CGDataProviderRetain(CGDataProviderRef provider);
void CGDataProviderRelease(CGDataProviderRef provider);
