/*
 * Keeps an ordered list of attachments and a second list of the ones it owns and deletes.
 * ExecuteAttachments walks a copy of the list and skips any attachment removed during the pass. It
 * learns that the host died through a stack flag that the destructor clears.
 */
#include "framework/LAttachable.h"

#include <algorithm>

#include "framework/LAttachment.h"

LAttachable* LAttachable::sDefaultAttachable = nullptr;

LAttachable::LAttachable() = default;

LAttachable::~LAttachable() {
  // Tells a running ExecuteAttachments pass that the host is gone, so it stops touching members.
  if (mAliveFlag) *mAliveFlag = false;
  if (sDefaultAttachable == this) sDefaultAttachable = nullptr;
  RemoveAllAttachments();
}

void LAttachable::AddAttachment(LAttachment* attachment, LAttachment* before, Boolean owns) {
  if (!attachment || HasAttachment(attachment)) return;
  auto pos = std::find(mAttachments.begin(), mAttachments.end(), before);
  // When `before` is given but not in the list, pos is end, so the attachment is still appended.
  mAttachments.insert(before ? pos : mAttachments.end(), attachment);
  if (owns) {
    mOwned.push_back(attachment);
    attachment->SetOwnerHost(this);
  }
}

void LAttachable::RemoveAttachment(LAttachment* attachment) {
  mAttachments.erase(std::remove(mAttachments.begin(), mAttachments.end(), attachment),
                     mAttachments.end());
  auto owned = std::find(mOwned.begin(), mOwned.end(), attachment);
  if (owned != mOwned.end()) {
    mOwned.erase(owned);
    if (attachment->GetOwnerHost() == this) attachment->SetOwnerHost(nullptr);
  }
}

void LAttachable::RemoveAllAttachments() {
  mAttachments.clear();
  std::vector<LAttachment*> owned;
  // The owned list is emptied before any delete runs, so RemoveAttachment calls made during the
  // deletes find nothing to erase.
  owned.swap(mOwned);
  for (LAttachment* a : owned) {
    // Clearing the owner first keeps the attachment's destructor from calling back into
    // RemoveAttachment.
    a->SetOwnerHost(nullptr);
    delete a;
  }
}

Boolean LAttachable::HasAttachment(const LAttachment* attachment) const {
  return std::find(mAttachments.begin(), mAttachments.end(), attachment) != mAttachments.end();
}

Boolean LAttachable::ExecuteAttachments(MessageT message, void* param) {
  if (mAttachments.empty()) return true;
  // Attachments may remove or delete themselves, each other, or the host while they run.
  const std::vector<LAttachment*> snapshot = mAttachments;
  bool alive = true;
  bool* savedFlag = mAliveFlag;
  mAliveFlag = &alive;
  Boolean executeHost = true;
  for (LAttachment* a : snapshot) {
    if (!HasAttachment(a)) continue;
    if (!a->Execute(message, param)) executeHost = false;
    if (!alive) {
      // Passes the news on to an outer pass on the same host, whose flag was saved here.
      if (savedFlag) *savedFlag = false;
      return false;  // the host is gone: nothing more for it to do
    }
  }
  mAliveFlag = savedFlag;
  return executeHost;
}
