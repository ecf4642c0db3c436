// Volume calls of the File Manager: volume parameters (ejectable or not), volume
// information and the root folder, and ejecting. The volume list itself is VolumeList.h.
#pragma once

#include "toolbox/files/Files.h"

// Extended attribute bit of GetVolParmsInfoBuffer: the volume's medium can be ejected.
inline constexpr int bIsEjectable = 0;
inline constexpr SInt16 kVolParmsVersion = 3;

struct GetVolParmsInfoBuffer {
  SInt16 vMVersion = 0;
  SInt32 vMAttrib = 0;
  Handle vMLocalHand = nullptr;
  SInt32 vMServerAdr = 0;
  SInt32 vMVolumeGrade = 0;
  SInt16 vMForeignPrivID = 0;
  SInt32 vMExtendedAttributes = 0;  // fits the 32 bytes callers ask for
  void* vMDeviceID = nullptr;
  UInt32 vMMaxNameLength = 0;
};

struct HIOParam {
  void* qLink = nullptr;
  SInt16 qType = 0;
  SInt16 ioTrap = 0;
  Ptr ioCmdAddr = nullptr;
  void* ioCompletion = nullptr;
  OSErr ioResult = 0;
  StringPtr ioNamePtr = nullptr;
  SInt16 ioVRefNum = 0;
  SInt16 ioRefNum = 0;
  SInt8 ioVersNum = 0;
  SInt8 ioPermssn = 0;
  Ptr ioMisc = nullptr;
  Ptr ioBuffer = nullptr;  // a GetVolParmsInfoBuffer for PBHGetVolParmsSync
  SInt32 ioReqCount = 0;   // the buffer's size
  SInt32 ioActCount = 0;   // bytes filled
  SInt16 ioPosMode = 0;
  SInt32 ioPosOffset = 0;
};
union HParamBlockRec {
  HIOParam ioParam;
  HParamBlockRec() : ioParam() {}
};
using HParmBlkPtr = HParamBlockRec*;

// nsvErr for an unknown volume.
OSErr PBHGetVolParmsSync(HParmBlkPtr paramBlock);
inline bool volIsEjectable(const GetVolParmsInfoBuffer* volParms) {
  return (volParms->vMExtendedAttributes & (1L << bIsEjectable)) != 0;
}

using FSVolumeInfoBitmap = UInt32;
inline constexpr FSVolumeInfoBitmap kFSVolInfoNone = 0;
inline constexpr FSVolumeInfoBitmap kFSVolInfoFlags = 0x0400;
inline constexpr UInt16 kFSVolFlagHardwareLockedMask = 0x0080;
inline constexpr UInt16 kFSVolFlagSoftwareLockedMask = 0x8000;

struct FSVolumeInfo {
  UTCDateTime createDate;
  UTCDateTime modifyDate;
  UInt32 fileCount = 0;
  UInt32 folderCount = 0;
  UInt64 totalBytes = 0;
  UInt64 freeBytes = 0;
  UInt32 blockSize = 0;
  UInt32 totalBlocks = 0;
  UInt32 freeBlocks = 0;
  UInt16 flags = 0;
  UInt16 signature = 0;
  UInt16 filesystemID = 0;
};

// By number (volumeIndex 0) or the index-th volume (from 1); nsvErr past the last.
OSErr FSGetVolumeInfo(FSVolumeRefNum volume, ItemCount volumeIndex, FSVolumeRefNum* actualVolume,
                      FSVolumeInfoBitmap whichInfo, FSVolumeInfo* info, HFSUniStr255* volumeName,
                      FSRef* rootDirectory);
// Ejects or unmounts through the desktop and waits for the answer; the volume then leaves
// the list (its listeners hear of it).
OSErr FSEjectVolumeSync(FSVolumeRefNum vRefNum, OptionBits flags, int* dissenter);
