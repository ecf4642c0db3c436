/*
 * Handles Apple events addressed to the signature 'MACS' by installing FinderSender as the Apple
 * Event Manager's external sender and passing every other event on to the sender it replaced. An
 * open-documents event turns each file descriptor of its direct object into an absolute POSIX path
 * through FinderItemPath, then starts the opener through the replaceable launcher. Every event
 * that reaches the Finder is appended to a log. The previous sender, launcher, resolver table and
 * log are shared state; all but the sender are function-local statics.
 */
#include "toolbox/osa/Finder.h"

#include <glib.h>

#include <map>

#include "toolbox/appleevents/AppleEvents.h"
#include "toolbox/base/MacErrors.h"
#include "toolbox/base/MacRoman.h"
#include "toolbox/files/Aliases.h"
#include "toolbox/files/Files.h"

namespace toolbox::osa {

namespace {

constexpr AEEventClass kAEMiscStandards = FourCC("misc");
constexpr AEEventID kAEActivate = FourCC("actv");

// The sender installed before FinderSender; while it is null, events not for the Finder answer
// procNotFound.
toolbox::appleevents::ExternalSender gPreviousSender = nullptr;

// An empty launcher means Launch falls back to LaunchArgumentVector.
OpenerLauncher& Launcher() {
  static OpenerLauncher launcher;
  return launcher;
}

// An alias record names its item by host path.
bool AliasPath(const AEDesc& item, std::string* path) {
  // An empty descriptor is rejected before anything is copied.
  std::string bytes(static_cast<std::size_t>(AEGetDescDataSize(&item)), '\0');
  if (bytes.empty() || AEGetDescData(&item, bytes.data(), static_cast<Size>(bytes.size())) != noErr)
    return false;
  return toolbox::files::AliasRecordPath(bytes.data(), bytes.size(), *path);
}

bool SpecPath(const AEDesc& item, std::string* path) {
  FSSpec spec;
  // Only data exactly the size of an FSSpec is read; the spec goes through an FSRef to a path of
  // at most 4096 bytes.
  if (AEGetDescDataSize(&item) != static_cast<Size>(sizeof spec)) return false;
  AEGetDescData(&item, &spec, sizeof spec);
  FSRef ref;
  UInt8 buffer[4096];
  if (FSpMakeFSRef(&spec, &ref) != noErr || FSRefMakePath(&ref, buffer, sizeof buffer) != noErr)
    return false;
  *path = reinterpret_cast<const char*>(buffer);
  return true;
}

// Starts with the alias and FSSpec readers; SetFinderItemResolver may replace or erase them.
std::map<DescType, FinderItemResolver>& Resolvers() {
  static std::map<DescType, FinderItemResolver> resolvers{{typeAlias, AliasPath}, {typeFSS, SpecPath}};
  return resolvers;
}

std::vector<FinderEventRecord>& Events() {
  static std::vector<FinderEventRecord> events;
  return events;
}

std::string Bytes(const AEDesc& desc) {
  std::string bytes(static_cast<std::size_t>(AEGetDescDataSize(&desc)), '\0');
  if (!bytes.empty()) AEGetDescData(&desc, bytes.data(), static_cast<Size>(bytes.size()));
  return bytes;
}

// Only a four-byte application signature can name the Finder; any other address form counts as not
// the Finder.
bool AddressedToFinder(const AppleEvent* event) {
  AEDesc address;
  if (AEGetAttributeDesc(event, keyAddressAttr, typeWildCard, &address) != noErr) return false;
  bool finder = false;
  if (address.descriptorType == typeApplSignature && AEGetDescDataSize(&address) == 4) {
    OSType signature = 0;
    AEGetDescData(&address, &signature, sizeof signature);
    finder = signature == kFinderSignature;
  }
  AEDisposeDesc(&address);
  return finder;
}

OSErr Launch(const std::vector<std::string>& argv) {
  return Launcher() ? Launcher()(argv) : LaunchArgumentVector(argv);
}

// Opens every file of the direct object (a list, or one descriptor). A file that names no
// path does not stop the others; the last failure is the result.
OSErr OpenDocuments(const AppleEvent* event) {
  AEDesc direct;
  OSErr err = AEGetParamDesc(event, keyDirectObject, typeWildCard, &direct);
  // Any failure to get the direct object is reported as errAEParamMissed.
  if (err != noErr) return errAEParamMissed;
  OSErr result = noErr;
  if (direct.descriptorType == typeAEList) {
    long count = 0;
    AECountItems(&direct, &count);
    // An empty list opens nothing and reports the missing parameter.
    if (count == 0) result = errAEParamMissed;
    for (long i = 1; i <= count; ++i) {
      AEDesc item;
      AEKeyword keyword;
      if (AEGetNthDesc(&direct, i, typeWildCard, &keyword, &item) != noErr) {
        result = errAECorruptData;
        continue;
      }
      std::string path;
      // The result is only overwritten on failure, so for three items where the second fails
      // coercion and the third launches, the answer stays errAECoercionFail.
      if (!FinderItemPath(item, &path)) result = errAECoercionFail;
      else if (OSErr launched = Launch(OpenerArguments(path)); launched != noErr) result = launched;
      AEDisposeDesc(&item);
    }
  } else {
    std::string path;
    if (!FinderItemPath(direct, &path)) result = errAECoercionFail;
    else result = Launch(OpenerArguments(path));
  }
  AEDisposeDesc(&direct);
  return result;
}

OSErr FinderSender(const AppleEvent* event, AppleEvent* reply, AESendMode mode) {
  if (!AddressedToFinder(event)) {
    return gPreviousSender ? gPreviousSender(event, reply, mode) : procNotFound;
  }
  AEEventClass eventClass = 0;
  AEEventID eventID = 0;
  DescType type;
  Size size;
  // The results are not checked; a missing attribute leaves class or ID at 0, which ends in
  // errAEEventNotHandled.
  AEGetAttributePtr(event, keyEventClassAttr, typeType, &type, &eventClass, sizeof eventClass, &size);
  AEGetAttributePtr(event, keyEventIDAttr, typeType, &type, &eventID, sizeof eventID, &size);
  OSErr result = errAEEventNotHandled;
  if (eventClass == kCoreEventClass && eventID == kAEOpenDocuments) result = OpenDocuments(event);
  else if (eventClass == kAEMiscStandards && eventID == kAEActivate) result = noErr;
  // Unhandled events are logged too, with their error.
  Events().push_back({eventClass, eventID, result});
  return result;
}

}  // namespace

void InstallFinder() {
  // Asks the Apple Event Manager each time, since resetting it forgets the sender.
  const auto current = toolbox::appleevents::SetExternalSender(FinderSender);
  // When FinderSender was already installed, the sender saved earlier is kept, so installing twice
  // changes nothing.
  if (current != FinderSender) gPreviousSender = current;
}

void RemoveFinder() {
  const auto current = toolbox::appleevents::SetExternalSender(gPreviousSender);
  // When someone else had installed over FinderSender, their sender is put back, so only the
  // Finder's own install is undone.
  if (current != FinderSender) toolbox::appleevents::SetExternalSender(current);
  gPreviousSender = nullptr;
}

std::vector<std::string> OpenerArguments(const std::string& posixPath) {
  return {kDesktopOpener, posixPath};
}

OSErr LaunchArgumentVector(const std::vector<std::string>& argv) {
  if (argv.empty()) return paramErr;
  std::vector<gchar*> args;
  // The pointers point into argv's strings, which outlive the spawn call.
  for (const std::string& a : argv) args.push_back(const_cast<gchar*>(a.c_str()));
  args.push_back(nullptr);
  GError* error = nullptr;
  // Without G_SPAWN_DO_NOT_REAP_CHILD GLib starts the program through an intermediate
  // child, so no zombie is left behind and nothing waits for the program.
  const gboolean started = g_spawn_async(nullptr, args.data(), nullptr, G_SPAWN_SEARCH_PATH,
                                         nullptr, nullptr, nullptr, &error);
  if (started) return noErr;
  // Only a program not found maps to fnfErr; every other spawn failure is ioErr.
  const bool missing = error && error->domain == G_SPAWN_ERROR && error->code == G_SPAWN_ERROR_NOENT;
  if (error) g_error_free(error);
  return missing ? fnfErr : ioErr;
}

OpenerLauncher SetOpenerLauncher(OpenerLauncher launcher) {
  // Passing an empty launcher restores the default, since Launch tests the launcher for emptiness.
  OpenerLauncher previous = std::move(Launcher());
  Launcher() = std::move(launcher);
  return previous;
}

void SetFinderItemResolver(DescType type, FinderItemResolver resolver) {
  if (resolver) Resolvers()[type] = resolver;
  else Resolvers().erase(type);
}

bool FinderItemPath(const AEDesc& item, std::string* posixPath) {
  if (!posixPath) return false;
  posixPath->clear();
  const DescType type = item.descriptorType;
  if (type == typeFileURL) {
    const std::string uri = Bytes(item);
    // An embedded NUL would cut the URI short at c_str, so it is refused.
    if (uri.find('\0') != std::string::npos) return false;
    gchar* path = g_filename_from_uri(uri.c_str(), nullptr, nullptr);
    // g_filename_from_uri answers null for URIs that are not local file URIs.
    if (!path) return false;
    *posixPath = path;
    g_free(path);
  } else if (type == typeUTF8Text) {
    *posixPath = Bytes(item);
  } else if (type == typeChar) {
    *posixPath = toolbox::text::MacRomanToUTF8(Bytes(item));
  } else {
    auto it = Resolvers().find(type);
    // The path is cleared first, but a resolver that fails may already have written to it.
    if (it == Resolvers().end() || !it->second(item, posixPath)) return false;
  }
  // Only absolute paths without NULs name files here.
  return !posixPath->empty() && (*posixPath)[0] == '/' &&
         posixPath->find('\0') == std::string::npos;
}

const std::vector<FinderEventRecord>& FinderEvents() { return Events(); }
void ClearFinderEvents() { Events().clear(); }

}  // namespace toolbox::osa
