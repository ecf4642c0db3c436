// How the idle step reaches a progress bar: the pane's value through LPane's GetValue and
// SetValue, its range through ProgressRange. The framework's progress bar control implements
// the range once it exists; until then a pane that implements ProgressRange is taken for a
// progress bar, so the idle step works with any pane that shows a value within a range.
#pragma once

#include "framework/FrameworkTypes.h"
#include "framework/LPane.h"

class LView;

namespace application {

class ProgressRange {
 public:
  virtual ~ProgressRange() = default;
  virtual SInt32 GetMinValue() const = 0;
  virtual SInt32 GetMaxValue() const = 0;
};

struct ProgressBarRef {
  LPane* pane = nullptr;
  const ProgressRange* range = nullptr;
  explicit operator bool() const { return pane && range; }
};

// The pane `id` inside `container` when it is a progress bar, else an empty reference.
inline ProgressBarRef FindProgressBar(LPane* container, PaneIDT id) {
  if (!container) return {};
  LPane* pane = container->FindPaneByID(id);
  if (!pane) return {};
  return {pane, dynamic_cast<const ProgressRange*>(pane)};
}

}  // namespace application
