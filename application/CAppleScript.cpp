#include "application/CAppleScript.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "framework/UDebugging.h"
#include "framework/UDesktop.h"
#include "toolbox/base/MacRoman.h"
#include "toolbox/files/FileForks.h"
#include "toolbox/files/Files.h"
#include "toolbox/memory/MacMemory.h"
#include "toolbox/osa/Components.h"
#include "toolbox/osa/Finder.h"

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

// The file's data fork whole, in a new handle; null when it is empty or cannot be read.
Handle ReadDataFork(const FSSpec& file) {
  SInt16 refNum = 0;
  if (FSpOpenDF(&file, fsRdPerm, &refNum) != noErr) return nullptr;
  SInt32 length = 0;
  Handle data = nullptr;
  if (GetEOF(refNum, &length) == noErr && length > 0) {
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
  const OSAError err = ASInit(component, kOSAModeNull, 0, 0, 0, 0, 0, 0);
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

  if (info.fdType == kTextFileType) {
    Handle text = ReadDataFork(file);
    ThrowIfNil_(text);
    const OSErr made = AECreateDesc(typeChar, *text, GetHandleSize(text), &mSource);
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
    Handle data = ReadDataFork(file);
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
