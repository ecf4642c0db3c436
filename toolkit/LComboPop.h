// The combo box's list: a one-column table in a window of its own, each cell an entry of up
// to 255 characters (length-prefixed). The selected entry shows on a shaded band in the
// theme's tint; choosing an entry puts it into the combo box, and a click also closes the
// list. The combo box sets up its geometry, selector and storage.
#pragma once

#include "framework/LTableView.h"
#include "toolbox/quartz/CGGeometry.h"

class LComboBox;

class LComboPop : public LTableView {
 public:
  static constexpr ClassIDT class_ID = FourCC("comT");

  explicit LComboPop(LStream* stream);
  ~LComboPop() override;

  static void RegisterClass(ClassIDT id = class_ID);

  void SetComboBox(LComboBox* comboBox);
  LComboBox* GetComboBox() const { return mComboBox; }

  // Selects the cell, scrolls it into view and puts its entry into the combo box.
  void SelectCell(const STableCell& cell) override;
  // Selects the cell and scrolls it into view, leaving the combo box's text as it is.
  void ShowCell(const STableCell& cell);
  // The entry of a cell as a length-prefixed string (empty for a cell without one).
  void GetEntry(const STableCell& cell, Str255 outEntry) const;

  void FinishCreateSelf() override {}

  // The highlight ramp: each component of the RGB colour the info points to, times
  // e^(-t·t), in single precision; alpha 1.
  static void InterpolateCom(void* info, const CGFloat* input, CGFloat* outputs);

 protected:
  void HiliteCellActively(const STableCell& cell, Boolean hilite) override;
  void HiliteCellInactively(const STableCell& cell, Boolean hilite) override;
  void ClickCell(const STableCell& cell, const SMouseDownEvent& mouseDown) override;
  void DrawCell(const STableCell& cell, const Rect& localRect) override;

 private:
  // Draws the entry in the rectangle inset by 2 pixels left and right.
  void DrawEntry(const STableCell& cell, const Rect& localRect, bool withTraitsColour);

  LComboBox* mComboBox = nullptr;
  SInt16 mTextTraitsID = 0;
};
