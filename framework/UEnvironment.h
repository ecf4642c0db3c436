// What the program knows of the system it runs on, as feature bits. Here the features are
// settings: they start with the values of the system the program was made for (Appearance
// Manager 1.1 or later present, Mac OS X menu layout) and tests or start-up code may change
// them to try the other paths.
#pragma once

#include "toolbox/base/MacTypes.h"

using EnvironmentFeature = UInt32;

inline constexpr EnvironmentFeature env_HasAppearance = 0x1000;
inline constexpr EnvironmentFeature env_HasAppearanceCompat = 0x2000;
inline constexpr EnvironmentFeature env_HasAppearance101 = 0x8000;
inline constexpr EnvironmentFeature env_HasAppearance11 = 0x10000;
inline constexpr EnvironmentFeature env_HasAquaMenuLayout = 0x40000;

class UEnvironment {
 public:
  // The features present when nothing was changed.
  static constexpr EnvironmentFeature kDefaultFeatures =
      env_HasAppearance | env_HasAppearance101 | env_HasAppearance11 | env_HasAquaMenuLayout;

  static bool HasFeature(EnvironmentFeature feature) {
    return (sFeatures & feature) == feature && feature != 0;
  }
  static void SetFeature(EnvironmentFeature feature, bool present) {
    sFeatures = present ? (sFeatures | feature) : (sFeatures & ~feature);
  }
  static EnvironmentFeature GetFeatures() { return sFeatures; }
  static void ResetFeatures() { sFeatures = kDefaultFeatures; }

 private:
  static inline EnvironmentFeature sFeatures = kDefaultFeatures;
};
