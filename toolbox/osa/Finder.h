// The Finder of this desktop: the receiver of Apple events addressed to the signature
// 'MACS'. An open-documents event opens each of its files with the desktop's own opener,
// started with an argument vector (never through a shell); activating answers at once, as
// the desktop's file manager comes forward by itself when it opens something.
//
// Files arrive as file URLs ('furl'), as paths ('utf8', or 'TEXT' in Mac Roman), as alias
// records ('alis') and FSSpec records ('fss '), or in a form a resolver was registered for.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "toolbox/appleevents/AEDataModel.h"

namespace toolbox::osa {

inline constexpr OSType kFinderSignature = FourCC("MACS");
inline constexpr const char* kDesktopOpener = "xdg-open";

// Makes the Finder the receiver of events to 'MACS'; events to other addresses go on to the
// sender installed before. Installing twice changes nothing.
void InstallFinder();
// Takes the Finder out again and puts the earlier sender back (tests).
void RemoveFinder();

// What the Finder does with one file: the opener's argument vector, {opener, path}.
std::vector<std::string> OpenerArguments(const std::string& posixPath);

// Starts the program the vector names (searched on PATH) without waiting for it; noErr, or
// fnfErr when it cannot be found and ioErr when it cannot be started.
OSErr LaunchArgumentVector(const std::vector<std::string>& argv);

// The launcher the Finder starts the opener with; LaunchArgumentVector by default. Tests
// put a recorder here. Answers the launcher it replaced; an empty one restores the default.
using OpenerLauncher = std::function<OSErr(const std::vector<std::string>& argv)>;
OpenerLauncher SetOpenerLauncher(OpenerLauncher launcher);

// Turns a file descriptor of the given type into a POSIX path; false when it names none.
using FinderItemResolver = bool (*)(const AEDesc& item, std::string* posixPath);
void SetFinderItemResolver(DescType type, FinderItemResolver resolver);

// The POSIX path a file descriptor names (as the Finder reads its files); false when none.
bool FinderItemPath(const AEDesc& item, std::string* posixPath);

// Events the Finder received, oldest first, as (event class, event ID) (tests).
struct FinderEventRecord {
  AEEventClass eventClass;
  AEEventID eventID;
  OSErr result;
};
const std::vector<FinderEventRecord>& FinderEvents();
void ClearFinderEvents();

}  // namespace toolbox::osa
