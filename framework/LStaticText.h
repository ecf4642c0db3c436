// A caption: a control pane showing its descriptor as text in its frame, in the font, colour
// and justification of its text traits. It takes no clicks.
#pragma once

#include "framework/LControlPane.h"

class LStaticText : public LControlPane {
 public:
  inline static constexpr ClassIDT class_ID = FourCC("stxt");
  inline static constexpr ClassIDT imp_ID = FourCC("istx");

  // Records Pane, Control, ControlImp (the title is the text).
  LStaticText(LStream* stream, ClassIDT impID = imp_ID);
  LStaticText(const SPaneInfo& info, ConstStringPtr text, ResIDT textTraitsID,
              ClassIDT impID = imp_ID);
  ~LStaticText() override;

  void SetText(const void* text, SInt32 length);
  // Copies at most `length` bytes; answers the full length.
  SInt32 GetText(void* buffer, SInt32 length) const;

  SInt16 FindHotSpot(Point point) const override { return 0; }
};
