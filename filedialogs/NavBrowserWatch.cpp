// Folder monitors of the file browser.
#include "filedialogs/NavBrowserWatch.h"

#include <gio/gio.h>

#include <vector>

namespace filedialogs {

struct NavBrowserWatch::Context {
  GMainContext* context = g_main_context_new();
  ~Context() { g_main_context_unref(context); }
};

struct NavBrowserWatch::Entry {
  NavBrowserWatch* owner = nullptr;
  DataBrowserItemID container = kDataBrowserNoItem;
  GFileMonitor* monitor = nullptr;
  std::string path;
  ~Entry() {
    if (!monitor) return;
    g_signal_handlers_disconnect_by_data(monitor, this);
    g_file_monitor_cancel(monitor);
    g_object_unref(monitor);
  }
};

NavBrowserWatch::NavBrowserWatch(ChangedProc changed)
    : mContext(std::make_unique<Context>()), mChanged(std::move(changed)) {}

NavBrowserWatch::~NavBrowserWatch() {
  Clear();
  // Let the cancelled monitors' last sources finish on our context before it goes.
  while (g_main_context_iteration(mContext->context, FALSE)) {
  }
}

void NavBrowserWatch::OnChanged(void*, void*, void*, int event, void* data) {
  // Only remembered here: nothing of the browser runs inside a GLib callback.
  auto* entry = static_cast<Entry*>(data);
  switch (event) {
    case G_FILE_MONITOR_EVENT_CREATED:
    case G_FILE_MONITOR_EVENT_DELETED:
    case G_FILE_MONITOR_EVENT_MOVED_IN:
    case G_FILE_MONITOR_EVENT_MOVED_OUT:
    case G_FILE_MONITOR_EVENT_RENAMED:
    case G_FILE_MONITOR_EVENT_CHANGES_DONE_HINT:
    case G_FILE_MONITOR_EVENT_ATTRIBUTE_CHANGED:
      entry->owner->mPending.insert(entry->container);
      break;
    default: break;
  }
}

void NavBrowserWatch::Watch(DataBrowserItemID container, const std::string& path) {
  auto found = mEntries.find(container);
  if (found != mEntries.end() && found->second->path == path) return;
  Unwatch(container);
  auto entry = std::make_unique<Entry>();
  entry->owner = this;
  entry->container = container;
  entry->path = path;
  // The monitor reports on the context that is the thread's default when it is made.
  g_main_context_push_thread_default(mContext->context);
  GFile* file = g_file_new_for_path(path.c_str());
  entry->monitor = g_file_monitor_directory(file, G_FILE_MONITOR_WATCH_MOVES, nullptr, nullptr);
  g_object_unref(file);
  g_main_context_pop_thread_default(mContext->context);
  if (!entry->monitor) return;  // a folder that cannot be watched is shown as it was listed
  g_signal_connect(entry->monitor, "changed", G_CALLBACK(&NavBrowserWatch::OnChanged),
                   entry.get());
  mEntries.emplace(container, std::move(entry));
}

void NavBrowserWatch::Unwatch(DataBrowserItemID container) {
  mEntries.erase(container);
  mPending.erase(container);
}

void NavBrowserWatch::Clear() {
  mEntries.clear();
  mPending.clear();
}

bool NavBrowserWatch::Pump() {
  while (g_main_context_iteration(mContext->context, FALSE)) {
  }
  if (mPending.empty()) return false;
  std::vector<DataBrowserItemID> changed(mPending.begin(), mPending.end());
  mPending.clear();
  bool reported = false;
  for (DataBrowserItemID container : changed) {
    if (!mEntries.count(container)) continue;  // unwatched by an earlier report
    mChanged(container);
    reported = true;
  }
  return reported;
}

}  // namespace filedialogs
