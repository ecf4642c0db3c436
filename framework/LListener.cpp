/*
 * Tracks the broadcasters a listener is attached to, without duplicates, so that its destructor
 * can detach it from each one.
 */
#include "framework/LListener.h"

#include <algorithm>

#include "framework/LBroadcaster.h"

LListener::LListener() = default;

// A copy takes only the listening flag; the broadcaster list starts empty.
LListener::LListener(const LListener& other) : mIsListening(other.mIsListening) {}

LListener::~LListener() {
  std::vector<LBroadcaster*> broadcasters;
  // The loop runs over a swapped-out copy, so changes to mBroadcasters during ForgetListener
  // cannot disturb it.
  broadcasters.swap(mBroadcasters);
  for (LBroadcaster* b : broadcasters) b->ForgetListener(this);
}

Boolean LListener::HasBroadcaster(const LBroadcaster* broadcaster) const {
  return std::find(mBroadcasters.begin(), mBroadcasters.end(), broadcaster) !=
         mBroadcasters.end();
}

void LListener::AddBroadcaster(LBroadcaster* broadcaster) {
  if (!HasBroadcaster(broadcaster)) mBroadcasters.push_back(broadcaster);
}

void LListener::RemoveBroadcaster(LBroadcaster* broadcaster) {
  mBroadcasters.erase(std::remove(mBroadcasters.begin(), mBroadcasters.end(), broadcaster),
                      mBroadcasters.end());
}
