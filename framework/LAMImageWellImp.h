// The Appearance image well: a sunken frame that shows an image and can be clicked.
#pragma once

#include "framework/LAMControlImp.h"

class LAMImageWellImp : public LAMControlImp {
 public:
  explicit LAMImageWellImp(LStream* stream = nullptr);
  ~LAMImageWellImp() override;
};
