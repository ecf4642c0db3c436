#include "framework/LWindow.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include "framework/LSingleDoc.h"
#include "framework/LStream.h"
#include "framework/PictureResource.h"
#include "framework/UDebugging.h"
#include "framework/UDesktop.h"
#include "framework/UReanimator.h"
#include "framework/UEnvironment.h"
#include "framework/URegistrar.h"
#include "toolbox/appleevents/AppleEvents.h"
#include "toolbox/controls/Appearance.h"
#include "toolbox/memory/MacMemory.h"
#include "toolbox/menus/Menus.h"
#include "toolbox/quartz/QuartzPort.h"
#include "toolbox/quickdraw/QDCopyBits.h"
#include "toolbox/quickdraw/QDPen.h"
#include "toolbox/quickdraw/QDPictures.h"
#include "toolbox/quickdraw/QDPorts.h"
#include "toolbox/quickdraw/QDRects.h"
#include "toolbox/quickdraw/QDRegions.h"
#include "toolbox/quickdraw/QDShapes.h"
#include "toolbox/quickdraw/SysBeep.h"
#include "toolbox/resources/Resources.h"

std::vector<WindowRef> LWindow::sWindowList;
LWindow* LWindow::theChooseWindow = nullptr;

namespace {

SInt16 Width(const Rect& r) { return SInt16(r.right - r.left); }
SInt16 Height(const Rect& r) { return SInt16(r.bottom - r.top); }

// Restores the layout reader's defaults when a window's build ends, thrown or not.
class StLayoutDefaults {
 public:
  StLayoutDefaults()
      : mCommander(LCommander::GetDefaultCommander()),
        mAttachable(LAttachable::GetDefaultAttachable()),
        mView(LPane::GetDefaultView()) {}
  ~StLayoutDefaults() {
    LCommander::SetDefaultCommander(mCommander);
    LAttachable::SetDefaultAttachable(mAttachable);
    LPane::SetDefaultView(mView);
  }
  StLayoutDefaults(const StLayoutDefaults&) = delete;
  StLayoutDefaults& operator=(const StLayoutDefaults&) = delete;

 private:
  LCommander* mCommander;
  LAttachable* mAttachable;
  LView* mView;
};

UInt16 ReadU16(const unsigned char* p) { return UInt16((p[0] << 8) | p[1]); }

}  // namespace

// ---- Templates -------------------------------------------------------------------------------

SWindowTemplate framework::ReadWindowTemplate(ResIDT WINDid) {
  Handle h = GetResource(FourCC("WIND"), WINDid);
  if (!h) {
    const OSErr err = ResError();
    Throw_(err != noErr ? err : resNotFound);
  }
  const Size size = GetHandleSize(h);
  const auto* p = reinterpret_cast<const unsigned char*>(*h);
  // bounds (8), procID (2), visible (2), goAway (2), refCon (4), title (1 + n), pad, position
  if (size < 19) Throw_(mapReadErr);
  SWindowTemplate t;
  t.bounds.top = SInt16(ReadU16(p));
  t.bounds.left = SInt16(ReadU16(p + 2));
  t.bounds.bottom = SInt16(ReadU16(p + 4));
  t.bounds.right = SInt16(ReadU16(p + 6));
  t.procID = SInt16(ReadU16(p + 8));
  t.refCon = SInt32((UInt32(ReadU16(p + 14)) << 16) | ReadU16(p + 16));
  const std::size_t titleLength = p[18];
  if (std::size_t(size) < 19 + titleLength) Throw_(mapReadErr);
  std::memcpy(t.title, p + 18, titleLength + 1);
  std::size_t at = 19 + titleLength;
  at += at & 1;  // the positioning word is at the next even offset
  if (std::size_t(size) >= at + 2) t.positioning = ReadU16(p + at);
  return t;
}

Boolean framework::TileTexture(PicHandle tile, SInt16 width, SInt16 height) {
  const Rect area{0, 0, height, width};
  SInt16 tileWidth = 0, tileHeight = 0;
  if (tile && *tile) {
    tileWidth = (*tile)->picFrame.right;
    tileHeight = (*tile)->picFrame.bottom;
  }
  // A missing or empty tile would divide by zero below: the ground colour stands in for it.
  if (tileWidth <= 0 || tileHeight <= 0) {
    EraseRect(&area);
    return false;
  }
  for (int i = 0; i <= width / tileWidth; ++i) {
    for (int j = 0; j <= height / tileHeight; ++j) {
      const Rect r{SInt16(j * tileHeight), SInt16(i * tileWidth),
                   SInt16(j * tileHeight + tileHeight), SInt16(i * tileWidth + tileWidth)};
      DrawPicture(tile, &r);
    }
  }
  return true;
}

void framework::RegisterFrameworkWindowClasses() {
  URegistrar::RegisterClass<LWindow>(LWindow::class_ID);
  URegistrar::RegisterClass<LView>(FourCC("view"));
}

// ---- Creation --------------------------------------------------------------------------------

LWindow::LWindow() = default;

LWindow::LWindow(LStream* inStream) {
  SWindowInfo info;
  *inStream >> info.WINDid >> info.layer >> info.attributes >> info.minimumWidth >>
      info.minimumHeight >> info.maximumWidth >> info.maximumHeight >> info.standardSize.width >>
      info.standardSize.height >> info.userCon;
  InitWindow(info);
  // The panes and commanders that follow in the layout go inside this window.
  SetDefaultView(this);
  SetDefaultCommander(this);
  mOpenPopup = nullptr;
}

