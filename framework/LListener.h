// Receives the messages of the broadcasters it is linked to.
#pragma once

#include <vector>

#include "framework/FrameworkTypes.h"

class LBroadcaster;

class LListener {
 public:
  LListener();
  LListener(const LListener& other);  // linked to nobody
  LListener& operator=(const LListener&) = delete;
  virtual ~LListener();  // unlinks itself from every broadcaster

  virtual void ListenToMessage(MessageT message, void* param) = 0;

  void StartListening() { mIsListening = true; }
  void StopListening() { mIsListening = false; }
  Boolean IsListening() const { return mIsListening; }
  Boolean HasBroadcaster(const LBroadcaster* broadcaster) const;

 private:
  friend class LBroadcaster;
  void AddBroadcaster(LBroadcaster* broadcaster);
  void RemoveBroadcaster(LBroadcaster* broadcaster);

  std::vector<LBroadcaster*> mBroadcasters;
  Boolean mIsListening = true;
};
