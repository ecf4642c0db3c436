// Sends messages to the listeners linked to it. A listener linked twice is linked once; a
// listener deleted while linked unlinks itself, also in the middle of a broadcast.
#pragma once

#include <vector>

#include "framework/FrameworkTypes.h"

class LListener;

class LBroadcaster {
 public:
  LBroadcaster();
  LBroadcaster(const LBroadcaster& other);  // links nobody: listeners belong to one object
  LBroadcaster& operator=(const LBroadcaster&) = delete;
  virtual ~LBroadcaster();  // tells the listeners with msg_BroadcasterDied

  void AddListener(LListener* listener);
  void RemoveListener(LListener* listener);
  Boolean HasListener(const LListener* listener) const;
  SInt32 CountListeners() const;

  void StartBroadcasting() { mIsBroadcasting = true; }
  void StopBroadcasting() { mIsBroadcasting = false; }
  Boolean IsBroadcasting() const { return mIsBroadcasting; }

  virtual void BroadcastMessage(MessageT message, void* param = nullptr);

 private:
  friend class LListener;
  void ForgetListener(LListener* listener);  // the listener is going away

  std::vector<LListener*> mListeners;
  Boolean mIsBroadcasting = true;
  int mBroadcastDepth = 0;
  bool* mAliveFlag = nullptr;
};
