// Volumes: `/` plus the desktop's user-visible mounts with a local root folder.
#include "toolbox/files/VolumeList.h"

#include <gio/gio.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <exception>

#include <map>

#include "toolbox/files/FileCatalog.h"
#include "toolbox/files/Files.h"

namespace toolbox::files {
namespace {

// One listed volume: what callers see, plus the GIO mount it came from when the desktop reported
// it. That mount is released when the volume leaves the list or the list is reset.
struct Entry {
  VolumeInfo info;
  GMount* mount = nullptr;  // owned reference; null for `/` and added volumes
};

struct State {
  std::vector<Entry> volumes;
  // The next reference number to hand out, counting down: `/` takes -1, the first added volume -2,
  // and so on. It is never raised again, not even by ResetVolumes.
  SInt16 nextNumber = -1;
  // Listeners are keyed by the token AddVolumeListener returned, and the std::map tells them in
  // the order they were added.
  std::map<int, VolumeListener> listeners;
  int nextToken = 1;
  // The monitor is made on first need by HostMounts or StartWatchingHostVolumes; `watching` keeps
  // the signal handlers from being connected twice.
  GVolumeMonitor* monitor = nullptr;
  bool watching = false;
};

// The zeroed buffer and the length one short of it keep a terminating zero in place. An empty or
// unreadable host name falls back to "System".
std::string RootVolumeName() {
  char host[256] = {};
  if (gethostname(host, sizeof host - 1) == 0 && host[0]) return host;
  return "System";
}

// The list is built on first use with `/` already at index 0. Nothing removes index 0, so
// DefaultVolume can always read front().
State& S() {
  static State state = [] {
    State s;
    Entry root;
    root.info = {s.nextNumber--, "/", RootVolumeName(), false, false};
    s.volumes.push_back(root);
    return s;
  }();
  return state;
}

// Runs code that must not unwind into its caller (GLib's frames, the other listeners): an
// error is reported on standard error and goes no further.
template <class Action>
void Contained(const char* where, Action action) {
  try {
    action();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: %s\n", where, e.what());
  } catch (...) {
    std::fprintf(stderr, "%s: an unknown error\n", where);
  }
}

void Tell(VolumeChange change, SInt16 vRefNum) {
  // Listeners may add or remove listeners while told; one that fails keeps no other from
  // hearing of the change.
  auto copy = S().listeners;
  for (auto& entry : copy) {
    VolumeListener& listener = entry.second;
    Contained("Volume listener", [&] { listener(change, vRefNum); });
  }
}

// True when the path is the root or lies inside it on a whole component: root "/media/a" takes
// "/media/a" and "/media/a/x" but not "/media/ab", and "/" takes every path.
bool IsUnder(const std::string& path, const std::string& root) {
  if (root == "/") return true;
  return path.size() >= root.size() && path.compare(0, root.size(), root) == 0 &&
         (path.size() == root.size() || path[root.size()] == '/');
}

// Items' paths have their linked folders resolved: so has a volume's root.
std::string RootPath(const std::string& root) {
  // The path is normalised first, then its links are resolved by realpath. When realpath fails
  // (the folder is gone, say), the normalised path is kept.
  std::string normal = NormalizePath(root);
  if (char* real = realpath(normal.c_str(), nullptr)) {
    normal = real;
    std::free(real);
  }
  return normal;
}

// Takes ownership of the mount reference: it is stored with a new entry, or released when the root
// is already listed or no number is left. Roots are compared after RootPath, so two spellings of
// one folder share one number.
SInt16 Add(const std::string& root, const std::string& name, bool ejectable, GMount* mount) {
  const std::string normal = RootPath(root);
  for (auto& e : S().volumes) {
    if (e.info.root == normal) {
      if (mount) g_object_unref(mount);
      return e.info.vRefNum;
    }
  }
  // Numbers are never given twice in a run; when they are all used no volume is added.
  if (S().nextNumber == -32768) {
    if (mount) g_object_unref(mount);
    return 0;
  }
  Entry e;
  e.info.vRefNum = S().nextNumber--;
  e.info.root = normal;
  e.info.name = name;
  e.info.ejectable = ejectable;
  // The volume counts as read-only only when the write check fails because the file system is
  // read-only. Any other refusal, such as permissions, leaves it writable.
  e.info.readOnly = access(normal.c_str(), W_OK) != 0 && errno == EROFS;
  e.mount = mount;
  S().volumes.push_back(e);
  // Listeners are told after the entry is in the list, so FindVolume already sees it from inside a
  // listener.
  Tell(VolumeChange::mounted, e.info.vRefNum);
  return e.info.vRefNum;
}

// The desktop's mounts worth listing: shown to the user, with a local root folder.
struct HostMount {
  std::string root;
  std::string name;
  bool ejectable;
  GMount* mount;
};

// Every mount reference the monitor returns is either released here or handed on in the result for
// Add to own. Mounts are released when shadowed, without a local path, or rooted at `/`, which is
// already the first volume. Only the list itself is freed.
std::vector<HostMount> HostMounts() {
  std::vector<HostMount> out;
  if (!S().monitor) S().monitor = g_volume_monitor_get();
  GList* mounts = g_volume_monitor_get_mounts(S().monitor);
  for (GList* l = mounts; l; l = l->next) {
    GMount* mount = G_MOUNT(l->data);
    if (g_mount_is_shadowed(mount)) {
      g_object_unref(mount);
      continue;
    }
    GFile* rootFile = g_mount_get_root(mount);
    char* path = g_file_get_path(rootFile);
    g_object_unref(rootFile);
    if (!path || std::string(path) == "/") {
      g_free(path);
      g_object_unref(mount);
      continue;
    }
    char* name = g_mount_get_name(mount);
    // The root is resolved like any other root so RefreshVolumesFromHost can compare it with
    // listed entries. A mount with no name takes its root folder's leaf name, and it counts as
    // ejectable when either eject or unmount is offered.
    out.push_back({RootPath(path), name ? name : LeafName(path),
                   g_mount_can_eject(mount) || g_mount_can_unmount(mount) ? true : false, mount});
    g_free(name);
    g_free(path);
  }
  g_list_free(mounts);
  return out;
}

// Both added and removed signals rescan the whole list, and Contained stops any exception before
// GLib's frames.
void OnMountSignal(GVolumeMonitor*, GMount*, gpointer) {
  Contained("Volume change", [] { RefreshVolumesFromHost(); });
}

struct EjectWait {
  bool done = false;
  gboolean ok = FALSE;
  GError* error = nullptr;
};

// Finishes with the same call the start chose, eject or unmount, and stores the result and any
// error in EjectVolume's frame. Setting `done` ends the waiting loop there.
void EjectDone(GObject* source, GAsyncResult* result, gpointer data) {
  auto* wait = static_cast<EjectWait*>(data);
  GMount* mount = G_MOUNT(source);
  if (g_mount_can_eject(mount))
    wait->ok = g_mount_eject_with_operation_finish(mount, result, &wait->error);
  else
    wait->ok = g_mount_unmount_with_operation_finish(mount, result, &wait->error);
  wait->done = true;
}

}  // namespace

std::vector<VolumeInfo> Volumes() {
  std::vector<VolumeInfo> out;
  for (auto& e : S().volumes) out.push_back(e.info);
  return out;
}

// A number of 0 stands for the default volume, `/`.
bool FindVolume(SInt16 vRefNum, VolumeInfo& out) {
  if (vRefNum == 0) vRefNum = DefaultVolume();
  for (auto& e : S().volumes) {
    if (e.info.vRefNum == vRefNum) {
      out = e.info;
      return true;
    }
  }
  return false;
}

// The longest matching root wins: with `/` and "/media/usb" listed, "/media/usb/doc" falls to
// "/media/usb" and "/home/x" to `/`.
bool VolumeOfPath(const std::string& path, VolumeInfo& out) {
  const Entry* best = nullptr;
  for (auto& e : S().volumes) {
    if (IsUnder(path, e.info.root) && (!best || e.info.root.size() > best->info.root.size()))
      best = &e;
  }
  if (!best) return false;
  out = best->info;
  return true;
}

SInt16 DefaultVolume() { return S().volumes.front().info.vRefNum; }

SInt16 AddVolume(const std::string& root, const std::string& name, bool ejectable) {
  return Add(root, name, ejectable, nullptr);
}

bool RemoveVolume(SInt16 vRefNum) {
  auto& v = S().volumes;
  // Starting at index 1 keeps `/` from ever being removed.
  for (size_t i = 1; i < v.size(); ++i) {
    if (v[i].info.vRefNum == vRefNum) {
      if (v[i].mount) g_object_unref(v[i].mount);
      // The mount is released before the entry goes, and listeners hear of the change only once
      // the volume has left the list.
      v.erase(v.begin() + long(i));
      Tell(VolumeChange::unmounted, vRefNum);
      return true;
    }
  }
  return false;
}

// Only entries with a mount are checked for removal, so `/` and volumes from AddVolume stay.
// Mounts already listed pass through Add again, which finds their root and releases the extra
// reference HostMounts took.
void RefreshVolumesFromHost() {
  std::vector<HostMount> mounts = HostMounts();
  // Drop the desktop's volumes that went away.
  std::vector<SInt16> gone;
  for (auto& e : S().volumes) {
    if (!e.mount) continue;
    bool still = false;
    for (auto& m : mounts) still = still || m.root == e.info.root;
    if (!still) gone.push_back(e.info.vRefNum);
  }
  for (SInt16 n : gone) RemoveVolume(n);
  for (auto& m : mounts) Add(m.root, m.name, m.ejectable, m.mount);
}

// Connects once, then scans at once so that mounts present before watching began are listed. Later
// changes arrive only while the default main context iterates.
void StartWatchingHostVolumes() {
  if (S().watching) return;
  if (!S().monitor) S().monitor = g_volume_monitor_get();
  g_signal_connect(S().monitor, "mount-added", G_CALLBACK(OnMountSignal), nullptr);
  g_signal_connect(S().monitor, "mount-removed", G_CALLBACK(OnMountSignal), nullptr);
  S().watching = true;
  RefreshVolumesFromHost();
}

void PumpHostVolumeEvents() {
  // Dispatches whatever the default main context has ready, without blocking, until nothing is
  // left.
  while (g_main_context_iteration(nullptr, FALSE)) {
  }
}

// Returns nsvErr for an unknown number and paramErr for `/`. A volume without a mount is dropped
// at once with noErr.
OSErr EjectVolume(SInt16 vRefNum) {
  GMount* mount = nullptr;
  bool found = false;
  for (auto& e : S().volumes) {
    if (e.info.vRefNum == vRefNum) {
      found = true;
      mount = e.mount;
    }
  }
  if (!found || vRefNum == DefaultVolume()) return found ? paramErr : nsvErr;
  if (!mount) {
    RemoveVolume(vRefNum);
    return noErr;
  }
  EjectWait wait;
  // The extra reference keeps the mount alive through the wait below. A mount-removed signal
  // dispatched there can drop the entry and release the list's reference before EjectDone runs.
  g_object_ref(mount);
  if (g_mount_can_eject(mount))
    g_mount_eject_with_operation(mount, G_MOUNT_UNMOUNT_NONE, nullptr, nullptr, EjectDone, &wait);
  else
    g_mount_unmount_with_operation(mount, G_MOUNT_UNMOUNT_NONE, nullptr, nullptr, EjectDone,
                                   &wait);
  while (!wait.done) g_main_context_iteration(nullptr, TRUE);
  g_object_unref(mount);
  // Any failure becomes fBsyErr, and the GError is only freed. On success the volume leaves the
  // list here, unless a signal during the wait already removed it; then RemoveVolume finds nothing
  // and tells no one.
  OSErr result = wait.ok ? noErr : fBsyErr;
  if (wait.error) g_error_free(wait.error);
  if (wait.ok) RemoveVolume(vRefNum);
  return result;
}

// Tokens start at 1 and only grow, so a removed listener's token is not handed out again.
int AddVolumeListener(VolumeListener listener) {
  int token = S().nextToken++;
  S().listeners[token] = std::move(listener);
  return token;
}

void RemoveVolumeListener(int token) { S().listeners.erase(token); }

// Mounts are released for every entry past `/` before the list shrinks to `/` alone. The monitor
// and its signal connections stay.
void ResetVolumes() {
  auto& v = S().volumes;
  for (size_t i = 1; i < v.size(); ++i)
    if (v[i].mount) g_object_unref(v[i].mount);
  v.resize(1);
  S().listeners.clear();
}

}  // namespace toolbox::files