LWindow::LWindow(const SWindowInfo& info, LCommander* superCommander)
    : LCommander(superCommander ? superCommander : LCommander::GetDefaultCommander()) {
  InitWindow(info);
}

void LWindow::InitWindow(const SWindowInfo& info) {
  UInt32 layerBit = windAttr_Regular;
  if (info.layer == windLayer_Modal) layerBit = windAttr_Modal;
  else if (info.layer == windLayer_Floating) layerBit = windAttr_Floating;
  mAttributes = (info.attributes & ~windAttr_LayerMask) | layerBit;
  mMinMaxSize.left = info.minimumWidth;
  mMinMaxSize.top = info.minimumHeight;
  mMinMaxSize.right = info.maximumWidth < 0 ? kDefaultMaxWindowSize : info.maximumWidth;
  mMinMaxSize.bottom = info.maximumHeight < 0 ? kDefaultMaxWindowSize : info.maximumHeight;
  mStandardSize.width =
      info.standardSize.width < 0 ? kDefaultStandardWindowSize : info.standardSize.width;
  mStandardSize.height =
      info.standardSize.height < 0 ? kDefaultStandardWindowSize : info.standardSize.height;
  mMoveOnlyZoom = false;
  SetUserCon(info.userCon);
  mCGContext = nullptr;
  MakeMacWindow(info.WINDid);
  SetPortWindowPort(mMacWindowP);
  GetForeColor(&mForeColor);
  GetBackColor(&mBackColor);
  mBackgroundWorld = nullptr;
  FocusDraw();
}

void LWindow::MakeMacWindow(ResIDT WINDid) {
  // The open-file window can always be resized.
  if (WINDid == PPob_NavChooseWindow) mAttributes |= windAttr_Resizable | windAttr_SizeBox;
  const SWindowTemplate t = framework::ReadWindowTemplate(WINDid);
  WindowRef window = nullptr;
  if (t.procID == wdefProc_SheetBox || t.procID == wdefProc_DrawerBox) {
    // Sheets and drawers have no title, no positioning and no colour table of their own.
    const WindowClass c = t.procID == wdefProc_SheetBox ? kSheetWindowClass : kDrawerWindowClass;
    ThrowIfOSStatus_(UDesktop::CreateWindowForProcID(t.procID, c, kWindowNoAttributes, t.bounds,
                                                     &window));
  } else {
    window = UDesktop::NewDeskWindow(this, WINDid, reinterpret_cast<WindowRef>(-1));
  }
  ThrowIfNil_(window);
  mMacWindowP = window;
  sWindowList.push_back(window);

  const SInt16 kind = SInt16(UInt16(UInt32(t.refCon) & 0xFFFF));
  SetWindowKind(window, kind >= kFrameworkWindowKind ? kind : kFrameworkWindowKind);
  SetWRefCon(window, reinterpret_cast<RefCon>(this));

  Rect port;
  GetWindowPortBounds(window, &port);
  mFrameLocation = {0, 0};
  mFrameSize = {Width(port), Height(port)};
  mImageLocation = {0, 0};
  mImageSize = {Width(port), Height(port)};
  CalcPortOrigin();
  CalcRevealedRect();
  GetGlobalBounds(mUserBounds);

  mVisible = triState_Off;
  mActive = triState_Off;
  mEnabled = HasAttribute(windAttr_Enabled) ? triState_On : triState_Off;
  std::fill(std::begin(mThemeData), std::end(mThemeData), SInt16(0));
  std::fill(std::begin(mBlockingPanes), std::end(mBlockingPanes), nullptr);
}

LWindow* LWindow::CreateWindow(ResIDT layoutID, LCommander* superCommander) {
  StLayoutDefaults restore;
  LCommander::SetDefaultCommander(superCommander);
  LAttachable::SetDefaultAttachable(nullptr);
  SStreamObject root = UReanimator::ReadObjects(FourCC("PPob"), layoutID);
  LWindow* window = root.As<LWindow>();
  if (!window) {
    root.Delete();
    Throw_(err_NilPointer);
  }
  window->FinishCreate();
  if (window->HasAttribute(windAttr_ShowNew)) window->Show();
  if (layoutID == PPob_NavChooseWindow)
    theChooseWindow = window->IsNavChooseWindow() ? window : nullptr;
  return window;
}

void LWindow::FinishCreateSelf() {
  if (!HasAttribute(windAttr_Resizable) || !mMacWindowP) return;
  static const EventTypeSpec kBoundsChanged{kEventClassWindow, kEventWindowBoundsChanged};
  InstallEventHandler(GetWindowEventTarget(mMacWindowP), NewEventHandlerUPP(ResizeHandlerProc),
                      1, &kBoundsChanged, this, &mResizeHandler);
  ChangeWindowAttributes(mMacWindowP, kWindowLiveResizeAttribute, kWindowNoAttributes);
}

