/*
 * Keeps one clipboard, the scrap, as a list of typed flavours plus a change counter, and mirrors
 * its text to the active host's clipboard. A ScrapRef is the counter value cast to a pointer, so
 * any change that bumps the counter makes older references fail with badScrapRefErr. The public
 * calls that work on the scrap first run SyncWithHost, which turns text put on the host clipboard
 * by another program into a new scrap holding only that text. Writes of the text flavour go to the
 * host and are read back into hostSeen, so the next sync does not mistake them for an outside
 * change.
 */
#include "toolbox/scrap/Scrap.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "toolbox/base/MacErrors.h"
#include "toolbox/host/Host.h"

namespace {

constexpr ScrapFlavorType kText = FourCC("TEXT");
// PutScrapFlavor rejects flags with any bit outside these.
constexpr ScrapFlavorFlags kKnownFlags = kScrapFlavorMaskSenderOnly | kScrapFlavorMaskTranslated;

struct Flavor {
  ScrapFlavorType type = 0;
  ScrapFlavorFlags flags = 0;
  std::string data;
};

struct ScrapState {
  // Starts at 1, so the first reference is not a null pointer.
  UInt32 count = 1;
  std::vector<Flavor> flavors;
  // The host whose clipboard was last looked at, and the text it held then (as read back),
  // so that a change made by another program is seen as a new scrap.
  toolbox::host::Host* host = nullptr;
  // Empty until a host has been looked at, and again after a reset or when no host is active.
  std::optional<std::string> hostSeen;
};

ScrapState& State() {
  static ScrapState s;
  return s;
}

std::string HostText(toolbox::host::Host* host) {
  return host->HasClipboardText() ? host->ClipboardText() : std::string();
}

// Follows the host's clipboard: text that changed there makes a new scrap holding it.
void SyncWithHost() {
  ScrapState& s = State();
  toolbox::host::Host* host = toolbox::host::ActiveHost();
  if (!host) {
    s.host = nullptr;
    s.hostSeen.reset();
    return;
  }
  std::string now = HostText(host);
  // Nothing changed: the same host holds the same text as last seen.
  if (host == s.host && s.hostSeen && *s.hostSeen == now) return;
  const bool firstLook = host != s.host;
  s.host = host;
  s.hostSeen = now;
  // A host seen for the first time with an empty clipboard leaves our own scrap alone.
  if (firstLook && now.empty()) return;
  // Any other case starts a new scrap: a newly seen host with text, or text changed by another
  // program (an emptied clipboard leaves no flavours). Example: hostSeen is "abc" and the host now
  // holds "xyz"; the count rises, the scrap holds TEXT "xyz", and earlier references stop working.
  ++s.count;
  s.flavors.clear();
  if (!now.empty()) s.flavors.push_back({kText, kScrapFlavorMaskNone, std::move(now)});
}

ScrapRef RefOf(UInt32 count) {
  return reinterpret_cast<ScrapRef>(static_cast<std::uintptr_t>(count));
}

// A reference is current only if it encodes the present count.
bool IsCurrent(ScrapRef scrap) { return scrap == RefOf(State().count); }

Flavor* Find(ScrapFlavorType type) {
  auto& f = State().flavors;
  auto it = std::find_if(f.begin(), f.end(), [&](const Flavor& x) { return x.type == type; });
  return it == f.end() ? nullptr : &*it;
}

// Checks the reference and finds the flavour; the status says why there is none.
OSStatus Lookup(ScrapRef scrap, ScrapFlavorType type, Flavor** out) {
  // The sync runs first, so a reference made stale by an outside change is refused.
  SyncWithHost();
  if (!IsCurrent(scrap)) return badScrapRefErr;
  *out = Find(type);
  return *out ? OSStatus(noErr) : noTypeErr;
}

}  // namespace

OSStatus GetCurrentScrap(ScrapRef* scrap) {
  if (!scrap) return paramErr;
  SyncWithHost();
  *scrap = RefOf(State().count);
  return noErr;
}

