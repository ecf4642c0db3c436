// Drags as records: items, flavours and their data, promises kept through the send proc,
// the image, and what a receiver reads of the drag's state.
#include <algorithm>
#include <cstring>
#include <set>

#include "toolbox/drag/Drag.h"
#include "toolbox/drag/DragRecord.h"
#include "toolbox/quickdraw/QDRegions.h"

namespace toolbox::drag {
namespace {

// Every drag that NewDrag made and DisposeDrag has not yet freed. IsLiveDrag checks membership, so
// a stale reference gets badDragRefErr instead of being dereferenced.
std::set<DragRef>& LiveDrags() {
  static std::set<DragRef> drags;
  return drags;
}

// A linear search that returns the first match. AddDragItemFlavor reuses an item whose reference
// already exists, so references stay unique.
Item* FindItem(DragRef drag, DragItemRef ref) {
  for (Item& item : drag->items)
    if (item.ref == ref) return &item;
  return nullptr;
}

// What a receiver may see of an item: everything inside the program, all but the sender's
// own flavours when another program (the desktop) looks.
bool Visible(DragRef drag, const Flavor& f) {
  return !(drag->seenFromOutside && (f.flags & flavorSenderOnly));
}

Flavor* FindFlavor(Item& item, FlavorType type) {
  for (Flavor& f : item.flavors)
    if (f.type == type) return &f;
  return nullptr;
}

// The drag and item of a call, or the error that names what is missing.
OSErr Lookup(DragRef drag, DragItemRef ref, Item** item) {
  if (!IsLiveDrag(drag)) return badDragRefErr;
  *item = FindItem(drag, ref);
  return *item ? noErr : badDragItemErr;
}

OSErr LookupVisibleFlavor(DragRef drag, DragItemRef ref, FlavorType type, Flavor** flavor) {
  Item* item = nullptr;
  if (OSErr err = Lookup(drag, ref, &item)) return err;
  Flavor* f = FindFlavor(*item, type);
  if (!f || !Visible(drag, *f)) return badDragFlavorErr;
  *flavor = f;
  return noErr;
}

// Asks the send proc for a promised flavour once; later reads use what it gave. A send proc
// that reads the flavour it is asked for gets cantGetFlavorErr instead of asking itself.
OSErr FulfilPromise(DragRef drag, DragItemRef ref, FlavorType type, Flavor** flavor) {
  // A flavour whose data is already there passes straight through.
  if (!((*flavor)->flags & flavorDataPromised)) return noErr;
  struct Asked {
    DragRef drag;
    DragItemRef ref;
    FlavorType type;
    bool operator==(const Asked&) const = default;
  };
  // The requests in progress across nested send-proc calls. A proc that reads the very drag, item
  // and type it is filling finds itself here and gets cantGetFlavorErr. Reading a different
  // flavour may still nest.
  static std::vector<Asked> asking;
  const Asked now{drag, ref, type};
  if (!drag->sendProc || std::find(asking.begin(), asking.end(), now) != asking.end())
    return cantGetFlavorErr;
  asking.push_back(now);
  const OSErr err = drag->sendProc(type, drag->sendRefCon, ref, drag);
  asking.pop_back();
  // The proc may have added flavours or items, moving the records: look the flavour up again.
  if (!IsLiveDrag(drag)) return cantGetFlavorErr;
  Item* item = FindItem(drag, ref);
  *flavor = item ? FindFlavor(*item, type) : nullptr;
  // A promise still unkept after the proc fails, or after it returns noErr without giving data,
  // reports cantGetFlavorErr. The promised flag stays set, so the next read asks again.
  if (err != noErr || !*flavor || ((*flavor)->flags & flavorDataPromised)) return cantGetFlavorErr;
  return noErr;
}

}  // namespace

bool IsLiveDrag(DragRef drag) { return drag && LiveDrags().count(drag) != 0; }
void RegisterDrag(DragRef drag) { LiveDrags().insert(drag); }
void UnregisterDrag(DragRef drag) { LiveDrags().erase(drag); }
int LiveDragCount() { return int(LiveDrags().size()); }
// Tracking is cleared first; otherwise DisposeDrag would return paramErr and the loop would never
// end.
void DisposeAllDrags() {
  while (!LiveDrags().empty()) {
    DragRef d = *LiveDrags().begin();
    d->tracking = false;
    DisposeDrag(d);
  }
}

UInt8 ImageAlpha(DragImageFlags flags) {
  // Only the low two bits choose the alpha, so kDragRegionAndImage is ignored. Example: flags 0x11
  // give 1, which is 128.
  switch (flags & 3) {
    case kDragStandardTranslucency: return 89;   // 35 % of the image shows
    case kDragDarkTranslucency: return 128;      // half
    case kDragDarkerTranslucency: return 191;    // three quarters
    default: return 255;                         // opaque
  }
}

}  // namespace toolbox::drag

using namespace toolbox::drag;

