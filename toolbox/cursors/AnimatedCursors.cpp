/*
 * Builds animated cursors from 'acur' lists and drives the one process-wide spinning cursor.
 * ParseAnimatedCursorList reads the big-endian count and IDs, and FromList loads each ID through
 * GetCursor, giving up on the first missing one. SpinState holds the list that RotateCursor and
 * SpinCursor use. SpinCursors fills it lazily through InitCursorCtl, which falls back to the watch
 * frames when the list is empty. Frames reach the screen through ShowCursorImage with
 * kNoThemeCursor.
 */
#include "toolbox/cursors/AnimatedCursors.h"

#include <optional>

#include "toolbox/cursors/CursorState.h"
#include "toolbox/cursors/ThemeCursors.h"
#include "toolbox/memory/MacMemory.h"
#include "toolbox/resources/Resources.h"

namespace toolbox::cursors {
namespace {

struct SpinState {
  std::optional<AnimatedCursor> cursors;
  // The running total that SpinCursor adds to; InitCursorCtl sets it back to 0.
  SInt32 count = 0;
};

SpinState& Spin() {
  static SpinState s;
  return s;
}

AnimatedCursor FromList(const void* bytes, Size size) {
  std::vector<SInt16> ids;
  if (!ParseAnimatedCursorList(bytes, size, &ids)) return AnimatedCursor({});
  std::vector<Cursor> frames;
  for (SInt16 id : ids) {
    CursHandle h = GetCursor(id);
    if (!h) return AnimatedCursor({});
    // The Cursor is copied out before its handle is disposed, so the frames hold no handles.
    frames.push_back(**h);
    DisposeCursor(h);
  }
  return AnimatedCursor(std::move(frames));
}

AnimatedCursor& SpinCursors() {
  SpinState& s = Spin();
  if (!s.cursors) InitCursorCtl(nullptr);
  return *s.cursors;
}

}  // namespace

bool ParseAnimatedCursorList(const void* bytes, Size size, std::vector<SInt16>* cursorIDs) {
  if (!bytes || size < 4 || !cursorIDs) return false;
  const auto* b = static_cast<const UInt8*>(bytes);
  // The count is the first two bytes, big-endian. Bytes 2 and 3 are skipped. A count of 3 needs at
  // least 4 + 12 = 16 bytes.
  const int count = (b[0] << 8) | b[1];
  if (count == 0 || size < Size(4 + 4 * count)) return false;
  cursorIDs->clear();
  for (int i = 0; i < count; ++i) {
    const UInt8* e = b + 4 + 4 * i;
    // Only the high word of each 4-byte entry is read: an entry 00 80 00 00 gives ID 128.
    cursorIDs->push_back(SInt16((e[0] << 8) | e[1]));
  }
  return true;
}

AnimatedCursor::AnimatedCursor(std::vector<Cursor> frames) : frames_(std::move(frames)) {}

AnimatedCursor AnimatedCursor::FromResource(SInt16 id) {
  Handle h = GetResource(kAnimatedCursorResourceType, id);
  if (!h) return AnimatedCursor({});
  return FromList(*h, GetHandleSize(h));
}

AnimatedCursor AnimatedCursor::Watch() {
  std::vector<Cursor> frames(std::size_t(ThemeCursorFrameCount(kThemeWatchCursor)));
  for (std::size_t i = 0; i < frames.size(); ++i)
    ThemeCursorImage(kThemeWatchCursor, UInt32(i), &frames[i]);
  return AnimatedCursor(std::move(frames));
}

void AnimatedCursor::Show() const {
  if (frames_.empty()) return;
  ShowCursorImage(frames_[std::size_t(frame_)], kNoThemeCursor, UInt32(frame_));
}

void AnimatedCursor::SetFrame(int frame) {
  if (frames_.empty()) return;
  const int n = FrameCount();
  // The double modulo keeps negative frames in range: frame -1 with n = 8 gives ((-1 % 8) + 8) % 8
  // = 7.
  frame_ = ((frame % n) + n) % n;
}

void AnimatedCursor::Step(int by) {
  SetFrame(frame_ + by);
  Show();
}

void ResetSpinCursor() { Spin() = SpinState{}; }

}  // namespace toolbox::cursors

using namespace toolbox::cursors;

void InitCursorCtl(Handle newCursors) {
  SpinState& s = Spin();
  s.count = 0;
  AnimatedCursor a = newCursors ? FromList(*newCursors, GetHandleSize(newCursors))
                                : AnimatedCursor::FromResource(0);
  if (a.FrameCount() == 0) a = AnimatedCursor::Watch();
  s.cursors = std::move(a);
}

void RotateCursor(SInt32 counter) {
  AnimatedCursor& a = SpinCursors();
  // Floor division, so that counting down runs the frames backwards without a jump at 0.
  const SInt32 frame = counter >= 0 ? counter / 32 : SInt32(-((-SInt64(counter) + 31) / 32));
  a.SetFrame(int(frame % a.FrameCount()));
  a.Show();
}

void SpinCursor(SInt16 increment) {
  SpinState& s = Spin();
  // The count is 32-bit while increments are 16-bit, so many steps accumulate without wrapping
  // early.
  s.count += increment;
  RotateCursor(s.count);
}
