// Function objects: a caller's evaluation callback with its domain and range, which a
// shading asks for the colour at each input value.
#pragma once

#include <cstddef>
#include <vector>

#include "toolbox/quartz/CGGeometry.h"
#include "toolbox/quartz/RefCounted.h"

using CGFunctionEvaluateCallback = void (*)(void* info, const CGFloat* in, CGFloat* out);
using CGFunctionReleaseInfoCallback = void (*)(void* info);

struct CGFunctionCallbacks {
  unsigned int version = 0;
  CGFunctionEvaluateCallback evaluate = nullptr;
  CGFunctionReleaseInfoCallback releaseInfo = nullptr;
};

struct CGFunction : toolbox::quartz::RefCounted {
  static constexpr std::size_t kMaxDimension = 8;
  ~CGFunction() override;

  // Evaluates at `in` (domainDimension values, clamped to the domain) into `out`
  // (rangeDimension values, clamped to the range when one was given).
  void Evaluate(const CGFloat* in, CGFloat* out) const;

  void* info = nullptr;
  std::size_t domainDimension = 0;
  std::vector<CGFloat> domain;  // empty: unbounded
  std::size_t rangeDimension = 0;
  std::vector<CGFloat> range;  // empty: unbounded
  CGFunctionCallbacks callbacks;
};
using CGFunctionRef = CGFunction*;

// Null when the callbacks or their evaluation function are missing, or a dimension is 0
// or above kMaxDimension.
// The domain and range arrays (two values a dimension) are copied; either may be null.
CGFunctionRef CGFunctionCreate(void* info, std::size_t domainDimension, const CGFloat* domain,
                               std::size_t rangeDimension, const CGFloat* range,
                               const CGFunctionCallbacks* callbacks);
CGFunctionRef CGFunctionRetain(CGFunctionRef function);
void CGFunctionRelease(CGFunctionRef function);
