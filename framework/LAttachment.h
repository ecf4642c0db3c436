// An object attached to a host (pane, commander, application) that sees the host's messages
// before the host acts on them, and may stop the host's own handling.
#pragma once

#include "framework/FrameworkTypes.h"

class LAttachable;
class LStream;

class LAttachment {
 public:
  explicit LAttachment(MessageT message = msg_AnyMessage, Boolean executeHost = true);
  explicit LAttachment(LStream* stream);  // message (SInt32), execute-host flag (Boolean)
  virtual ~LAttachment();
  LAttachment(const LAttachment&) = delete;
  LAttachment& operator=(const LAttachment&) = delete;

  virtual void SetMessage(MessageT message) { mMessage = message; }
  MessageT GetMessage() const { return mMessage; }
  virtual void SetExecuteHost(Boolean executeHost) { mExecuteHost = executeHost; }
  Boolean GetExecuteHost() const { return mExecuteHost; }
  virtual void SetOwnerHost(LAttachable* host) { mOwnerHost = host; }
  LAttachable* GetOwnerHost() const { return mOwnerHost; }

  // Runs ExecuteSelf when the message is this attachment's (or it takes any message) and
  // answers whether the host should go on with its own handling.
  virtual Boolean Execute(MessageT message, void* param);

 protected:
  virtual void ExecuteSelf(MessageT message, void* param) {}

  MessageT mMessage;
  Boolean mExecuteHost;
  LAttachable* mOwnerHost = nullptr;
};
