// Data forks over host file descriptors.
#include "toolbox/files/FileForks.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <string>

#include "toolbox/files/FileCatalog.h"

using namespace toolbox::files;

namespace {

struct OpenFork {
  int fd;
  bool canRead;
  bool canWrite;
};

// Open forks keyed by reference number, in a function-local static so the table exists on first
// use; FSClose erases an entry, and its number is then free for reuse.
std::map<SInt16, OpenFork>& Forks() {
  static std::map<SInt16, OpenFork> forks;
  return forks;
}

OpenFork* Find(SInt16 refNum) {
  auto it = Forks().find(refNum);
  return it == Forks().end() ? nullptr : &it->second;
}

}  // namespace

OSErr FSpOpenDF(const FSSpec* spec, SInt8 permission, SInt16* refNum) {
  if (!spec || !refNum) return paramErr;
  *refNum = 0;
  std::string path;
  Item item;
  OSErr err = LocateSpec(*spec, path, item);
  if (err) return err;
  if (item.IsFolder()) return notAFileErr;
  bool read = permission == fsCurPerm || permission == fsRdPerm || permission == fsRdWrPerm;
  bool write = permission == fsCurPerm || permission == fsWrPerm || permission == fsRdWrPerm;
  // A locked item makes an explicit write request fail with the lock state's error, while
  // fsCurPerm instead drops to read-only access.
  if (write && (err = ItemLockState(item))) {
    if (permission != fsCurPerm) return err;
    write = false;
  }
  int flags = O_CLOEXEC | (read && write ? O_RDWR : write ? O_WRONLY : O_RDONLY);
  int fd = open(path.c_str(), flags);
  // The host may still refuse writing (permissions or a read-only file system); only fsCurPerm
  // retries read-only, and canWrite then records false.
  if (fd < 0 && permission == fsCurPerm && (errno == EACCES || errno == EROFS)) {
    write = false;
    fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  }
  if (fd < 0) return errno == EACCES ? permErr : ErrnoToOSErr(errno);
  // Takes the lowest free number from 1 upward: with forks 1 and 3 open, the new one gets 2. With
  // every number up to 0x7FFF taken, the descriptor is closed and tmfoErr returned.
  SInt16 n = 1;
  while (Forks().count(n)) {
    if (n == 0x7FFF) {
      close(fd);
      return tmfoErr;
    }
    ++n;
  }
  Forks()[n] = {fd, read, write};
  *refNum = n;
  return noErr;
}

OSErr FSRead(SInt16 refNum, SInt32* count, void* buffPtr) {
  OpenFork* f = Find(refNum);
  if (!f) return rfNumErr;
  if (!count || *count < 0 || (!buffPtr && *count)) return paramErr;
  if (!f->canRead) return permErr;
  SInt32 wanted = *count, got = 0;
  // read may return fewer bytes than asked, so it loops; EINTR retries, and any other error
  // returns ioErr with *count set to the bytes already read.
  while (got < wanted) {
    ssize_t n = read(f->fd, static_cast<char*>(buffPtr) + got, size_t(wanted - got));
    if (n < 0) {
      if (errno == EINTR) continue;
      *count = got;
      return ioErr;
    }
    if (n == 0) break;
    got += SInt32(n);
  }
  *count = got;
  // Ending short of the request reports eofErr with the real count: 10 asked with 4 bytes left
  // gives *count 4 and eofErr.
  return got < wanted ? eofErr : noErr;
}

OSErr FSWrite(SInt16 refNum, SInt32* count, const void* buffPtr) {
  OpenFork* f = Find(refNum);
  if (!f) return rfNumErr;
  if (!count || *count < 0 || (!buffPtr && *count)) return paramErr;
  if (!f->canWrite) return wrPermErr;
  SInt32 wanted = *count, done = 0;
  // write may also be partial, so it loops until everything is written; a full disk (ENOSPC)
  // becomes dskFulErr.
  while (done < wanted) {
    ssize_t n = write(f->fd, static_cast<const char*>(buffPtr) + done, size_t(wanted - done));
    if (n < 0) {
      if (errno == EINTR) continue;
      *count = done;
      return errno == ENOSPC ? dskFulErr : ioErr;
    }
    done += SInt32(n);
  }
  *count = done;
  return noErr;
}

OSErr FSClose(SInt16 refNum) {
  OpenFork* f = Find(refNum);
  if (!f) return rfNumErr;
  // The entry is erased even when close fails, so the number is released either way.
  int r = close(f->fd);
  Forks().erase(refNum);
  return r == 0 ? noErr : ioErr;
}

OSErr GetEOF(SInt16 refNum, SInt32* logEOF) {
  OpenFork* f = Find(refNum);
  if (!f) return rfNumErr;
  struct stat st;
  if (fstat(f->fd, &st) != 0) return ioErr;
  // Host sizes above 0x7FFFFFFF are clamped to it, because the classic end of file is a signed
  // 32-bit value.
  if (logEOF) *logEOF = SInt32(std::min<off_t>(st.st_size, 0x7FFFFFFF));
  return noErr;
}

OSErr SetEOF(SInt16 refNum, SInt32 logEOF) {
  OpenFork* f = Find(refNum);
  if (!f) return rfNumErr;
  if (logEOF < 0) return paramErr;
  if (!f->canWrite) return wrPermErr;
  return ftruncate(f->fd, logEOF) == 0 ? noErr : ErrnoToOSErr(errno);
}

OSErr GetFPos(SInt16 refNum, SInt32* filePos) {
  OpenFork* f = Find(refNum);
  if (!f) return rfNumErr;
  off_t p = lseek(f->fd, 0, SEEK_CUR);
  if (p < 0) return ioErr;
  if (filePos) *filePos = SInt32(p);
  return noErr;
}

OSErr SetFPos(SInt16 refNum, SInt16 posMode, SInt32 posOff) {
  OpenFork* f = Find(refNum);
  if (!f) return rfNumErr;
  struct stat st;
  if (fstat(f->fd, &st) != 0) return ioErr;
  off_t here = lseek(f->fd, 0, SEEK_CUR);
  // A posMode other than these three leaves the mark where it is.
  off_t to = posMode == fsFromStart ? posOff
             : posMode == fsFromLEOF ? st.st_size + posOff
             : posMode == fsFromMark ? here + posOff
                                     : here;
  if (to < 0) return posErr;
  // A target past the end is not an error on the host, so it is checked here: e.g. 120 in a
  // 100-byte file leaves the mark at 100.
  if (to > st.st_size) {
    lseek(f->fd, st.st_size, SEEK_SET);
    return eofErr;  // the mark stops at the end of the file
  }
  return lseek(f->fd, to, SEEK_SET) < 0 ? ioErr : noErr;
}
