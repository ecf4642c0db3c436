#include "framework/LAMStaticTextImp.h"

#include "framework/LControlPane.h"
#include "framework/LStream.h"
#include "framework/StControlFocus.h"

LAMStaticTextImp::LAMStaticTextImp(LStream* stream) : LAMControlImp(stream) {}

LAMStaticTextImp::~LAMStaticTextImp() = default;

void LAMStaticTextImp::MakeMacControl(ConstStringPtr title, SInt32 refCon) {
  LAMControlImp::MakeMacControl(title, refCon);
  if (mMacControlH) SetControlData(mMacControlH, kControlEntireControl, kControlStaticTextTextTag,
                                   title ? title[0] : 0, title ? title + 1 : nullptr);
}

StringPtr LAMStaticTextImp::GetDescriptor(Str255 outDescriptor) const {
  if (!mMacControlH) return LControlImp::GetDescriptor(outDescriptor);
  Size actual = 0;
  unsigned char text[256];
  if (GetControlData(mMacControlH, kControlEntireControl, kControlStaticTextTextTag, 255, text,
                     &actual) != noErr)
    actual = 0;
  if (actual > 255) actual = 255;
  outDescriptor[0] = static_cast<unsigned char>(actual);
  for (Size i = 0; i < actual; ++i) outDescriptor[i + 1] = text[i];
  return outDescriptor;
}

void LAMStaticTextImp::SetDescriptor(ConstStringPtr descriptor) {
  LControlImp::SetDescriptor(descriptor);
  if (!mMacControlH) return;
  SetControlData(mMacControlH, kControlEntireControl, kControlStaticTextTextTag, mTitle[0],
                 mTitle + 1);
  if (mControlPane) mControlPane->Refresh();
}
