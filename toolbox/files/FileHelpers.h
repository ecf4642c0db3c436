// The file-system helper kit: small calls built over the File Manager that the program's
// classic code expects (directory IDs, walking a folder tree, full paths, lock and access
// checks).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "toolbox/files/Files.h"

// Called for every item of a walk; setting *quitFlag ends it.
using IterateFilterProcPtr = void (*)(const CInfoPBRec* const cpbPtr, Boolean* quitFlag,
                                      void* yourDataPtr);

OSErr FSMakeFSRef(FSVolumeRefNum volRefNum, SInt32 dirID, ConstStr255Param name, FSRef* ref);
// The directory ID of a folder (or of the folder an alias file leads to), and whether the
// item is a folder; a file gives its own number and false.
OSErr GetDirectoryID(SInt16 vRefNum, SInt32 dirID, ConstStr255Param name, SInt32* theDirID,
                     Boolean* isDirectory);
OSErr FSpGetDirectoryID(const FSSpec* spec, SInt32* theDirID, Boolean* isDirectory);
// Visits every item of a folder and, depth first, of its sub-folders down to `maxLevels`
// levels (0: all), a folder before its contents, items in the order of their names. The
// record handed to the callback has ioNamePtr, ioVRefNum, the parent ID (ioFlParID) and, for
// a folder, ioDrDirID.
OSErr FSpIterateDirectory(const FSSpec* spec, UInt16 maxLevels, IterateFilterProcPtr iterateFilter,
                          void* yourDataPtr);
OSErr IterateDirectory(SInt16 vRefNum, SInt32 dirID, ConstStr255Param name, UInt16 maxLevels,
                       IterateFilterProcPtr iterateFilter, void* yourDataPtr);
// The item's long Unicode name.
OSErr FSGetFileDirName(const FSRef* ref, HFSUniStr255* outName);
// "Volume:Folder:Item" in Mac Roman, a folder's path ending in ':'. The handle is new and
// the caller's.
OSErr FSpGetFullPath(const FSSpec* spec, SInt16* fullPathLength, Handle* fullPath);
// noErr, fLckdErr (the item is locked), wPrErr (its volume is read-only).
OSErr FSCheckLock(const FSRef* ref);
// A folder's owner, group and access rights: bytes for owner, group and everyone (bit 0
// search, bit 1 read, bit 2 write) and in the top byte the user's own rights (0x01000000
// search, 0x02000000 read, 0x04000000 write, 0x80000000 the user owns it). dirNFErr for a
// file.
OSErr FSGetDirAccess(const FSRef* ref, SInt32* ownerID, SInt32* groupID, SInt32* accessRights);

// The 80-byte 'hfs ' drag record of the item at a host path (UTF-8): its type, creator and
// Finder flags (zeros for a folder), then its FSSpec record, in the machine's byte order as the
// program's own drags carry it. Nothing when the path names no item.
std::optional<std::vector<UInt8>> HFSFlavorRecordOfPath(const std::string& utf8Path);
