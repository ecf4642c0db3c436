// Animated cursors from 'acur' lists: a frame count, the next frame, then for each frame the
// ID of a 'CURS' resource in the high word of a 32-bit entry. SpinCursor steps through the
// frames as a long task goes on; without a list the watch turns instead.
#pragma once

#include <vector>

#include "toolbox/base/MacTypes.h"
#include "toolbox/cursors/Cursors.h"

inline constexpr ResType kAnimatedCursorResourceType = FourCC("acur");

// Takes the frames of an 'acur' resource (null: 'acur' 0); without one, or when a frame's
// 'CURS' is missing, the watch's frames are used.
void InitCursorCtl(Handle newCursors);
// Shows frame (counter / 32) of the list, counting backwards for negative counters.
void RotateCursor(SInt32 counter);
// Adds `increment` to a running count and shows the frame for it (RotateCursor).
void SpinCursor(SInt16 increment);

namespace toolbox::cursors {

// The cursor IDs of an 'acur' list; false when the bytes are shorter than the count says
// or the count is 0.
bool ParseAnimatedCursorList(const void* bytes, Size size, std::vector<SInt16>* cursorIDs);

// A sequence of cursors shown one after the other.
class AnimatedCursor {
 public:
  explicit AnimatedCursor(std::vector<Cursor> frames);
  // The frames of 'acur' `id`; an empty animation when the list or one of its 'CURS'
  // resources is missing.
  static AnimatedCursor FromResource(SInt16 id);
  static AnimatedCursor Watch();

  int FrameCount() const { return int(frames_.size()); }
  int Frame() const { return frame_; }
  // Shows the current frame; nothing when there are no frames.
  void Show() const;
  // Moves `by` frames on (backwards when negative, wrapping) and shows the frame.
  void Step(int by = 1);
  void SetFrame(int frame);

 private:
  std::vector<Cursor> frames_;
  int frame_ = 0;
};

// Forgets the list SpinCursor uses and its count; for tests.
void ResetSpinCursor();

}  // namespace toolbox::cursors