LWindow::~LWindow() {
  // Its sheets and drawer let go of it first, so that none keeps a dangling parent.
  if (mMacWindowP) {
    for (WindowRef ref : std::vector<WindowRef>(sWindowList)) {
      LWindow* child = FetchWindowObject(ref);
      if (child && child != this && child->GetParent() == this) child->ParentWindowGoes();
    }
  }
  // The target leaves while the window is still whole.
  if (IsOnDuty()) ForceTargetSwitch(GetSuperCommander());
  if (mMacWindowP) {
    if (mResizeHandler) {
      RemoveEventHandler(mResizeHandler);
      mResizeHandler = nullptr;
      const OSStatus err =
          ChangeWindowAttributes(mMacWindowP, kWindowNoAttributes, kWindowLiveResizeAttribute);
      if (err != noErr) UDebugging::AlertSignalAt(std::to_string(err).c_str(), __func__, __FILE__, __LINE__);
    }
    UDesktop::HideDeskWindow(this);
    DeleteAllSubPanes();
    sWindowList.erase(std::remove(sWindowList.begin(), sWindowList.end(), mMacWindowP),
                      sWindowList.end());
    ReleaseCGContext();
    LView::OutOfFocus(nullptr);
    DisposeWindow(mMacWindowP);
    mMacWindowP = nullptr;
  }
  for (LPane*& pane : mBlockingPanes) {
    delete pane;
    pane = nullptr;
  }
  // The last background buffer goes with the window; the textured controls read it only
  // while they draw.
  if (mBackgroundWorld) DisposeGWorld(mBackgroundWorld);
  mBackgroundWorld = nullptr;
  if (theChooseWindow == this) theChooseWindow = nullptr;
  if (mOpenPopup) mOpenPopup = nullptr;
}

// ---- Lookups ---------------------------------------------------------------------------------

GrafPtr LWindow::GetMacPort() const { return mMacWindowP ? GetWindowPort(mMacWindowP) : nullptr; }

LWindow* LWindow::FetchWindowObject(WindowRef windowRef) {
  if (!windowRef) return nullptr;
  if (std::find(sWindowList.begin(), sWindowList.end(), windowRef) == sWindowList.end())
    return nullptr;
  return reinterpret_cast<LWindow*>(GetWRefCon(windowRef));
}

LWindow* LWindow::GetSheetChild() const {
  for (WindowRef ref : sWindowList) {
    LWindow* w = FetchWindowObject(ref);
    if (w && w->IsSheetWindow() && w->IsVisible() && w->GetParent() == this) return w;
  }
  return nullptr;
}

LWindow* LWindow::GetDrawerChild() const {
  for (WindowRef ref : sWindowList) {
    LWindow* w = FetchWindowObject(ref);
    if (w && w->IsDrawerWindow() && w->IsVisible() && w->GetParent() == this) return w;
  }
  return nullptr;
}

LWindow** LWindow::GetNavWindow() {
  LWindow** list = nullptr;
  std::size_t count = 0;
  for (WindowRef ref : sWindowList) {
    LWindow* w = FetchWindowObject(ref);
    if (!w || !w->IsNavSaveWindow() || !w->IsVisible()) continue;
    // Room for this entry and the nil that ends the array.
    auto* grown = static_cast<LWindow**>(std::realloc(list, (count + 2) * sizeof(LWindow*)));
    if (!grown) {
      std::free(list);
      Throw_(err_NilPointer);
    }
    list = grown;
    list[count++] = w;
    list[count] = nullptr;
  }
  return list;
}

// ---- Extra state -----------------------------------------------------------------------------

CGContextRef LWindow::GetCGContext() {
  CGrafPtr port = mMacWindowP ? GetWindowPort(mMacWindowP) : nullptr;
  if (!port || !port->portPixMap || !*port->portPixMap) return nullptr;
  const PixMap& pm = **port->portPixMap;
  const SInt16 w = Width(pm.bounds), h = Height(pm.bounds);
  // A resize gives the port new pixels: a context on the old ones would draw into freed
  // memory.
  if (mCGContext && (mCGContextPixels != pm.baseAddr || mCGContextWidth != w ||
                     mCGContextHeight != h))
    ReleaseCGContext();
  if (!mCGContext && CreateCGContextForPort(port, &mCGContext) == noErr) {
    mCGContextPixels = pm.baseAddr;
    mCGContextWidth = w;
    mCGContextHeight = h;
  }
  return mCGContext;
}

void LWindow::ReleaseCGContext() {
  if (mCGContext) CGContextRelease(mCGContext);
  mCGContext = nullptr;
  mCGContextPixels = nullptr;
}

void LWindow::SetBlockingPane(int index, LPane* pane) {
  if (mBlockingPanes[index] != pane) delete mBlockingPanes[index];
  mBlockingPanes[index] = pane;
}

// ---- Colours and drawing ---------------------------------------------------------------------

void LWindow::GetForeAndBackColors(RGBColor* outFore, RGBColor* outBack) const {
  if (outFore) *outFore = mForeColor;
  if (outBack) *outBack = mBackColor;
}

void LWindow::SetForeAndBackColors(const RGBColor* fore, const RGBColor* back) {
  if (fore) mForeColor = *fore;
  if (back) mBackColor = *back;
}

void LWindow::ApplyForeAndBackColors() const {
  RGBForeColor(&mForeColor);
  RGBBackColor(&mBackColor);
  BackPat(&toolbox::quickdraw::kWhitePattern);
  // A window that paints a theme brush behind its panes gives that brush to them.
  if (mMacWindowP && toolbox::controls::ThemeWindowBackgroundOf(mMacWindowP) != 0)
    SetThemeBackground(toolbox::controls::ThemeWindowBackgroundOf(mMacWindowP), 32, true);
}

