/*
 * Keeps a caption's text as the pane's Pascal-string descriptor and converts it to and from raw
 * byte buffers.
 */
#include "framework/LStaticText.h"

#include <algorithm>
#include <cstring>

#include "toolbox/controls/Controls.h"

LStaticText::LStaticText(LStream* stream, ClassIDT impID) : LControlPane(stream, impID) {}

LStaticText::LStaticText(const SPaneInfo& info, ConstStringPtr text, ResIDT textTraitsID,
                         ClassIDT impID)
    : LControlPane(info, impID, kControlStaticTextProc, text, textTraitsID, msg_Nothing, 0, 0, 0) {}

LStaticText::~LStaticText() = default;

void LStaticText::SetText(const void* text, SInt32 length) {
  Str255 s;
  // The length is clamped to the descriptor's range. For example, length 300 keeps 255 bytes, and
  // -5 gives empty text.
  const SInt32 n = std::clamp<SInt32>(length, 0, 255);
  s[0] = static_cast<unsigned char>(n);
  if (n > 0) std::memcpy(s + 1, text, static_cast<size_t>(n));
  SetDescriptor(s);
}

SInt32 LStaticText::GetText(void* buffer, SInt32 length) const {
  Str255 s;
  GetDescriptor(s);
  // Answers the descriptor's full length even when fewer bytes fit, so a caller can detect
  // truncation.
  if (buffer && length > 0) std::memcpy(buffer, s + 1, static_cast<size_t>(std::min<SInt32>(s[0], length)));
  return s[0];
}
