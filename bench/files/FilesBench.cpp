// Listing a folder of 10 000 files: the iteration with catalogue information and FSSpecs,
// then, as the file browser's filter does for every row, the Finder information through the
// row's FSSpec. Long names (80 bytes: each takes a short form) against short ones.
#include <benchmark/benchmark.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "toolbox/files/FileCatalog.h"
#include "toolbox/files/Files.h"
#include "toolbox/files/VolumeList.h"

using namespace toolbox::files;

namespace {

constexpr int kFiles = 10000;

// A volume with one folder of kFiles files, made once per kind of name.
struct Folder {
  explicit Folder(bool longNames) {
    char pattern[] = "/tmp/zfbenchXXXXXX";
    base = mkdtemp(pattern);
    mkdir((base + "/many").c_str(), 0755);
    for (int i = 0; i < kFiles; ++i) {
      char name[160];
      if (longNames)
        std::snprintf(name, sizeof name, "%s-%05d.data", std::string(70, 'l').c_str(), i);
      else
        std::snprintf(name, sizeof name, "f%05d.data", i);
      std::ofstream(base + "/many/" + name) << i;
    }
    vRefNum = AddVolume(base, "Bench", false);
    RefOfPath(base + "/many", folder);
  }
  ~Folder() {
    RemoveVolume(vRefNum);
    if (std::system(("rm -rf '" + base + "'").c_str()) != 0) {
    }
  }
  std::string base;
  SInt16 vRefNum = 0;
  FSRef folder;
};

void ListFolder(benchmark::State& state) {
  static Folder longNames(true), shortNames(false);
  const Folder& f = state.range(0) ? longNames : shortNames;
  for (auto _ : state) {
    FSIterator it = nullptr;
    if (FSOpenIterator(&f.folder, kFSIterateFlat, &it) != noErr) {
      state.SkipWithError("no folder");
      return;
    }
    static FSCatalogInfo infos[100];
    static FSSpec specs[100];
    ItemCount n = 0, total = 0;
    while (FSGetCatalogInfoBulk(it, 100, &n, nullptr, kFSCatInfoGettableInfo, infos, nullptr,
                                specs, nullptr) == noErr) {
      for (ItemCount i = 0; i < n; ++i) {
        FInfo info;
        if (FSpGetFInfo(&specs[i], &info) == noErr) ++total;
      }
    }
    FSCloseIterator(it);
    if (total != ItemCount(kFiles)) state.SkipWithError("an item was not found");
    benchmark::DoNotOptimize(total);
  }
  state.SetItemsProcessed(state.iterations() * kFiles);
}

BENCHMARK(ListFolder)->ArgName("longNames")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
