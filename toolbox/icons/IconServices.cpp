/*
 * Implements Icon Services over the desktop's icon theme. Every IconRef is a heap object owned by
 * the `live` map, counted in `owners`. Three further maps hand the same IconRef out again for a
 * registered creator and type, for a system icon type, or for a file's content type. IconImageOf
 * makes images lazily for each requested size and caches them on the icon. They come from a
 * registered 'icns' family, from theme PNG files found by name, or from simple drawings when no
 * theme file exists. PlotIconRef blends a cached image into the current port, and ReleaseIconRef
 * at zero owners removes the icon from every map.
 */
#include "toolbox/icons/IconServices.h"

#include <gio/gio.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>
#include <utility>

#include "toolbox/files/FileCatalog.h"
#include "toolbox/memory/MacMemory.h"
#include "toolbox/menus/MenuIcons.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/resources/Resources.h"

// An icon: the family's bytes (registered icons) or a system icon type, and the images
// made from it so far, by size.
struct OpaqueIconRef {
  OSType creator = 0;
  OSType type = 0;
  std::string family;  // the 'icns' bytes; empty for a system icon
  std::vector<std::string> themeNames;  // a file's icon: the theme names of its content type
  // Raised by the Get, Register and Acquire calls and lowered by ReleaseIconRef; at 0 after a
  // release the icon is destroyed.
  UInt16 owners = 0;
  // Keyed by the requested side in pixels. Registering a new family clears it.
  std::map<int, toolbox::icons::Image> images;
};

