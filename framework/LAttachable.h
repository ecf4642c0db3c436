// A host of attachments. Attachments added with ownership are deleted with the host.
#pragma once

#include <vector>

#include "framework/FrameworkTypes.h"

class LAttachment;

class LAttachable {
 public:
  LAttachable();
  virtual ~LAttachable();
  LAttachable(const LAttachable&) = delete;
  LAttachable& operator=(const LAttachable&) = delete;

  // Adds in front of `before` (at the end when null). An owned attachment is deleted with
  // the host; adding an attachment that is already here only moves nothing.
  virtual void AddAttachment(LAttachment* attachment, LAttachment* before = nullptr,
                             Boolean owns = true);
  // Takes the attachment off without deleting it.
  virtual void RemoveAttachment(LAttachment* attachment);
  void RemoveAllAttachments();  // deletes the owned ones

  // Passes the message to every attachment in order; answers false when one of them asked
  // the host not to do its own handling (all attachments still see the message).
  virtual Boolean ExecuteAttachments(MessageT message, void* param);

  const std::vector<LAttachment*>& GetAttachmentsList() const { return mAttachments; }
  Boolean HasAttachment(const LAttachment* attachment) const;

  // The host the layout reader attaches attachments to.
  static void SetDefaultAttachable(LAttachable* attachable) { sDefaultAttachable = attachable; }
  static LAttachable* GetDefaultAttachable() { return sDefaultAttachable; }

 private:
  std::vector<LAttachment*> mAttachments;
  std::vector<LAttachment*> mOwned;
  bool* mAliveFlag = nullptr;  // set false by the destructor when a pass is running
  static LAttachable* sDefaultAttachable;
};
