// Idlers and repeaters: who gets time in a pass, and periodicals that stop or delete
// themselves or each other while they are called.
#include <gtest/gtest.h>

#include <vector>

#include "framework/LPeriodical.h"

namespace {

// Holds the id of each task in the order its SpendTime ran; SetUp clears it, so each test's
// expected list starts from nothing.
std::vector<int> gCalls;

class Task : public LPeriodical {
 public:
  explicit Task(int id) : id(id) {}
  // The id is recorded before the action runs, so a task whose action deletes it is still listed;
  // nothing touches `this` after the action.
  void SpendTime(const EventRecord&) override {
    gCalls.push_back(id);
    if (action) action(this);
  }
  int id;
  // Null means the task only records its id.
  void (*action)(Task*) = nullptr;
  // The second periodical that an action starts or deletes.
  Task* other = nullptr;
};

class LPeriodicalTest : public ::testing::Test {
 protected:
  void SetUp() override { gCalls.clear(); }
  EventRecord ev;
};

TEST_F(LPeriodicalTest, IdlersAndRepeatersAreSeparateQueues) {
  Task idler(1), repeater(2);
  idler.StartIdling();
  repeater.StartRepeating();
  LPeriodical::DevoteTimeToIdlers(ev);
  LPeriodical::DevoteTimeToRepeaters(ev);
  EXPECT_EQ(gCalls, (std::vector<int>{1, 2}));
  idler.StartIdling();  // twice is once
  EXPECT_EQ(LPeriodical::CountIdlers(), 1);
  idler.StopIdling();
  LPeriodical::DevoteTimeToIdlers(ev);
  // Stopped idlers get no time, so the list keeps only the two calls from the first passes.
  EXPECT_EQ(gCalls.size(), 2u);
}

TEST_F(LPeriodicalTest, PeriodicalDeletingItselfWhileCalled) {
  auto* selfDeleting = new Task(1);
  Task next(2);
  // A lambda that captures nothing converts to the plain function pointer `action` holds.
  selfDeleting->action = [](Task* t) { delete t; };
  selfDeleting->StartRepeating();
  next.StartRepeating();
  LPeriodical::DevoteTimeToRepeaters(ev);
  LPeriodical::DevoteTimeToRepeaters(ev);
  // The first pass calls 1, which deletes itself, and still reaches 2; the second pass finds only
  // 2.
  EXPECT_EQ(gCalls, (std::vector<int>{1, 2, 2}));
  EXPECT_EQ(LPeriodical::CountRepeaters(), 1);
}

TEST_F(LPeriodicalTest, PeriodicalStoppingItselfWhileCalled) {
  Task once(1);
  once.action = [](Task* t) { t->StopIdling(); };
  once.StartIdling();
  LPeriodical::DevoteTimeToIdlers(ev);
  LPeriodical::DevoteTimeToIdlers(ev);
  EXPECT_EQ(gCalls, (std::vector<int>{1}));
}

TEST_F(LPeriodicalTest, DeletedBeforeItsTurnIsNotCalled) {
  Task killer(1);
  auto* victim = new Task(2);
  killer.other = victim;
  killer.action = [](Task* t) {
    // The victim is deleted before its turn in this pass; the expected {1} shows the pass skips
    // it.
    delete t->other;
    t->other = nullptr;
  };
  killer.StartRepeating();
  victim->StartRepeating();
  LPeriodical::DevoteTimeToRepeaters(ev);
  EXPECT_EQ(gCalls, (std::vector<int>{1}));
  // Takes killer out of the repeaters before the test ends and it goes out of scope.
  killer.StopRepeating();
}

TEST_F(LPeriodicalTest, StartedDuringAPassWaitsForTheNext) {
  Task starter(1), late(2);
  starter.other = &late;
  // Starts `late` while the idlers' pass is running.
  starter.action = [](Task* t) { t->other->StartIdling(); };
  starter.StartIdling();
  LPeriodical::DevoteTimeToIdlers(ev);
  EXPECT_EQ(gCalls, (std::vector<int>{1}));
  LPeriodical::DevoteTimeToIdlers(ev);
  // The second pass calls starter, then late, which was added after it.
  EXPECT_EQ(gCalls, (std::vector<int>{1, 1, 2}));
}

}  // namespace
