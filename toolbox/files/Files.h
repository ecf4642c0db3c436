// File Manager: FSSpec and FSRef records, catalogue information, directory
// iteration, creating, renaming, moving and deleting items. Items are the host's files and
// folders; FSSpec names are Mac Roman (a ':' in a host name shows as '/', and back), at most
// 63 bytes; longer or unrepresentable host names, and real names that have the shape of a
// short form, get a short form "prefix#ID.ext" whose ID is the item's number in this run, so
// that a short form names one item only. The long Unicode name comes from FSGetCatalogInfo.
#pragma once

#include "toolbox/base/MacErrors.h"
#include "toolbox/base/MacTypes.h"

// Result codes of the File Manager (the shared ones are in MacErrors.h).
inline constexpr OSErr dskFulErr = -34;
inline constexpr OSErr nsvErr = -35;     // no such volume
inline constexpr OSErr bdNamErr = -37;   // bad file or folder name
inline constexpr OSErr fnOpnErr = -38;   // file not open
inline constexpr OSErr posErr = -40;     // position before the start of the file
inline constexpr OSErr tmfoErr = -42;    // too many files open
inline constexpr OSErr wPrErr = -44;     // volume locked by hardware (read-only mount)
inline constexpr OSErr fLckdErr = -45;   // item locked
inline constexpr OSErr vLckdErr = -46;   // volume locked by software
inline constexpr OSErr fBsyErr = -47;    // busy: a folder that is not empty
inline constexpr OSErr dupFNErr = -48;   // an item of that name exists
inline constexpr OSErr opWrErr = -49;    // already open for writing
inline constexpr OSErr rfNumErr = -51;   // bad file reference number
inline constexpr OSErr permErr = -54;    // permission denied by the open mode
inline constexpr OSErr wrPermErr = -61;  // write to a file not opened for writing
inline constexpr OSErr dirNFErr = -120;  // folder not found
inline constexpr OSErr badMovErr = -122; // move into a folder's own contents
inline constexpr OSErr notAFileErr = -1302;
inline constexpr OSErr diffVolErr = -1303;  // not the same volume, or not the same item
inline constexpr OSErr errFSBadFSRef = -1401;
inline constexpr OSErr errFSNotAFolder = -1407;
inline constexpr OSErr errFSNoMoreItems = -1417;
inline constexpr OSErr afpAccessDenied = -5000;

using FSVolumeRefNum = SInt16;
using ItemCount = unsigned long;
using OptionBits = UInt32;
using UniCharCount = unsigned long;
using FSIteratorFlags = OptionBits;
using FSCatalogInfoBitmap = UInt32;
using ConstHFSUniStr255Param = const struct HFSUniStr255*;

inline constexpr FSVolumeRefNum kFSInvalidVolumeRefNum = 0;
inline constexpr SInt32 fsRtParID = 1;   // parent of a volume's root folder
inline constexpr SInt32 fsRtDirID = 2;   // a volume's root folder

// The FSSpec record: 70 bytes in the classic two-byte packing, the form the
// 'hfs ' drag flavour and the 'fss ' Apple event parameter carry.
#pragma pack(push, 2)
struct FSSpec {
  SInt16 vRefNum = 0;
  SInt32 parID = 0;
  Str63 name = {};
};
#pragma pack(pop)
static_assert(sizeof(FSSpec) == 70);
using FSSpecPtr = FSSpec*;

// The length of an FSSpec's name, clamped to its Str63 field: a record from outside (a drag
// flavour, an Apple event, a file) may give any length byte, and every reader goes through
// this.
inline UInt8 FSSpecNameLength(const FSSpec& spec) { return spec.name[0] > 63 ? 63 : spec.name[0]; }

// Two FSSpec records name the same item when volume, parent and the whole name are equal.
bool EqualFSSpec(const FSSpec& a, const FSSpec& b);

// An opaque reference to an existing item, valid for this run.
struct FSRef {
  UInt8 hidden[80] = {};
};
using FSRefPtr = FSRef*;

struct HFSUniStr255 {
  UInt16 length = 0;
  UniChar unicode[255] = {};
};

