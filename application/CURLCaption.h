// A static text that gives its text as its selection, so that the URL it shows can be
// copied.
#pragma once

#include "framework/LStaticText.h"
#include "toolbox/appleevents/AEDataModel.h"

class CURLCaption : public LStaticText {
 public:
  inline static constexpr ClassIDT class_ID = FourCC("UrlC");

  explicit CURLCaption(LStream* stream, ClassIDT impID = imp_ID);
  ~CURLCaption() override;

  // Makes `out` a 'TEXT' descriptor of the caption's text; an Apple Event Manager error is
  // thrown.
  virtual void GetSelection(AEDesc& out) const;
};
