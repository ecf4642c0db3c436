/*
 * Window definition procedures for four looks: plain box, sheet, drawer and textured metal. Each
 * one switches on the Window Manager's message and answers hit tests, features and region
 * requests; the drawer and metal procedures also draw their frames. The helpers use the
 * framework's window object when there is one and fall back to the Window Manager's port bounds
 * while the window is still being made. The metal title band is drawn offscreen in a GWorld and
 * then copied onto the top of the structure. RegisterWindowDefinitions installs the procedures
 * under their proc IDs through UDesktop, and UnregisterWindowDefinitions clears the same five IDs.
 */
#include "toolkit/WindowDefinitions.h"

#include "framework/LWindow.h"
#include "framework/PictureResource.h"
#include "framework/UDesktop.h"
#include "toolbox/memory/MacMemory.h"
#include "toolbox/quickdraw/QDCopyBits.h"
#include "toolbox/quickdraw/QDPen.h"
#include "toolbox/quickdraw/QDPictures.h"
#include "toolbox/quickdraw/QDPorts.h"
#include "toolbox/quickdraw/QDRects.h"
#include "toolbox/quickdraw/QDRegions.h"
#include "toolbox/quickdraw/QDShapes.h"
#include "toolbox/quickdraw/QDText.h"

namespace {

// Each grey below fills all three colour channels when passed to Grey or ForeAndBack.
constexpr UInt16 kMetalFrameGrey = 0xDDDD;
constexpr UInt16 kDrawerInnerFrameGrey = 0xAFC8;
constexpr UInt16 kDrawerTopBandGrey = 0xA410;
constexpr UInt16 kWhite = 0xFFFF;

// The hit zones of the textured title bar's buttons, in port coordinates (exclusive ends).
constexpr SInt16 kCloseLeft = 5, kCloseRight = 20;
constexpr SInt16 kCollapseLeft = 27, kCollapseRight = 42;
constexpr SInt16 kZoomLeft = 49, kZoomRight = 64;
// The tests use a strict greater-than, so with an image 400 wide only columns 385 and beyond are
// in the grow zone.
constexpr SInt16 kGrowZone = 16;

// Sets only the foreground colour.
void Grey(UInt16 grey) {
  const RGBColor c{grey, grey, grey};
  RGBForeColor(&c);
}

// Fore and back colour alike, as the frames draw each stroke.
void ForeAndBack(UInt16 grey) {
  const RGBColor c{grey, grey, grey};
  RGBForeColor(&c);
  RGBBackColor(&c);
}

Rect PortBounds(WindowRef window) {
  Rect r{0, 0, 0, 0};
  GetWindowBounds(window, kWindowGlobalPortRgn, &r);
  return r;
}

Rect StructureBounds(WindowRef window) {
  Rect r{0, 0, 0, 0};
  GetWindowBounds(window, kWindowStructureRgn, &r);
  return r;
}

// The hit point in the window's port coordinates: through the window object when there is
// one, else from the Window Manager's port bounds (while the window is being made).
Point PortPoint(const LWindow* object, WindowRef window, RefCon param) {
  // With a global point at h 300, v 150 and a port whose left is 100 and top is 80, the result is
  // h 200, v 70. A negative v means the point is above the port, in the title band.
  Point p = UnpackWindowDefPoint(param);
  if (object) {
    object->GlobalToPortPoint(p);
  } else {
    const Rect port = PortBounds(window);
    p.h = SInt16(p.h - port.left);
    p.v = SInt16(p.v - port.top);
  }
  return p;
}

SDimension32 ImageSize(const LWindow* object, WindowRef window) {
  SDimension32 size{0, 0};
  if (object) {
    object->GetImageSize(size);
  } else {
    const Rect port = PortBounds(window);
    size = SDimension32{port.right - port.left, port.bottom - port.top};
  }
  return size;
}

// A null object has no attributes, so while a window is being made it has no grow zone and no
// close or zoom box.
bool Has(const LWindow* object, UInt32 attribute) {
  return object && object->HasAttribute(attribute);
}

RefCon AnswerFeatures(RefCon param, UInt32 features) {
  // The features are written through the pointer in param; the return value of 1 answers the
  // features message.
  if (param) *reinterpret_cast<UInt32*>(param) = features;
  return 1;
}

GetWindowRegionRec* RegionRequest(RefCon param) {
  auto* rec = reinterpret_cast<GetWindowRegionRec*>(param);
  // Null when there is no record or no region handle, and callers then leave the request alone.
  return rec && rec->winRgn ? rec : nullptr;
}

// ---- Plain box -------------------------------------------------------------------------------

void PlainBoxRegion(WindowRef window, GetWindowRegionRec& rec) {
  // Content is the port rectangle. Structure is one pixel larger on each side, so a port of (100,
  // 100, 300, 400) becomes (99, 99, 301, 401). Other codes are left untouched.
  Rect r = PortBounds(window);
  switch (rec.regionCode) {
    case kWindowContentRgn:
      RectRgn(rec.winRgn, &r);
      break;
    case kWindowStructureRgn:
      InsetRect(&r, -1, -1);
      RectRgn(rec.winRgn, &r);
      break;
    default:
      break;
  }
}

// ---- Sheet -----------------------------------------------------------------------------------

WindowDefPartCode SheetHit(WindowRef window, RefCon param) {
  const LWindow* sheet = LWindow::FetchWindowObject(window);
  // Only a sheet with a size box has a grow zone. Every other point is content, so a sheet cannot
  // be dragged by itself.
  if (!Has(sheet, windAttr_SizeBox)) return wInContent;
  const Point p = PortPoint(sheet, window, param);
  const SDimension32 image = ImageSize(sheet, window);
  if (p.h > image.width - kGrowZone && p.v > image.height - kGrowZone) return wInGrow;
  return wInContent;
}

void SheetRegion(WindowRef window, GetWindowRegionRec& rec) {
  // Content and structure are the same rectangle, with no frame; other region codes keep the
  // region they were given.
  if (rec.regionCode != kWindowContentRgn && rec.regionCode != kWindowStructureRgn) return;
  const Rect r = PortBounds(window);
  RectRgn(rec.winRgn, &r);
}

// ---- Drawer ----------------------------------------------------------------------------------

void DrawerRegion(WindowRef window, GetWindowRegionRec& rec) {
  if (rec.regionCode != kWindowContentRgn && rec.regionCode != kWindowStructureRgn) return;
  toolbox::quickdraw::RoundRectRgn(rec.winRgn, PortBounds(window), 15, 15);
  // The structure extends 4 pixels beyond the content on the left and right and 7 above and below,
  // to cover the rim that DrawerDraw strokes.
  if (rec.regionCode == kWindowStructureRgn) InsetRgn(rec.winRgn, -4, -7);
}

void DrawerDraw(WindowRef window) {
  Rect b = PortBounds(window);
  PenNormal();
  // A band just above the content and one just below it.
  PenSize(4, 4);
  ForeAndBack(kDrawerTopBandGrey);
  // The 4-by-4 pen fills the four rows just above the content's top edge.
  MoveTo(b.left, SInt16(b.top - 4));
  LineTo(b.right, SInt16(b.top - 4));
  ForeAndBack(kWhite);
  MoveTo(b.left, b.bottom);
  LineTo(b.right, b.bottom);
  // The white rim, and a thin grey line inside it.
  InsetRect(&b, -5, -7);
  PenSize(5, 4);
  ForeAndBack(kWhite);
  FrameRoundRect(&b, 15, 15);
  // The inset takes the rectangle from (-5, -7) to (-1, -4) relative to the content, so the thin
  // line sits just inside the white rim.
  InsetRect(&b, 4, 3);
  PenSize(1, 1);
  ForeAndBack(kDrawerInnerFrameGrey);
  FrameRoundRect(&b, 15, 15);
  PenNormal();
}

// ---- Metal -----------------------------------------------------------------------------------

WindowDefPartCode MetalHit(WindowRef window, RefCon param) {
  const LWindow* object = LWindow::FetchWindowObject(window);
  const Point p = PortPoint(object, window, param);
  const SDimension32 image = ImageSize(object, window);
  WindowAttributes carbon = 0;
  GetWindowAttributes(window, &carbon);
  // The grow zone is tested first, so a size box wins over everything else at the bottom right.
  if (p.h > image.width - kGrowZone && p.v > image.height - kGrowZone &&
      Has(object, windAttr_SizeBox))
    return wInGrow;
  if (p.v < 0) {
    // The close box needs both the window object's attribute and the Carbon close box attribute,
    // so clearing either one turns it off.
    if (p.h > kCloseLeft && p.h < kCloseRight && Has(object, windAttr_CloseBox) &&
        (carbon & kWindowCloseBoxAttribute))
      return wInGoAway;
    // The collapse box answers whatever the attributes say.
    if (p.h > kCollapseLeft && p.h < kCollapseRight) return wInCollapseBox;
    if (p.h > kZoomLeft && p.h < kZoomRight && Has(object, windAttr_Zoomable)) return wInZoomOut;
    if (carbon & kWindowToolbarButtonAttribute) {
      // Only the horizontal range is tested: any point above the port within the button's columns
      // counts.
      const Rect button = MetalToolbarButtonRect(SInt16(image.width));
      if (p.h >= button.left && p.h < button.right) return wInToolbarButton;
    }
    // Any other point in the title band, including the gaps between buttons, drags the window.
    return wInDrag;
  }
  return wInContent;
}

void MetalRegion(WindowRef window, GetWindowRegionRec& rec) {
  const Rect port = PortBounds(window);
  switch (rec.regionCode) {
    case kWindowContentRgn:
    case kWindowDragContentRgn: {
      // Square top corners under the title band, round bottom ones.
      toolbox::quickdraw::RoundRectRgn(rec.winRgn, port, 10, 10);
      Rect upper = port;
      // All but the bottom 20 rows are squared off. For a port 300 tall, rows 0 to 280 are square;
      // a port 20 tall or less keeps all four corners round.
      upper.bottom = SInt16(upper.bottom - 20);
      if (!EmptyRect(&upper)) {
        RgnHandle square = NewRgn();
        RectRgn(square, &upper);
        UnionRgn(rec.winRgn, square, rec.winRgn);
        DisposeRgn(square);
      }
      break;
    }
    case kWindowStructureRgn: {
      Rect outline = port;
      // The outline extends above the port by the title height, then grows 2 pixels on every side,
      // which matches the 2-pixel offset used by DrawToolbarButton.
      outline.top = SInt16(outline.top - kMetalTitleHeight);
      toolbox::quickdraw::RoundRectRgn(rec.winRgn, outline, 15, 15);
      InsetRgn(rec.winRgn, -2, -2);
      break;
    }
    default:
      break;
  }
}

// The strip of the front window while the window is drawn active: a window whose sheet is
// up stays hilited though the sheet is in front of it.
bool DrawsActive(WindowRef window) { return IsWindowHilited(window); }

void DrawAtOwnFrame(PicHandle pic, SInt16 dh, SInt16 dv) {
  // Nothing is drawn for a null handle or a purged picture.
  if (!pic || !*pic) return;
  Rect r = (*pic)->picFrame;
  OffsetRect(&r, dh, dv);
  DrawPicture(pic, &r);
}

// The toolbar button as a pill in the offscreen title band, whose left edge is the
// structure's (2 pixels left of the port) and whose top is 27 pixels above the port.
void DrawToolbarButton(SInt16 bandWidth, bool active) {
  // Subtracting 4 turns the band's structure width into the port width that MetalHit uses, so the
  // drawn pill and the hit zone share one rectangle.
  Rect r = MetalToolbarButtonRect(SInt16(bandWidth - 4));
  OffsetRect(&r, 2, kMetalTitleHeight + 2);
  // A corner size equal to the height gives fully rounded ends.
  const SInt16 round = SInt16(r.bottom - r.top);
  Grey(active ? 0xF8F8 : 0xEEEE);
  PaintRoundRect(&r, round, round);
  Grey(active ? 0x7070 : 0xA8A8);
  FrameRoundRect(&r, round, round);
}

RefCon MetalDraw(WindowRef window) {
  const LWindow* object = LWindow::FetchWindowObject(window);
  ForeAndBack(kMetalFrameGrey);
  const Rect s = StructureBounds(window);
  const Rect s0 = s;
  Rect band = s;
  band.bottom = SInt16(s.top + kMetalBandHeight);
  const SInt16 width = SInt16(s.right - s.left);

  const Rect worldBounds{0, 0, kMetalBandHeight, width};
  GWorldPtr world = nullptr;
  const QDErr err = NewGWorld(&world, 0, &worldBounds, nullptr, nullptr, 0);
  // When the GWorld cannot be made, nothing is drawn, not even the outline, and the error is
  // returned.
  if (err != noErr || !world) return err != noErr ? err : memFullErr;
  CGrafPtr framePort = nullptr;
  GDHandle frameDevice = nullptr;
  // The frame's port is saved so that it can be restored before the copy back.
  GetGWorld(&framePort, &frameDevice);
  SetGWorld(world, nullptr);
  // The texture's ground stands in for a missing tile; the title then draws in the world's
  // default colours.
  ForeAndBack(kMetalGroundGrey);
  // The temporary StPictureResource lasts until the end of the full expression, so the picture
  // stays loaded while it is tiled.
  framework::TileTexture(framework::StPictureResource(PICT_MetalTexture).Get(), width,
                         kMetalBandHeight);
  const RGBColor black{0, 0, 0}, white{0xFFFF, 0xFFFF, 0xFFFF};
  RGBForeColor(&black);
  RGBBackColor(&white);
  DrawAtOwnFrame(framework::StPictureResource(DrawsActive(window) ? PICT_MetalButtonsFront
                                                                      : PICT_MetalButtonsBack)
                     .Get(),
                 7, 5);
  Str255 title = {0};
  // The window object's descriptor is preferred; otherwise the Window Manager's title is used.
  if (object) object->GetDescriptor(title);
  else GetWTitle(window, title);
  if (title[0] > 0) {
    // Centred on the width of the title without its last character.
    const SInt16 w = TextWidth(title + 1, 0, SInt16(title[0] - 1));
    // Baseline 20 in the band; a band 400 wide with w of 100 starts the title at 150.
    MoveTo(SInt16((width - w) / 2), 20);
    DrawString(title);
  }
  // After the title, which draws in the world's own colours.
  WindowAttributes carbon = 0;
  GetWindowAttributes(window, &carbon);
  if (carbon & kWindowToolbarButtonAttribute)
    DrawToolbarButton(SInt16(s.right - s.left), DrawsActive(window));
  SetGWorld(framePort, frameDevice);
  // Black foreground and white background let CopyBits copy the band's colours unchanged.
  RGBForeColor(&black);
  RGBBackColor(&white);
  CopyBits(reinterpret_cast<const BitMap*>(*GetGWorldPixMap(world)),
           GetPortBitMapForCopyBits(framePort), &worldBounds, &band, srcCopy, nullptr);
  DisposeGWorld(world);

  Grey(kMetalFrameGrey);
  PenNormal();
  PenSize(2, 2);
  // The outline is stroked after the copy, so it is drawn over the band's corners.
  FrameRoundRect(&s0, 15, 15);
  PenNormal();
  return 0;
}

}  // namespace