void LWindow::DrawSelf() {
  if (!mMacWindowP) return;
  CGrafPtr port = GetWindowPort(mMacWindowP);
  Rect portBounds;
  GetPortBounds(port, &portBounds);
  if (HasAttribute(windAttr_Metal)) {
    const RGBColor ground{kMetalGroundGrey, kMetalGroundGrey, kMetalGroundGrey};
    RGBForeColor(&ground);
    RGBBackColor(&ground);
    const framework::StPictureResource tile(PICT_MetalTexture);
    // The buffer is made anew on every draw, so that the textured controls always copy the
    // texture of the window's present size.
    if (mBackgroundWorld) DisposeGWorld(mBackgroundWorld);
    mBackgroundWorld = nullptr;
    const Rect bufferBounds{0, 0, Height(portBounds), Width(portBounds)};
    GWorldPtr world = nullptr;
    if (NewGWorld(&world, 0, &bufferBounds, nullptr, nullptr, 0) != noErr || !world) return;
    LockPixels(GetGWorldPixMap(world));
    mBackgroundWorld = world;
    CGrafPtr savedPort = nullptr;
    GDHandle savedDevice = nullptr;
    GetGWorld(&savedPort, &savedDevice);
    SetGWorld(world, nullptr);
    RGBForeColor(&ground);
    RGBBackColor(&ground);
    framework::TileTexture(tile.Get(), Width(bufferBounds), Height(bufferBounds));
    SetGWorld(port, nullptr);
    ApplyForeAndBackColors();
    const RGBColor black{0, 0, 0}, white{0xFFFF, 0xFFFF, 0xFFFF};
    RGBForeColor(&black);
    RGBBackColor(&white);
    CopyBits(reinterpret_cast<const BitMap*>(*GetGWorldPixMap(world)),
             GetPortBitMapForCopyBits(port), &bufferBounds, &portBounds, srcCopy, nullptr);
  } else if (HasAttribute(windAttr_EraseOnUpdate)) {
    ApplyForeAndBackColors();
    EraseRect(&portBounds);
  }
  DrawSizeBox();
}

void LWindow::DrawSizeBox() {
  if (!mMacWindowP || !HasAttribute(windAttr_SizeBox)) return;
  if (!FocusDraw()) return;
  CGrafPtr port = GetWindowPort(mMacWindowP);
  Rect p;
  GetPortBounds(port, &p);
  if (HasAttribute(windAttr_Metal)) {
    // An engraved grip: each black line has a white one right under it.
    ClipRect(&p);
    PenNormal();
    const RGBColor black{0, 0, 0}, white{0xFFFF, 0xFFFF, 0xFFFF};
    for (const auto& [colour, first] : {std::pair{black, 18}, std::pair{white, 17}}) {
      RGBForeColor(&colour);
      for (int d = first; d >= first - 12; d -= 4) {
        MoveTo(SInt16(p.right - d), SInt16(p.bottom - 4));
        LineTo(SInt16(p.right - 4), SInt16(p.bottom - d));
      }
    }
    return;
  }
  const Rect corner{SInt16(p.bottom - 15), SInt16(p.right - 15), p.bottom, p.right};
  ClipRect(&corner);
  Boolean transparent = false;
  if (GetWindowGrowBoxTransparency(mMacWindowP, &transparent) == noErr && transparent) {
    ApplyForeAndBackColors();
    EraseRect(&corner);
  } else {
    // The box grows right and down from the port's corner, so it lies up and left of it.
    DrawThemeStandaloneGrowBox(Point{p.bottom, p.right}, kThemeGrowRight | kThemeGrowDown,
                               false, IsActive() ? kThemeStateActive : kThemeStateInactive);
  }
}

// ---- Coordinates -----------------------------------------------------------------------------

void LWindow::GlobalToPortPoint(Point& ioPoint) const {
  Rect b;
  GetGlobalBounds(b);
  ioPoint.h = SInt16(ioPoint.h - b.left);
  ioPoint.v = SInt16(ioPoint.v - b.top);
}

void LWindow::PortToGlobalPoint(Point& ioPoint) const {
  Rect b;
  GetGlobalBounds(b);
  ioPoint.h = SInt16(ioPoint.h + b.left);
  ioPoint.v = SInt16(ioPoint.v + b.top);
}

// ---- Size and place --------------------------------------------------------------------------

void LWindow::GetGlobalBounds(Rect& outBounds) const {
  outBounds = Rect{0, 0, 0, 0};
  if (mMacWindowP) GetWindowBounds(mMacWindowP, kWindowGlobalPortRgn, &outBounds);
}

void LWindow::AdaptToPortSize(Boolean refresh) {
  if (!mMacWindowP) return;
  Rect port;
  GetWindowPortBounds(mMacWindowP, &port);
  const SInt16 dw = SInt16(Width(port) - mFrameSize.width);
  const SInt16 dh = SInt16(Height(port) - mFrameSize.height);
  if (dw == 0 && dh == 0) return;
  ReleaseCGContext();
  // Subpanes follow through their bindings.
  LView::ResizeFrameBy(dw, dh, false);
  ResizeImageBy(dw, dh, false);
  if (refresh) Refresh();
}

void LWindow::DoSetBounds(const Rect& bounds) {
  if (!mMacWindowP) return;
  Rect current;
  GetGlobalBounds(current);
  if (!EqualRect(&current, &bounds)) SetWindowBounds(mMacWindowP, kWindowContentRgn, &bounds);
  AdaptToPortSize(true);
  AdjustUserBounds();
}

void LWindow::DoSetPosition(Point topLeft) {
  Rect b;
  GetGlobalBounds(b);
  OffsetRect(&b, SInt16(topLeft.h - b.left), SInt16(topLeft.v - b.top));
  DoSetBounds(b);
}

