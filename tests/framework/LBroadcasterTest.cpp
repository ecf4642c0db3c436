// Broadcasters and listeners: links are single, and deleting either side at any moment,
// also in the middle of a broadcast, leaves no dangling link.
#include <gtest/gtest.h>

#include <vector>

#include "framework/LBroadcaster.h"
#include "framework/LListener.h"

namespace {

class Recorder : public LListener {
 public:
  void ListenToMessage(MessageT message, void* param) override {
    heard.push_back(message);
    if (onHear) onHear(this, message, param);
  }
  std::vector<MessageT> heard;
  void (*onHear)(Recorder*, MessageT, void*) = nullptr;
  void* context = nullptr;
};

TEST(LBroadcasterTest, ListenerLinkedTwiceHearsOnce) {
  LBroadcaster b;
  Recorder r;
  b.AddListener(&r);
  b.AddListener(&r);
  EXPECT_EQ(b.CountListeners(), 1);
  b.BroadcastMessage(42);
  EXPECT_EQ(r.heard, (std::vector<MessageT>{42}));
}

TEST(LBroadcasterTest, DeletedListenerUnlinksItself) {
  LBroadcaster b;
  auto* r = new Recorder;
  b.AddListener(r);
  delete r;
  EXPECT_EQ(b.CountListeners(), 0);
  b.BroadcastMessage(1);  // nothing to call, no crash
}

TEST(LBroadcasterTest, DeletedBroadcasterTellsAndUnlinks) {
  Recorder r;
  auto* b = new LBroadcaster;
  b->AddListener(&r);
  EXPECT_TRUE(r.HasBroadcaster(b));
  delete b;
  EXPECT_EQ(r.heard, (std::vector<MessageT>{msg_BroadcasterDied}));
  EXPECT_FALSE(r.HasBroadcaster(b));
}

TEST(LBroadcasterTest, ListenerDeletingItselfOrAnotherDuringBroadcast) {
  LBroadcaster b;
  auto* first = new Recorder;
  auto* second = new Recorder;
  Recorder third;
  // The first deletes the second, which then must not be called; the third still hears.
  first->context = second;
  first->onHear = [](Recorder* self, MessageT, void*) {
    delete static_cast<Recorder*>(self->context);
    delete self;
  };
  b.AddListener(first);
  b.AddListener(second);
  b.AddListener(&third);
  b.BroadcastMessage(7);
  EXPECT_EQ(third.heard, (std::vector<MessageT>{7}));
  EXPECT_EQ(b.CountListeners(), 1);
}

TEST(LBroadcasterTest, ListenerDeletingTheBroadcasterDuringBroadcast) {
  auto* b = new LBroadcaster;
  Recorder killer, after;
  killer.context = b;
  killer.onHear = [](Recorder* self, MessageT m, void*) {
    if (m == 5) delete static_cast<LBroadcaster*>(self->context);
  };
  b->AddListener(&killer);
  b->AddListener(&after);
  b->BroadcastMessage(5);
  // The one after heard the death notice instead of the message.
  EXPECT_EQ(after.heard, (std::vector<MessageT>{msg_BroadcasterDied}));
  EXPECT_FALSE(after.HasBroadcaster(b));
}

TEST(LBroadcasterTest, StoppedSidesStaySilent) {
  LBroadcaster b;
  Recorder r;
  b.AddListener(&r);
  b.StopBroadcasting();
  b.BroadcastMessage(1);
  b.StartBroadcasting();
  r.StopListening();
  b.BroadcastMessage(2);
  r.StartListening();
  b.BroadcastMessage(3);
  EXPECT_EQ(r.heard, (std::vector<MessageT>{3}));
  b.RemoveListener(&r);
  b.BroadcastMessage(4);
  EXPECT_EQ(r.heard.size(), 1u);
}

}  // namespace
