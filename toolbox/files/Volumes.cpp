// Volume parameters and information over the volume list.
#include "toolbox/files/Volumes.h"

#include <sys/statvfs.h>

#include <algorithm>
#include <cstring>

#include "toolbox/files/FileCatalog.h"
#include "toolbox/files/VolumeList.h"

using namespace toolbox::files;

// The status is both stored in ioResult and returned. Only the version, the ejectable bit and the
// maximum name length are set; every other field keeps the buffer's zero initialisers.
OSErr PBHGetVolParmsSync(HParmBlkPtr pb) {
  if (!pb) return paramErr;
  HIOParam& io = pb->ioParam;
  VolumeInfo vol;
  if (!FindVolume(io.ioVRefNum, vol)) return io.ioResult = nsvErr;
  GetVolParmsInfoBuffer buffer;
  buffer.vMVersion = kVolParmsVersion;
  buffer.vMExtendedAttributes = vol.ejectable ? (1L << bIsEjectable) : 0;
  buffer.vMMaxNameLength = 255;
  // At most the buffer's size is copied, and a negative request copies nothing. A null ioBuffer
  // reports 0 bytes filled.
  SInt32 n = std::clamp<SInt32>(io.ioReqCount, 0, SInt32(sizeof buffer));
  if (io.ioBuffer && n > 0) std::memcpy(io.ioBuffer, &buffer, size_t(n));
  io.ioActCount = io.ioBuffer ? n : 0;
  return io.ioResult = noErr;
}

OSErr FSGetVolumeInfo(FSVolumeRefNum volume, ItemCount volumeIndex, FSVolumeRefNum* actualVolume,
                      FSVolumeInfoBitmap, FSVolumeInfo* info, HFSUniStr255* volumeName,
                      FSRef* rootDirectory) {
  VolumeInfo vol;
  // A positive index overrides the number. Index 1 is `/`, since Volumes lists it first.
  if (volumeIndex > 0) {
    std::vector<VolumeInfo> all = Volumes();
    if (volumeIndex > all.size()) return nsvErr;
    vol = all[volumeIndex - 1];
  } else if (!FindVolume(volume, vol)) {
    return nsvErr;
  }
  Item root;
  // The root folder must resolve to a catalog item; otherwise the volume counts as missing.
  if (!ItemAtPath(vol.root, root)) return nsvErr;
  if (actualVolume) *actualVolume = vol.vRefNum;
  if (volumeName) HostNameToUnicode(vol.name, volumeName);
  if (rootDirectory) RefOfItem(root, *rootDirectory);
  if (info) {
    *info = FSVolumeInfo();
    struct statvfs s;
    if (statvfs(vol.root.c_str(), &s) == 0) {
      info->blockSize = UInt32(s.f_frsize);
      // Block counts are clamped to 32 bits while byte totals use 64: 2^33 blocks give totalBlocks
      // 0xFFFFFFFF but the full byte count. Free space is f_bavail, the part unprivileged users
      // may use.
      info->totalBlocks = UInt32(std::min<UInt64>(s.f_blocks, 0xFFFFFFFF));
      info->freeBlocks = UInt32(std::min<UInt64>(s.f_bavail, 0xFFFFFFFF));
      info->totalBytes = UInt64(s.f_blocks) * s.f_frsize;
      info->freeBytes = UInt64(s.f_bavail) * s.f_frsize;
      if (s.f_flag & ST_RDONLY) info->flags |= kFSVolFlagHardwareLockedMask;
    }
    info->signature = 0x482B;  // 'H+'
  }
  return noErr;
}

OSErr FSEjectVolumeSync(FSVolumeRefNum vRefNum, OptionBits, int* dissenter) {
  // The dissenter is always 0; the result is EjectVolume's alone.
  if (dissenter) *dissenter = 0;
  return EjectVolume(vRefNum);
}
