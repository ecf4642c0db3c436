// A document: the commander that holds a file's contents and writes them, shown in a
// window. Every document is in the class-wide list from its construction to its
// destruction, in the order they were made; the window layer and the file dialogs find a
// window's document there (LSingleDoc::FindLWindowDocument).
//
// The program itself makes no document; the base class answers as a document without a
// file, and the callers' rules hold for any subclass.
#pragma once

#include <vector>

#include "framework/LCommander.h"
#include "toolbox/files/Files.h"

class LWindow;

class LDocument : public LCommander {
 public:
  explicit LDocument(LCommander* superCommander = nullptr);
  ~LDocument() override;

  // Closes the document (and its window); the base class deletes the document.
  virtual void CloseDocument();
  // Whether the document has a file of its own to save into.
  virtual Boolean HasFile() const { return false; }
  // A save under a new name is needed: the document asks for the file.
  virtual void AskForFile(FSSpec& ioSpec, Boolean recordIt) {}
  // Writes the document into the file just created (`spec`) of type `fileType`.
  virtual void SaveIntoFile(FSSpec& spec, OSType fileType) {}
  virtual void SaveInPlace() {}
  virtual void RevertToSaved() {}

  // Every document, in the order they were made.
  static const std::vector<LDocument*>& GetDocumentList() { return sDocumentList; }
  static std::vector<LDocument*> sDocumentList;

  LWindow* mDocumentWindow = nullptr;  // the window that shows the document
  SInt32 mSheetUp = 0;                 // non-zero while a sheet is up on the document
  Boolean mCloseAfterSave = false;     // the coming save is part of closing
  Boolean mSavedInPlace = false;       // the ask-save sheet saved into the document's file
  Boolean mQuitAfterSave = false;      // the program is quitting: go on after the close
};