void LWindow::ResizeWindowTo(SInt16 width, SInt16 height) {
  Rect b;
  GetGlobalBounds(b);
  b.right = SInt16(b.left + width);
  b.bottom = SInt16(b.top + height);
  DoSetBounds(b);
}

void LWindow::ResizeWindowBy(SInt16 widthDelta, SInt16 heightDelta) {
  Rect b;
  GetGlobalBounds(b);
  ResizeWindowTo(SInt16(Width(b) + widthDelta), SInt16(Height(b) + heightDelta));
}

void LWindow::AdjustUserBounds() {
  // The user state is where the user put the window, unless that is the standard state.
  Rect standard;
  if (!CalcStandardBounds(standard)) {
    GetGlobalBounds(mUserBounds);
    mMoveOnlyZoom = false;
  }
}

Boolean LWindow::CalcStandardBounds(Rect& outStdBounds) const {
  Rect content;
  GetGlobalBounds(content);
  outStdBounds = content;
  if (!mMacWindowP) return false;
  Rect structure, desk;
  GetWindowBounds(mMacWindowP, kWindowStructureRgn, &structure);
  GetRegionBounds(GetGrayRgn(), &desk);
  // The content area the desktop leaves once the frame and a small margin fit around it.
  constexpr int kMargin = 4;
  const int areaLeft = desk.left + kMargin + (content.left - structure.left);
  const int areaTop = desk.top + kMargin + (content.top - structure.top);
  const int areaRight = desk.right - kMargin - (structure.right - content.right);
  const int areaBottom = desk.bottom - kMargin - (structure.bottom - content.bottom);
  const int width = std::max(0, std::min<int>(mStandardSize.width, areaRight - areaLeft));
  const int height = std::max(0, std::min<int>(mStandardSize.height, areaBottom - areaTop));
  // Where the window is, moved only as far as it must to fit.
  int left = std::max(areaLeft, std::min<int>(content.left, areaRight - width));
  int top = std::max(areaTop, std::min<int>(content.top, areaBottom - height));
  outStdBounds = Rect{SInt16(top), SInt16(left), SInt16(top + height), SInt16(left + width)};
  return EqualRect(&outStdBounds, &content);
}

void LWindow::DoSetZoom(Boolean toStandard) {
  if (!HasAttribute(windAttr_Zoomable)) Throw_(errWindowNotZoomable);
  if (!mMacWindowP) return;
  Rect before;
  GetGlobalBounds(before);
  if (!ZoomFrame(toStandard)) return;
  PlaceChildrenAfterZoom(before);
}

void LWindow::PlaceChildrenAfterZoom(const Rect& before) {
  Rect after;
  GetGlobalBounds(after);
  LWindow* drawer = GetDrawerChild();
  LWindow* sheet = GetSheetChild();
  if (drawer) {
    if (sheet) sheet->ReleaseWindowGroup();
    drawer->ReleaseWindowGroup();
    // The drawer keeps its top and its share of the window's height.
    Rect e;
    drawer->GetGlobalBounds(e);
    if (Height(before) != 0) {
      const float bottom = std::round(float(e.top) + float(Height(after)) *
                                                         float(Height(e)) / float(Height(before)));
      e.bottom = SInt16(bottom);
    }
    const SInt16 width = Width(e);
    e.left = SInt16(after.right - 2);
    e.right = SInt16(e.left + width);
    drawer->DoSetBounds(e);
    if (!sheet) drawer->CreateWindowGroup();
  }
  if (sheet) {
    if (!drawer) sheet->ReleaseWindowGroup();
    Rect port;
    GetWindowPortBounds(sheet->GetMacWindow(), &port);
    sheet->MoveWindowTo(SInt16((after.left + after.right - Width(port)) / 2), after.top);
    if (drawer) drawer->CreateWindowGroup();
    sheet->CreateWindowGroup();
  }
}

Boolean LWindow::ZoomFrame(Boolean toStandard) {
  Rect current, target, standard;
  GetGlobalBounds(current);
  const Boolean atStandard = CalcStandardBounds(standard);
  if (toStandard) {
    if (atStandard) return false;
    target = standard;
  } else {
    target = mUserBounds;
    if (mMoveOnlyZoom) {
      // The last zoom only moved the window: going back only moves it too.
      target.right = SInt16(target.left + Width(current));
      target.bottom = SInt16(target.top + Height(current));
    }
  }
  const Rect user = mUserBounds;
  // The Window Manager's states follow ours, so that its zoom box part says where a click
  // would take the window.
  SetWindowStandardState(mMacWindowP, &standard);
  SetWindowUserState(mMacWindowP, &user);
  if (Width(target) == Width(current) && Height(target) == Height(current)) {
    DoSetPosition(Point{target.top, target.left});
    mMoveOnlyZoom = toStandard;
  } else if (target.left == current.left && target.top == current.top) {
    ResizeWindowTo(Width(target), Height(target));
    mMoveOnlyZoom = false;
  } else {
    if (FocusDraw()) {
      Rect port;
      GetWindowPortBounds(mMacWindowP, &port);
      EraseRect(&port);
    }
    ZoomWindow(mMacWindowP, toStandard ? inZoomOut : inZoomIn, false);
    AdaptToPortSize(true);
    mMoveOnlyZoom = false;
  }
  mUserBounds = user;
  if (!toStandard) AdjustUserBounds();
  return true;
}

// ---- Showing, selecting, activating ----------------------------------------------------------

void LWindow::ShowSelf() { UDesktop::ShowDeskWindow(this); }

void LWindow::HideSelf() { UDesktop::HideDeskWindow(this); }

