/*
 * Records the pen, colours and background pattern of the current port, then puts them back on that
 * same port at destruction, leaving whichever port was current at that moment current again.
 */
#include "framework/StColorPenState.h"

#include "toolbox/quickdraw/QDPen.h"
#include "toolbox/quickdraw/QDPorts.h"

StColorPenState::StColorPenState() {
  GetPort(&mPort);
  GetPenState(&mPen);
  GetForeColor(&mFore);
  GetBackColor(&mBack);
  if (mPort) mBackPat = mPort->bkPat;
  mBackPatColoured = toolbox::quickdraw::GetBackColouredPat(mPort, &mBackPatOnes);
}

StColorPenState::~StColorPenState() {
  GrafPtr here = nullptr;
  GetPort(&here);
  SetPort(mPort);
  SetPenState(&mPen);
  RGBForeColor(&mFore);
  RGBBackColor(&mBack);
  // A coloured background pattern goes back with its recorded colour; a plain one goes back
  // through BackPat.
  if (mBackPatColoured) toolbox::quickdraw::BackColouredPat(mBackPat, mBackPatOnes);
  else BackPat(&mBackPat);
  SetPort(here);
}

void StColorPenState::Normalize() {
  PenNormal();
  const RGBColor black{0, 0, 0}, white{0xFFFF, 0xFFFF, 0xFFFF};
  RGBForeColor(&black);
  RGBBackColor(&white);
  BackPat(&toolbox::quickdraw::kWhitePattern);
}
