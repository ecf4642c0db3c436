// The file browser under a second class ID ('DBRN'): the same browser, built with the same
// implementation.
#pragma once

#include "filedialogs/LDataNAVBrowser.h"

class CNavDataBrowser : public LDataNAVBrowser {
 public:
  static constexpr ClassIDT class_ID = FourCC("DBRN");

  CNavDataBrowser(LStream* stream, ClassIDT impID = imp_class_ID);
  ~CNavDataBrowser() override;

  static void RegisterClass(ClassIDT id = class_ID);

 protected:
  void FinishCreateSelf() override;
};
