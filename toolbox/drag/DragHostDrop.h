// Files dropped on the program's screen by other programs. Each drop becomes a drag that
// the window under the drop point receives as from another program (it has left its sender
// window; it is not inside the sender application): one item per file, item references 1,
// 2, …, each with a 'furl' flavour holding the file's URL (DragFileURL.h) and, when the file
// layer has said how to make one (SetHostFileFlavorMaker), an 'hfs ' flavour first. The
// window's tracking handlers see it enter and leave, then its receive handlers get it.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "toolbox/drag/Drag.h"

namespace toolbox::host {
class HostEventBridge;
}

namespace toolbox::drag {

// Delivers the files (UTF-8 paths) dropped at the global point; the receive result as
// TrackDrag gives it (userCanceledErr when no window is there).
OSErr DeliverHostFileDrop(const std::vector<std::string>& utf8Paths, Point global);

// The 'hfs ' record of a file, as the file layer builds it; nothing when it cannot.
using HostFileFlavorMaker = std::function<std::optional<std::vector<UInt8>>(const std::string&)>;
void SetHostFileFlavorMaker(HostFileFlavorMaker maker);  // null: 'furl' only

// Makes the bridge's dropped files arrive as drags. The host reports a drop while it hands
// over its input, so the drag is delivered from the run loop just after (an event-loop
// timer), at the mouse position then.
void ConnectHostFileDrops(toolbox::host::HostEventBridge& bridge);

}  // namespace toolbox::drag
