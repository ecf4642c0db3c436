// The Appearance group box titled by a check box; primary (kind 161) or secondary. The
// control draws the check box; the imp draws the border below it, on a textured window over
// a copy of the window's texture.
#pragma once

#include "framework/LAMControlImp.h"

class LAMCheckBoxGroupBoxImp : public LAMControlImp {
 public:
  explicit LAMCheckBoxGroupBoxImp(LStream* stream = nullptr);
  ~LAMCheckBoxGroupBoxImp() override;
  using LAMControlImp::Init;
  void Init(LControlPane* controlPane, SInt16 controlKind, ConstStringPtr title,
            ResIDT textTraitsID, SInt32 refCon) override;
  void DrawSelf() override;
  Boolean IsPrimary() const { return mPrimary; }
 protected:
  Boolean mPrimary = true;
};

// The title part of a group box control (check box or popup) in the pane's local
// coordinates, empty when there is none.
namespace framework {
Rect GroupBoxTitleRect(LControlPane* pane, ControlRef control);
}  // namespace framework
