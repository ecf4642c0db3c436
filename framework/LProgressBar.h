// A progress bar showing its value within its range, or an indeterminate bar.
#pragma once

#include "framework/LControlPane.h"

class LProgressBar : public LControlPane {
 public:
  static constexpr ClassIDT class_ID = FourCC("pbar");
  static constexpr ClassIDT imp_class_ID = FourCC("ipbr");

  LProgressBar(LStream* stream, ClassIDT impID = imp_class_ID);
  ~LProgressBar() override;
  void SetIndeterminate(Boolean indeterminate);
  Boolean IsIndeterminate() const;
  // The barber pole (or the bar's pulse) moves while started.
  void Start();
  void Stop();
};
