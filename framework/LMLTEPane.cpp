#include "framework/LMLTEPane.h"

LMLTEPane::LMLTEPane(LStream* stream) : LTextEditView(stream) {}

// The engine needs nothing set up here; the calls are kept so the application's start and
// end read as they do with any text engine, and so tests can see them.
void LMLTEPane::Initialize() {
  sInitialized = true;
  ++sInitializeCount;
}

void LMLTEPane::Terminate() {
  sInitialized = false;
  ++sTerminateCount;
}
