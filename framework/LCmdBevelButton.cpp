/*
 * Reads a command after the control data. A click broadcasts the value message, then sends the
 * command to the current target if there is one.
 */
#include "framework/LCmdBevelButton.h"
#include "framework/LStream.h"
#include "framework/LCommander.h"

LCmdBevelButton::LCmdBevelButton(LStream* stream, ClassIDT impID) : LControlPane(stream, impID) {
  *stream >> mCommand;
}

LCmdBevelButton::~LCmdBevelButton() = default;

void LCmdBevelButton::HotSpotResult(SInt16) {
  BroadcastValueMessage();
  if (LCommander* target = LCommander::GetTarget()) target->ProcessCommand(mCommand);
}