OSErr NewDrag(DragRef* theDrag) {
  if (!theDrag) return paramErr;
  auto* drag = new OpaqueDragRef;
  RegisterDrag(drag);
  *theDrag = drag;
  return noErr;
}

OSErr DisposeDrag(DragRef drag) {
  if (!IsLiveDrag(drag)) return badDragRefErr;
  // A drag in a tracking loop is refused here.
  if (drag->tracking) return paramErr;
  // The overlays are removed before the record is deleted, because their closures hold the raw
  // pointer.
  HideDragFeedback(drag);
  RemoveHilite(drag);
  UnregisterDrag(drag);
  if (drag->imageRgn) DisposeRgn(drag->imageRgn);
  if (drag->dragRgn) DisposeRgn(drag->dragRgn);
  AEDisposeDesc(&drag->dropLocation);
  delete drag;
  return noErr;
}

OSErr AddDragItemFlavor(DragRef drag, DragItemRef ref, FlavorType type, const void* data,
                        Size size, FlavorFlags flags) {
  if (!IsLiveDrag(drag)) return badDragRefErr;
  // A negative size is refused. With null data the size is unused and the flavour becomes a
  // promise.
  if (size < 0) return paramErr;
  Item* item = FindItem(drag, ref);
  if (!item) {
    // A new item is appended. Flavours keep the order they were added in, which is the order
    // GetFlavorType indexes.
    drag->items.push_back(Item{ref, {}, Rect{}});
    item = &drag->items.back();
  } else if (FindFlavor(*item, type)) {
    return duplicateFlavorErr;
  }
  Flavor f;
  f.type = type;
  // Callers cannot set flavorDataPromised themselves; only null data makes a promise. Non-null
  // data of size zero gives an empty flavour that is not promised.
  f.flags = flags & ~flavorDataPromised;
  if (data) {
    const auto* bytes = static_cast<const UInt8*>(data);
    f.data.assign(bytes, bytes + size);
  } else {
    f.flags |= flavorDataPromised;
  }
  item->flavors.push_back(std::move(f));
  return noErr;
}

OSErr SetDragItemFlavorData(DragRef drag, DragItemRef ref, FlavorType type, const void* data,
                            Size size, UInt32 offset) {
  Item* item = nullptr;
  if (OSErr err = Lookup(drag, ref, &item)) return err;
  Flavor* f = FindFlavor(*item, type);
  if (!f) return badDragFlavorErr;
  if (size < 0 || (size > 0 && !data)) return paramErr;
  // Writing to a promised flavour drops the promise and starts from empty, so bytes before offset
  // are zero.
  if (f->flags & flavorDataPromised) {
    f->data.clear();
    f->flags &= ~flavorDataPromised;
  }
  // Example: 4 bytes held, offset 6, size 2. The data grows to 8 bytes, with bytes 4 and 5
  // zero-filled.
  const std::size_t end = std::size_t(offset) + std::size_t(size);
  if (f->data.size() < end) f->data.resize(end);
  if (size > 0) std::memcpy(f->data.data() + offset, data, std::size_t(size));
  return noErr;
}

OSErr CountDragItems(DragRef drag, UInt16* numItems) {
  if (!IsLiveDrag(drag)) return badDragRefErr;
  if (!numItems) return paramErr;
  *numItems = UInt16(drag->items.size());
  return noErr;
}

OSErr GetDragItemReferenceNumber(DragRef drag, UInt16 index, DragItemRef* ref) {
  if (!IsLiveDrag(drag)) return badDragRefErr;
  if (!ref) return paramErr;
  // Indexes are 1-based, from 1 to the item count.
  if (index < 1 || index > drag->items.size()) return badDragItemErr;
  *ref = drag->items[index - 1].ref;
  return noErr;
}

OSErr CountDragItemFlavors(DragRef drag, DragItemRef ref, UInt16* numFlavors) {
  Item* item = nullptr;
  if (OSErr err = Lookup(drag, ref, &item)) return err;
  if (!numFlavors) return paramErr;
  *numFlavors = UInt16(std::count_if(item->flavors.begin(), item->flavors.end(),
                                     [&](const Flavor& f) { return Visible(drag, f); }));
  return noErr;
}

OSErr GetFlavorType(DragRef drag, DragItemRef ref, UInt16 index, FlavorType* type) {
  Item* item = nullptr;
  if (OSErr err = Lookup(drag, ref, &item)) return err;
  if (!type) return paramErr;
  UInt16 n = 0;
  for (const Flavor& f : item->flavors) {
    if (!Visible(drag, f)) continue;
    if (++n == index) {
      *type = f.type;
      return noErr;
    }
  }
  return badDragFlavorErr;
}

OSErr GetFlavorFlags(DragRef drag, DragItemRef ref, FlavorType type, FlavorFlags* flags) {
  Flavor* f = nullptr;
  if (OSErr err = LookupVisibleFlavor(drag, ref, type, &f)) return err;
  if (!flags) return paramErr;
  *flags = f->flags;
  return noErr;
}

