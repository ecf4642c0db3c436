/*
 * Creates reference-counted providers that keep the caller's info, pointer and size without
 * copying. The destructor runs when the last reference is released, and it calls the release
 * callback.
 */
#include "toolbox/quartz/CGDataProvider.h"

CGDataProvider::~CGDataProvider() {
  // The callback gets the same info, data and size given at creation, so the caller can free its
  // bytes here.
  if (releaseData) releaseData(info, data, size);
}

CGDataProviderRef CGDataProviderCreateWithData(void* info, const void* data, std::size_t size,
                                               CGDataProviderReleaseDataCallback releaseData) {
  if (!data && size != 0) return nullptr;
  auto* p = new CGDataProvider;
  p->info = info;
  p->data = data;
  p->size = size;
  p->releaseData = releaseData;
  return p;
}

CGDataProviderRef CGDataProviderRetain(CGDataProviderRef provider) {
  return toolbox::quartz::RetainObject(provider);
}

void CGDataProviderRelease(CGDataProviderRef provider) {
  toolbox::quartz::ReleaseObject(provider);
}
