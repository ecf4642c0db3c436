// Unhighlights the menu title that a menu selection lit when the object goes, but no sooner
// than 8 ticks after the object was made (when the selection began), so that a quick choice
// still shows which menu it came from. When the object goes earlier, the title is put out by
// an event-loop timer at that moment; a new selection cancels a pending one.
#pragma once

#include "toolbox/base/MacTypes.h"

class StUnhiliteMenu {
 public:
  static constexpr UInt32 kMinimumTicks = 8;

  StUnhiliteMenu();
  ~StUnhiliteMenu();
  StUnhiliteMenu(const StUnhiliteMenu&) = delete;
  StUnhiliteMenu& operator=(const StUnhiliteMenu&) = delete;

  // Whether a title is still waiting to be put out.
  static bool IsPending();

 private:
  UInt32 mStartTicks = 0;
};
