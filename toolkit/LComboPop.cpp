/*
 * Runs the combo box's drop-down list. Each cell holds a length-prefixed entry that GetEntry
 * copies out, and DrawCell and DrawEntry draw it in the linked combo box's text traits. An active
 * highlight paints a shaded band in the theme's tint and draws the entry over it in white.
 * SetComboBox should come first: until then, selecting and clicking still work but push no text
 * anywhere. ShowCell selects a cell without touching the combo box, SelectCell also copies the
 * entry into it, and ClickCell does that and then hides the list's window.
 */
#include "toolkit/LComboPop.h"

#include <cmath>
#include <cstring>

#include "framework/LWindow.h"
#include "framework/StColorPenState.h"
#include "framework/UAquaShading.h"
#include "framework/URegistrar.h"
#include "framework/UTextDrawing.h"
#include "framework/UTextTraits.h"
#include "toolbox/controls/Appearance.h"
#include "toolbox/controls/AppearanceCollection.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "toolkit/LComboBox.h"

namespace {

// The theme's base tint, or the selection blue when the theme gives none.
RGBColor ThemeTint() {
  // Kept when the collection can't be made, the theme can't be read, or the tint item is missing
  // or has another size.
  RGBColor tint{0x3875, 0x75D7, 0xD7D7};
  if (Collection theme = NewCollection()) {
    if (GetTheme(theme) == noErr) {
      RGBColor read;
      SInt32 size = sizeof read;
      if (GetCollectionItem(theme, kThemeVariantBaseTintTag, 0, &size, &read) == noErr &&
          size == sizeof read)
        tint = read;
    }
    DisposeCollection(theme);
  }
  return tint;
}

}  // namespace

LComboPop::LComboPop(LStream* stream) : LTableView(stream) {}

LComboPop::~LComboPop() = default;

void LComboPop::RegisterClass(ClassIDT id) { URegistrar::RegisterClass<LComboPop>(id); }

void LComboPop::SetComboBox(LComboBox* comboBox) {
  mComboBox = comboBox;
  // Without a combo box the traits ID falls back to 0.
  mTextTraitsID = comboBox ? comboBox->GetTextTraitsID() : 0;
}

void LComboPop::GetEntry(const STableCell& cell, Str255 outEntry) const {
  outEntry[0] = 0;
  UInt32 size = 256;
  unsigned char data[256] = {0};
  // size goes in as the buffer's capacity, and the checks below read it back as the number of
  // bytes the cell holds; a cell with no data leaves outEntry empty.
  GetCellData(cell, data, size);
  if (size == 0) return;
  // The length byte is unsigned: an entry of 200 characters is read whole.
  const std::size_t n = std::min<std::size_t>(data[0], size > 0 ? size - 1 : 0);
  // n is the length byte, capped at the bytes read after it: a length byte of 10 with only 5 bytes
  // read gives 4 characters.
  outEntry[0] = static_cast<unsigned char>(n);
  std::memcpy(outEntry + 1, data + 1, n);
}

void LComboPop::ShowCell(const STableCell& cell) {
  if (!IsValidCell(cell)) return;
  // Calls the base class's SelectCell directly, so the override below doesn't push the entry into
  // the combo box.
  LTableView::SelectCell(cell);
  ScrollCellIntoFrame(cell);
}

void LComboPop::SelectCell(const STableCell& cell) {
  if (!IsValidCell(cell)) return;
  ShowCell(cell);
  if (!mComboBox) return;
  Str255 entry;
  GetEntry(cell, entry);
  mComboBox->SetText(entry + 1, entry[0]);
}

void LComboPop::ClickCell(const STableCell& cell, const SMouseDownEvent&) {
  SelectCell(cell);
  // Hides the window the list draws in, which closes the list after a click; a pane with no port
  // or no window object hides nothing.
  GrafPtr port = GetMacPort();
  if (LWindow* window = port ? LWindow::FetchWindowObject(GetWindowFromPort(port)) : nullptr)
    window->Hide();
}

void LComboPop::DrawEntry(const STableCell& cell, const Rect& localRect, bool withTraitsColour) {
  Rect text = localRect;
  text.left = static_cast<SInt16>(text.left + 2);
  text.right = static_cast<SInt16>(text.right - 2);
  Str255 entry;
  GetEntry(cell, entry);
  // Traits 0 are the system font: the rows never take whatever face the port was left with
  // (the field's, or a bold one from another pane's drawing).
  if (withTraitsColour) {
    UTextTraits::SetPortTextTraits(mTextTraitsID);
  } else {
    RGBColor fore;
    GetForeColor(&fore);
    UTextTraits::SetPortTextTraits(mTextTraitsID);
    // Puts back the caller's fore colour after the traits set theirs, so the highlight's white
    // text survives.
    RGBForeColor(&fore);
  }
  UTextDrawing::DrawWithJustification(entry + 1, entry[0], text, teFlushDefault);
}

void LComboPop::DrawCell(const STableCell& cell, const Rect& localRect) {
  DrawEntry(cell, localRect, true);
}

void LComboPop::InterpolateCom(void* info, const CGFloat* input, CGFloat* outputs) {
  const auto* colour = static_cast<const RGBColor*>(info);
  const float t = static_cast<float>(input[0]);
  // Worked numbers: t = 0 gives k = 1 (the full tint), t = 1 gives about 0.37 and t = -0.7 about
  // 0.61.
  const float k = std::exp(-t * t);
  outputs[0] = static_cast<float>(colour->red) * k / 65535.0f;
  outputs[1] = static_cast<float>(colour->green) * k / 65535.0f;
  outputs[2] = static_cast<float>(colour->blue) * k / 65535.0f;
  outputs[3] = 1.0f;
}

void LComboPop::HiliteCellActively(const STableCell& cell, Boolean hilite) {
  Rect r;
  if (!GetLocalCellRect(cell, r) || !FocusDraw()) return;
  StColorPenState saved;  // the band's colours stay with the band
  // Unhighlighting erases in the pane's own colours and redraws the plain cell.
  if (!hilite) {
    ApplyForeAndBackColors();
    EraseRect(&r);
    DrawCell(cell, r);
    return;
  }
  BackColor(whiteColor);
  ForeColor(blackColor);
  // A local that must outlive DrawShading, because recipe.info points at it and the ramp reads it
  // through that pointer.
  RGBColor tint = ThemeTint();
  framework::shading::Recipe recipe;
  recipe.destination = r;
  recipe.width = 500;
  recipe.height = 38;
  // The ramp receives t from -0.7 to 1.0 across the band, so the brightest row is where t crosses
  // zero.
  recipe.domain[0] = -0.7f;
  recipe.domain[1] = 1.0f;
  recipe.ramp = &InterpolateCom;
  recipe.info = &tint;
  recipe.start = CGPoint{0, 38};
  recipe.end = CGPoint{0, 0};
  framework::shading::DrawShading(*this, recipe);
  const RGBColor white{0xFFFF, 0xFFFF, 0xFFFF};
  RGBForeColor(&white);
  RGBBackColor(&tint);
  // false keeps the white fore colour set just above instead of the traits' colour.
  DrawEntry(cell, r, false);
}

void LComboPop::HiliteCellInactively(const STableCell& cell, Boolean) {
  Rect r;
  if (!GetLocalCellRect(cell, r) || !FocusDraw()) return;
  // An inactive list shows no highlight.
  ApplyForeAndBackColors();
  // Redraws the plain cell in the pane's colours.
  EraseRect(&r);
  DrawCell(cell, r);
}
