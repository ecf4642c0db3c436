/*
 * Reads a caption from a layout stream and hands out its text as a 'TEXT' descriptor.
 */
#include "application/CURLCaption.h"

#include "framework/UDebugging.h"

CURLCaption::CURLCaption(LStream* stream, ClassIDT impID) : LStaticText(stream, impID) {}

CURLCaption::~CURLCaption() = default;

void CURLCaption::GetSelection(AEDesc& out) const {
  Str255 text{};
  GetDescriptor(text);
  // text[0] is the length byte, so the characters start at text + 1.
  const OSErr err = AECreateDesc(FourCC("TEXT"), text + 1, Size(text[0]), &out);
  if (err != noErr) UDebugging::DebugThrow(err, __func__, __FILE__, __LINE__);
}
