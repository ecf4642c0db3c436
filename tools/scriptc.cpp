// scriptc: turns a script text into a compiled script file for the Scripts menu.
//
//   scriptc SOURCE OUTPUT
//
// The text (UTF-8) is compiled by the program's own script component, so a syntax error is
// reported here, with its line, and no file is written. The output is written under a
// temporary name beside it and renamed into place, so a failed write leaves no half file.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "toolbox/appleevents/AEDataModel.h"
#include "toolbox/osa/OSA.h"
#include "toolbox/osa/ScriptData.h"

namespace {

// Prints to the given stream and returns the status, so callers can end main with one return: help
// goes to stdout with 0, misuse to stderr with 2.
int Usage(std::ostream& out, int status) {
  out << "usage: scriptc SOURCE OUTPUT\n"
         "Compiles the script text SOURCE (UTF-8) and writes the compiled script file\n"
         "OUTPUT, which the Scripts menu lists (name it NAME.scpt; the menu hides the\n"
         "suffix). Exits 1 with the error and its line when the text does not compile.\n";
  return status;
}

// Sizes the string from the descriptor's data size and copies into it; when there is no data, it
// skips the copy and returns an empty string.
std::string DescBytes(const AEDesc& desc) {
  std::string bytes(static_cast<std::size_t>(AEGetDescDataSize(&desc)), '\0');
  if (!bytes.empty()) AEGetDescData(&desc, bytes.data(), static_cast<Size>(bytes.size()));
  return bytes;
}

// The message and line of the component's last script error.
std::string ErrorText(ComponentInstance component, const std::string& source) {
  // This fallback stays when the component gives no message.
  std::string text = "the script does not compile";
  AEDesc message;
  if (OSAScriptError(component, kOSAErrorMessage, typeUTF8Text, &message) == noErr) {
    text = DescBytes(message);
    AEDisposeDesc(&message);
  }
  AEDesc range;
  // The error range holds the offset where the error starts; the line is one more than the number
  // of newlines before it. For example, in "a\nb\nc" an offset of 4 has two newlines before it, so
  // the line is 3.
  if (OSAScriptError(component, kOSAErrorRange, typeOSAErrorRange, &range) == noErr) {
    AERecord record = range;
    SInt16 start = 0;
    DescType type;
    Size size;
    if (AEGetKeyPtr(&record, keyOSASourceStart, typeSInt16, &type, &start, sizeof start,
                    &size) == noErr && start >= 0) {
      // The offset is clamped to the source length so the count never reads past the end; a
      // negative offset leaves the text without a line prefix.
      const std::size_t upTo = std::min<std::size_t>(static_cast<std::size_t>(start),
                                                     source.size());
      const long line = 1 + static_cast<long>(std::count(source.begin(),
                                                         source.begin() + upTo, '\n'));
      text = "line " + std::to_string(line) + ": " + text;
    }
    AEDisposeDesc(&range);
  }
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  // Help is recognised only as the sole argument.
  if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0))
    return Usage(std::cout, 0);
  // Any other argument count, or an argument starting with '-', is a usage error.
  if (argc != 3 || argv[1][0] == '-' || argv[2][0] == '-') return Usage(std::cerr, 2);

  // Binary mode passes the bytes to the compiler unchanged, so the offsets in an error range match
  // this text.
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::cerr << "scriptc: cannot read " << argv[1] << ": " << std::strerror(errno) << "\n";
    return 1;
  }
  std::ostringstream text;
  text << in.rdbuf();
  const std::string source = text.str();

  ComponentInstance component = OpenDefaultComponent(kOSAComponentType, kAppleScriptSubtype);
  if (!component || ASInit(component, kOSAModeNull, 0, 0, 0, 0, 0, 0) != noErr) {
    std::cerr << "scriptc: the script component did not open\n";
    return 1;
  }
  AEDesc sourceDesc;
  AECreateDesc(typeUTF8Text, source.data(), static_cast<Size>(source.size()), &sourceDesc);
  OSAID script = kOSANullScript;
  const OSAError compiled = OSACompile(component, &sourceDesc, kOSAModeNull, &script);
  AEDisposeDesc(&sourceDesc);
  // ErrorText reads the error from the component, so it must run before CloseComponent.
  if (compiled != noErr) {
    std::cerr << "scriptc: " << argv[1] << ": " << ErrorText(component, source) << "\n";
    CloseComponent(component);
    return 1;
  }
  AEDesc stored;
  const OSAError storedErr = OSAStore(component, script, typeOSAGenericStorage, kOSAModeNull,
                                      &stored);
  // The script and component are released whether or not storing worked; after this only the
  // stored descriptor is held.
  OSADispose(component, script);
  CloseComponent(component);
  if (storedErr != noErr) {
    std::cerr << "scriptc: the compiled script could not be stored (error " << storedErr
              << ")\n";
    return 1;
  }
  const std::string data = DescBytes(stored);
  AEDisposeDesc(&stored);

  const std::string output = argv[2];
  // The temporary file sits beside the output, so the rename stays in one directory.
  const std::string temporary = output + ".part";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    // The signature is written before the stored bytes, and sizeof writes the whole array.
    out.write(toolbox::osa::kScriptFileSignature, sizeof toolbox::osa::kScriptFileSignature);
    out.write(data.data(), static_cast<std::streamsize>(data.size()));
    // Closing before the check makes a failed flush count as a failed write.
    out.close();
    if (!out) {
      std::cerr << "scriptc: cannot write " << temporary << "\n";
      std::remove(temporary.c_str());
      return 1;
    }
  }
  // The output name appears only after the whole file has been written; if the rename fails, the
  // temporary file is removed.
  if (std::rename(temporary.c_str(), output.c_str()) != 0) {
    std::cerr << "scriptc: cannot write " << output << ": " << std::strerror(errno) << "\n";
    std::remove(temporary.c_str());
    return 1;
  }
  return 0;
}
