#include "framework/LGAStaticTextImp.h"

#include "framework/LControlPane.h"
#include "framework/UTextTraits.h"
#include "toolbox/quickdraw/QDPen.h"
#include "toolbox/textedit/TextEdit.h"

LGAStaticTextImp::LGAStaticTextImp(LStream* stream) : LControlImp(stream) {}

void LGAStaticTextImp::SetDescriptor(ConstStringPtr descriptor) {
  LControlImp::SetDescriptor(descriptor);
  if (mControlPane) mControlPane->Refresh();
}

void LGAStaticTextImp::DrawSelf() {
  if (!mControlPane) return;
  Rect frame;
  mControlPane->CalcLocalFrameRect(frame);
  RGBColor savedFore;
  GetForeColor(&savedFore);
  const SInt16 just = UTextTraits::SetPortTextTraits(mTextTraitsID);
  if (!mControlPane->IsActive() || !mControlPane->IsEnabled()) {
    // Each channel halfway to white, as dimmed text is drawn.
    RGBColor c;
    GetForeColor(&c);
    c.red = static_cast<UInt16>(c.red + (0xFFFF - c.red) / 2);
    c.green = static_cast<UInt16>(c.green + (0xFFFF - c.green) / 2);
    c.blue = static_cast<UInt16>(c.blue + (0xFFFF - c.blue) / 2);
    RGBForeColor(&c);
  }
  Str255 text;
  GetDescriptor(text);
  // TETextBox erases the box with the port's background, as static text does.
  TETextBox(text + 1, text[0], &frame, just);
  RGBForeColor(&savedFore);
}
