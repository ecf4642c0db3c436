#include "framework/LAMTextGroupBoxImp.h"

#include "framework/LControlPane.h"
#include "framework/LStream.h"
#include "framework/StControlFocus.h"

LAMTextGroupBoxImp::LAMTextGroupBoxImp(LStream* stream) : LAMControlImp(stream) {}

LAMTextGroupBoxImp::~LAMTextGroupBoxImp() = default;

void LAMTextGroupBoxImp::Init(LControlPane* controlPane, SInt16 controlKind,
                              ConstStringPtr title, ResIDT textTraitsID, SInt32 refCon) {
  mPrimary = controlKind == kControlGroupBoxTextTitleProc;
  mEmptyTitle = !title || title[0] == 0;
  LAMControlImp::Init(controlPane, controlKind, title, textTraitsID, refCon);
}

void LAMTextGroupBoxImp::SetDescriptor(ConstStringPtr descriptor) {
  mEmptyTitle = !descriptor || descriptor[0] == 0;
  LAMControlImp::SetDescriptor(descriptor);
}

void LAMTextGroupBoxImp::DrawSelf() {
  if (!mEmptyTitle || !mControlPane) {
    LAMControlImp::DrawSelf();
    return;
  }
  Rect frame;
  if (!mControlPane->CalcLocalFrameRect(frame)) return;
  mControlPane->FocusDraw();
  const ThemeDrawState state = mControlPane->IsActive() && mControlPane->IsEnabled()
                                   ? kThemeStateActive
                                   : kThemeStateInactive;
  if (mPrimary) DrawThemePrimaryGroup(&frame, state);
  else DrawThemeSecondaryGroup(&frame, state);
}