void LWindow::Select() { UDesktop::SelectDeskWindow(this); }

Boolean LWindow::IsFrontOfLayer() const { return UDesktop::WindowIsSelected(this); }

namespace {

// Tells the direct subpanes of a window that their superview became (in)active.
void SuperActivateSubPanes(LWindow* window, bool active) {
  if (!window) return;
  for (LPane* sub : std::vector<LPane*>(window->GetSubPanes())) {
    if (active) sub->SuperActivate();
    else sub->SuperDeactivate();
  }
}

}  // namespace

void LWindow::Activate() {
  if (LWindow* sheet = GetSheetChild()) {
    sheet->Activate();
    if (LWindow* drawer = GetDrawerChild()) drawer->Deactivate();  // which a drawer ignores
    return;
  }
  if (!IsActive() && IsVisible()) {
    LView::Activate();
    if (HasAttribute(windAttr_Targetable) && !IsOnDuty()) RestoreTarget();
  }
  SuperActivateSubPanes(GetDrawerChild(), true);
}

void LWindow::Deactivate() {
  // A drawer follows its parent and is never deactivated as a window of its own.
  if (IsDrawerWindow()) return;
  SuperActivateSubPanes(GetDrawerChild(), false);
  LView::Deactivate();
  // A window with a sheet up keeps its target.
  if (IsOnDuty() && !GetSheetChild()) ForceTargetSwitch(GetSuperCommander());
}

void LWindow::SheetActivate() {
  mActive = triState_Off;
  LView::Activate();
}

void LWindow::ActivateSelf() {
  if (!mMacWindowP) return;
  HiliteWindow(mMacWindowP, true);
  DrawSizeBox();
}

void LWindow::DeactivateSelf() {
  if (!mMacWindowP) return;
  // Behind its sheet the window stays hilited, with its theme background.
  if (GetSheetChild()) return;
  if (UEnvironment::HasFeature(env_HasAppearance11) && mThemeData[1] != 0)
    SetThemeWindowBackground(mMacWindowP, mThemeData[1], false);
  HiliteWindow(mMacWindowP, false);
  DrawSizeBox();
}

void LWindow::Suspend() {
  if (IsActive()) Deactivate();
  // Hidden behind the pane's back: the window still counts as visible and comes back.
  if (HasAttribute(windAttr_HideOnSuspend) && IsVisible()) HideWindow(mMacWindowP);
}

void LWindow::Resume() {
  if (HasAttribute(windAttr_HideOnSuspend) && IsVisible() && !IsWindowVisible(mMacWindowP))
    ShowWindow(mMacWindowP);
  if (HasAttribute(windAttr_Floating) && IsVisible() && !UDesktop::FrontWindowIsModal())
    Activate();
}

// ---- Clicks ----------------------------------------------------------------------------------

namespace {

// A window's open combo-box list, when it shows.
LPane* VisibleOpenList(const LWindow* window) {
  LPane* list = window ? window->GetOpenPopup() : nullptr;
  return list && list->IsVisible() ? list : nullptr;
}

}  // namespace

void LWindow::HandleClick(const EventRecord& event, SInt16 part) {
  // A click in any part but the content hides one open list: the window's own, else its
  // drawer's, else its sheet's.
  if (part != inContent) {
    LPane* list = VisibleOpenList(this);
    if (!list) list = VisibleOpenList(GetDrawerChild());
    if (!list) list = VisibleOpenList(GetSheetChild());
    if (list) list->Hide();
  }
  switch (part) {
    case inContent:
      ClickInContent(event);
      break;
    case inDrag:
    case inProxyIcon:
      ClickInTitleBar(event, part);
      break;
    case inGrow:
      ClickInGrow(event);
      break;
    case inGoAway:
      ClickInGoAway(event);  // may delete the window
      break;
    case inZoomIn:
    case inZoomOut:
      ClickInZoom(event, part);
      break;
    case inCollapseBox:
      ClickInCollapse(event);
      break;
    case inToolbarButton:
      ClickInToolbarButton(event);
      break;
    case inBlockedByModal:
      SysBeep(1);
      break;
    default:
      break;
  }
}

