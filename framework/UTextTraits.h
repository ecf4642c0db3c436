// Text traits: font, size, style, transfer mode, justification and colour kept in 'Txtr'
// resources. ID 0, or an ID with no resource, means the system font defaults.
#pragma once

#include "framework/FrameworkTypes.h"
#include "toolbox/base/MacTypes.h"
#include "toolbox/quickdraw/QDTypes.h"
#include "toolbox/textedit/TextEdit.h"

inline constexpr ResIDT Txtr_SystemFont = 0;

struct TextTraitsRecord {
  SInt16 size = 12;
  SInt16 style = 0;
  SInt16 justification = 0;  // 0 left (teFlushDefault), 1 centre, -1 right
  SInt16 mode = 1;           // srcOr
  RGBColor color{0, 0, 0};
  SInt16 fontNumber = 0;
  Str255 fontName{};
};

class UTextTraits {
 public:
  // Reads the resource into `outTraits`; false (and the system defaults) when there is none
  // or it is too short to hold the fixed fields.
  static Boolean LoadTextTraits(ResIDT traitsID, TextTraitsRecord& outTraits);
  // Font number of the traits: the named font when it is installed, else the number.
  static SInt16 FontNumberOf(const TextTraitsRecord& traits);
  // Sets the current port's font, size, style, mode and foreground colour; answers the
  // justification.
  static SInt16 SetPortTextTraits(ResIDT traitsID);
  static SInt16 SetPortTextTraits(const TextTraitsRecord& traits);
  // Gives a text record the traits (font, size, style, line height, justification).
  static SInt16 SetTETextTraits(ResIDT traitsID, TEHandle te);
};
