// Keeps a window's theme background brush in step with its activation: the active brush
// while the window is active, the inactive one otherwise. Attached to the window, it checks
// on every event and every draw the window passes to its attachments, and Apply does it at
// once.
#pragma once

#include "framework/LAttachment.h"

class LWindow;

class LWindowThemeAttachment : public LAttachment {
 public:
  inline static constexpr ClassIDT class_ID = FourCC("wtha");

  LWindowThemeAttachment(SInt16 activeBrush, SInt16 inactiveBrush);
  // The attachment record (message, execute-host flag), then the active and inactive
  // brushes (SInt16 each).
  explicit LWindowThemeAttachment(LStream* stream);

  SInt16 GetActiveBrush() const { return mActiveBrush; }
  SInt16 GetInactiveBrush() const { return mInactiveBrush; }
  // Sets the brush that fits the window's state; answers whether it changed.
  Boolean Apply();

 protected:
  void ExecuteSelf(MessageT message, void* param) override;
  LWindow* GetWindow() const;

  SInt16 mActiveBrush;
  SInt16 mInactiveBrush;
};