void LWindow::ClickInContent(const EventRecord& event) {
  SMouseDownEvent mouseDown;
  Rect bounds;
  GetGlobalBounds(bounds);
  mouseDown.wherePort = Point{SInt16(event.where.v - bounds.top), SInt16(event.where.h - bounds.left)};
  mouseDown.whereLocal = mouseDown.wherePort;
  mouseDown.macEvent = event;
  mouseDown.delaySelect = false;
  Boolean respond = HasAttribute(windAttr_Enabled);
  LWindow* sheet = GetSheetChild();
  Boolean frontOfClass = IsFrontOfLayer();

  // A click in a drawer first brings its parent's sheet, or else its parent, forward.
  if (IsDrawerWindow()) {
    if (LWindow* parent = GetParent()) {
      LWindow* parentSheet = parent->GetSheetChild();
      if (parentSheet && !parentSheet->IsFrontOfLayer()) {
        parentSheet->Select();
        return;
      }
      if (!parent->IsFrontOfLayer()) {
        parent->Select();
        return;
      }
      sheet = parentSheet;
    }
    // A drawer stays behind its parent: it is the front one of the drawers, not of the
    // regular windows, that takes the click at once.
    frontOfClass = GetFrontWindowOfClass(kDrawerWindowClass, true) == mMacWindowP;
  }

  if (!frontOfClass) {
    if (sheet) {
      sheet->Select();
      return;
    }
    Boolean select = true;
    if (HasAttribute(windAttr_DelaySelect)) {
      // The panes see the click first (a drag may start here); the window comes forward only
      // when the button goes up over it.
      mouseDown.delaySelect = true;
      Click(mouseDown);
      if (!StillDown()) {
        EventRecord up;
        if (EventAvail(mUpMask, &up) && GetNextEvent(mUpMask, &up)) {
          WindowRef hit = nullptr;
          FindWindow(up.where, &hit);
          select = hit == mMacWindowP;
        }
      }
    }
    if (select) {
      Select();
      // A contextual-menu click that brings the window forward still shows the window's own
      // contextual menu (its attachments); its panes get the click only with a select-click.
      if (respond && !HasAttribute(windAttr_GetSelectClick) &&
          IsShowContextualMenuClick(&event)) {
        ExecuteAttachments(msg_Click, &mouseDown);
      }
      respond = respond && HasAttribute(windAttr_GetSelectClick);
    }
  }
  // The panes of a window with a sheet up get no click: the sheet comes forward instead.
  if (sheet) {
    if (!sheet->IsFrontOfLayer()) sheet->Select();
    return;
  }
  if (!respond) return;
  if (mouseDown.delaySelect) {
    LPane::SetLastPaneClicked(nullptr);
  } else {
    // A click on any pane but the list's own combo box hides the open list.
    if (LPane* list = VisibleOpenList(this)) {
      LPane* hit = FindDeepSubPaneContaining(mouseDown.wherePort.h, mouseDown.wherePort.v);
      if (!hit || !hit->IsComboBox()) list->Hide();
    }
    Click(mouseDown);
  }
}

void LWindow::ClickInDrag(const EventRecord& event) { UDesktop::DragDeskWindow(this, event); }

void LWindow::ClickInGrow(const EventRecord& event) {
  // GrowWindow's limits: left/top the minimum, right/bottom the maximum, each maximum plus one.
  Rect limits;
  limits.left = mMinMaxSize.left;
  limits.top = mMinMaxSize.top;
  limits.right = SInt16(mMinMaxSize.right + 1);
  limits.bottom = SInt16(mMinMaxSize.bottom + 1);
  // A sheet's parent stays drawn active while the sheet is grown.
  WindowRef parentWindow = IsSheetWindow() && GetParent() ? GetParent()->GetMacWindow() : nullptr;
  if (parentWindow) HiliteWindow(parentWindow, true);
  const long size = GrowWindow(mMacWindowP, event.where, &limits);
  if (parentWindow) {
    HiliteWindow(parentWindow, true);
    return;  // its own live resize has placed the sheet already
  }
  if (size == 0) return;
  const SInt16 width = std::min<SInt16>(SInt16(size & 0xFFFF), mMinMaxSize.right);
  const SInt16 height = std::min<SInt16>(SInt16((size >> 16) & 0xFFFF), mMinMaxSize.bottom);
  Rect bounds;
  GetGlobalBounds(bounds);
  bounds.right = SInt16(bounds.left + width);
  bounds.bottom = SInt16(bounds.top + height);
  DoSetBounds(bounds);
}

void LWindow::ClickInGoAway(const EventRecord& event) {
  if (TrackGoAway(mMacWindowP, event.where)) ProcessCommand(cmd_Close, nullptr);
}

void LWindow::ClickInZoom(const EventRecord& event, SInt16 part) {
  if (!TrackBox(mMacWindowP, event.where, part)) return;
  // The direction follows the window's own standard state, which may differ from the one the
  // Window Manager would compute for the part code.
  Rect standard;
  DoSetZoom(!CalcStandardBounds(standard));
}

// ---- Updates and live resize -----------------------------------------------------------------

void LWindow::UpdatePort() {
  if (!mMacWindowP) return;
  GrafPtr saved;
  GetPort(&saved);
  CGrafPtr port = GetWindowPort(mMacWindowP);
  BeginUpdate(mMacWindowP);
  // The update region in port coordinates: the port's visible region at origin (0, 0).
  SetPort(port);
  SetOrigin(0, 0);
  LView::OutOfFocus(nullptr);
  RgnHandle updateRgn = NewRgn();
  GetPortVisibleRegion(port, updateRgn);
  if (!EmptyRgn(updateRgn)) {
    if (HasAttribute(windAttr_EraseOnUpdate)) {
      Rect all;
      GetPortBounds(port, &all);
      ClipRect(&all);
      RGBBackColor(&mBackColor);
      EraseRgn(updateRgn);
    }
    try {
      Draw(updateRgn);
    } catch (...) {
      UDebugging::AlertSignalAt("Drawing exception caught in LWindow::UpdatePort", __func__,
                                __FILE__, __LINE__);
    }
  }
  DisposeRgn(updateRgn);
  if (IsValidWindowPtr(mMacWindowP)) EndUpdate(mMacWindowP);
  LView::OutOfFocus(nullptr);
  SetPort(saved);
}

OSStatus LWindow::ResizeHandlerProc(EventHandlerCallRef callRef, EventRef event, void* userData) {
  return static_cast<LWindow*>(userData)->HandleResize(callRef, event);
}

