#include "application/CAppleScript.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "framework/UDebugging.h"
#include "framework/UDesktop.h"
#include "toolbox/base/MacErrors.h"
#include "toolbox/base/MacRoman.h"
#include "toolbox/events/Events.h"
#include "toolbox/files/FileForks.h"
#include "toolbox/files/Files.h"
#include "toolbox/memory/MacMemory.h"
#include "toolbox/osa/Components.h"
#include "toolbox/osa/Finder.h"
#include "toolbox/windows/WindowScreen.h"

ComponentInstance CAppleScript::fScriptingComponent = nullptr;
SInt16 CAppleScript::fgLastError = 0;
Str255 CAppleScript::fgLastErrorStr = {0};
SInt16 CAppleScript::fgStartPos = 0;
SInt16 CAppleScript::fgEndPos = 0;

namespace {

// Messages of this length or more are not kept: the length byte could not hold them.
constexpr Size kLongestMessage = 254;

constexpr OSType kTextFileType = FourCC("TEXT");
constexpr OSType kCompiledScriptFileType = FourCC("osas");
constexpr ExceptionCode kNotAScriptFile = -1;

// How often a running script lets the host deliver its input, and shows the screen.
constexpr auto kActiveInterval = std::chrono::milliseconds(8);

// The active procedure of the program's scripts: the host's input keeps flowing, the
// screen is shown once per tick (at most every kActiveInterval), and Command-period or
// Escape stops the script. On the virtual clock (headless runs) the host's input is taken
// at every call, so that the host's script goes on at its own pace. It runs inside the
// script's call: nothing may be thrown out of it.
OSErr KeepProgramAlive(SRefCon) {
  static std::chrono::steady_clock::time_point lastPump, lastShown;
  static UInt32 lastShownTick = 0;
  try {
    const auto now = std::chrono::steady_clock::now();
    if (!toolbox::events::IsVirtualClock() && now - lastPump < kActiveInterval) return noErr;
    lastPump = now;
    const bool cancel = CheckEventQueueForUserCancel();
    const UInt32 tick = TickCount();
    if (tick != lastShownTick && now - lastShown >= kActiveInterval) {
      lastShownTick = tick;
      lastShown = now;
      toolbox::windows::PresentScreen();
    }
    return cancel ? userCanceledErr : noErr;
  } catch (...) {
    return noErr;
  }
}

// Whether the bytes are well-formed UTF-8 (no overlong forms, surrogates or code points
// past U+10FFFF).
bool IsUTF8(std::string_view bytes) {
  std::size_t i = 0;
  while (i < bytes.size()) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    if (b < 0x80) {
      ++i;
      continue;
    }
    std::size_t length = 0;
    char32_t code = 0;
    if (b >= 0xC2 && b <= 0xDF) {
      length = 2;
      code = b & 0x1F;
    } else if (b >= 0xE0 && b <= 0xEF) {
      length = 3;
      code = b & 0x0F;
    } else if (b >= 0xF0 && b <= 0xF4) {
      length = 4;
      code = b & 0x07;
    } else {
      return false;
    }
    if (bytes.size() - i < length) return false;
    for (std::size_t k = 1; k < length; ++k) {
      const auto c = static_cast<unsigned char>(bytes[i + k]);
      if ((c & 0xC0) != 0x80) return false;
      code = (code << 6) | (c & 0x3F);
    }
    if ((length == 3 && code < 0x800) || (length == 4 && code < 0x10000) || code > 0x10FFFF ||
        (code >= 0xD800 && code <= 0xDFFF))
      return false;
    i += length;
  }
  return true;
}

// The file's data fork whole, in a new handle; null when it is empty or cannot be read.
// A fork larger than kLargestScriptFile is not read: *tooLarge tells.
Handle ReadDataFork(const FSSpec& file, bool* tooLarge) {
  *tooLarge = false;
  SInt16 refNum = 0;
  if (FSpOpenDF(&file, fsRdPerm, &refNum) != noErr) return nullptr;
  SInt32 length = 0;
  Handle data = nullptr;
  if (GetEOF(refNum, &length) == noErr && length > kLargestScriptFile) {
    *tooLarge = true;
  } else if (length > 0) {
    data = NewHandle(length);
    SInt32 count = length;
    if (data && (FSRead(refNum, &count, *data) != noErr || count != length)) {
      DisposeHandle(data);
      data = nullptr;
    }
  }
  FSClose(refNum);
  return data;
}

}  // namespace

