// The multilingual text pane: a multi-line text view of the framework's own text engine
// (TextEdit here). The application starts and ends the engine once with Initialize and
// Terminate, around every pane's life.
#pragma once

#include "framework/LTextEditView.h"

class LMLTEPane : public LTextEditView {
 public:
  inline static constexpr ClassIDT class_ID = FourCC("mlte");

  using LTextEditView::LTextEditView;
  explicit LMLTEPane(LStream* stream);

  static void Initialize();
  static void Terminate();
  static Boolean IsInitialized() { return sInitialized; }
  static int InitializeCount() { return sInitializeCount; }
  static int TerminateCount() { return sTerminateCount; }

 private:
  static inline Boolean sInitialized = false;
  static inline int sInitializeCount = 0;
  static inline int sTerminateCount = 0;
};
