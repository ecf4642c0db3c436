// A point or a normal of the 3D panes' model space, the model cube the world box is mapped
// onto, and the starting view of every surface pane.
#pragma once

struct GLPoint {
  float x = 0;
  float y = 0;
  float z = 0;
};

// The model cube [rmin, rmax]³.
inline constexpr float rmin = -1.58f;
inline constexpr float rmax = 1.58f;
// The view a surface pane starts with: degrees about the vertical axis and about x, scale.
inline constexpr float sphi_3D = 10.0f;
inline constexpr float stheta_3D = 30.0f;
inline constexpr float sdepth_3D = 1.0f;

// A world value a of the range [lo, hi] in the model cube: lo goes to rmin, hi to rmax,
// values outside the range outside the cube. Single precision throughout; only where a
// product or the sum of the bounds would overflow single precision (values near its
// largest) is the same formula taken in double precision and narrowed.
inline float MapToCube(float a, float lo, float hi) {
  const float c = (a * (rmax - rmin) - rmax * (hi + lo)) / (hi - lo);
  if (c - c == 0) return c;  // finite
  const double wide = (static_cast<double>(a) * (static_cast<double>(rmax) - rmin) -
                       static_cast<double>(rmax) * (static_cast<double>(hi) + lo)) /
                      (static_cast<double>(hi) - lo);
  return static_cast<float>(wide);
}
