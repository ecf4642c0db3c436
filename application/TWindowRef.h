// A pointer to a window that does not own it and becomes empty when the window goes away.
// The application keeps such pointers to windows that the framework's window list owns and
// deletes when they close; reading a closed window through them gives null, never a
// dangling pointer.
//
// It works through a small attachment owned by the window: a host deletes its owned
// attachments when it is destroyed, and the attachment's destructor empties the reference.
// When the reference is reset first, it takes its attachment back off the window.
#pragma once

#include "framework/LAttachable.h"
#include "framework/LAttachment.h"

namespace application {

class WindowWatch {
 public:
  WindowWatch() = default;
  ~WindowWatch() { Reset(); }
  WindowWatch(const WindowWatch&) = delete;
  WindowWatch& operator=(const WindowWatch&) = delete;

  void Watch(LAttachable* host) {
    if (host == mHost) return;
    Reset();
    if (!host) return;
    auto* watcher = new Watcher(this);
    host->AddAttachment(watcher, nullptr, true);
    mHost = host;
    mWatcher = watcher;
  }
  void Reset() {
    if (!mWatcher) return;
    Watcher* watcher = mWatcher;
    watcher->mWatch = nullptr;
    mHost->RemoveAttachment(watcher);
    delete watcher;
    mHost = nullptr;
    mWatcher = nullptr;
  }
  LAttachable* Host() const { return mHost; }

 private:
  // Sees no message and never stops its host's own handling.
  class Watcher : public LAttachment {
   public:
    explicit Watcher(WindowWatch* watch) : LAttachment(msg_Nothing, true), mWatch(watch) {}
    ~Watcher() override {
      if (mWatch) mWatch->Gone();
    }
    Boolean Execute(MessageT, void*) override { return true; }
    WindowWatch* mWatch;
  };

  void Gone() {
    mHost = nullptr;
    mWatcher = nullptr;
  }

  LAttachable* mHost = nullptr;
  Watcher* mWatcher = nullptr;
};

template <class T>
class TWindowRef {
 public:
  TWindowRef() = default;
  TWindowRef(const TWindowRef&) = delete;
  TWindowRef& operator=(const TWindowRef&) = delete;

  // Points at `window` from now on (null: at nothing).
  TWindowRef& operator=(T* window) {
    mWatch.Watch(window);
    mWindow = window;
    return *this;
  }
  // The window while it exists, else null.
  T* Get() const { return mWatch.Host() ? mWindow : nullptr; }
  T* operator->() const { return Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  void Reset() { *this = nullptr; }

 private:
  WindowWatch mWatch;
  T* mWindow = nullptr;
};

}  // namespace application
