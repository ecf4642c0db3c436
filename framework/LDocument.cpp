/*
 * Keeps the class-wide document list in step with document lifetimes: the constructor appends, the
 * destructor erases the entry, and CloseDocument deletes the object.
 */
#include "framework/LDocument.h"

#include <algorithm>

std::vector<LDocument*> LDocument::sDocumentList;

LDocument::LDocument(LCommander* superCommander)
    : LCommander(superCommander ? superCommander : LCommander::GetDefaultCommander()) {
  sDocumentList.push_back(this);
}

LDocument::~LDocument() {
  sDocumentList.erase(std::remove(sDocumentList.begin(), sDocumentList.end(), this),
                      sDocumentList.end());
}

void LDocument::CloseDocument() { delete this; }
