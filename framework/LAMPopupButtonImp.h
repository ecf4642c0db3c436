// The Appearance popup button; after the implementation data comes the ID of its MENU
// resource (SInt16).
#pragma once

#include "framework/LAMControlImp.h"

class LAMPopupButtonImp : public LAMControlImp {
 public:
  explicit LAMPopupButtonImp(LStream* stream = nullptr);
  ~LAMPopupButtonImp() override;
  using LAMControlImp::Init;
  void Init(LControlPane* controlPane, LStream* stream) override;
  ResIDT GetMenuID() const { return mMenuID; }
 protected:
  ControlRef CreateToolboxControl(WindowRef window, const Rect& bounds, ConstStringPtr title,
                                  SInt32 refCon) override;
  ResIDT mMenuID = 0;
};
