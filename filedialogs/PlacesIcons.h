// The icons of the places list's rows: a volume's, a special folder's, a folder's or a
// file's icon, taken from the system's icons (the desktop's icon theme).
#pragma once

#include "toolbox/files/Files.h"
#include "toolbox/icons/IconServices.h"

namespace filedialogs::places {

// The system icons the list gives the "Favorites" and "Applications" folders.
inline constexpr OSType kFavoritesIcon = FourCC("tfav");
inline constexpr OSType kApplicationsIcon = FourCC("apps");

// A reference to the system's icon of a type, with one owner: the types the list asks for
// by their own names ("Favorites", "Applications") are taken from the theme's icons for
// bookmarks and applications.
OSErr GetSystemIconRef(OSType iconType, IconRef* icon);

// The system icon type that stands for an item: a volume's root by its kind, the user's
// home, Desktop, Documents and Favorites folders by theirs, other folders, applications and
// documents. 0 when the item cannot be found.
OSType IconTypeOfItem(const FSSpec& spec);
// A reference to the item's icon, with one owner; fnfErr when the item cannot be found.
OSErr GetIconRefOfItem(const FSSpec& spec, IconRef* icon);

}  // namespace filedialogs::places