// Seconds since 1904-01-01 00:00 UTC, and a fraction in 1/65536 s.
struct UTCDateTime {
  UInt16 highSeconds = 0;
  UInt32 lowSeconds = 0;
  UInt16 fraction = 0;
};

// Finder information of a file and of a folder.
struct FInfo {
  OSType fdType = 0;
  OSType fdCreator = 0;
  UInt16 fdFlags = 0;
  Point fdLocation;
  SInt16 fdFldr = 0;
};
using FileInfo = FInfo;
struct DInfo {
  Rect frRect;
  UInt16 frFlags = 0;
  Point frLocation;
  SInt16 frView = 0;
};
using FolderInfo = DInfo;
struct FXInfo {
  SInt16 fdIconID = 0;
  SInt16 fdReserved[3] = {};
  SInt8 fdScript = 0;
  SInt8 fdXFlags = 0;
  SInt16 fdComment = 0;
  SInt32 fdPutAway = 0;
};
struct DXInfo {
  Point frScroll;
  SInt32 frOpenChain = 0;
  SInt8 frScript = 0;
  SInt8 frXFlags = 0;
  SInt16 frComment = 0;
  SInt32 frPutAway = 0;
};

// Finder flags.
inline constexpr UInt16 kIsOnDesk = 0x0001;
inline constexpr UInt16 kHasCustomIcon = 0x0400;
inline constexpr UInt16 kIsStationery = 0x0800;
inline constexpr UInt16 kNameLocked = 0x1000;
inline constexpr UInt16 kHasBundle = 0x2000;
inline constexpr UInt16 kIsInvisible = 0x4000;
inline constexpr UInt16 kIsAlias = 0x8000;

// Catalogue information (FSGetCatalogInfo). Every field is filled whatever the bitmap
// asks; the bitmap says which fields FSSetCatalogInfo takes (only the Finder info).
struct FSPermissionInfo {
  UInt32 userID = 0;
  UInt32 groupID = 0;
  UInt8 reserved1 = 0;
  UInt8 userAccess = 0;
  UInt16 mode = 0;
  UInt32 reserved2 = 0;
};
struct FSCatalogInfo {
  UInt16 nodeFlags = 0;
  FSVolumeRefNum volume = 0;
  UInt32 parentDirID = 0;
  UInt32 nodeID = 0;
  UInt8 sharingFlags = 0;
  UInt8 userPrivileges = 0;
  UTCDateTime createDate;
  UTCDateTime contentModDate;
  UTCDateTime attributeModDate;
  UTCDateTime accessDate;
  UTCDateTime backupDate;
  UInt32 permissions[4] = {};  // an FSPermissionInfo
  UInt8 finderInfo[16] = {};   // a FileInfo or FolderInfo
  UInt8 extFinderInfo[16] = {};
  UInt64 dataLogicalSize = 0;
  UInt64 dataPhysicalSize = 0;
  UInt64 rsrcLogicalSize = 0;
  UInt64 rsrcPhysicalSize = 0;
  UInt32 valence = 0;  // items in a folder
  UInt32 textEncodingHint = 0;
};
using FSCatalogInfoPtr = FSCatalogInfo*;

inline constexpr UInt16 kFSNodeLockedMask = 0x0001;
inline constexpr UInt16 kFSNodeIsDirectoryMask = 0x0010;

inline constexpr FSCatalogInfoBitmap kFSCatInfoNone = 0;
inline constexpr FSCatalogInfoBitmap kFSCatInfoTextEncoding = 0x00000001;
inline constexpr FSCatalogInfoBitmap kFSCatInfoNodeFlags = 0x00000002;
inline constexpr FSCatalogInfoBitmap kFSCatInfoVolume = 0x00000004;
inline constexpr FSCatalogInfoBitmap kFSCatInfoParentDirID = 0x00000008;
inline constexpr FSCatalogInfoBitmap kFSCatInfoNodeID = 0x00000010;
inline constexpr FSCatalogInfoBitmap kFSCatInfoCreateDate = 0x00000020;
inline constexpr FSCatalogInfoBitmap kFSCatInfoContentMod = 0x00000040;
inline constexpr FSCatalogInfoBitmap kFSCatInfoAttrMod = 0x00000080;
inline constexpr FSCatalogInfoBitmap kFSCatInfoAccessDate = 0x00000100;
inline constexpr FSCatalogInfoBitmap kFSCatInfoBackupDate = 0x00000200;
inline constexpr FSCatalogInfoBitmap kFSCatInfoPermissions = 0x00000400;
inline constexpr FSCatalogInfoBitmap kFSCatInfoFinderInfo = 0x00000800;
inline constexpr FSCatalogInfoBitmap kFSCatInfoFinderXInfo = 0x00001000;
inline constexpr FSCatalogInfoBitmap kFSCatInfoValence = 0x00002000;
inline constexpr FSCatalogInfoBitmap kFSCatInfoDataSizes = 0x00004000;
inline constexpr FSCatalogInfoBitmap kFSCatInfoRsrcSizes = 0x00008000;
inline constexpr FSCatalogInfoBitmap kFSCatInfoGettableInfo = 0x0003FFFF;

