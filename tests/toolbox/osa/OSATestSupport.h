// A script component per test, and helpers that compile, run and read the last error.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "toolbox/appleevents/AppleEvents.h"
#include "toolbox/base/MacErrors.h"
#include "toolbox/osa/OSA.h"

namespace osatest {

// Builds a descriptor of the given type holding the string's bytes. The caller owns the result and
// must dispose of it. The result of AECreateDesc is not checked.
inline AEDesc TextDesc(const std::string& text, DescType type = typeChar) {
  AEDesc d;
  AECreateDesc(type, text.data(), static_cast<Size>(text.size()), &d);
  return d;
}

// Sizes the string from AEGetDescDataSize and copies the whole data in. For an empty descriptor it
// returns "" and AEGetDescData is never called.
inline std::string DescText(const AEDesc& d) {
  std::string s(static_cast<std::size_t>(AEGetDescDataSize(&d)), '\0');
  if (!s.empty()) AEGetDescData(&d, s.data(), static_cast<Size>(s.size()));
  return s;
}

// Error() fills this in part by part. Any part the component cannot give keeps its default: number
// 0, an empty message, and -1 for both ends of the source range.
struct LastError {
  SInt16 number = 0;
  std::string message;
  SInt16 start = -1;
  SInt16 end = -1;
};

// An active procedure that answers userCanceledErr from its `after`th call on.
struct Canceller {
  int calls = 0;
  int after = 3;
  // refCon must point at a Canceller that lives as long as the component may call it.
  static OSErr Proc(SRefCon refCon) {
    auto* self = static_cast<Canceller*>(refCon);
    // Every call is counted. With after 3, calls one and two return noErr, and the third and each
    // later call return userCanceledErr.
    return ++self->calls >= self->after ? userCanceledErr : noErr;
  }
};

class ComponentTest : public testing::Test {
 protected:
  // Each test gets a fresh component that is opened and initialised here. An ASSERT failing in
  // SetUp ends the test before its body runs.
  void SetUp() override {
    mComponent = OpenDefaultComponent(kOSAComponentType, kAppleScriptSubtype);
    ASSERT_NE(mComponent, nullptr);
    ASSERT_EQ(ASInit(mComponent, 0, 0, 0, 0, 0, 0, 0), noErr);
  }
  void TearDown() override { EXPECT_EQ(CloseComponent(mComponent), noErr); }

  // The temporary source descriptor is disposed whatever OSACompile returns. The caller disposes
  // of the compiled id.
  OSAError Compile(const std::string& text, OSAID* id, DescType type = typeChar) {
    AEDesc d = TextDesc(text, type);
    const OSAError err = OSACompile(mComponent, &d, kOSAModeNull, id);
    AEDisposeDesc(&d);
    return err;
  }

  // Compiles and runs; the result as text ("" for none).
  OSAError Run(const std::string& text, std::string* result = nullptr, SInt32 mode = kOSAModeNull) {
    OSAID script = kOSANullScript;
    OSAError err = Compile(text, &script);
    if (err != noErr) return err;
    OSAID value = kOSANullScript;
    // The error from execution is what Run returns, even if a value was also produced.
    err = OSAExecute(mComponent, script, kOSANullScript, mode, &value);
    if (result) {
      result->clear();
      AEDesc d;
      // A null value, or a value that cannot become UTF-8 text, leaves *result empty.
      if (value != kOSANullScript && OSACoerceToDesc(mComponent, value, typeUTF8Text, 0, &d) == noErr) {
        *result = DescText(d);
        AEDisposeDesc(&d);
      }
    }
    // Both ids are disposed on the failure path too. value may still be kOSANullScript here.
    OSADispose(mComponent, value);
    OSADispose(mComponent, script);
    return err;
  }

  // The number, message and range are asked for separately, so a failure in one does not lose the
  // others.
  LastError Error() {
    LastError e;
    AEDesc d;
    if (OSAScriptError(mComponent, kOSAErrorNumber, typeSInt16, &d) == noErr) {
      AEGetDescData(&d, &e.number, sizeof e.number);
      AEDisposeDesc(&d);
    }
    if (OSAScriptError(mComponent, kOSAErrorMessage, typeChar, &d) == noErr) {
      e.message = DescText(d);
      AEDisposeDesc(&d);
    }
    // The range comes as its own descriptor type. It is coerced to a record so its start and end
    // keys can be read as 16-bit integers.
    if (OSAScriptError(mComponent, kOSAErrorRange, typeOSAErrorRange, &d) == noErr) {
      AERecord r;
      if (AECoerceDesc(&d, typeAERecord, &r) == noErr) {
        DescType t;
        Size n;
        AEGetKeyPtr(&r, keyOSASourceStart, typeSInt16, &t, &e.start, sizeof e.start, &n);
        AEGetKeyPtr(&r, keyOSASourceEnd, typeSInt16, &t, &e.end, sizeof e.end, &n);
        AEDisposeDesc(&r);
      }
      AEDisposeDesc(&d);
    }
    return e;
  }

  // Set in SetUp and closed in TearDown.
  ComponentInstance mComponent = nullptr;
};

}  // namespace osatest
