/*
 * An attachment that keeps named radio buttons of its host view exclusive. It links lazily: the
 * host's first draw or click runs LinkRadios, which turns the stored pane IDs into controls,
 * listens to each one and turns off all but the first one found on. After that, a nonzero value
 * broadcast by a listened control turns the others off. A dying broadcaster is dropped from the
 * list.
 */
#include "framework/LRadioGroup.h"

#include <algorithm>

#include "framework/LControl.h"
#include "framework/LStream.h"
#include "framework/LView.h"

LRadioGroup::LRadioGroup(LStream* stream) : LAttachment(msg_AnyMessage, true) {
  SInt16 count = 0;
  *stream >> count;
  // A count of zero or less reads no IDs.
  for (SInt16 i = 0; i < count; ++i) {
    PaneIDT id = 0;
    *stream >> id;
    mRadioIDs.push_back(id);
  }
}

LRadioGroup::LRadioGroup(std::vector<PaneIDT> radioIDs)
    : LAttachment(msg_AnyMessage, true), mRadioIDs(std::move(radioIDs)) {}

LRadioGroup::~LRadioGroup() = default;

SInt32 LRadioGroup::LinkRadios() {
  if (mLinked) return SInt32(mRadios.size());
  auto* view = dynamic_cast<LView*>(GetOwnerHost());
  // With no host view, mLinked stays false, so a later draw or click tries again.
  if (!view) return 0;
  mLinked = true;
  for (PaneIDT id : mRadioIDs) {
    auto* radio = dynamic_cast<LControl*>(view->FindPaneByID(id));
    // IDs that are not found, do not name a control, or name a control already linked are skipped.
    if (!radio || std::find(mRadios.begin(), mRadios.end(), radio) != mRadios.end()) continue;
    mRadios.push_back(radio);
    radio->AddListener(this);
  }
  for (LControl* radio : mRadios) {
    if (radio->GetValue() != 0) {
      TurnOthersOff(radio);
      break;
    }
  }
  return SInt32(mRadios.size());
}

PaneIDT LRadioGroup::GetCurrentRadioID() const {
  for (LControl* radio : mRadios)
    if (radio->GetValue() != 0) return radio->GetPaneID();
  return 0;
}

void LRadioGroup::ExecuteSelf(MessageT message, void*) {
  if (message == msg_DrawOrPrint || message == msg_Click) LinkRadios();
}

void LRadioGroup::ListenToMessage(MessageT message, void* param) {
  if (message == msg_BroadcasterDied) {
    // A button going away: forget it without calling it.
    mRadios.erase(std::remove_if(mRadios.begin(), mRadios.end(),
                                 [param](LControl* r) {
                                   // Both sides are compared as LBroadcaster pointers, because
                                   // param points at that base of the dying object.
                                   return static_cast<LBroadcaster*>(r) ==
                                          static_cast<LBroadcaster*>(param);
                                 }),
                  mRadios.end());
    return;
  }
  // mChanging drops the broadcasts caused by TurnOthersOff's own SetValue(0) calls. param points
  // at the new value, and a value of 0 means a button turned off, which needs no action.
  if (mChanging || !param || *static_cast<SInt32*>(param) == 0) return;
  for (LControl* radio : mRadios) {
    // When several buttons share this value message, the first one that is on, in link order, is
    // the one kept.
    if (radio->GetValueMessage() == message && radio->GetValue() != 0) {
      TurnOthersOff(radio);
      return;
    }
  }
}

void LRadioGroup::TurnOthersOff(LControl* keep) {
  mChanging = true;
  for (LControl* radio : mRadios)
    if (radio != keep && radio->GetValue() != 0) radio->SetValue(0);
  mChanging = false;
}
