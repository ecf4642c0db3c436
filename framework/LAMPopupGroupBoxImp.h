// The Appearance group box titled by a popup menu; after the implementation data comes
// the ID of its MENU resource (SInt16). Primary (kind 162) or secondary. The control draws
// the popup; the imp draws the border below it, in the textured greys on a textured window.
#pragma once

#include "framework/LAMControlImp.h"

class LAMPopupGroupBoxImp : public LAMControlImp {
 public:
  explicit LAMPopupGroupBoxImp(LStream* stream = nullptr);
  ~LAMPopupGroupBoxImp() override;
  using LAMControlImp::Init;
  void Init(LControlPane* controlPane, LStream* stream) override;
  void DrawSelf() override;
  ResIDT GetMenuID() const { return mMenuID; }
  Boolean IsPrimary() const { return mPrimary; }
 protected:
  ControlRef CreateToolboxControl(WindowRef window, const Rect& bounds, ConstStringPtr title,
                                  SInt32 refCon) override;
  ResIDT mMenuID = 0;
  Boolean mPrimary = true;
};