void CAppleScript::ClearLastError() {
  fgLastError = 0;
  fgLastErrorStr[0] = 0;
}

void CAppleScript::Initialize() {
  // The scripts' requests to the Finder need the Finder's receiver.
  toolbox::osa::InstallFinder();
  if (fScriptingComponent) return;
  ComponentInstance component = OpenDefaultComponent(kOSAComponentType, kAppleScriptSubtype);
  ThrowIfNil_(component);
  OSAError err = ASInit(component, kOSAModeNull, 0, 0, 0, 0, 0, 0);
  if (err == noErr) err = OSASetActiveProc(component, KeepProgramAlive, nullptr);
  if (err != noErr) {
    CloseComponent(component);
    Throw_(err);
  }
  fScriptingComponent = component;
}

CAppleScript::CAppleScript(const char* text, int mode) : mMode(static_cast<SInt16>(mode)) {
  AEInitializeDesc(&mSource);
  try {
    ClearLastError();
    Initialize();
    ThrowIfNil_(text);
    ThrowIfOSErr_(AECreateDesc(typeChar, text, static_cast<Size>(std::strlen(text)), &mSource));
    // The compile error's details are not fetched here: these texts are the program's own.
    ThrowIfOSErr_(OSACompile(fScriptingComponent, &mSource, mMode, &mScript));
  } catch (...) {
    Release();  // no destructor runs for an object that was never made
    throw;
  }
}

CAppleScript::CAppleScript(const FSSpec& file, int mode) : mMode(static_cast<SInt16>(mode)) {
  AEInitializeDesc(&mSource);
  try {
    LoadFile(file);
  } catch (...) {
    Release();
    throw;
  }
}

void CAppleScript::LoadFile(const FSSpec& file) {
  ClearLastError();
  Initialize();
  FInfo info;
  ThrowIfOSErr_(FSpGetFInfo(&file, &info));
  ClearLastError();
  fgStartPos = 0;
  fgEndPos = 0;

  bool tooLarge = false;
  if (info.fdType == kTextFileType) {
    Handle text = ReadDataFork(file, &tooLarge);
    if (tooLarge) RefuseLargeFile();
    ThrowIfNil_(text);
    // A text in UTF-8 is read as such; any other is Mac Roman.
    const Size size = GetHandleSize(text);
    const bool utf8 = IsUTF8(std::string_view(*text, static_cast<std::size_t>(size)));
    const OSErr made = AECreateDesc(utf8 ? typeUTF8Text : typeChar, *text, size, &mSource);
    DisposeHandle(text);
    ThrowIfOSErr_(made);
    ThrowIfOSErr_(OSALoad(fScriptingComponent, &mSource, kOSAModeNull, &mScript));
    const OSAError err = OSACompile(fScriptingComponent, &mSource, mMode, &mScript);
    if (err != noErr) {
      GetAppleScriptError();
      Throw_(err);
    }
  } else if (info.fdType == kCompiledScriptFileType) {
    // Files here have no resource fork: a compiled script is its data fork.
    Handle data = ReadDataFork(file, &tooLarge);
    if (tooLarge) RefuseLargeFile();
    ThrowIfNil_(data);
    AEDesc stored;
    OSAError err = AECreateDesc(typeOSAGenericStorage, *data, GetHandleSize(data), &stored);
    DisposeHandle(data);
    ThrowIfOSErr_(err);
    err = OSALoad(fScriptingComponent, &stored, kOSAModeNull, &mScript);
    AEDisposeDesc(&stored);
    // Loading compiles the stored source again; when that fails the details are there.
    if (err == errOSAScriptError) GetAppleScriptError();
    ThrowIfOSErr_(err);
  } else {
    Throw_(kNotAScriptFile);
  }
}

void CAppleScript::RefuseLargeFile() {
  static const std::string message = "The script file is larger than " +
                                     std::to_string(kLargestScriptFile >> 20) + " MB.";
  fgLastError = memFullErr;
  fgLastErrorStr[0] = static_cast<unsigned char>(message.size());
  std::memcpy(fgLastErrorStr + 1, message.data(), message.size());
  std::printf("Script error %i. '%s'\n", int{memFullErr}, message.c_str());
  std::fflush(stdout);
  Throw_(memFullErr);
}