OSErr GetFlavorDataSize(DragRef drag, DragItemRef ref, FlavorType type, Size* size) {
  Flavor* f = nullptr;
  if (OSErr err = LookupVisibleFlavor(drag, ref, type, &f)) return err;
  if (!size) return paramErr;
  // Reading the size runs the send proc for a promised flavour, just as reading the data does.
  if (OSErr err = FulfilPromise(drag, ref, type, &f)) return err;
  *size = Size(f->data.size());
  return noErr;
}

OSErr GetFlavorData(DragRef drag, DragItemRef ref, FlavorType type, void* data, Size* size,
                    UInt32 offset) {
  Flavor* f = nullptr;
  if (OSErr err = LookupVisibleFlavor(drag, ref, type, &f)) return err;
  if (!size || *size < 0 || (*size > 0 && !data)) return paramErr;
  if (OSErr err = FulfilPromise(drag, ref, type, &f)) return err;
  // An offset at or past the end copies nothing and still returns noErr with *size 0.
  const std::size_t have = f->data.size() > offset ? f->data.size() - offset : 0;
  const std::size_t n = std::min(have, std::size_t(*size));
  if (n > 0) std::memcpy(data, f->data.data() + offset, n);
  *size = Size(n);
  return noErr;
}

OSErr SetDragItemBounds(DragRef drag, DragItemRef ref, const Rect* bounds) {
  Item* item = nullptr;
  if (OSErr err = Lookup(drag, ref, &item)) return err;
  if (!bounds) return paramErr;
  item->bounds = *bounds;
  return noErr;
}

OSErr GetDragItemBounds(DragRef drag, DragItemRef ref, Rect* bounds) {
  Item* item = nullptr;
  if (OSErr err = Lookup(drag, ref, &item)) return err;
  if (!bounds) return paramErr;
  *bounds = item->bounds;
  return noErr;
}

OSErr SetDragSendProc(DragRef drag, DragSendDataUPP proc, void* refCon) {
  if (!IsLiveDrag(drag)) return badDragRefErr;
  drag->sendProc = proc;
  drag->sendRefCon = refCon;
  return noErr;
}

OSErr SetDragImage(DragRef drag, PixMapHandle image, RgnHandle imageRgn, Point offset,
                   DragImageFlags flags) {
  if (!IsLiveDrag(drag)) return badDragRefErr;
  // A null image clears the drag's image. A non-null one must have a master pointer and pixel
  // memory.
  if (image && (!*image || !(*image)->baseAddr)) return badImageErr;
  // The old mask is freed. The new mask is a copy, so the caller keeps ownership of its own
  // region; a mask without an image is dropped.
  if (drag->imageRgn) {
    DisposeRgn(drag->imageRgn);
    drag->imageRgn = nullptr;
  }
  drag->image = image;
  if (image && imageRgn) {
    drag->imageRgn = NewRgn();
    CopyRgn(imageRgn, drag->imageRgn);
  }
  drag->imageOffset = offset;
  drag->imageFlags = flags;
  return noErr;
}

OSErr GetDragAttributes(DragRef drag, DragAttributes* flags) {
  if (!IsLiveDrag(drag)) return badDragRefErr;
  if (!flags) return paramErr;
  *flags = drag->attributes;
  return noErr;
}

OSErr GetDragMouse(DragRef drag, Point* mouse, Point* pinned) {
  if (!IsLiveDrag(drag)) return badDragRefErr;
  if (mouse) *mouse = drag->mouse;
  // No pinning is done; the pinned point always equals the mouse.
  if (pinned) *pinned = drag->mouse;
  return noErr;
}

OSErr GetDragOrigin(DragRef drag, Point* origin) {
  if (!IsLiveDrag(drag)) return badDragRefErr;
  if (!origin) return paramErr;
  *origin = drag->origin;
  return noErr;
}

OSErr GetDragModifiers(DragRef drag, SInt16* modifiers, SInt16* down, SInt16* up) {
  if (!IsLiveDrag(drag)) return badDragRefErr;
  if (modifiers) *modifiers = drag->modifiers;
  if (down) *down = drag->downModifiers;
  if (up) *up = drag->upModifiers;
  return noErr;
}

OSErr GetDropLocation(DragRef drag, AEDesc* location) {
  if (!IsLiveDrag(drag)) return badDragRefErr;
  if (!location) return paramErr;
  // The caller gets its own duplicate and must dispose of it.
  return AEDuplicateDesc(&drag->dropLocation, location);
}

OSErr SetDropLocation(DragRef drag, const AEDesc* location) {
  if (!IsLiveDrag(drag)) return badDragRefErr;
  if (!location) return paramErr;
  AEDesc copy;
  AEInitializeDesc(&copy);
  // Duplicated before the old location is freed, so a failed copy leaves the previous location in
  // place.
  if (OSErr err = AEDuplicateDesc(location, &copy)) return err;
  AEDisposeDesc(&drag->dropLocation);
  drag->dropLocation = copy;
  return noErr;
}
