// The file browser pane of the open window and the save sheet (pane 'BRON'): a control
// pane over the data browser control that lists one folder in column view or list view.
// The pane is a shell around its implementation LAMNAVDataBrowserimp ('inav'), which holds
// the control, the items, the filter and the history: the pane forwards the browser's
// operations to it and does what a pane, a commander and a drop area do (clicks, cursor,
// keys, commands, the keyboard target, drops of one file or folder from another window or
// program, which it then shows). It broadcasts nothing.
#pragma once

#include "framework/LCommander.h"
#include "framework/LControlPane.h"
#include "framework/LDragAndDrop.h"
#include "toolbox/files/Files.h"

class LAMNAVDataBrowserimp;

class LDataNAVBrowser : public LControlPane, public LCommander, public LDragAndDrop {
 public:
  static constexpr ClassIDT class_ID = FourCC("dnav");
  static constexpr ClassIDT imp_class_ID = FourCC("inav");
  // The pane ID the dialogs find their browser by.
  static constexpr PaneIDT kPaneID = PaneIDT(FourCC("BRON"));
  // The 'hfs ' flavour: file type, creator, Finder flags, then the item's FSSpec.
  static constexpr Size kHFSFlavorSize = 80;
  static constexpr Size kHFSFlavorSpecOffset = 10;
  // The 'phfs' flavour of a promised file.
  static constexpr Size kPromiseHFSFlavorSize = 14;

  // The pane and control records, then the implementation's own data (the filter and the
  // implementation record). The implementation is made by class ID through the registry;
  // it makes the control, deactivated. The pane becomes a drop area of the window being
  // built (the current port).
  LDataNAVBrowser(LStream* stream, ClassIDT impID = imp_class_ID);
  ~LDataNAVBrowser() override;

  // Registers the class ID; whatever implementation the layout names, the browser is built
  // with 'inav'.
  static void RegisterClass(ClassIDT id = class_ID);

  // The implementation, or null when the registry could not make it.
  LAMNAVDataBrowserimp* GetNavImp() const;

  // ---- The browser's operations (forwarded to the implementation) ----
  virtual ControlRef GetMacControl() const;
  // Grows the pane by the focus-ring outset (or shrinks it back) and tells the control.
  virtual void EnableFocusRing(Boolean on);
  // Switches between column view and list view.
  virtual void Toogle();
  // Shows the root folder of a volume.
  virtual void SetVRefNum(SInt32 volume);
  // A volume went away: its history entries go and the new current entry is shown.
  virtual void DelRefNum(SInt16 volume);
  // Shows a place and records it in the history, unless it is the current entry.
  void SetFSSpec(FSSpec spec);
  void TheNextSpec();
  void ThePreviousSpec();

  // ---- Commander ----
  // The keyboard focus of the window goes to the control's browser part, and comes off it.
  void BeTarget() override;
  void DontBeTarget() override;
  // The implementation takes the keys first (arrows and typing move the selection); Tab,
  // Return, Enter, Escape and Command keys go up the chain to the window.
  Boolean HandleKeyPress(const EventRecord& keyEvent) override;
  void FindCommandStatus(CommandT command, Boolean& enabled, Boolean& usesMark, UInt16& mark,
                         Str255 name) override;
  // Select All does nothing (one item at most is selected); the tab group's question
  // whether the browser may take the target is answered yes while it is enabled and shown.
  Boolean ObeyCommand(CommandT command, void* param) override;

  // ---- Drop area ----
  // One item with an 'hfs ' flavour (or, without one, a 'phfs' flavour), from another
  // window or another program.
  Boolean ItemIsAcceptable(DragReference inDragRef, ItemReference inItemRef) override;
  // Shows the dropped item (a promised file is read and otherwise left alone).
  void DoDragReceive(DragReference inDragRef) override;
  void EnterDropArea(DragReference inDragRef, Boolean inDragHasLeftSender) override;
  void LeaveDropArea(DragReference inDragRef) override;
  // Hilites the area once the drag is over it, also when it came from another window of
  // the program without having left its sender's hilite rule behind.
  void InsideDropArea(DragReference inDragRef) override;

 protected:
  void ClickSelf(const SMouseDownEvent& mouseDown) override;
  void AdjustMouseSelf(Point portMouse, const EventRecord& macEvent, RgnHandle mouseRgn) override;
  void FinishCreateSelf() override;
};
