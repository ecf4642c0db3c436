/*
 * Creates function objects that copy the caller's domain and range and wrap its evaluation
 * callback. Evaluate clamps the inputs to the domain, zeroes the outputs, runs the callback, then
 * clamps the outputs to the range. The info pointer goes back to the callback at each evaluation,
 * and to releaseInfo when the last reference goes.
 */
#include "toolbox/quartz/CGFunction.h"

#include <algorithm>

CGFunction::~CGFunction() {
  if (callbacks.releaseInfo) callbacks.releaseInfo(info);
}

void CGFunction::Evaluate(const CGFloat* in, CGFloat* out) const {
  // Shadings call this once a pixel row or column: no allocation on the way.
  CGFloat input[kMaxDimension] = {};
  // Creation refuses dimensions above kMaxDimension, so n is domainDimension.
  const std::size_t n = std::min(domainDimension, kMaxDimension);
  for (std::size_t i = 0; i < n; ++i) {
    input[i] = in[i];
    if (!domain.empty()) input[i] = std::clamp(input[i], domain[2 * i], domain[2 * i + 1]);
  }
  // Any output the callback leaves unset reads as 0.
  std::fill(out, out + rangeDimension, CGFloat(0));
  callbacks.evaluate(info, input, out);
  if (!range.empty())
    for (std::size_t i = 0; i < rangeDimension; ++i)
      out[i] = std::clamp(out[i], range[2 * i], range[2 * i + 1]);
}

CGFunctionRef CGFunctionCreate(void* info, std::size_t domainDimension, const CGFloat* domain,
                               std::size_t rangeDimension, const CGFloat* range,
                               const CGFunctionCallbacks* callbacks) {
  if (!callbacks || !callbacks->evaluate || domainDimension == 0 || rangeDimension == 0 ||
      domainDimension > CGFunction::kMaxDimension || rangeDimension > CGFunction::kMaxDimension)
    return nullptr;
  auto* f = new CGFunction;
  f->info = info;
  f->domainDimension = domainDimension;
  // Reads two values a dimension from the caller's array; a one-input domain is {t0, t1}.
  if (domain) f->domain.assign(domain, domain + 2 * domainDimension);
  f->rangeDimension = rangeDimension;
  if (range) f->range.assign(range, range + 2 * rangeDimension);
  f->callbacks = *callbacks;
  return f;
}

CGFunctionRef CGFunctionRetain(CGFunctionRef function) {
  return toolbox::quartz::RetainObject(function);
}

void CGFunctionRelease(CGFunctionRef function) { toolbox::quartz::ReleaseObject(function); }
