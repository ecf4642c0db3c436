// The file browser's first open of a big folder in a fresh process, as a user meets it: the
// browser in its window lists the folder (its records, rows, the sort by name) and draws;
// against a plain GIO enumeration of the same folder with the attributes the listing reads
// (name, type, hidden flag, modification and creation times, device and inode), and against
// readdir + fstatat; and ours again with a host that shows the screen while the folder is
// listed (its progress bar, the screen composited every 50 ms). Each pass is a process of
// its own, started from this one; ours and the references run in turn, round after round,
// the order flipped every other round.
//
//   bench_filedialogs_first_open [rounds]
#include <dirent.h>
#include <fcntl.h>
#include <gio/gio.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench/filedialogs/BrowserFixture.h"
#include "toolbox/events/Events.h"
#include "toolbox/windows/WindowScreen.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

double Since(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// What the listing reads of each item.
constexpr const char* kAttributes =
    "standard::name,standard::type,standard::is-hidden,time::modified,time::created,"
    "unix::device,unix::inode";

// The passes a host that shows its screen makes while a big folder is listed: one every
// 50 ms, each compositing the whole screen as a present does (the bar and the watch cursor
// drawn first by the browser).
struct ShowingHost {
  Clock::time_point last{};
  bool any = false;
  static bool Due(void* c) {
    auto* self = static_cast<ShowingHost*>(c);
    return !self->any || Since(self->last) >= 1.0 / 20.0;
  }
  static void Pass(void* c) {
    auto* self = static_cast<ShowingHost*>(c);
    self->any = true;
    self->last = Clock::now();
    toolbox::windows::CompositeScreen();
  }
};

double OursOnce(const std::string& base, const std::string& folder, bool listView,
                bool showing = false) {
  toolbox::files::AddVolume(base, "Bench", false);
  FSSpec spec;
  toolbox::files::SpecOfPath(folder, spec);
  browser_bench::Browser browser(listView);
  ShowingHost host;
  if (showing)
    toolbox::events::SetBusyPassHooks({&ShowingHost::Due, &ShowingHost::Pass, &host});
  const auto start = Clock::now();
  browser.imp->SetSpec(spec);
  browser.Draw();
  return Since(start);
}

double GioOnce(const std::string& folder) {
  const auto start = Clock::now();
  GFile* dir = g_file_new_for_path(folder.c_str());
  GFileEnumerator* e = g_file_enumerate_children(dir, kAttributes,
                                                 G_FILE_QUERY_INFO_NOFOLLOW_SYMLINKS, nullptr,
                                                 nullptr);
  std::size_t count = 0;
  while (GFileInfo* info = e ? g_file_enumerator_next_file(e, nullptr, nullptr) : nullptr) {
    count += g_file_info_get_name(info)[0] != 0;
    g_object_unref(info);
  }
  if (e) g_object_unref(e);
  g_object_unref(dir);
  const double t = Since(start);
  return count ? t : -1;
}

double ReaddirOnce(const std::string& folder) {
  const auto start = Clock::now();
  DIR* dir = opendir(folder.c_str());
  if (!dir) return -1;
  std::size_t count = 0;
  while (struct dirent* d = readdir(dir)) {
    struct stat st;
    if (fstatat(dirfd(dir), d->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0) ++count;
  }
  closedir(dir);
  const double t = Since(start);
  return count ? t : -1;
}

// Runs this program again for one pass; the seconds it reports.
double Pass(const char* self, const std::vector<std::string>& args) {
  std::vector<std::string> all = {self};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  int fds[2];
  if (pipe(fds) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  pid_t pid = -1;
  const int spawned = posix_spawn(&pid, self, &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(fds[1]);
  std::string out;
  char buffer[256];
  ssize_t n;
  while ((n = read(fds[0], buffer, sizeof buffer)) > 0) out.append(buffer, std::size_t(n));
  close(fds[0]);
  if (spawned != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  return out.empty() ? -1 : std::atof(out.c_str());
}

struct Stats {
  double min, median;
};

Stats Of(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  if (v.empty()) return {0, 0};
  return {v.front(), v[v.size() / 2]};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 3 && !std::strcmp(argv[1], "--ours") && argc >= 5) {
    std::printf("%.6f\n", OursOnce(argv[2], argv[3], std::atoi(argv[4]) != 0));
    return 0;
  }
  if (argc >= 5 && !std::strcmp(argv[1], "--ours-showing")) {
    std::printf("%.6f\n", OursOnce(argv[2], argv[3], std::atoi(argv[4]) != 0, true));
    return 0;
  }
  if (argc >= 3 && !std::strcmp(argv[1], "--gio")) {
    std::printf("%.6f\n", GioOnce(argv[2]));
    return 0;
  }
  if (argc >= 3 && !std::strcmp(argv[1], "--readdir")) {
    std::printf("%.6f\n", ReaddirOnce(argv[2]));
    return 0;
  }
  const int rounds = argc >= 2 ? std::max(1, std::atoi(argv[1])) : 5;
  std::printf("first open of a folder in a fresh process, %d rounds interleaved "
              "(ratio = ours / reference); load %s\n",
              rounds, [] {
                static char load[64] = "?";
                if (FILE* f = std::fopen("/proc/loadavg", "r")) {
                  if (!std::fgets(load, sizeof load, f)) load[0] = 0;
                  std::fclose(f);
                  load[std::strcspn(load, "\n")] = 0;
                }
                return load;
              }());
  for (int count : {10000, 100000})
    for (int longNames : {0, 1})
      for (int listView : {0, 1}) {
        const std::string& folder = browser_bench::FolderOf(count, longNames != 0).path;
        const std::vector<std::vector<std::string>> engines = {
            {"--ours", browser_bench::BaseDir(), folder, std::to_string(listView)},
            {"--gio", folder},
            {"--readdir", folder},
            {"--ours-showing", browser_bench::BaseDir(), folder, std::to_string(listView)}};
        std::vector<std::vector<double>> samples(engines.size());
        for (int r = 0; r < rounds; ++r)
          for (std::size_t k = 0; k < engines.size(); ++k) {
            const std::size_t i = r % 2 ? engines.size() - 1 - k : k;
            samples[i].push_back(Pass(argv[0], engines[i]));
          }
        const Stats ours = Of(samples[0]), gio = Of(samples[1]), plain = Of(samples[2]),
                    showing = Of(samples[3]);
        char what[96];
        std::snprintf(what, sizeof what, "%d %s names, %s view", count,
                      longNames ? "long" : "short", listView ? "list" : "column");
        std::printf("%-34s ours    min %8.1f median %8.1f ms\n", what, ours.min * 1e3,
                    ours.median * 1e3);
        std::printf("%-34s GIO     min %8.1f median %8.1f ms   ratio min %5.2f median %5.2f\n",
                    "", gio.min * 1e3, gio.median * 1e3, ours.min / gio.min,
                    ours.median / gio.median);
        std::printf("%-34s readdir min %8.1f median %8.1f ms   ratio min %5.2f median %5.2f\n",
                    "", plain.min * 1e3, plain.median * 1e3, ours.min / plain.min,
                    ours.median / plain.median);
        // With a host that shows the screen: the listing past 0.4 s draws its progress bar
        // and composites the screen every 50 ms.
        std::printf("%-34s shown   min %8.1f median %8.1f ms   ratio min %5.2f median %5.2f\n",
                    "", showing.min * 1e3, showing.median * 1e3, showing.min / ours.min,
                    showing.median / ours.median);
        std::fflush(stdout);
      }
  return 0;
}
