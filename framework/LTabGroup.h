// A commander that moves the keyboard target among its sub commanders with Tab (forward) and
// Shift-Tab (backward), in the order they were made, skipping those whose pane is hidden or
// disabled. The new target is then told msg_TabSelect so that text fields select their text.
#pragma once

#include "framework/LCommander.h"

class LStream;

inline constexpr CommandT msg_TabSelect = 201;
inline constexpr UInt8 char_Tab = 0x09;

class LTabGroup : public LCommander {
 public:
  inline static constexpr ClassIDT class_ID = FourCC("tabg");

  LTabGroup();
  explicit LTabGroup(LCommander* superCommander);
  explicit LTabGroup(LStream* stream);  // no data of its own

  Boolean HandleKeyPress(const EventRecord& keyEvent) override;

  // Moves the target to the next (or previous) sub commander that can take it, wrapping
  // round; answers whether the target moved.
  virtual Boolean RotateTarget(Boolean backward);

  // May this sub commander take the target by Tab: a pane that is visible and enabled, or
  // any commander that is no pane.
  static Boolean CanTakeTab(LCommander* commander);

 protected:
  void BeTarget() override;
};
