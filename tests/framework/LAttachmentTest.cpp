// Attachments: which messages they see, the execute-host flag, order, and ownership.
#include <gtest/gtest.h>

#include <vector>

#include "framework/LAttachable.h"
#include "framework/LAttachment.h"
#include "framework/LDataStream.h"

namespace {

// Counts Probe objects that are alive: the constructor adds one and the destructor takes one away,
// so a test can tell which attachments a host deleted. SetUp resets it to zero.
int gLive = 0;
// Ids of the probes whose ExecuteSelf ran, in the order they ran; the ordering tests compare it
// against an expected list.
std::vector<int> gSeen;

// An attachment that only records its id when it runs. The message filter and the execute-host
// flag go straight to LAttachment, so the probe tests the base class's rules.
class Probe : public LAttachment {
 public:
  Probe(int id, MessageT message, Boolean executeHost) : LAttachment(message, executeHost), id(id) {
    ++gLive;
  }
  ~Probe() override { --gLive; }
  int id;

 protected:
  void ExecuteSelf(MessageT, void*) override { gSeen.push_back(id); }
};

class LAttachmentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gSeen.clear();
    gLive = 0;
  }
};

// One row of the filter table: the message the probe is attached to, the message sent, and whether
// the probe should run.
struct FilterCase {
  MessageT attachedTo;
  MessageT sent;
  bool sees;
};

TEST_F(LAttachmentTest, SeesItsMessageOrAny) {
  const FilterCase cases[] = {{msg_AnyMessage, msg_Event, true},
                              {msg_Event, msg_Event, true},
                              {msg_Event, msg_KeyPress, false},
                              {cmd_Copy, cmd_Copy, true}};
  // Each row gets a fresh host and probe, and gSeen is cleared per row, so only this row's run
  // counts.
  for (const auto& c : cases) {
    gSeen.clear();
    LAttachable host;
    host.AddAttachment(new Probe(1, c.attachedTo, true));
    // The result is true in every row because each probe keeps execute-host on, whether or not it
    // ran.
    EXPECT_TRUE(host.ExecuteAttachments(c.sent, nullptr));
    EXPECT_EQ(!gSeen.empty(), c.sees) << c.attachedTo << " " << c.sent;
  }
}

TEST_F(LAttachmentTest, ExecuteHostFalseStopsTheHostButNotTheOthers) {
  LAttachable host;
  host.AddAttachment(new Probe(1, msg_AnyMessage, false));
  host.AddAttachment(new Probe(2, msg_AnyMessage, true));
  // The first probe turns execute-host off, so the result is false; the second still runs, which
  // gives {1, 2}.
  EXPECT_FALSE(host.ExecuteAttachments(msg_Event, nullptr));
  EXPECT_EQ(gSeen, (std::vector<int>{1, 2}));
}

TEST_F(LAttachmentTest, InsertedBeforeAnotherRunsFirst) {
  LAttachable host;
  auto* second = new Probe(2, msg_AnyMessage, true);
  host.AddAttachment(second);
  // The second argument is the attachment to insert before, so probe 1 runs ahead of probe 2 even
  // though it was added later.
  host.AddAttachment(new Probe(1, msg_AnyMessage, true), second);
  host.ExecuteAttachments(msg_Event, nullptr);
  EXPECT_EQ(gSeen, (std::vector<int>{1, 2}));
}

TEST_F(LAttachmentTest, OwnedAttachmentsDieWithTheHost) {
  // kept lives on the stack, so it is added with the owner flag false and must outlive the host
  // without being deleted by it.
  Probe kept(9, msg_AnyMessage, true);
  {
    LAttachable host;
    host.AddAttachment(new Probe(1, msg_AnyMessage, true));
    host.AddAttachment(&kept, nullptr, false);
    EXPECT_EQ(gLive, 2);
  }
  EXPECT_EQ(gLive, 1);  // the one it did not own is alive
  // Destroying the host also clears the owner-host link of an attachment it did not own.
  EXPECT_EQ(kept.GetOwnerHost(), nullptr);
}

TEST_F(LAttachmentTest, DeletedAttachmentLeavesItsHost) {
  LAttachable host;
  auto* a = new Probe(1, msg_AnyMessage, true);
  host.AddAttachment(a);
  // Deleting the attachment removes it from its host's list, and running a host that has no
  // attachments returns true.
  delete a;
  EXPECT_TRUE(host.GetAttachmentsList().empty());
  EXPECT_TRUE(host.ExecuteAttachments(msg_Event, nullptr));
}

TEST_F(LAttachmentTest, StreamGivesMessageAndFlag) {
  const unsigned char data[] = {0x00, 0x00, 0x03, 0x2A, 0x00};  // 810, do not execute host
  LDataStream stream(data, sizeof data);
  LAttachment a(&stream);
  EXPECT_EQ(a.GetMessage(), msg_Event);
  EXPECT_FALSE(a.GetExecuteHost());
}

}  // namespace
