// A script of the script component: made from a text or a script file (a text file in
// UTF-8 when it is valid UTF-8, else Mac Roman; no file over 16 MB), run once or more,
// destroyed by its user. While a script runs, the host's input keeps flowing, the screen
// is shown, and Command-period or Escape stops it (error -128, "User canceled."). The details of the last script error are kept class-wide and
// printed on standard output. Failures are thrown through the framework's DebugThrow:
// 'nilP' for a missing object, otherwise the toolbox or script component's error code.
#pragma once

#include "toolbox/appleevents/AEDataModel.h"
#include "toolbox/base/MacTypes.h"
#include "toolbox/osa/OSA.h"

struct FSSpec;

class CAppleScript {
 public:
  CAppleScript(const char* text, int mode);
  CAppleScript(const FSSpec& file, int mode);
  ~CAppleScript();
  CAppleScript(const CAppleScript&) = delete;
  CAppleScript& operator=(const CAppleScript&) = delete;

  // Runs the script once; 0 when it returns (a failure is thrown).
  OSAError Execute();

  // Sets a global variable of the script to a text before it runs (UTF-8), so that a value
  // such as a path reaches the script without becoming part of its text.
  void SetTextProperty(const char* name, const char* utf8Value);

  static void Initialize();
  // Fetches, prints and keeps the details of the component's last error.
  static OSErr GetAppleScriptError();

  static ComponentInstance fScriptingComponent;
  static SInt16 fgLastError;
  static Str255 fgLastErrorStr;
  static SInt16 fgStartPos;
  static SInt16 fgEndPos;

  OSAID GetScriptID() const { return mScript; }
  OSAID GetResultID() const { return mResult; }

 private:
  static void ClearLastError();
  // Records and prints the refusal of a script file over kLargestScriptFile, and throws.
  [[noreturn]] static void RefuseLargeFile();
  void LoadFile(const FSSpec& file);
  void Release();

  AEDesc mSource;
  OSAID mScript = kOSANullScript;
  OSAID mResult = kOSANullScript;
  SInt16 mMode;
};

// Script files larger than this are refused before anything is read.
inline constexpr SInt32 kLargestScriptFile = SInt32{16} << 20;

// The mode that never lets a script interact: the program's windows stay active for it.
inline constexpr SInt16 kScriptModeNeverInteract = 16;
