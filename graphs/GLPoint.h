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
// values outside the range outside the cube. Single precision throughout.
inline float MapToCube(float a, float lo, float hi) {
  return (a * (rmax - rmin) - rmax * (hi + lo)) / (hi - lo);
}