CAppleScript::~CAppleScript() { Release(); }

void CAppleScript::Release() {
  AEDisposeDesc(&mSource);
  if (fScriptingComponent) {
    if (mScript != kOSANullScript) OSADispose(fScriptingComponent, mScript);
    if (mResult != kOSANullScript) OSADispose(fScriptingComponent, mResult);
  }
  mScript = kOSANullScript;
  mResult = kOSANullScript;
}

void CAppleScript::SetTextProperty(const char* name, const char* utf8Value) {
  ThrowIfNil_(fScriptingComponent);
  AEDesc value, variable;
  ThrowIfOSErr_(AECreateDesc(typeUTF8Text, utf8Value, static_cast<Size>(std::strlen(utf8Value)), &value));
  OSAID valueID = kOSANullScript;
  OSAError err = OSACoerceFromDesc(fScriptingComponent, &value, kOSAModeNull, &valueID);
  AEDisposeDesc(&value);
  ThrowIfOSErr_(err);
  err = AECreateDesc(typeChar, name, static_cast<Size>(std::strlen(name)), &variable);
  if (err == noErr) {
    err = OSASetProperty(fScriptingComponent, kOSAModeNull, mScript, &variable, valueID);
    AEDisposeDesc(&variable);
  }
  OSADispose(fScriptingComponent, valueID);
  ThrowIfOSErr_(err);
}

OSAError CAppleScript::Execute() {
  ClearLastError();
  ThrowIfNil_(fScriptingComponent);
  if (mResult != kOSANullScript) {
    OSADispose(fScriptingComponent, mResult);
    mResult = kOSANullScript;
  }
  // A script that may interact may bring another program to the front: the program's
  // windows let go of their activation for the run.
  const bool interacts = mMode != kScriptModeNeverInteract;
  if (interacts) UDesktop::Deactivate();
  const OSAError err = OSAExecute(fScriptingComponent, mScript, kOSANullScript, mMode, &mResult);
  if (interacts) UDesktop::Activate();
  if (err != noErr) {
    GetAppleScriptError();
    Throw_(err);
  }
  return err;
}

OSErr CAppleScript::GetAppleScriptError() {
  ComponentInstance component = fScriptingComponent;
  AEDesc desc;
  SInt16 number = 0;
  OSErr err = OSAScriptError(component, kOSAErrorNumber, typeSInt16, &desc);
  if (err != noErr) return err;
  AEGetDescData(&desc, &number, sizeof number);
  err = AEDisposeDesc(&desc);

  Str255 message = {0};
  if (OSAScriptError(component, kOSAErrorMessage, typeChar, &desc) == noErr) {
    const Size length = AEGetDescDataSize(&desc);
    if (length >= 1 && length <= kLongestMessage) {
      message[0] = static_cast<unsigned char>(length);
      AEGetDescData(&desc, message + 1, length);
    }
    err = AEDisposeDesc(&desc);
  }

  if (OSAScriptError(component, kOSAErrorRange, typeOSAErrorRange, &desc) == noErr) {
    AERecord range;
    if (AECoerceDesc(&desc, typeAERecord, &range) == noErr) {
      DescType type;
      Size size;
      AEGetKeyPtr(&range, keyOSASourceStart, typeSInt16, &type, &fgStartPos, sizeof fgStartPos, &size);
      AEGetKeyPtr(&range, keyOSASourceEnd, typeSInt16, &type, &fgEndPos, sizeof fgEndPos, &size);
      AEDisposeDesc(&range);
    }
    err = AEDisposeDesc(&desc);
  }

  // The message is Mac Roman inside the program and UTF-8 on the host's standard output.
  const std::string shown = toolbox::text::MacRomanToUTF8(
      std::string(reinterpret_cast<const char*>(message + 1), message[0]));
  std::printf("Script error %i. '%s'\n", int{number}, shown.c_str());
  std::fflush(stdout);

  fgLastError = number;
  std::memcpy(fgLastErrorStr, message, std::size_t{message[0]} + 1);
  return err;
}