// The classic catalogue parameter block (PBGetCatInfoSync), a file's or a folder's view.
struct HFileInfo {
  void* qLink = nullptr;
  SInt16 qType = 0;
  SInt16 ioTrap = 0;
  Ptr ioCmdAddr = nullptr;
  void* ioCompletion = nullptr;
  OSErr ioResult = 0;
  StringPtr ioNamePtr = nullptr;
  SInt16 ioVRefNum = 0;
  SInt16 ioFRefNum = 0;
  SInt8 ioFVersNum = 0;
  SInt8 filler1 = 0;
  SInt16 ioFDirIndex = 0;  // > 0: n-th item of ioDirID; 0: by name; < 0: ioDirID itself
  SInt8 ioFlAttrib = 0;    // 0x01 locked, 0x10 a folder
  SInt8 ioACUser = 0;
  FInfo ioFlFndrInfo;
  SInt32 ioDirID = 0;      // in: the folder; out: the item's own number
  UInt16 ioFlStBlk = 0;
  SInt32 ioFlLgLen = 0;
  SInt32 ioFlPyLen = 0;
  UInt16 ioFlRStBlk = 0;
  SInt32 ioFlRLgLen = 0;
  SInt32 ioFlRPyLen = 0;
  UInt32 ioFlCrDat = 0;    // local seconds since 1904
  UInt32 ioFlMdDat = 0;
  UInt32 ioFlBkDat = 0;
  FXInfo ioFlXFndrInfo;
  SInt32 ioFlParID = 0;
  SInt32 ioFlClpSiz = 0;
};
struct DirInfo {
  void* qLink = nullptr;
  SInt16 qType = 0;
  SInt16 ioTrap = 0;
  Ptr ioCmdAddr = nullptr;
  void* ioCompletion = nullptr;
  OSErr ioResult = 0;
  StringPtr ioNamePtr = nullptr;
  SInt16 ioVRefNum = 0;
  SInt16 ioFRefNum = 0;
  SInt8 ioFVersNum = 0;
  SInt8 filler1 = 0;
  SInt16 ioFDirIndex = 0;
  SInt8 ioFlAttrib = 0;
  SInt8 ioACUser = 0;
  DInfo ioDrUsrWds;
  SInt32 ioDrDirID = 0;
  UInt16 ioDrNmFls = 0;    // items in the folder
  SInt16 filler3[11] = {};  // keeps the dates and parent where a file's record has them
  UInt32 ioDrCrDat = 0;
  UInt32 ioDrMdDat = 0;
  UInt32 ioDrBkDat = 0;
  DXInfo ioDrFndrInfo;
  SInt32 ioDrParID = 0;
};
union CInfoPBRec {
  HFileInfo hFileInfo;
  DirInfo dirInfo;
  CInfoPBRec() : hFileInfo() {}
};
using CInfoPBPtr = CInfoPBRec*;
static_assert(offsetof(HFileInfo, ioDirID) == offsetof(DirInfo, ioDrDirID));
static_assert(offsetof(HFileInfo, ioFlParID) == offsetof(DirInfo, ioDrParID));
static_assert(offsetof(HFileInfo, ioFlMdDat) == offsetof(DirInfo, ioDrMdDat));

