// Reading alert templates and item lists, and putting the ParamText texts into item texts.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "toolbox/base/MacTypes.h"
#include "toolbox/quickdraw/QDTypes.h"

namespace toolbox::dialogs {

// 'ALRT': the window's content bounds (global), the item list's ID, the four stages (one
// nibble each, stage 1 lowest: bit 3 item 2 is the default, bit 2 drawn, bits 0-1 the
// number of beeps) and the positioning word.
struct AlertTemplate {
  Rect bounds;
  SInt16 itemsID = 0;
  UInt16 stages = 0x5555;
  UInt16 position = 0;
};

// One item of a 'DITL': its rectangle in the window's local coordinates, its kind (with
// the disable bit) and its data: the text of texts and buttons; for icons and pictures the
// resource ID, as two bytes or as a decimal text.
struct DialogItem {
  Rect bounds;
  UInt8 kind = 0;
  std::string text;  // Mac Roman bytes
  // How texts are drawn: the item lists of resources use the plain system font; alerts made
  // in code set their own.
  Style face = 0;
  SInt16 textSize = 12;
  SInt16 Kind() const { return SInt16(kind & 0x7F); }
  bool Enabled() const { return (kind & 0x80) == 0; }
  // The icon's or picture's resource ID; -1 when the data names none.
  SInt16 ResourceID() const;
};

std::optional<AlertTemplate> ParseAlertTemplate(const void* bytes, Size size);
// Items in order (item 1 first); nullopt when the list is shorter than its count says.
std::optional<std::vector<DialogItem>> ParseDialogItems(const void* bytes, Size size);

// Stage 1 of the template.
struct AlertStage {
  SInt16 defaultItem = 1;
  bool drawn = true;
  int beeps = 0;
};
AlertStage FirstStage(const AlertTemplate& t);

// The texts of ^0 … ^3, as ParamText set them.
using ParamTexts = std::array<std::string, 4>;
ParamTexts& CurrentParamTexts();
// `text` with each ^0 … ^3 replaced by its parameter text; other carets stay. The result
// is cut at 255 bytes, as an item text holds no more.
std::string SubstituteParams(const std::string& text, const ParamTexts& params);

}  // namespace toolbox::dialogs
