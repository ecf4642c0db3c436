// A window: a view (the window's content, its port the Mac window's port) and a commander
// (the keyboard target while it is active). The Mac window is made from a 'WIND' template
// whose definition procedure number chooses the window's kind; the layout stream gives the
// window's layer, attributes and size limits.
//
// Kinds the framework cannot know (sheets, drawers, the file dialogs' windows, which live
// in higher layers) are told apart through the virtual Is…Window queries and GetParent,
// which those subclasses override; the class-wide lookups (GetSheetChild, GetDrawerChild,
// GetNavWindow, theChooseWindow) rely on them only.
#pragma once

#include <vector>

#include "framework/LCommander.h"
#include "framework/LView.h"
#include "toolbox/events/CarbonEvents.h"
#include "toolbox/quartz/CGContext.h"
#include "toolbox/windows/MacWindows.h"

class LStream;

// Window attribute word.
inline constexpr UInt32 windAttr_Modal = 0x80000000;
inline constexpr UInt32 windAttr_Floating = 0x40000000;
inline constexpr UInt32 windAttr_Regular = 0x20000000;
inline constexpr UInt32 windAttr_CloseBox = 0x10000000;
inline constexpr UInt32 windAttr_TitleBar = 0x08000000;
inline constexpr UInt32 windAttr_Resizable = 0x04000000;
inline constexpr UInt32 windAttr_SizeBox = 0x02000000;
inline constexpr UInt32 windAttr_Zoomable = 0x01000000;
inline constexpr UInt32 windAttr_ShowNew = 0x00800000;
inline constexpr UInt32 windAttr_Enabled = 0x00400000;
inline constexpr UInt32 windAttr_Targetable = 0x00200000;
inline constexpr UInt32 windAttr_GetSelectClick = 0x00100000;
inline constexpr UInt32 windAttr_HideOnSuspend = 0x00080000;
inline constexpr UInt32 windAttr_DelaySelect = 0x00040000;
inline constexpr UInt32 windAttr_EraseOnUpdate = 0x00020000;
inline constexpr UInt32 windAttr_Metal = 0x00010000;
inline constexpr UInt32 windAttr_LayerMask = windAttr_Modal | windAttr_Floating | windAttr_Regular;

// Layers of the layout stream.
inline constexpr SInt16 windLayer_Modal = 0;
inline constexpr SInt16 windLayer_Floating = 1;
inline constexpr SInt16 windLayer_Regular = 2;

// Definition procedure numbers of the 'WIND' template that choose a window kind.
inline constexpr SInt16 wdefProc_SheetBox = 68;
inline constexpr SInt16 wdefProc_DrawerBox = 1106;
inline constexpr SInt16 wdefProc_MetalBox = 1206;
inline constexpr SInt16 wdefProc_PlainBox = 2;
inline constexpr SInt16 wdefProc_PlainFloatingBox = 1306;

// The tile a textured window paints its content and title band with.
inline constexpr ResIDT PICT_MetalTexture = 16;
// The grey of a textured window's ground while its texture is tiled.
inline constexpr UInt16 kMetalGroundGrey = 0xBBBB;

// The open-file window's layout, which is always resizable.
inline constexpr ResIDT PPob_NavChooseWindow = 5004;
// Window kind numbers the framework gives its windows: at least this.
inline constexpr SInt16 kFrameworkWindowKind = 20000;
// The part code of a click in a window part while a modal window is in front.
inline constexpr WindowPartCode inBlockedByModal = 42;
// Size limits written as negative numbers in a layout.
inline constexpr SInt16 kDefaultMaxWindowSize = 16000;
inline constexpr SInt16 kDefaultStandardWindowSize = 32767;
inline constexpr OSErr errWindowNotZoomable = -10003;

struct SWindowInfo {
  ResIDT WINDid = 0;
  SInt16 layer = windLayer_Regular;
  UInt32 attributes = 0;
  SInt16 minimumWidth = 0;
  SInt16 minimumHeight = 0;
  SInt16 maximumWidth = -1;
  SInt16 maximumHeight = -1;
  SDimension16 standardSize{-1, -1};
  SInt32 userCon = 0;
};

