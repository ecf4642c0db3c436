// Cells of a table view: rows and columns count from 1; row or column 0 is "no cell".
#pragma once

#include "toolbox/base/MacTypes.h"

using TableIndexT = UInt32;

struct STableCell {
  TableIndexT row = 0;
  TableIndexT col = 0;

  constexpr STableCell() = default;
  constexpr STableCell(TableIndexT inRow, TableIndexT inCol) : row(inRow), col(inCol) {}

  constexpr bool IsNullCell() const { return row == 0 || col == 0; }
  constexpr void SetCell(TableIndexT inRow, TableIndexT inCol) {
    row = inRow;
    col = inCol;
  }
  friend constexpr bool operator==(const STableCell&, const STableCell&) = default;
};
