// Icon Services: icons handed out as shared references. An icon is either registered by the
// program from one of its icon families ('icns' resources: PNG images of several sizes)
// under a creator and type of its choosing, or one of the system's icons (creator 'macs'),
// which come from the desktop's icon theme (the freedesktop icon theme folders, names
// derived through GIO) and, where the theme has none, from the program's own drawings.
// A reference lives while it has owners: each Get or Register counts one, each Release
// drops one.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "toolbox/base/MacTypes.h"
#include "toolbox/files/Files.h"
#include "toolbox/quickdraw/QDTypes.h"

struct OpaqueIconRef;
using IconRef = OpaqueIconRef*;

using IconAlignmentType = SInt16;
using IconTransformType = SInt16;
using IconServicesUsageFlags = UInt32;

inline constexpr IconAlignmentType kAlignNone = 0x00;  // centred in the rectangle
inline constexpr IconTransformType kTransformNone = 0x00;
inline constexpr IconTransformType kTransformDisabled = 0x01;
inline constexpr IconTransformType kTransformSelected = 0x4000;
inline constexpr IconServicesUsageFlags kIconServicesNormalUsageFlag = 0;

inline constexpr OSErr invalidIconRefErr = -2580;
inline constexpr OSErr noSuchIconErr = -2582;

// The system's icons: creator and the types the program asks for.
inline constexpr OSType kSystemIconsCreator = FourCC("macs");
inline constexpr OSType kGenericFolderIcon = FourCC("fldr");
inline constexpr OSType kGenericDocumentIcon = FourCC("docu");
inline constexpr OSType kGenericApplicationIcon = FourCC("APPL");
inline constexpr OSType kGenericHardDiskIcon = FourCC("hdsk");
inline constexpr OSType kGenericCDROMIcon = FourCC("cddr");
inline constexpr OSType kGenericRemovableMediaIcon = FourCC("rmov");
inline constexpr OSType kGenericNetworkIcon = FourCC("gnet");
inline constexpr OSType kTrashIcon = FourCC("trsh");
inline constexpr OSType kFullTrashIcon = FourCC("ftrh");
inline constexpr OSType kDesktopIcon = FourCC("desk");
inline constexpr OSType kToolbarHomeIcon = FourCC("home");
inline constexpr OSType kDocumentsFolderIcon = FourCC("docs");
inline constexpr OSType kFavoritesFolderIcon = FourCC("favs");
inline constexpr OSType kEjectMediaIcon = FourCC("ejec");
inline constexpr OSType kHelpIcon = FourCC("help");
inline constexpr OSType kAlertNoteIcon = FourCC("note");
inline constexpr OSType kAlertCautionIcon = FourCC("caut");
inline constexpr OSType kAlertStopIcon = FourCC("stop");
inline constexpr OSType kBackwardArrowIcon = FourCC("baro");
inline constexpr OSType kForwardArrowIcon = FourCC("faro");

// Registers the icon family `resourceID` of the resource file `resourceFile` (one the
// program has open, or else read for the occasion) under creator and type, and returns a
// reference with one owner. Registering the same creator and type again replaces the
// images and hands out the same reference. resNotFound when the file has no such family,
// fnfErr when the file cannot be read.
OSErr RegisterIconRefFromResource(OSType creator, OSType iconType, const FSSpec* resourceFile,
                                  SInt16 resourceID, IconRef* theIconRef);
// Forgets a registration; references already handed out keep their images.
OSErr UnregisterIconRef(OSType creator, OSType iconType);
// A registered icon, or for creator 'macs' the system's icon of that type (every type has
// one: unknown types get the generic document). noSuchIconErr for another creator's type
// that nobody registered. The volume is not used.
OSErr GetIconRef(SInt16 vRefNum, OSType creator, OSType iconType, IconRef* theIconRef);
OSErr AcquireIconRef(IconRef theIconRef);
OSErr ReleaseIconRef(IconRef theIconRef);
OSErr GetIconRefOwners(IconRef theIconRef, UInt16* owners);
// Draws the icon centred in the rectangle (local coordinates of the current port, clipped as
// the port is), blended over what is there; disabled at half opacity, selected darkened.
OSErr PlotIconRef(const Rect* theRect, IconAlignmentType align, IconTransformType transform,
                  IconServicesUsageFlags theIconServicesUsageFlags, IconRef theIconRef);

// The icon the desktop shows for a file or folder: the icon theme's icon of its content type
// (through GIO), the program's own folder or document drawing where the theme has none.
// Files of one content type share one reference. Only the reference is used.
OSErr GetIconRefFromFileInfo(const FSRef* inRef, UniCharCount inFileNameLength,
                             const UniChar* inFileName, FSCatalogInfoBitmap inWhichInfo,
                             const FSCatalogInfo* inCatalogInfo,
                             IconServicesUsageFlags inUsageFlags, IconRef* outIconRef,
                             SInt16* outLabel);

namespace toolbox::icons {

// The content type GIO gives a file ("inode/directory" for a folder; a dead link's own), or
// "" when the path names nothing.
std::string ContentTypeOfPath(const std::string& path);
// The theme's icon names for a content type, best first, its generic icon last.
std::vector<std::string> ThemeNamesOfContentType(const std::string& contentType);

struct Image {
  int width = 0;
  int height = 0;
  std::vector<UInt32> pixels;  // 0xAARRGGBB, not premultiplied
};

// The icon's image at size × size; false for an invalid reference.
bool IconImageOf(IconRef icon, int size, Image& out);
// Where the system's icon of a type comes from: the theme file's path, or "" when the
// program's own drawing stands in (tests).
std::string SystemIconSource(OSType iconType, int size);
// The freedesktop icon names tried for a system icon type, best first.
std::vector<std::string> ThemeNamesOf(OSType iconType);
// Blends an image into the current port at `where` (centred when sizes differ).
bool PlotImage(const Image& image, const Rect& where, bool disabled, bool selected);
// Forgets every registration and cached theme look-up (tests that change the theme folders).
void ResetIconServices();

}  // namespace toolbox::icons