OSStatus LWindow::HandleResize(EventHandlerCallRef, EventRef event) {
  UInt32 attributes = 0;
  if (GetEventParameter(event, kEventParamAttributes, typeUInt32, nullptr, sizeof attributes,
                        nullptr, &attributes) != noErr)
    return eventNotHandledErr;
  // Only a user resize that changed the size; a moved window is left to the system.
  if (!(attributes & kWindowBoundsChangeUserResize) ||
      !(attributes & kWindowBoundsChangeSizeChanged))
    return eventNotHandledErr;
  Rect current;
  if (GetEventParameter(event, kEventParamCurrentBounds, typeQDRectangle, nullptr,
                        sizeof current, nullptr, &current) != noErr)
    return eventNotHandledErr;
  Rect previous = current;
  const bool hasPrevious =
      GetEventParameter(event, kEventParamPreviousContentBounds, typeQDRectangle, nullptr,
                        sizeof previous, nullptr, &previous) == noErr;
  DoSetBounds(current);
  Draw(nullptr);
  // The sheet stays centred across the window, its top where it was.
  if (LWindow* sheet = GetSheetChild()) {
    Rect g;
    sheet->GetGlobalBounds(g);
    sheet->MoveWindowTo(SInt16((current.left + current.right - Width(g)) / 2), g.top);
  }
  // The drawer keeps its share of the window's height, measured from the window's top, and
  // stays on the window's right edge.
  if (LWindow* drawer = GetDrawerChild(); drawer && hasPrevious && Height(previous) != 0) {
    Rect e;
    drawer->GetGlobalBounds(e);
    const float newHeight = float(Height(current));
    const float oldHeight = float(Height(previous));
    const float top = std::rint(float(current.top) +
                                newHeight * float(e.top - previous.top) / oldHeight);
    const float bottom = std::rint(float(current.top) +
                                   newHeight * float(e.bottom - previous.top) / oldHeight);
    const SInt16 left = SInt16(current.right - 2);
    drawer->DoSetBounds(Rect{SInt16(top), left, SInt16(bottom), SInt16(left + Width(e))});
    drawer->Draw(nullptr);
  }
  return noErr;
}

// ---- Commands --------------------------------------------------------------------------------

Boolean LWindow::ObeyCommand(CommandT command, void* param) {
  if (command == cmd_Close) {
    AttemptClose();  // the window is gone now
    return true;
  }
  return LCommander::ObeyCommand(command, param);
}

void LWindow::FindCommandStatus(CommandT command, Boolean& enabled, Boolean& usesMark,
                                UInt16& mark, Str255 name) {
  switch (command) {
    case cmd_Close: {
      // Nothing closes while a sheet is up: not the sheet, its window or the window's drawer.
      const LWindow* parent = GetParent();
      enabled = HasAttribute(windAttr_CloseBox) && !LSingleDoc::DocumentHasSheetUp(this) &&
                !IsSheetWindow() && !GetSheetChild() &&
                !(IsDrawerWindow() && parent && parent->GetSheetChild());
      return;
    }
    case cmd_Save:
    case cmd_SaveAs:
    case cmd_PageSetup:
    case cmd_Print:
      for (LPane* pane : mBlockingPanes) {
        if (pane && pane->IsVisible()) {
          enabled = false;
          return;
        }
      }
      break;
    default:
      break;
  }
  LCommander::FindCommandStatus(command, enabled, usesMark, mark, name);
}

namespace {

// The close event for `window` to the program itself, sent for recording only.
void SendCloseEventToSelf(WindowRef window) {
  ProcessSerialNumber self{0, kCurrentProcess};
  AEAddressDesc address;
  if (AECreateDesc(typeProcessSerialNumber, &self, sizeof self, &address) != noErr) return;
  AppleEvent close;
  const OSErr err = AECreateAppleEvent(kAECoreSuite, kAEClose, &address, kAutoGenerateReturnID,
                                       kAnyTransactionID, &close);
  AEDisposeDesc(&address);
  if (err != noErr) return;
  AEPutParamPtr(&close, keyDirectObject, typeWindowRef, &window, sizeof window);
  AESend(&close, nullptr, kAENoReply | kAEDontExecute, kAENormalPriority, kAEDefaultTimeout,
         nullptr, nullptr);
  AEDisposeDesc(&close);
}

}  // namespace

void LWindow::AttemptClose() {
  if (LCommander* super = GetSuperCommander(); super && !super->AllowSubRemoval(this)) return;
  SendCloseEventToSelf(mMacWindowP);
  DoClose();
}

void LWindow::DoClose() {
  LWindow* drawer = GetDrawerChild();
  WindowRef drawerWindow = drawer ? drawer->GetMacWindow() : nullptr;
  delete this;
  // The drawer object stays; its window leaves the screen with its parent, at once.
  if (drawerWindow && IsValidWindowPtr(drawerWindow)) HideWindow(drawerWindow);
}

StringPtr LWindow::GetDescriptor(Str255 outDescriptor) const {
  outDescriptor[0] = 0;
  if (mMacWindowP) GetWTitle(mMacWindowP, outDescriptor);
  return outDescriptor;
}

void LWindow::SetDescriptor(ConstStringPtr descriptor) {
  if (mMacWindowP) SetWTitle(mMacWindowP, descriptor);
}

// ---- Pane overrides --------------------------------------------------------------------------

void LWindow::InvalPortRect(const Rect* portRect) {
  if (!mMacWindowP || !portRect) return;
  // The Window Manager reads the rectangle in the port's current local coordinates.
  Rect local = *portRect;
  Rect port;
  GetWindowPortBounds(mMacWindowP, &port);
  OffsetRect(&local, port.left, port.top);
  InvalWindowRect(mMacWindowP, &local);
}

Boolean LWindow::FocusDraw(LPane* subPane) {
  if (!mMacWindowP) return false;
  return LView::FocusDraw(subPane);
}
