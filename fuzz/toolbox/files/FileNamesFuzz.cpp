// File names and alias records from outside: the Mac Roman and UTF-8 conversions, the
// FSSpec names of host names, and the resolution of names and alias records in a folder of
// the fuzzer's own. Nothing here creates, changes or removes a file: only lookups.
//
// Input: a mode byte, then the bytes of that mode.
//   0  Mac Roman text: to UTF-8 and back gives the same bytes
//   1  UTF-8 text: to Mac Roman, then through UTF-8 again, gives the same Mac Roman
//   2  a host name (4 bytes of item number first): its FSSpec name fits 63 bytes; the
//      Unicode name round trip; the name looked up in the folder
//   3  an FSSpec name (Mac Roman) made into an FSSpec in the folder and resolved
//   4  alias record bytes: the path they hold, and the record resolved
//   5  an FSSpec record as another program hands one over (a dropped 'hfs ' flavour): a
//      flag byte (bit 0: in the fuzzer's folder), volume (2 bytes), parent (4), the name
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "toolbox/base/MacRoman.h"
#include "toolbox/files/Aliases.h"
#include "toolbox/files/FileCatalog.h"
#include "toolbox/files/Files.h"
#include "toolbox/memory/MacMemory.h"

namespace {

using namespace toolbox::files;

// A folder with a few items whose names need care: accents, a colon, a name too long for an
// FSSpec, a folder, and an alias file (symbolic link) to one of them. Removed at exit; its
// path is never destroyed, so the exit handler can still read it.
const std::string& Folder() {
  static const std::string& folder = *new std::string([] {
    char templ[] = "/tmp/zfuzz-namesXXXXXX";
    std::string dir = mkdtemp(templ);
    for (const char* name : {"Résumé.txt", "a:b", "plain",
                             "a name much longer than sixty-three bytes, as host file systems allow it.txt"})
      std::ofstream(dir + "/" + name) << "x";
    mkdir((dir + "/Folder é").c_str(), 0755);
    std::ofstream(dir + "/Folder é/inner") << "y";
    symlink((dir + "/plain").c_str(), (dir + "/alias to plain").c_str());
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(Folder(), ec);
    });
    return dir;
  }());
  return folder;
}

void Check(bool ok) {
  if (!ok) std::abort();
}

void ResolveSpec(const FSSpec& spec) {
  FSRef ref;
  if (FSpMakeFSRef(&spec, &ref) == noErr) {
    FSSpec back;
    if (FSRefMakeFSSpec(&ref, &back) == noErr) EqualFSSpec(spec, back);
    std::string path;
    PathOfRef(ref, path);
    Boolean isFolder = false, wasAliased = false;
    FSResolveAliasFile(&ref, true, &isFolder, &wasAliased);
  }
  std::string path;
  PathOfSpec(spec, path);
  FInfo info;
  FSpGetFInfo(&spec, &info);
  AliasHandle alias = nullptr;
  if (NewAliasMinimal(&spec, &alias) == noErr && alias) {
    FSSpec target;
    Boolean changed = false;
    ResolveAlias(nullptr, alias, &target, &changed);
    DisposeHandle(reinterpret_cast<Handle>(alias));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 || size > 4096) return 0;
  const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  FSSpec folderSpec;
  if (SpecOfPath(Folder(), folderSpec) != noErr) std::abort();
  SInt32 folderID = 0;
  {
    FSRef ref;
    FSCatalogInfo info;
    if (FSpMakeFSRef(&folderSpec, &ref) != noErr ||
        FSGetCatalogInfo(&ref, kFSCatInfoNodeID, &info, nullptr, nullptr, nullptr) != noErr)
      std::abort();
    folderID = SInt32(info.nodeID);
  }
  switch (data[0] % 6) {
    case 0: {
      const std::string utf8 = toolbox::text::MacRomanToUTF8(bytes);
      Check(toolbox::text::UTF8ToMacRoman(utf8) == bytes);
      break;
    }
    case 1: {
      const std::string macRoman = toolbox::text::UTF8ToMacRoman(bytes);
      Check(toolbox::text::UTF8ToMacRoman(toolbox::text::MacRomanToUTF8(macRoman)) == macRoman);
      break;
    }
    case 2: {
      if (bytes.size() < 4) break;
      const UInt32 node = (UInt32(UInt8(bytes[0])) << 24) | (UInt32(UInt8(bytes[1])) << 16) |
                          (UInt32(UInt8(bytes[2])) << 8) | UInt32(UInt8(bytes[3]));
      const std::string host = bytes.substr(4);
      const std::string specName = SpecNameOfHostName(host, node);
      Check(specName.size() <= 63);
      HostNameOfSpecName(specName);
      HFSUniStr255 uni;
      HostNameToUnicode(host, &uni);
      Check(uni.length <= 255);
      UnicodeToHostName(uni.unicode, uni.length);
      Item folder, item;
      if (ItemAtPath(Folder(), folder)) FindEntry(folder, specName, item);
      break;
    }
    case 3: {
      Str255 name;
      toolbox::text::StringToPascal(bytes, name);
      FSSpec spec;
      const OSErr err = FSMakeFSSpec(folderSpec.vRefNum, folderID, name, &spec);
      if (err == noErr || err == fnfErr) {
        Check(spec.name[0] <= 63);
        ResolveSpec(spec);
      }
      break;
    }
    case 4: {
      std::string path;
      AliasRecordPath(bytes.data(), bytes.size(), path);
      Handle h = NewHandle(Size(bytes.size()));
      if (!h) break;
      if (!bytes.empty()) std::memcpy(*h, bytes.data(), bytes.size());
      FSSpec target;
      Boolean changed = false;
      ResolveAlias(nullptr, reinterpret_cast<AliasHandle>(h), &target, &changed);
      FSRef ref;
      FSResolveAlias(nullptr, reinterpret_cast<AliasHandle>(h), &ref, &changed);
      DisposeHandle(h);
      break;
    }
    case 5: {
      if (bytes.size() < 7) break;
      FSSpec spec;
      spec.vRefNum = SInt16((UInt8(bytes[1]) << 8) | UInt8(bytes[2]));
      spec.parID = SInt32((UInt32(UInt8(bytes[3])) << 24) | (UInt32(UInt8(bytes[4])) << 16) |
                          (UInt32(UInt8(bytes[5])) << 8) | UInt32(UInt8(bytes[6])));
      if (bytes[0] & 1) {
        spec.vRefNum = folderSpec.vRefNum;
        spec.parID = folderID;
      }
      // The name field holds 63 bytes, but its length byte may claim up to 255, as a
      // record read from outside can: readers must stay within the field.
      const std::string name = bytes.substr(7, 63);
      spec.name[0] = UInt8(std::min<std::size_t>(bytes.size() - 7, 255));
      std::memcpy(spec.name + 1, name.data(), name.size());
      std::string path;
      Item item;
      LocateSpec(spec, path, item);
      EqualFSSpec(spec, folderSpec);
      ResolveSpec(spec);
      break;
    }
  }
  return 0;
}
