// Alias Manager: alias records and alias files. An alias record holds the item's host path
// and its device and inode; it is resolved by the path first, then by the item's identity
// among the items seen in this run. Alias files are symbolic links. The relative-to file is
// accepted and not used: records hold whole paths.
#pragma once

#include <string>

#include "toolbox/files/Files.h"

struct AliasRecord {
  OSType userType = 0;
  UInt16 aliasSize = 0;  // the whole record, private data included
};
using AliasPtr = AliasRecord*;
using AliasHandle = AliasRecord**;

OSErr NewAlias(const FSSpec* fromFile, const FSSpec* target, AliasHandle* alias);
// A record of an item that need not exist yet.
OSErr NewAliasMinimal(const FSSpec* target, AliasHandle* alias);
OSErr FSNewAlias(const FSRef* fromFile, const FSRef* target, AliasHandle* alias);
// Rewrites the record for `target`; wasChanged tells whether its bytes changed.
OSErr UpdateAlias(const FSSpec* fromFile, const FSSpec* target, AliasHandle alias,
                  Boolean* wasChanged);
OSErr FSUpdateAlias(const FSRef* fromFile, const FSRef* target, AliasHandle alias,
                    Boolean* wasChanged);
// fnfErr when the item is gone; paramErr for bytes that are not an alias record. When the
// item was found another way than by its stored path the record is brought up to date and
// wasChanged is set.
OSErr ResolveAlias(const FSSpec* fromFile, AliasHandle alias, FSSpec* target, Boolean* wasChanged);
OSErr FSResolveAlias(const FSRef* fromFile, AliasHandle alias, FSRef* target, Boolean* wasChanged);

// Alias files. Resolving replaces the reference by the target's (one step, or through a
// chain of alias files); an item that is no alias file is left as it is. A target that
// cannot be found leaves the reference unchanged and answers fnfErr.
OSErr FSResolveAliasFile(FSRef* theRef, Boolean resolveAliasChains, Boolean* targetIsFolder,
                         Boolean* wasAliased);
OSErr FSResolveAliasFileWithMountFlags(FSRef* theRef, Boolean resolveAliasChains,
                                       Boolean* targetIsFolder, Boolean* wasAliased,
                                       UInt32 mountFlags);
OSErr ResolveAliasFile(FSSpec* theSpec, Boolean resolveAliasChains, Boolean* targetIsFolder,
                       Boolean* wasAliased);
OSErr FSIsAliasFile(const FSRef* fileRef, Boolean* aliasFileFlag, Boolean* folderFlag);
OSErr IsAliasFile(const FSSpec* fileFSSpec, Boolean* aliasFileFlag, Boolean* folderFlag);

namespace toolbox::files {

// Makes an alias file (a symbolic link to the target's path) named `hostName` in a folder.
OSErr MakeAliasFile(const FSRef& target, const FSRef& folder, const std::string& hostName,
                    FSRef* newRef);
// The host path a record holds; false for bytes that are not a record.
bool AliasRecordPath(const void* bytes, std::size_t size, std::string& path);
// Whether a record that does not resolve names an item on a volume that is merely not
// mounted now (its path leads onto another device), rather than an item that is gone.
bool AliasRecordOffline(const void* bytes, std::size_t size);

}  // namespace toolbox::files
