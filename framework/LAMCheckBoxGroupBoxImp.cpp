#include "framework/LAMCheckBoxGroupBoxImp.h"

#include "framework/LControlPane.h"
#include "framework/LStream.h"
#include "framework/StControlFocus.h"

LAMCheckBoxGroupBoxImp::LAMCheckBoxGroupBoxImp(LStream* stream) : LAMControlImp(stream) {}

LAMCheckBoxGroupBoxImp::~LAMCheckBoxGroupBoxImp() = default;

void LAMCheckBoxGroupBoxImp::Init(LControlPane* controlPane, SInt16 controlKind,
                                  ConstStringPtr title, ResIDT textTraitsID, SInt32 refCon) {
  mPrimary = controlKind == kControlGroupBoxCheckBoxProc;
  LAMControlImp::Init(controlPane, controlKind, title, textTraitsID, refCon);
}
