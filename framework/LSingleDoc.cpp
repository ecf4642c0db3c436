/*
 * Maps a window to its document by scanning LDocument::sDocumentList, then reports that document's
 * sheet flag.
 */
#include "framework/LSingleDoc.h"

LDocument* LSingleDoc::FindLWindowDocument(const LWindow* window) {
  if (!window) return nullptr;
  // If two documents share a window, the first one in the list wins.
  for (LDocument* document : LDocument::sDocumentList)
    if (document->mDocumentWindow == window) return document;
  return nullptr;
}

Boolean LSingleDoc::DocumentHasSheetUp(const LWindow* window) {
  const LDocument* document = FindLWindowDocument(window);
  return document && document->mSheetUp != 0;
}
