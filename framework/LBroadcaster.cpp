/*
 * Links listeners both ways (AddBroadcaster, RemoveBroadcaster) and calls each with
 * ListenToMessage. A broadcast walks a copy of the list and watches a flag on its own stack, which
 * the destructor clears, so the broadcast stops once this broadcaster is deleted.
 */
#include "framework/LBroadcaster.h"

#include <algorithm>

#include "framework/LListener.h"

LBroadcaster::LBroadcaster() = default;

// The copy takes only the broadcasting switch, and its alive flag starts null.
LBroadcaster::LBroadcaster(const LBroadcaster& other) : mIsBroadcasting(other.mIsBroadcasting) {}

LBroadcaster::~LBroadcaster() {
  // Ends any broadcast in progress before the death message starts its own.
  if (mAliveFlag) *mAliveFlag = false;
  // Tell the listeners, then unlink them; a listener may delete itself on the message.
  BroadcastMessage(msg_BroadcasterDied, this);
  std::vector<LListener*> listeners;
  // The list is emptied before the callbacks, so calls back into this broadcaster find nothing to
  // unlink.
  listeners.swap(mListeners);
  for (LListener* l : listeners) l->RemoveBroadcaster(this);
}

void LBroadcaster::AddListener(LListener* listener) {
  if (!listener || HasListener(listener)) return;
  mListeners.push_back(listener);
  listener->AddBroadcaster(this);
}

void LBroadcaster::RemoveListener(LListener* listener) {
  auto it = std::find(mListeners.begin(), mListeners.end(), listener);
  if (it == mListeners.end()) return;
  mListeners.erase(it);
  listener->RemoveBroadcaster(this);
}

void LBroadcaster::ForgetListener(LListener* listener) {
  // Unlinks without calling the listener back.
  mListeners.erase(std::remove(mListeners.begin(), mListeners.end(), listener), mListeners.end());
}

Boolean LBroadcaster::HasListener(const LListener* listener) const {
  return std::find(mListeners.begin(), mListeners.end(), listener) != mListeners.end();
}

SInt32 LBroadcaster::CountListeners() const { return static_cast<SInt32>(mListeners.size()); }

void LBroadcaster::BroadcastMessage(MessageT message, void* param) {
  if (!mIsBroadcasting && message != msg_BroadcasterDied) return;
  // Listeners may unlink or delete themselves or others, or delete this broadcaster.
  const std::vector<LListener*> snapshot = mListeners;
  bool alive = true;
  bool* savedFlag = mAliveFlag;
  mAliveFlag = &alive;
  for (LListener* l : snapshot) {
    // Skips a listener that an earlier one unlinked during this broadcast.
    if (!HasListener(l)) continue;
    if (l->IsListening()) l->ListenToMessage(message, param);
    if (!alive) {
      // This broadcaster is gone, so an enclosing broadcast is told too and no member is touched
      // again.
      if (savedFlag) *savedFlag = false;
      return;
    }
  }
  mAliveFlag = savedFlag;
}
