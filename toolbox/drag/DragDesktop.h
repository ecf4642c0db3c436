// The desktop as a drop target. The program's screen has no file manager of its own behind
// the windows, so a drop there is taken as the desktop's file manager would take it: the drop
// location is the user's desktop folder (the XDG desktop directory), given as a file URL
// descriptor ('furl', the UTF-8 bytes of "file:///…/" with a closing slash), and a promised
// file ('phfs' flavour) is asked of its sender, who writes it into that folder. Nothing else
// is taken (no file is copied or moved, no clipping made of a picture), so such a drop ends
// as dropped nowhere. The desktop looks at the drag as another program does: sender-only
// flavours are hidden from it.
#pragma once

#include <functional>
#include <string>

#include "toolbox/drag/Drag.h"

namespace toolbox::drag {

// The user's desktop folder (UTF-8, no closing slash); tests may set another one.
std::string DesktopFolderPath();
void SetDesktopFolderPath(const std::string& utf8Path);  // empty: the user's again

// The user's Trash folder (the freedesktop Trash of the user's data folder), and whether a
// drop location names it. The desktop here shows no Trash to drop on, so no drop of ours
// gets that location; a receiver may set it.
std::string TrashFolderPath();
bool IsTrashDropLocation(const AEDesc* location);

// A descriptor of typeFileURL naming the desktop folder.
OSErr MakeDesktopDropLocation(AEDesc* location);

// What the desktop does with a drop; noErr when it took something. The standard one asks
// for the promised flavour of every item that offers a 'phfs' record.
using DesktopReceiver = std::function<OSErr(DragRef drag)>;
void SetDesktopReceiver(DesktopReceiver receiver);  // null: the standard one
OSErr DesktopReceiveDrag(DragRef drag);
OSErr StandardDesktopReceive(DragRef drag);
void ResetDesktop();

}  // namespace toolbox::drag
