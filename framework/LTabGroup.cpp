#include "framework/LTabGroup.h"

#include "framework/LPane.h"
#include "toolbox/events/Events.h"

LTabGroup::LTabGroup() = default;

LTabGroup::LTabGroup(LCommander* superCommander) : LCommander(superCommander) {}

LTabGroup::LTabGroup(LStream*) {}

Boolean LTabGroup::CanTakeTab(LCommander* commander) {
  if (commander == nullptr) return false;
  if (auto* pane = dynamic_cast<LPane*>(commander)) return pane->IsVisible() && pane->IsEnabled();
  return true;
}

Boolean LTabGroup::HandleKeyPress(const EventRecord& keyEvent) {
  const UInt8 c = static_cast<UInt8>(keyEvent.message & charCodeMask);
  if (c == char_Tab && (keyEvent.modifiers & cmdKey) == 0) {
    RotateTarget((keyEvent.modifiers & shiftKey) != 0);
    return true;
  }
  return LCommander::HandleKeyPress(keyEvent);
}

Boolean LTabGroup::RotateTarget(Boolean backward) {
  const auto& subs = GetSubCommanders();
  const SInt32 count = static_cast<SInt32>(subs.size());
  if (count == 0) return false;
  // Start from the sub commander on duty (the one holding or leading to the target).
  SInt32 current = -1;
  for (SInt32 i = 0; i < count; ++i) {
    if (subs[static_cast<size_t>(i)]->IsOnDuty() || subs[static_cast<size_t>(i)]->IsTarget()) {
      current = i;
      break;
    }
  }
  for (SInt32 step = 1; step <= count; ++step) {
    SInt32 i;
    if (current < 0) i = backward ? count - step : step - 1;
    else i = ((current + (backward ? -step : step)) % count + count) % count;
    LCommander* candidate = subs[static_cast<size_t>(i)];
    if (i == current) break;  // came round: nothing else can take it
    if (!CanTakeTab(candidate)) continue;
    if (SwitchTarget(candidate)) {
      candidate->ProcessCommand(msg_TabSelect, nullptr);
      return true;
    }
  }
  return false;
}

void LTabGroup::BeTarget() {
  // The group itself holds no text: hand the target to the first sub commander that can
  // take it.
  for (LCommander* sub : GetSubCommanders()) {
    if (CanTakeTab(sub) && SwitchTarget(sub)) return;
  }
}
