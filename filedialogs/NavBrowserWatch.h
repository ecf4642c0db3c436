// Watches the folders a file browser shows, through GIO's file monitors (inotify), so that a
// file another program makes or deletes appears in the browser or goes. The monitors report
// on a main context of their own, which the browser pumps from its run-loop idler; each
// folder that changed is then reported once per pump.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "toolbox/controls/DataBrowser.h"

namespace filedialogs {

class NavBrowserWatch {
 public:
  using ChangedProc = std::function<void(DataBrowserItemID container)>;
  explicit NavBrowserWatch(ChangedProc changed);
  ~NavBrowserWatch();
  NavBrowserWatch(const NavBrowserWatch&) = delete;
  NavBrowserWatch& operator=(const NavBrowserWatch&) = delete;

  // Watches the folder at `path` for the container item (replacing what it watched before).
  void Watch(DataBrowserItemID container, const std::string& path);
  void Unwatch(DataBrowserItemID container);
  void Clear();
  bool IsWatching(DataBrowserItemID container) const { return mEntries.count(container) != 0; }
  std::size_t Count() const { return mEntries.size(); }

  // Dispatches what the monitors reported so far, then reports each changed container
  // still watched. Returns whether any was reported.
  bool Pump();

 private:
  struct Entry;
  static void OnChanged(void* monitor, void* file, void* other, int event, void* data);
  struct Context;
  std::unique_ptr<Context> mContext;
  std::map<DataBrowserItemID, std::unique_ptr<Entry>> mEntries;
  std::set<DataBrowserItemID> mPending;
  ChangedProc mChanged;
};

}  // namespace filedialogs
