// The Appearance group box with a text title; primary (kind 160) or secondary. With an
// empty title it draws the bare border. On a textured window it draws the title straight
// onto the texture and the border below it, always as a primary box.
#pragma once

#include "framework/LAMControlImp.h"

class LAMTextGroupBoxImp : public LAMControlImp {
 public:
  explicit LAMTextGroupBoxImp(LStream* stream = nullptr);
  ~LAMTextGroupBoxImp() override;
  using LAMControlImp::Init;
  void Init(LControlPane* controlPane, SInt16 controlKind, ConstStringPtr title,
            ResIDT textTraitsID, SInt32 refCon) override;
  void SetDescriptor(ConstStringPtr descriptor) override;
  void DrawSelf() override;
  // On a texture the pane draws its title and border itself.
  Boolean ToolboxDrawsPaneLook() const override { return !IsOnTexturedWindow(); }
  Boolean IsPrimary() const { return mPrimary; }
  Boolean HasEmptyTitle() const { return mEmptyTitle; }
 protected:
  Boolean mPrimary = true;
  Boolean mEmptyTitle = true;
};
