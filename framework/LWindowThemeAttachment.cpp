/*
 * Builds the attachment from two brushes or from a stream. On events, draws and clicks of its
 * owning window, it sets the window's theme background to the brush for the window's active state,
 * and refreshes the window only when that brush changes.
 */
#include "framework/LWindowThemeAttachment.h"

#include "framework/LStream.h"
#include "framework/LWindow.h"
#include "toolbox/controls/Appearance.h"

LWindowThemeAttachment::LWindowThemeAttachment(SInt16 activeBrush, SInt16 inactiveBrush)
    : LAttachment(msg_AnyMessage, true), mActiveBrush(activeBrush), mInactiveBrush(inactiveBrush) {}

LWindowThemeAttachment::LWindowThemeAttachment(LStream* stream) : LAttachment(stream) {
  SInt16 active = kThemeBrushDialogBackgroundActive;
  SInt16 inactive = kThemeBrushDialogBackgroundInactive;
  *stream >> active >> inactive;
  mActiveBrush = active;
  mInactiveBrush = inactive;
  // Whatever message the stream record named, the attachment hears all of them, and ExecuteSelf
  // picks the ones it acts on.
  SetMessage(msg_AnyMessage);
}

LWindow* LWindowThemeAttachment::GetWindow() const {
  return dynamic_cast<LWindow*>(GetOwnerHost());
}

Boolean LWindowThemeAttachment::Apply() {
  LWindow* window = GetWindow();
  if (window == nullptr || window->GetMacWindow() == nullptr) return false;
  const ThemeBrush brush = window->IsActive() ? mActiveBrush : mInactiveBrush;
  // Returning early when the brush already matches means the calls made on each event and draw
  // refresh the window only once per change.
  if (toolbox::controls::ThemeWindowBackgroundOf(window->GetMacWindow()) == brush) return false;
  SetThemeWindowBackground(window->GetMacWindow(), brush, false);
  window->Refresh();
  return true;
}

void LWindowThemeAttachment::ExecuteSelf(MessageT message, void*) {
  if (message == msg_Event || message == msg_DrawOrPrint || message == msg_Click) Apply();
}
