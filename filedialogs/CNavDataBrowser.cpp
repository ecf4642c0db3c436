/*
 * Gives the file browser a second class ID: registration maps that ID to a creator that builds the
 * same browser from the stream with its usual implementation.
 */
#include "filedialogs/CNavDataBrowser.h"

#include "framework/URegistrar.h"

CNavDataBrowser::CNavDataBrowser(LStream* stream, ClassIDT impID)
    : LDataNAVBrowser(stream, impID) {}

CNavDataBrowser::~CNavDataBrowser() = default;

void CNavDataBrowser::RegisterClass(ClassIDT id) {
  URegistrar::RegisterCreator(
      id,
      [id](LStream* stream, ClassIDT) {
        // The ID passed in names the built object; the implementation stays imp_class_ID.
        return SStreamObject::Of(new CNavDataBrowser(stream, imp_class_ID), id);
      },
      imp_class_ID);
}

void CNavDataBrowser::FinishCreateSelf() { LDataNAVBrowser::FinishCreateSelf(); }
