/*
 * Filters messages by the attachment's own message value and answers whether the host should go
 * on. An attachment whose owner is set takes itself off its host when destroyed.
 */
#include "framework/LAttachment.h"

#include "framework/LAttachable.h"
#include "framework/LStream.h"

LAttachment::LAttachment(MessageT message, Boolean executeHost)
    : mMessage(message), mExecuteHost(executeHost) {}

LAttachment::LAttachment(LStream* stream) : mMessage(msg_AnyMessage), mExecuteHost(true) {
  SInt32 message = 0;
  Boolean executeHost = true;
  *stream >> message >> executeHost;
  mMessage = message;
  mExecuteHost = executeHost != 0;
}

LAttachment::~LAttachment() {
  if (mOwnerHost) {
    LAttachable* host = mOwnerHost;
    // Cleared before the call, so RemoveAttachment finds no matching owner and only drops the list
    // entries.
    mOwnerHost = nullptr;
    host->RemoveAttachment(this);
  }
}

Boolean LAttachment::Execute(MessageT message, void* param) {
  if (mMessage != msg_AnyMessage && mMessage != message) return true;
  // ExecuteSelf may set the execute-host flag for this message, so it is read afterwards.
  ExecuteSelf(message, param);
  return mExecuteHost;
}