// The fields of a 'WIND' template the framework reads.
struct SWindowTemplate {
  Rect bounds{0, 0, 0, 0};
  SInt16 procID = 0;
  SInt32 refCon = 0;
  Str255 title = {0};
  UInt16 positioning = 0;
};

class LWindow : public LView, public LCommander {
 public:
  inline static constexpr ClassIDT class_ID = FourCC("wind");

  explicit LWindow(LStream* inStream);  // the 24-byte window record
  explicit LWindow(const SWindowInfo& info, LCommander* superCommander = nullptr);
  ~LWindow() override;

  // Builds the window of layout `layoutID` below `superCommander`, finishes it and shows it
  // when it asks for that. Throws 'nilP' (deleting what was built) when the layout's top
  // object is not a window.
  static LWindow* CreateWindow(ResIDT layoutID, LCommander* superCommander);

  // ---- The Mac window -------------------------------------------------------------------
  WindowRef GetMacWindow() const { return mMacWindowP; }
  GrafPtr GetMacPort() const override;
  // The LWindow of a Mac window; nil for nil or for a window the framework did not make.
  static LWindow* FetchWindowObject(WindowRef windowRef);
  // Every LWindow's Mac window, in creation order.
  static const std::vector<WindowRef>& GetWindowList() { return sWindowList; }

  UInt32 GetAttributes() const { return mAttributes; }
  Boolean HasAttribute(UInt32 attribute) const { return (mAttributes & attribute) != 0; }
  void SetAttribute(UInt32 attribute) { mAttributes |= attribute; }
  void ClearAttribute(UInt32 attribute) { mAttributes &= ~attribute; }

  // ---- Kinds of higher layers (overridden by their classes) -----------------------------
  virtual Boolean IsSheetWindow() const { return false; }
  virtual Boolean IsDrawerWindow() const { return false; }
  virtual Boolean IsNavSaveWindow() const { return false; }
  virtual Boolean IsNavChooseWindow() const { return false; }
  // The window a sheet or drawer belongs to; nil for other windows.
  virtual LWindow* GetParent() const { return nullptr; }
  // The window group a sheet or drawer makes with its parent while it is out, released and
  // made again around a re-layout; nothing for other windows.
  virtual void CreateWindowGroup() {}
  virtual void ReleaseWindowGroup() {}
  // The window this one belongs to is being destroyed: a sheet or drawer lets go of it and
  // leaves the screen; nothing for other windows.
  virtual void ParentWindowGoes() {}

  // The first visible sheet (drawer) of the window list whose parent is this window.
  LWindow* GetSheetChild() const;
  LWindow* GetDrawerChild() const;
  // Every visible save sheet, nil-terminated, malloc'd (the caller frees it); nil when none.
  static LWindow** GetNavWindow();
  // The open-file window, set when layout 5004 is created.
  static LWindow* theChooseWindow;

  // ---- Extra state ----------------------------------------------------------------------
  // The Quartz context of the window's port, made on first use and kept; remade when the
  // port's pixels were replaced by a resize.
  CGContextRef GetCGContext();
  // The background buffer of a textured window: a port-sized offscreen world holding the
  // tiled texture of the last content draw (nil before the first one and for any other
  // window). Textured controls copy from it at their own port rectangle. Setting it does
  // not dispose of the buffer it replaces; the window disposes of the one it holds last.
  virtual GWorldPtr GetGWorldPtr() const { return mBackgroundWorld; }
  virtual void SetGWorldPtr(GWorldPtr world) { mBackgroundWorld = world; }
  LPane* GetOpenPopup() const { return mOpenPopup; }
  void SetOpenPopup(LPane* popup) { mOpenPopup = popup; }
  // Panes whose visibility disables Save, Save As, Page Setup and Print (owned).
  LPane* GetBlockingPane(int index) const { return mBlockingPanes[index]; }
  void SetBlockingPane(int index, LPane* pane);
  UInt32 GetModelKind() const { return mModelKind; }
  SInt16 GetThemeData(int index) const { return mThemeData[index]; }