RefCon PlainBoxWindowDef(SInt16, WindowRef window, SInt16 message, RefCon param) {
  switch (message) {
    case kWindowMsgHitTest:
      // There is no title bar, close box or grow zone, so every point counts as content.
      return wInContent;  // no title bar, close box or grow zone of its own
    case kWindowMsgGetFeatures:
      return AnswerFeatures(param, kPlainBoxWindowFeatures);
    case kWindowMsgGetRegion:
      if (GetWindowRegionRec* rec = RegionRequest(param)) PlainBoxRegion(window, *rec);
      return 0;
    default:
      return 0;
  }
}

RefCon PlainSheetBoxWindowDef(SInt16, WindowRef window, SInt16 message, RefCon param) {
  switch (message) {
    case kWindowMsgHitTest:
      return SheetHit(window, param);
    case kWindowMsgGetFeatures:
      return AnswerFeatures(param, kPlainBoxWindowFeatures);
    case kWindowMsgGetRegion:
      if (GetWindowRegionRec* rec = RegionRequest(param)) SheetRegion(window, *rec);
      return 0;
    default:
      // Drawing is left to the sheet itself.
      return 0;  // the sheet draws its own content and grip
  }
}

RefCon PlainDrawerBoxWindowDef(SInt16, WindowRef window, SInt16 message, RefCon param) {
  switch (message) {
    // Only the drawer and metal procedures draw a frame.
    case kWindowMsgDraw:
      DrawerDraw(window);
      return 0;
    case kWindowMsgHitTest:
      return wInContent;
    case kWindowMsgGetFeatures:
      return AnswerFeatures(param, kPlainBoxWindowFeatures);
    case kWindowMsgGetRegion:
      if (GetWindowRegionRec* rec = RegionRequest(param)) DrawerRegion(window, *rec);
      return 0;
    default:
      return 0;
  }
}

