// The listing of a big folder in slices: what the progress is told (after each slice of
// kListingSlice entries and once at the end, nothing for a folder of one slice or less) and
// what the listing adds, also when the folder or some of its entries go while it is listed.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "filedialogs/NavBrowserItems.h"
#include "tests/toolbox/files/FileTestSupport.h"
#include "toolbox/files/FileCatalog.h"

using filedialogs::NavBrowserItems;
using namespace toolbox::files::testing;

namespace {

constexpr std::size_t S = NavBrowserItems::kListingSlice;

enum class During { Nothing, FolderRemoved, LaterEntriesRemoved };

struct SliceCase {
  const char* name;
  std::size_t files;
  std::size_t dotFiles;
  During during;  // done at the first progress step
  std::vector<std::pair<std::size_t, std::size_t>> steps;
  std::size_t rows;
};

std::string FileName(std::size_t i) {
  char name[32];
  std::snprintf(name, sizeof name, "f%06zu", i);
  return name;
}

class NavListingSlicesTest : public ::testing::TestWithParam<SliceCase> {};

TEST_P(NavListingSlicesTest, ProgressAndRows) {
  const SliceCase& c = GetParam();
  // Finder information set by other tests stays with inodes that these files may take.
  toolbox::files::ResetCatalog();
  TempVolume vol;
  vol.MakeFolder("Big");
  const std::string folder = vol.Path("Big");
  for (std::size_t i = 0; i < c.files; ++i) std::ofstream(folder + "/" + FileName(i));
  for (std::size_t i = 0; i < c.dotFiles; ++i) std::ofstream(folder + "/." + FileName(i));

  NavBrowserItems items(true, false, 0, {});
  FSSpec* opened = NavBrowserItems::NewItem(vol.Spec("Big"));
  std::vector<std::pair<std::size_t, std::size_t>> steps;
  std::size_t rows = 0;
  const NavBrowserItems::ProgressProc progress = [&](std::size_t done, std::size_t total) {
    if (steps.empty() && c.during == During::FolderRemoved) std::filesystem::remove_all(folder);
    if (steps.empty() && c.during == During::LaterEntriesRemoved)
      for (std::size_t i = S; i < c.files; i += 2)
        std::filesystem::remove(folder + "/" + FileName(i));
    steps.emplace_back(done, total);
  };
  items.ListContainer([&](DataBrowserItemID, FSSpec*) { ++rows; }, NavBrowserItems::IDOf(opened),
                      false, &progress);
  EXPECT_EQ(steps, c.steps);
  EXPECT_EQ(rows, c.rows);
  NavBrowserItems::DisposeItem(opened);
}

// Dot names sort before the others and count among the entries looked at.
const SliceCase kSliceCases[] = {
    {"EmptyFolder", 0, 0, During::Nothing, {}, 0},
    {"SmallFolder", 10, 3, During::Nothing, {}, 10},
    {"ExactlyOneSlice", S, 0, During::Nothing, {}, S},
    {"OnePastASlice", S + 1, 0, During::Nothing, {{S - 1, S + 1}, {S + 1, S + 1}}, S + 1},
    {"ManySlices", 3 * S + 5, 7, During::Nothing,
     {{S - 1, 3 * S + 12},
      {2 * S - 1, 3 * S + 12},
      {3 * S - 1, 3 * S + 12},
      {3 * S + 12, 3 * S + 12}},
     3 * S + 5},
    // What was listed before the folder went stays; the rest is looked at and skipped.
    {"FolderRemovedWhileListing", 2 * S + 10, 0, During::FolderRemoved,
     {{S - 1, 2 * S + 10}, {2 * S - 1, 2 * S + 10}, {2 * S + 10, 2 * S + 10}}, S - 1},
    // Entries that can no longer be read are left out, the others are listed.
    {"EntriesGoneWhileListing", 2 * S + 10, 0, During::LaterEntriesRemoved,
     {{S - 1, 2 * S + 10}, {2 * S - 1, 2 * S + 10}, {2 * S + 10, 2 * S + 10}},
     S + (S + 10) / 2},
};

INSTANTIATE_TEST_SUITE_P(Listings, NavListingSlicesTest, ::testing::ValuesIn(kSliceCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