OSStatus ClearCurrentScrap() {
  SyncWithHost();
  ScrapState& s = State();
  // Bumping the count invalidates every earlier reference; the host clipboard is emptied and its
  // read-back recorded, so the next sync sees no change.
  ++s.count;
  s.flavors.clear();
  if (s.host) {
    s.host->SetClipboardText({});
    s.hostSeen = HostText(s.host);
  }
  return noErr;
}

OSStatus PutScrapFlavor(ScrapRef scrap, ScrapFlavorType flavorType, ScrapFlavorFlags flags,
                        Size flavorSize, const void* flavorData) {
  SyncWithHost();
  // The order of these checks decides which error is returned when several apply.
  if (!IsCurrent(scrap)) return badScrapRefErr;
  if (flavorType == 0) return illegalScrapFlavorTypeErr;
  if ((flags & ~kKnownFlags) != 0) return illegalScrapFlavorFlagsErr;
  if (flavorSize < 0) return illegalScrapFlavorSizeErr;
  if (!flavorData && flavorSize > 0) return nilScrapFlavorDataErr;
  // Each flavour type appears at most once per scrap; putting the same type again fails until the
  // scrap is cleared.
  if (Find(flavorType)) return duplicateScrapFlavorErr;
  Flavor f{flavorType, flags, std::string()};
  if (flavorSize > 0) f.data.assign(static_cast<const char*>(flavorData), std::size_t(flavorSize));
  ScrapState& s = State();
  // Only the text flavour reaches the host; reading it back stores whatever the host actually
  // kept.
  if (flavorType == kText && s.host) {
    s.host->SetClipboardText(f.data);
    s.hostSeen = HostText(s.host);
  }
  s.flavors.push_back(std::move(f));
  return noErr;
}

OSStatus GetScrapFlavorFlags(ScrapRef scrap, ScrapFlavorType flavorType,
                             ScrapFlavorFlags* flavorFlags) {
  Flavor* f = nullptr;
  if (OSStatus err = Lookup(scrap, flavorType, &f)) return err;
  if (flavorFlags) *flavorFlags = f->flags;
  return noErr;
}

OSStatus GetScrapFlavorSize(ScrapRef scrap, ScrapFlavorType flavorType, Size* byteCount) {
  Flavor* f = nullptr;
  if (OSStatus err = Lookup(scrap, flavorType, &f)) return err;
  if (byteCount) *byteCount = Size(f->data.size());
  return noErr;
}

OSStatus GetScrapFlavorData(ScrapRef scrap, ScrapFlavorType flavorType, Size* byteCount,
                            void* destination) {
  // byteCount is both input and output: the buffer size on entry, the bytes copied on return, and
  // 0 on failure.
  if (!byteCount) return paramErr;
  Flavor* f = nullptr;
  if (OSStatus err = Lookup(scrap, flavorType, &f)) {
    *byteCount = 0;
    return err;
  }
  // Example: asking for 10 bytes of a 4-byte flavour copies 4; a negative request copies nothing,
  // and then destination may be null.
  const Size n = std::clamp<Size>(*byteCount, 0, Size(f->data.size()));
  if (n > 0 && !destination) return nilScrapFlavorDataErr;
  if (n > 0) std::memcpy(destination, f->data.data(), std::size_t(n));
  *byteCount = n;
  return noErr;
}

OSStatus GetScrapFlavorCount(ScrapRef scrap, UInt32* infoCount) {
  if (!infoCount) return paramErr;
  SyncWithHost();
  if (!IsCurrent(scrap)) return badScrapRefErr;
  *infoCount = UInt32(State().flavors.size());
  return noErr;
}

// No-ops that return noErr.
OSStatus LoadScrap() { return noErr; }
OSStatus UnloadScrap() { return noErr; }

namespace toolbox::scrap {

UInt32 CurrentScrapCount() {
  // Synced first, so a change made by another program shows up as a new count.
  SyncWithHost();
  return State().count;
}

void ResetScrap() {
  ScrapState& s = State();
  // Bumps the count so that old references fail, and forgets the host so the next sync is a first
  // look.
  ++s.count;
  s.flavors.clear();
  s.host = nullptr;
  s.hostSeen.reset();
}

}  // namespace toolbox::scrap