RefCon PlainMetalBoxWindowDef(SInt16, WindowRef window, SInt16 message, RefCon param) {
  switch (message) {
    case kWindowMsgDraw:
      return MetalDraw(window);
    case kWindowMsgHitTest:
      return MetalHit(window, param);
    case kWindowMsgGetFeatures:
      return AnswerFeatures(param, kPlainMetalBoxWindowFeatures);
    case kWindowMsgGetRegion:
      if (GetWindowRegionRec* rec = RegionRequest(param)) MetalRegion(window, *rec);
      return 0;
    default:
      return 0;
  }
}

namespace toolkit {

void RegisterWindowDefinitions() {
  // Each procedure is wrapped in a new UPP and set in UDesktop under its proc ID; the plain and
  // plain floating IDs share one procedure.
  UDesktop::SetWindowDefinition(wdefProc_SheetBox, NewWindowDefUPP(PlainSheetBoxWindowDef));
  UDesktop::SetWindowDefinition(wdefProc_DrawerBox, NewWindowDefUPP(PlainDrawerBoxWindowDef));
  UDesktop::SetWindowDefinition(wdefProc_MetalBox, NewWindowDefUPP(PlainMetalBoxWindowDef));
  UDesktop::SetWindowDefinition(wdefProc_PlainBox, NewWindowDefUPP(PlainBoxWindowDef));
  UDesktop::SetWindowDefinition(wdefProc_PlainFloatingBox, NewWindowDefUPP(PlainBoxWindowDef));
}

void UnregisterWindowDefinitions() {
  // Clears the same five IDs that RegisterWindowDefinitions sets.
  for (SInt16 procID : {wdefProc_SheetBox, wdefProc_DrawerBox, wdefProc_MetalBox,
                        wdefProc_PlainBox, wdefProc_PlainFloatingBox})
    UDesktop::SetWindowDefinition(procID, nullptr);
}

}  // namespace toolkit