  // ---- Colours and drawing --------------------------------------------------------------
  void GetForeAndBackColors(RGBColor* outFore, RGBColor* outBack) const;
  void SetForeAndBackColors(const RGBColor* fore, const RGBColor* back);
  // Makes the window's colours the current port's foreground and background colours.
  void ApplyForeAndBackColors() const override;
  // Draws the grow corner: an engraved grip on a textured window, the standard grow icon on
  // any other; nothing without windAttr_SizeBox. Also drawn on activation and deactivation.
  virtual void DrawSizeBox();

  // ---- Coordinates ----------------------------------------------------------------------
  // Between global coordinates and the port's (origin at the content's top-left corner).
  void GlobalToPortPoint(Point& ioPoint) const;
  void PortToGlobalPoint(Point& ioPoint) const;

  // ---- Size -----------------------------------------------------------------------------
  void GetMinMaxSize(Rect& outRect) const { outRect = mMinMaxSize; }  // left/top min, right/bottom max
  void SetMinMaxSize(const Rect& rect) { mMinMaxSize = rect; }
  void GetStandardSize(SDimension16& outSize) const { outSize = mStandardSize; }
  void SetStandardSize(SDimension16 size) { mStandardSize = size; }
  void GetUserBounds(Rect& outBounds) const { outBounds = mUserBounds; }
  Boolean GetMoveOnlyZoom() const { return mMoveOnlyZoom; }
  // The content rectangle in global coordinates.
  void GetGlobalBounds(Rect& outBounds) const;
  // Moves and sizes the window to global content bounds; the frame, image and subpanes
  // follow; the user bounds are adjusted.
  virtual void DoSetBounds(const Rect& bounds);
  virtual void DoSetPosition(Point topLeft);  // global top left of the content
  void MoveWindowTo(SInt16 left, SInt16 top) { DoSetPosition(Point{top, left}); }
  void ResizeWindowTo(SInt16 width, SInt16 height);
  void ResizeWindowBy(SInt16 widthDelta, SInt16 heightDelta);
  // The standard (zoomed-out) bounds; answers whether the window is there now.
  virtual Boolean CalcStandardBounds(Rect& outStdBounds) const;
  // Zooms to the standard state (true) or back to the user state; a visible drawer keeps its
  // top and its share of the height on the window's right edge, a visible sheet hangs
  // centred from the window's top.
  virtual void DoSetZoom(Boolean toStandard);

  // ---- Showing, selecting, activating ---------------------------------------------------
  virtual void Select();
  // With a sheet up the sheet is activated instead and the window keeps looking active; a
  // visible drawer's panes follow the window's activation, the drawer itself stays active.
  void Activate() override;
  void Deactivate() override;
  // Marks the window active and activates its panes, with no sheet, drawer or target rule.
  void SheetActivate();
  virtual void Suspend();
  virtual void Resume();
  // The window is in front of its layer.
  Boolean IsFrontOfLayer() const;

  // ---- Events ---------------------------------------------------------------------------
  virtual void HandleClick(const EventRecord& event, SInt16 part);
  virtual void UpdatePort();
  // The live-resize handler's work: the frame and image follow the new content bounds; a
  // visible sheet stays centred across the window, a visible drawer on its right edge with
  // its share of the window's height.
  virtual OSStatus HandleResize(EventHandlerCallRef callRef, EventRef event);

  // ---- Commands -------------------------------------------------------------------------
  Boolean ObeyCommand(CommandT command, void* param) override;
  void FindCommandStatus(CommandT command, Boolean& enabled, Boolean& usesMark, UInt16& mark,
                         Str255 name) override;
  // Deletes the window unless the super commander refuses, after sending the close event to
  // the program itself for recording; its visible drawer leaves the screen with it.
  virtual void AttemptClose();
  virtual void DoClose();  // the same without the event

