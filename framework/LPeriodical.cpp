/*
 * Keeps two process-wide queues of periodicals, idlers and repeaters, which the run loop drives
 * through the static Devote calls. Each queue entry pairs an object's address with a serial that
 * the object takes once from a global counter. An entry matches only when both the address and the
 * serial agree. A pass calls a copy of the queue, and destruction takes the object out of both
 * queues.
 */
#include "framework/LPeriodical.h"

#include <algorithm>
#include <vector>

namespace {

struct Entry {
  LPeriodical* periodical;
  UInt64 serial;  // tells a new periodical at a reused address from the one that left
  friend bool operator==(const Entry&, const Entry&) = default;
};

std::vector<Entry>& Idlers() {
  static std::vector<Entry> queue;
  return queue;
}

std::vector<Entry>& Repeaters() {
  static std::vector<Entry> queue;
  return queue;
}

UInt64 gNextSerial = 0;

bool InQueue(const std::vector<Entry>& queue, const Entry& e) {
  return std::find(queue.begin(), queue.end(), e) != queue.end();
}

void Remove(std::vector<Entry>& queue, const Entry& e) {
  queue.erase(std::remove(queue.begin(), queue.end(), e), queue.end());
}

void Devote(std::vector<Entry>& queue, const EventRecord& macEvent) {
  // Matching on the serial as well means that an object deleted earlier in the pass is not
  // confused with a new one built at the same address. An entry left in the copy for the deleted
  // object therefore finds no live match and is skipped.
  const std::vector<Entry> snapshot = queue;
  for (const Entry& e : snapshot) {
    if (InQueue(queue, e)) e.periodical->SpendTime(macEvent);
  }
}

}  // namespace

// The counter is incremented before use, so serials start at 1 and no two objects share one.
LPeriodical::LPeriodical() : mSerial(++gNextSerial) {}

LPeriodical::~LPeriodical() {
  Remove(Idlers(), {this, mSerial});
  Remove(Repeaters(), {this, mSerial});
}

void LPeriodical::StartIdling() {
  // An object already in the queue is not added again, so calling this twice still leaves a single
  // entry.
  if (!IsIdling()) Idlers().push_back({this, mSerial});
}

void LPeriodical::StopIdling() { Remove(Idlers(), {this, mSerial}); }

Boolean LPeriodical::IsIdling() const { return InQueue(Idlers(), {const_cast<LPeriodical*>(this), mSerial}); }

void LPeriodical::StartRepeating() {
  if (!IsRepeating()) Repeaters().push_back({this, mSerial});
}

void LPeriodical::StopRepeating() { Remove(Repeaters(), {this, mSerial}); }

Boolean LPeriodical::IsRepeating() const {
  return InQueue(Repeaters(), {const_cast<LPeriodical*>(this), mSerial});
}

void LPeriodical::DevoteTimeToIdlers(const EventRecord& macEvent) { Devote(Idlers(), macEvent); }

void LPeriodical::DevoteTimeToRepeaters(const EventRecord& macEvent) {
  Devote(Repeaters(), macEvent);
}

SInt32 LPeriodical::CountIdlers() { return static_cast<SInt32>(Idlers().size()); }
SInt32 LPeriodical::CountRepeaters() { return static_cast<SInt32>(Repeaters().size()); }
