// A document shown in one window, and the lookup of a window's document.
#pragma once

#include "framework/LDocument.h"

class LWindow;

class LSingleDoc : public LDocument {
 public:
  using LDocument::LDocument;

  // The first document of the class-wide list whose window is `window`; nil when none
  // (always, while the program makes no document).
  static LDocument* FindLWindowDocument(const LWindow* window);
  // Whether the window's document has a sheet up; false without a document.
  static Boolean DocumentHasSheetUp(const LWindow* window);
};
