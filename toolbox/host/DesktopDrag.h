// A drag of the program's own carried on outside the host's window, as a drag of the
// desktop: what it offers other programs and how it ended.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace toolbox::host {

struct DesktopDragOffer {
  // Data given by value, by MIME type ("image/png").
  struct Data {
    std::string type;
    std::string bytes;
  };
  std::vector<Data> data;
  // A file the program writes itself into the folder the drop names (direct save): the
  // name it suggests, and the writer, given the folder's path (UTF-8), true when it wrote.
  std::string saveName;
  std::function<bool(const std::string& folder)> save;

  bool Empty() const { return data.empty() && !save; }
};

enum class DesktopDragEnd {
  Unsupported,     // the host has no desktop to drag on
  Dropped,         // a program took the drop
  Refused,         // the program under the drop did not take it
  NotTaken,        // released over nothing that takes drags
  ReleasedInside,  // released back over the host's own window: the program's drop
};

struct DesktopDragResult {
  DesktopDragEnd end = DesktopDragEnd::Unsupported;
  // Where the button came up, in the host window's own coordinates (meaningful unless
  // the end is Unsupported): the press ends there for the program too.
  int releaseX = 0;
  int releaseY = 0;
};

}  // namespace toolbox::host