  StringPtr GetDescriptor(Str255 outDescriptor) const override;
  void SetDescriptor(ConstStringPtr descriptor) override;

  // ---- Pane overrides -------------------------------------------------------------------
  void InvalPortRect(const Rect* portRect) override;
  Boolean FocusDraw(LPane* subPane = nullptr) override;

 protected:
  LWindow();  // for subclasses that make their own Mac window
  void InitWindow(const SWindowInfo& info);
  virtual void MakeMacWindow(ResIDT WINDid);
  void FinishCreateSelf() override;
  // The window's own background before its panes draw: a textured window tiles its texture
  // into a new background buffer and copies it onto the port; a window that erases on
  // update erases the port; then the size box.
  void DrawSelf() override;
  void ShowSelf() override;
  void HideSelf() override;
  void ActivateSelf() override;
  void DeactivateSelf() override;

  virtual void ClickInContent(const EventRecord& event);
  virtual void ClickInDrag(const EventRecord& event);
  virtual void ClickInTitleBar(const EventRecord& event, SInt16 part) { ClickInDrag(event); }
  virtual void ClickInGrow(const EventRecord& event);
  virtual void ClickInGoAway(const EventRecord& event);
  virtual void ClickInZoom(const EventRecord& event, SInt16 part);
  virtual void ClickInCollapse(const EventRecord& event) {}
  virtual void ClickInToolbarButton(const EventRecord& event) {}
  virtual void AdjustUserBounds();
  // The zoom of the window itself; false when it was already in the standard state.
  Boolean ZoomFrame(Boolean toStandard);
  // Its sheet and drawer after a zoom from the global bounds `before`.
  void PlaceChildrenAfterZoom(const Rect& before);
  // The window's frame and image take the port's size after the Mac window changed size.
  void AdaptToPortSize(Boolean refresh);

  WindowRef mMacWindowP = nullptr;
  Rect mMinMaxSize{0, 0, kDefaultMaxWindowSize, kDefaultMaxWindowSize};
  SDimension16 mStandardSize{kDefaultStandardWindowSize, kDefaultStandardWindowSize};
  Rect mUserBounds{0, 0, 0, 0};
  UInt32 mAttributes = 0;
  RGBColor mForeColor{0, 0, 0};
  RGBColor mBackColor{0xFFFF, 0xFFFF, 0xFFFF};
  SInt16 mThemeData[4] = {0, 0, 0, 0};
  Boolean mMoveOnlyZoom = false;
  CGContextRef mCGContext = nullptr;
  LPane* mOpenPopup = nullptr;
  GWorldPtr mBackgroundWorld = nullptr;
  LPane* mBlockingPanes[3] = {nullptr, nullptr, nullptr};
  EventHandlerRef mResizeHandler = nullptr;
  UInt32 mModelKind = FourCC("cwin");

  static std::vector<WindowRef> sWindowList;

 private:
  static OSStatus ResizeHandlerProc(EventHandlerCallRef callRef, EventRef event, void* userData);
  void ReleaseCGContext();
  void* mCGContextPixels = nullptr;  // the pixels the context was made on
  SInt16 mCGContextWidth = 0;
  SInt16 mCGContextHeight = 0;
};

namespace framework {
// Registers the framework's own layout classes: 'wind' (LWindow) and 'view' (LView).
void RegisterFrameworkWindowClasses();
// Reads a 'WIND' template; throws the Resource Manager's error (resNotFound when it reports
// none) when it cannot be read, and mapReadErr when it is too short.
SWindowTemplate ReadWindowTemplate(ResIDT WINDid);
// Tiles `tile` over the current port from its (0, 0): columns 0 to width / tile width and rows
// 0 to height / tile height, both ends included, columns outermost; the tile's size is its
// frame's right and bottom. Without a usable tile the area is painted in the current
// background colour instead. Answers whether the tile was drawn.
Boolean TileTexture(PicHandle tile, SInt16 width, SInt16 height);
}  // namespace framework
