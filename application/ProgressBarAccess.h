// How the idle step reaches a progress bar: the pane's value through LPane's GetValue and
// SetValue, its range from the framework's progress bar control. Tests stand a pane that
// implements ProgressRange in for the control.
#pragma once

#include "framework/FrameworkTypes.h"
#include "framework/LPane.h"
#include "framework/LProgressBar.h"

namespace application {

class ProgressRange {
 public:
  virtual ~ProgressRange() = default;
  virtual SInt32 GetMinValue() const = 0;
  virtual SInt32 GetMaxValue() const = 0;
};

struct ProgressBarRef {
  LPane* pane = nullptr;
  SInt32 minValue = 0;
  SInt32 maxValue = 0;
  explicit operator bool() const { return pane != nullptr; }
};

// The pane `id` inside `container` when it is a progress bar, else an empty reference.
inline ProgressBarRef FindProgressBar(LPane* container, PaneIDT id) {
  if (!container) return {};
  LPane* pane = container->FindPaneByID(id);
  if (!pane) return {};
  if (auto* bar = dynamic_cast<LProgressBar*>(pane)) {
    return {pane, bar->GetMinValue(), bar->GetMaxValue()};
  }
  if (auto* range = dynamic_cast<const ProgressRange*>(pane)) {
    return {pane, range->GetMinValue(), range->GetMaxValue()};
  }
  return {};
}

}  // namespace application