namespace toolbox::icons {
namespace {

// Only `live` owns icons. The other three maps hold the same pointers, and ReleaseIconRef erases
// their entries when an icon dies.
struct Services {
  std::map<std::pair<OSType, OSType>, IconRef> registered;
  std::map<OSType, IconRef> system;  // the system icons handed out, while they have owners
  std::map<std::string, IconRef> contentTypes;  // files' icons, each kept with one owner
  std::map<IconRef, std::unique_ptr<OpaqueIconRef>> live;
};

// Built on first use and shared by every function below.
Services& S() {
  static Services s;
  return s;
}

// Membership in `live`, not the pointer's value, decides validity, so a released or unknown
// IconRef is refused.
bool IsLive(IconRef icon) { return icon && S().live.count(icon) != 0; }

// A new icon starts with no owners; each caller adds its own.
IconRef NewIcon(OSType creator, OSType type) {
  auto icon = std::make_unique<OpaqueIconRef>();
  icon->creator = creator;
  icon->type = type;
  IconRef ref = icon.get();
  S().live.emplace(ref, std::move(icon));
  return ref;
}

// True only for regular files; directories and failed stats give false.
bool Exists(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool IsDirectory(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// ---- The desktop's icon theme ----------------------------------------------------------------

// The base folders of icon themes, in the freedesktop order of precedence.
std::vector<std::string> ThemeBaseFolders() {
  // Empty variables count as unset. Without XDG_DATA_DIRS, "/usr/local/share:/usr/share" is used,
  // and empty entries between colons are skipped.
  std::vector<std::string> bases;
  const char* home = std::getenv("HOME");
  if (home && *home) bases.push_back(std::string(home) + "/.icons");
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  if (dataHome && *dataHome) bases.push_back(std::string(dataHome) + "/icons");
  else if (home && *home) bases.push_back(std::string(home) + "/.local/share/icons");
  const char* dataDirs = std::getenv("XDG_DATA_DIRS");
  std::string dirs = dataDirs && *dataDirs ? dataDirs : "/usr/local/share:/usr/share";
  std::stringstream in(dirs);
  for (std::string dir; std::getline(in, dir, ':');)
    if (!dir.empty()) bases.push_back(dir + "/icons");
  return bases;
}

// The theme folders to search: the desktop's usual themes, then the fallback theme.
const char* const kThemes[] = {"Adwaita", "gnome", "breeze", "Tango", "hicolor"};
// Ascending order, which FindThemeFile relies on to meet the smallest large-enough size first.
const int kSizes[] = {16, 22, 24, 32, 48, 64, 96, 128, 256};
const char* const kContexts[] = {"places", "devices", "mimetypes", "status", "apps",
                                 "actions", "legacy", "emblems", "categories"};

// The theme file nearest the size for one of the names: the smallest size not below it,
// else the largest; "" when no theme has any of the names as a PNG.
std::string FindThemeFile(const std::vector<std::string>& names, int size) {
  // Names form the outer loop, so an earlier name at any size beats a later name at a better one.
  // Within a name, the first base folder and theme holding any file at all decide.
  for (const std::string& name : names) {
    for (const std::string& base : ThemeBaseFolders()) {
      for (const char* theme : kThemes) {
        const std::string themeDir = base + "/" + theme;
        if (!IsDirectory(themeDir)) continue;
        std::string below;  // the largest file smaller than wanted
        for (int s : kSizes) {
          for (const char* context : kContexts) {
            const std::string file = themeDir + "/" + std::to_string(s) + "x" +
                                     std::to_string(s) + "/" + context + "/" + name + ".png";
            if (!Exists(file)) continue;
            // With size 40 and files at 32 and 48, the 32 is noted and the 48 is returned. With
            // only 16 and 32, the loop ends and the 32 is returned.
            if (s >= size) return file;
            below = file;
          }
        }
        if (!below.empty()) return below;
      }
    }
    // Themes' last resort, a flat folder of pictures.
    for (const std::string& base : ThemeBaseFolders()) {
      // Dropping the 6 characters of "/icons" turns, for example, "/usr/share/icons" into
      // "/usr/share/pixmaps/<name>.png".
      const std::string flat = base.substr(0, base.size() - 6) + "/pixmaps/" + name + ".png";
      if (Exists(flat)) return flat;
    }
  }
  return {};
}

// The freedesktop name of each system icon type the program uses.
const char* BaseNameOf(OSType type) {
  // Unlisted types, kGenericDocumentIcon among them, get the generic text document name.
  switch (type) {
    case kGenericFolderIcon: return "folder";
    case kGenericApplicationIcon: return "application-x-executable";
    case kGenericHardDiskIcon: return "drive-harddisk";
    case kGenericCDROMIcon: return "media-optical";
    case kGenericRemovableMediaIcon: return "drive-removable-media";
    case kGenericNetworkIcon: return "network-workgroup";
    case kTrashIcon: return "user-trash";
    case kFullTrashIcon: return "user-trash-full";
    case kDesktopIcon: return "user-desktop";
    case kToolbarHomeIcon: return "user-home";
    case kDocumentsFolderIcon: return "folder-documents";
    case kFavoritesFolderIcon: return "user-bookmarks";
    case kEjectMediaIcon: return "media-eject";
    case kHelpIcon: return "help-browser";
    case kAlertNoteIcon: return "dialog-information";
    case kAlertCautionIcon: return "dialog-warning";
    case kAlertStopIcon: return "dialog-error";
    case kBackwardArrowIcon: return "go-previous";
    case kForwardArrowIcon: return "go-next";
    default: return "text-x-generic";
  }
}

// ---- The program's own drawings, where the theme has none ------------------------------------

// Draws into an image of size × size with a few filled shapes.
class Canvas {
 public:
  // Starts fully transparent: every pixel is 0.
  explicit Canvas(int size) : mSize(size) {
    mImage.width = mImage.height = size;
    mImage.pixels.assign(std::size_t(size) * size, 0);
  }
  // A rectangle in 1/16ths of the side.
  void Fill(double l, double t, double r, double b, UInt32 argb) {
    // Edges are rounded to pixels, and a shape always covers at least one pixel each way, so thin
    // strokes survive small sizes. Parts outside the image are clipped.
    const int x0 = Px(l), y0 = Px(t), x1 = std::max(Px(r), x0 + 1), y1 = std::max(Px(b), y0 + 1);
    for (int y = std::max(0, y0); y < std::min(mSize, y1); ++y)
      for (int x = std::max(0, x0); x < std::min(mSize, x1); ++x)
        mImage.pixels[std::size_t(y) * mSize + x] = argb;
  }
  void Frame(double l, double t, double r, double b, UInt32 argb) {
    // At size 32, for example, one pixel is 0.5 sixteenths.
    const double w = 16.0 / mSize;  // one pixel
    Fill(l, t, r, t + w, argb);
    Fill(l, b - w, r, b, argb);
    Fill(l, t, l + w, b, argb);
    Fill(r - w, t, r, b, argb);
  }
  Image Take() { return std::move(mImage); }

 private:
  // At size 24, for example, 1/16 is 1.5 pixels and rounds to 2.
  int Px(double sixteenths) const { return int(sixteenths * mSize / 16.0 + 0.5); }
  int mSize;
  Image mImage;
};

// One drawing per group of types, in opaque ARGB colours; anything unlisted becomes the page.
Image DrawnIcon(OSType type, int size) {
  Canvas c(size);
  const UInt32 outline = 0xFF404040;
  switch (type) {
    case kGenericFolderIcon: case kDocumentsFolderIcon: case kFavoritesFolderIcon:
    case kDesktopIcon: case kToolbarHomeIcon:
      c.Fill(1, 3, 7, 5, 0xFF5A8FD0);   // tab
      c.Fill(1, 4, 15, 14, 0xFF74A7E6);
      c.Frame(1, 4, 15, 14, 0xFF2F5F9F);
      break;
    case kGenericHardDiskIcon: case kGenericCDROMIcon: case kGenericRemovableMediaIcon:
    case kGenericNetworkIcon:
      c.Fill(1, 5, 15, 12, 0xFFC8C8C8);
      c.Frame(1, 5, 15, 12, outline);
      c.Fill(11, 9, 13, 10, 0xFF30B030);  // the light
      break;
    case kTrashIcon: case kFullTrashIcon:
      c.Fill(3, 2, 13, 4, 0xFF909090);    // lid
      c.Fill(4, 4, 12, 15, 0xFFB8B8B8);
      c.Frame(4, 4, 12, 15, outline);
      // The full trash adds a strip above the lid.
      if (type == kFullTrashIcon) c.Fill(5, 1, 11, 2, 0xFFE0E0E0);
      break;
    case kEjectMediaIcon:
      c.Fill(4, 9, 12, 10, 0xFF505050);
      // Four rows, each one sixteenth narrower on both sides and one higher, make the triangle
      // above the bar.
      for (int i = 0; i < 4; ++i) c.Fill(4 + i, 7 - i, 12 - i, 8 - i, 0xFF505050);
      c.Fill(4, 11, 12, 13, 0xFF505050);
      break;
    case kAlertCautionIcon: case kAlertStopIcon: case kAlertNoteIcon: case kHelpIcon:
      c.Fill(2, 2, 14, 14, type == kAlertStopIcon ? 0xFFD03030
                           : type == kAlertCautionIcon ? 0xFFE8C020 : 0xFF3070D0);
      c.Fill(7, 4, 9, 10, 0xFFFFFFFF);
      c.Fill(7, 11, 9, 13, 0xFFFFFFFF);
      break;
    default:  // a page with its corner folded
      c.Fill(3, 1, 11, 15, 0xFFFFFFFF);
      c.Fill(11, 5, 13, 15, 0xFFFFFFFF);
      c.Fill(11, 1, 13, 5, 0xFFD8D8D8);
      c.Frame(3, 1, 13, 15, outline);
      break;
  }
  return c.Take();
}

// ---- Images ------------------------------------------------------------------------------------

bool ReadFile(const std::string& path, std::string& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  // Reaching the end of the file sets failbit, so only badbit marks a failed read.
  return !in.bad();
}

// No file, or a file that cannot be read or decoded, falls back to the drawing.
Image SystemImage(OSType type, int size) {
  const std::string file = SystemIconSource(type, size);
  std::string bytes;
  menus::IconImage decoded;
  if (!file.empty() && ReadFile(file, bytes) &&
      menus::IconFromPNG(bytes.data(), bytes.size(), size, decoded))
    return Image{decoded.width, decoded.height, std::move(decoded.pixels)};
  return DrawnIcon(type, size);
}

// A file's icon: the first theme file among its content type's names, else the program's
// own drawing of a folder or a document.
Image ThemedImage(const std::vector<std::string>& names, OSType fallback, int size) {
  const std::string file = FindThemeFile(names, size);
  std::string bytes;
  menus::IconImage decoded;
  if (!file.empty() && ReadFile(file, bytes) &&
      menus::IconFromPNG(bytes.data(), bytes.size(), size, decoded))
    return Image{decoded.width, decoded.height, std::move(decoded.pixels)};
  return DrawnIcon(fallback, size);
}

// The bytes are copied into a handle because IconFromSuite takes the family in one. The handle is
// disposed whether or not decoding worked.
bool FamilyImage(const std::string& family, int size, Image& out) {
  Handle h = NewHandle(Size(family.size()));
  if (!h) return false;
  std::copy(family.begin(), family.end(), *h);
  menus::IconImage decoded;
  const bool ok = menus::IconFromSuite(h, size, decoded);
  DisposeHandle(h);
  if (!ok) return false;
  out = Image{decoded.width, decoded.height, std::move(decoded.pixels)};
  return true;
}

// The bytes of an icon family in the file the FSSpec names: from the open resource file read
// from that path, else from the file read for the occasion.
OSErr FamilyBytes(const FSSpec& spec, SInt16 resourceID, std::string& bytes) {
  std::string path;
  if (OSErr err = files::PathOfSpec(spec, path)) return err;
  // The caller's current resource file is restored on every path that gets this far.
  const SInt16 previous = CurResFile();
  SInt16 file = FindResFileAtPath(path);
  // A file already open is used and left open; only a file opened here is closed again.
  const bool opened = file < 0;
  if (opened) {
    file = OpenResFileAtPath(path);
    if (file < 0) {
      if (previous > 0) UseResFile(previous);
      return fnfErr;
    }
  }
  UseResFile(file);
  // Get1Resource looks only in the file just made current.
  Handle family = Get1Resource(FourCC("icns"), resourceID);
  OSErr err = resNotFound;
  // An empty or purged handle counts as not found.
  if (family && *family) {
    bytes.assign(*family, *family + GetHandleSize(family));
    err = noErr;
  }
  if (opened) CloseResFile(file);
  if (previous > 0) UseResFile(previous);
  return err;
}

}  // namespace

std::vector<std::string> ThemeNamesOf(OSType iconType) {
  // GIO's fallbacks: "folder-documents" also tries "folder", and so on.
  std::vector<std::string> names;
  GIcon* icon = g_themed_icon_new_with_default_fallbacks(BaseNameOf(iconType));
  if (const gchar* const* list = g_themed_icon_get_names(G_THEMED_ICON(icon)))
    for (; *list; ++list) names.emplace_back(*list);
  g_object_unref(icon);
  return names;
}

std::string SystemIconSource(OSType iconType, int size) {
  return FindThemeFile(ThemeNamesOf(iconType), size);
}

bool IconImageOf(IconRef icon, int size, Image& out) {
  // Dead refs, and sizes outside 1 to 1024, give false.
  if (!IsLive(icon) || size <= 0 || size > 1024) return false;
  auto cached = icon->images.find(size);
  if (cached == icon->images.end()) {
    Image image;
    // Sources are tried in order: a file's theme names, then the theme lookup for a system type
    // when there is no family, then the registered family. A family that fails to decode is not
    // cached, so each call tries again.
    if (!icon->themeNames.empty()) image = ThemedImage(icon->themeNames, icon->type, size);
    else if (icon->family.empty()) image = SystemImage(icon->type, size);
    else if (!FamilyImage(icon->family, size, image)) return false;
    cached = icon->images.emplace(size, std::move(image)).first;
  }
  // The caller gets a copy, and the cache keeps its own.
  out = cached->second;
  return true;
}

bool PlotImage(const Image& icon, const Rect& where, bool disabled, bool selected) {
  const int w = where.right - where.left, h = where.bottom - where.top;
  if (w <= 0 || h <= 0 || icon.width <= 0) return false;
  GrafPtr port = nullptr;
  GetPort(&port);
  const BitMap* portBits = port ? GetPortBitMapForCopyBits(port) : nullptr;
  if (!portBits) return false;
  // What lies under the icon, blended with it, then copied back through the port's clip.
  Rect local{0, 0, SInt16(h), SInt16(w)};
  GWorldPtr under = nullptr;
  if (NewGWorld(&under, 32, &local, nullptr, nullptr, 0) != noErr || !under) return false;
  RGBColor fore, back;
  GetForeColor(&fore);
  GetBackColor(&back);
  // Black foreground and white background keep CopyBits from colouring the copies; the caller's
  // colours are put back afterwards.
  ForeColor(blackColor);
  BackColor(whiteColor);
  const BitMap* underBits = GetPortBitMapForCopyBits(under);
  CopyBits(portBits, underBits, &where, &local, srcCopy, nullptr);
  PixMapHandle pm = GetGWorldPixMap(under);
  auto* base = reinterpret_cast<UInt8*>(GetPixBaseAddr(pm));
  const SInt32 rowBytes = GetPixRowBytes(pm);
  // Images smaller than the rectangle are centred, and larger ones cropped evenly. A 32-pixel
  // image in a 40-pixel rectangle, for example, starts 4 pixels in.
  const int left = (w - icon.width) / 2, top = (h - icon.height) / 2;
  for (int y = 0; y < icon.height; ++y) {
    if (y + top < 0 || y + top >= h) continue;
    auto* row = reinterpret_cast<UInt32*>(base + std::ptrdiff_t(y + top) * rowBytes);
    for (int x = 0; x < icon.width; ++x) {
      if (x + left < 0 || x + left >= w) continue;
      const UInt32 p = icon.pixels[std::size_t(y) * icon.width + x];
      UInt32 a = p >> 24;
      // Disabled icons draw at half opacity; alpha 255, for example, becomes 127.
      if (disabled) a /= 2;
      if (a == 0) continue;
      UInt32& d = row[x + left];
      // A rounded blend: alpha 128 of white over black gives (255·128 + 127) / 255 = 128.
      auto mix = [a](UInt32 s, UInt32 t) { return (s * a + t * (255 - a) + 127) / 255; };
      // Selected icons have their own colour darkened to two thirds before blending.
      auto shade = [selected](UInt32 v) { return selected ? v * 2 / 3 : v; };
      const UInt32 r = mix(shade((p >> 16) & 0xFF), (d >> 16) & 0xFF);
      const UInt32 g = mix(shade((p >> 8) & 0xFF), (d >> 8) & 0xFF);
      const UInt32 b = mix(shade(p & 0xFF), d & 0xFF);
      d = 0xFF000000u | (r << 16) | (g << 8) | b;
    }
  }
  SetPort(port);
  CopyBits(underBits, portBits, &local, &where, srcCopy, nullptr);
  RGBForeColor(&fore);
  RGBBackColor(&back);
  DisposeGWorld(under);
  return true;
}

// Clearing `live` destroys every icon, so any IconRef callers still hold stops being live.
void ResetIconServices() {
  S().registered.clear();
  S().system.clear();
  S().contentTypes.clear();
  S().live.clear();
}

}  // namespace toolbox::icons

using namespace toolbox::icons;

// Registering again under the same creator and type reuses the live icon: it swaps in the new
// family and drops the cached images, so existing holders see the new pictures. Each call adds one
// owner.
OSErr RegisterIconRefFromResource(OSType creator, OSType iconType, const FSSpec* resourceFile,
                                  SInt16 resourceID, IconRef* theIconRef) {
  if (!theIconRef) return paramErr;
  *theIconRef = nullptr;
  if (!resourceFile) return paramErr;
  std::string family;
  if (OSErr err = FamilyBytes(*resourceFile, resourceID, family)) return err;
  IconRef& slot = S().registered[{creator, iconType}];
  if (!IsLive(slot)) slot = NewIcon(creator, iconType);
  slot->family = std::move(family);
  slot->images.clear();
  ++slot->owners;
  *theIconRef = slot;
  return noErr;
}

// Only the name is forgotten; the icon stays live for its owners until they release it.
OSErr UnregisterIconRef(OSType creator, OSType iconType) {
  auto it = S().registered.find({creator, iconType});
  if (it == S().registered.end()) return noSuchIconErr;
  S().registered.erase(it);
  return noErr;
}

// A registration wins over the system icon of the same type. Without one, only kSystemIconsCreator
// is served, with one shared IconRef per type while it has owners.
OSErr GetIconRef(SInt16, OSType creator, OSType iconType, IconRef* theIconRef) {
  if (!theIconRef) return paramErr;
  *theIconRef = nullptr;
  auto it = S().registered.find({creator, iconType});
  if (it != S().registered.end() && IsLive(it->second)) {
    ++it->second->owners;
    *theIconRef = it->second;
    return noErr;
  }
  if (creator != kSystemIconsCreator) return noSuchIconErr;
  IconRef& slot = S().system[iconType];
  if (!IsLive(slot)) slot = NewIcon(creator, iconType);
  ++slot->owners;
  *theIconRef = slot;
  return noErr;
}

OSErr AcquireIconRef(IconRef theIconRef) {
  if (!IsLive(theIconRef)) return invalidIconRefErr;
  ++theIconRef->owners;
  return noErr;
}

OSErr ReleaseIconRef(IconRef theIconRef) {
  if (!IsLive(theIconRef)) return invalidIconRefErr;
  // The map entries are erased before `live`, because erasing from `live` destroys the icon.
  if (--theIconRef->owners > 0) return noErr;
  // The last owner let go: the icon goes, and with it any registration that still names it.
  for (auto it = S().registered.begin(); it != S().registered.end();)
    it = it->second == theIconRef ? S().registered.erase(it) : std::next(it);
  for (auto it = S().system.begin(); it != S().system.end();)
    it = it->second == theIconRef ? S().system.erase(it) : std::next(it);
  for (auto it = S().contentTypes.begin(); it != S().contentTypes.end();)
    it = it->second == theIconRef ? S().contentTypes.erase(it) : std::next(it);
  S().live.erase(theIconRef);
  return noErr;
}

OSErr GetIconRefOwners(IconRef theIconRef, UInt16* owners) {
  if (!owners) return paramErr;
  *owners = 0;
  if (!IsLive(theIconRef)) return invalidIconRefErr;
  *owners = theIconRef->owners;
  return noErr;
}

OSErr PlotIconRef(const Rect* theRect, IconAlignmentType, IconTransformType transform,
                  IconServicesUsageFlags, IconRef theIconRef) {
  if (!theRect) return paramErr;
  if (!IsLive(theIconRef)) return invalidIconRefErr;
  // The shorter side sets the image size, so a non-square rectangle gets a square image centred in
  // it.
  const int side = std::min(theRect->right - theRect->left, theRect->bottom - theRect->top);
  Image image;
  if (side <= 0 || !IconImageOf(theIconRef, side, image)) return noSuchIconErr;
  PlotImage(image, *theRect, (transform & kTransformDisabled) != 0,
            (transform & kTransformSelected) != 0);
  return noErr;
}

namespace toolbox::icons {

std::string ContentTypeOfPath(const std::string& path) {
  GFile* file = g_file_new_for_path(path.c_str());
  // The fast content type is guessed from the name, without reading the file's contents.
  const char* attributes = G_FILE_ATTRIBUTE_STANDARD_TYPE "," G_FILE_ATTRIBUTE_STANDARD_FAST_CONTENT_TYPE;
  GFileInfo* info = g_file_query_info(file, attributes, G_FILE_QUERY_INFO_NONE, nullptr, nullptr);
  // A link whose target is gone is shown as the link itself.
  if (!info)
    info = g_file_query_info(file, attributes, G_FILE_QUERY_INFO_NOFOLLOW_SYMLINKS, nullptr, nullptr);
  g_object_unref(file);
  if (!info) return {};
  std::string type;
  // Directories get "inode/directory" whatever GIO says, which GetIconRefFromFileInfo uses to
  // choose the folder fallback.
  if (g_file_info_get_file_type(info) == G_FILE_TYPE_DIRECTORY) type = "inode/directory";
  else if (const char* t = g_file_info_get_attribute_string(
               info, G_FILE_ATTRIBUTE_STANDARD_FAST_CONTENT_TYPE))
    type = t;
  g_object_unref(info);
  return type;
}

// The content type's own themed names come first, then its generic icon name. An icon that is not
// themed contributes only the generic name.
std::vector<std::string> ThemeNamesOfContentType(const std::string& contentType) {
  std::vector<std::string> names;
  if (GIcon* icon = g_content_type_get_icon(contentType.c_str())) {
    if (G_IS_THEMED_ICON(icon))
      if (const gchar* const* list = g_themed_icon_get_names(G_THEMED_ICON(icon)))
        for (; *list; ++list) names.emplace_back(*list);
    g_object_unref(icon);
  }
  if (gchar* generic = g_content_type_get_generic_icon_name(contentType.c_str())) {
    names.emplace_back(generic);
    g_free(generic);
  }
  return names;
}

}  // namespace toolbox::icons

OSErr GetIconRefFromFileInfo(const FSRef* inRef, UniCharCount, const UniChar*, FSCatalogInfoBitmap,
                             const FSCatalogInfo*, IconServicesUsageFlags, IconRef* outIconRef,
                             SInt16* outLabel) {
  if (!outIconRef) return paramErr;
  *outIconRef = nullptr;
  if (outLabel) *outLabel = 0;
  if (!inRef) return paramErr;
  UInt8 path[4096];
  if (OSErr err = FSRefMakePath(inRef, path, sizeof path)) return err;
  std::string type = ContentTypeOfPath(reinterpret_cast<const char*>(path));
  // Every file whose type cannot be determined shares the octet-stream icon.
  if (type.empty()) type = "application/octet-stream";
  // One icon per content type, so every file of the same type gets the same IconRef.
  IconRef& slot = S().contentTypes[type];
  if (!IsLive(slot)) {
    const bool folder = type == "inode/directory";
    slot = NewIcon(kSystemIconsCreator, folder ? kGenericFolderIcon : kGenericDocumentIcon);
    slot->themeNames = ThemeNamesOfContentType(type);
    // When GIO gives no names, the generic folder or document names are used instead.
    if (slot->themeNames.empty()) slot->themeNames = ThemeNamesOf(slot->type);
    slot->owners = 1;  // the cache's own, so that the icon outlives its callers' releases
  }
  // The first caller therefore leaves owners at 2. Its release leaves the cache's 1, so the icon
  // and its cached images persist.
  ++slot->owners;
  *outIconRef = slot;
  return noErr;
}