// FSSpec and FSRef conversions.
OSErr FSMakeFSSpec(SInt16 vRefNum, SInt32 dirID, ConstStr255Param fileName, FSSpec* spec);
OSErr FSpMakeFSRef(const FSSpec* source, FSRef* newRef);
OSErr FSRefMakeFSSpec(const FSRef* ref, FSSpec* spec);  // FSGetCatalogInfo's spec
OSErr FSMakeFSRefUnicode(const FSRef* parentRef, UniCharCount nameLength, const UniChar* name,
                         UInt32 textEncodingHint, FSRef* newRef);
OSErr FSCompareFSRefs(const FSRef* ref1, const FSRef* ref2);  // noErr when the same item
// Host paths (UTF-8).
OSErr FSPathMakeRef(const UInt8* path, FSRef* ref, Boolean* isDirectory);
OSErr FSRefMakePath(const FSRef* ref, UInt8* path, UInt32 maxPathSize);

// Catalogue information.
OSErr FSGetCatalogInfo(const FSRef* ref, FSCatalogInfoBitmap whichInfo, FSCatalogInfo* catalogInfo,
                       HFSUniStr255* outName, FSSpec* fsSpec, FSRef* parentRef);
OSErr FSSetCatalogInfo(const FSRef* ref, FSCatalogInfoBitmap whichInfo,
                       const FSCatalogInfo* catalogInfo);
OSErr PBGetCatInfoSync(CInfoPBPtr paramBlock);
OSErr FSpGetFInfo(const FSSpec* spec, FInfo* fndrInfo);
// The file system keeps no type, creator or flags: what is set here holds for this run and
// takes the place of what the file's content and name give.
OSErr FSpSetFInfo(const FSSpec* spec, const FInfo* fndrInfo);

// Directory iteration (flat: the folder's own items), in the order of their names.
struct OpaqueFSIterator;
using FSIterator = OpaqueFSIterator*;
inline constexpr FSIteratorFlags kFSIterateFlat = 0;
inline constexpr FSIteratorFlags kFSIterateSubtree = 1;
OSErr FSOpenIterator(const FSRef* container, FSIteratorFlags iteratorFlags, FSIterator* iterator);
OSErr FSCloseIterator(FSIterator iterator);
// noErr while items come (actualObjects of them); errFSNoMoreItems, with none, at the end.
OSErr FSGetCatalogInfoBulk(FSIterator iterator, ItemCount maximumObjects, ItemCount* actualObjects,
                           Boolean* containerChanged, FSCatalogInfoBitmap whichInfo,
                           FSCatalogInfo* catalogInfos, FSRef* refs, FSSpec* specs,
                           HFSUniStr255* names);

// Creating, renaming, moving and deleting.
// bdNamErr for a name of the short forms' shape ("x#1F.txt"): such an item would get a short
// form of its own, and the FSSpec would not name it. The Unicode calls take any name.
OSErr FSpCreate(const FSSpec* spec, OSType creator, OSType fileType, SInt16 scriptTag);
OSErr FSpDirCreate(const FSSpec* spec, SInt16 scriptTag, SInt32* createdDirID);
OSErr FSpDelete(const FSSpec* spec);  // a file, an alias file or an empty folder
OSErr FSDeleteObject(const FSRef* ref);
OSErr FSCreateFileUnicode(const FSRef* parentRef, UniCharCount nameLength, const UniChar* name,
                          FSCatalogInfoBitmap whichInfo, const FSCatalogInfo* catalogInfo,
                          FSRef* newRef, FSSpec* newSpec);
OSErr FSCreateDirectoryUnicode(const FSRef* parentRef, UniCharCount nameLength,
                               const UniChar* name, FSCatalogInfoBitmap whichInfo,
                               const FSCatalogInfo* catalogInfo, FSRef* newRef, FSSpec* newSpec,
                               UInt32* newDirID);
OSErr FSRenameUnicode(const FSRef* ref, UniCharCount nameLength, const UniChar* name,
                      UInt32 textEncodingHint, FSRef* newRef);
// Moves an item into another folder of its volume; into the Trash folder (FindFolder
// kTrashFolderType) it goes through the desktop's Trash, which remembers where it was.
OSErr FSMoveObject(const FSRef* ref, const FSRef* destDirectory, FSRef* newRef);
