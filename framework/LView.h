// A pane with subpanes and an image: a scrollable area larger than its frame in which the
// subpanes are placed. Deleting a view deletes its subpanes.
#pragma once

#include <vector>

#include "framework/LPane.h"

class LView : public LPane {
 public:
  LView();
  LView(const SPaneInfo& paneInfo, const SViewInfo& viewInfo);
  explicit LView(LStream* stream);  // pane record, then the view record
  ~LView() override;

  // ---- Subpanes -------------------------------------------------------------------------
  virtual void AddSubPane(LPane* subPane);     // PutInside does this
  virtual void RemoveSubPane(LPane* subPane);  // does not delete it
  void DeleteAllSubPanes();
  const std::vector<LPane*>& GetSubPanes() const { return mSubPanes; }
  SInt32 CountPanes() const { return static_cast<SInt32>(mSubPanes.size()); }
  // Depth-first search of this view and every pane inside it.
  LPane* FindPaneByID(PaneIDT id) override;
  // The front-most subpane (last added) that is hit by the port point, not looking deeper.
  virtual LPane* FindSubPaneHitBy(SInt32 horizPort, SInt32 vertPort) const;
  // Same, visible subpanes only, by frame.
  virtual LPane* FindShallowSubPaneContaining(SInt32 horizPort, SInt32 vertPort) const;
  // The deepest visible pane whose frame contains the point; null when no subpane does.
  virtual LPane* FindDeepSubPaneContaining(SInt32 horizPort, SInt32 vertPort);

  // ---- Image ----------------------------------------------------------------------------
  void GetImageSize(SDimension32& outSize) const { outSize = mImageSize; }
  void GetImageLocation(SPoint32& outLocation) const { outLocation = mImageLocation; }
  // Where the frame's top left lies in the image.
  void GetScrollPosition(SPoint32& outPosition) const;
  void GetScrollUnit(SPoint32& outUnit) const { outUnit = mScrollUnit; }
  void SetScrollUnit(const SPoint32& unit) { mScrollUnit = unit; }
  Boolean GetReconcileOverhang() const { return mReconcileOverhang; }
  void SetReconcileOverhang(Boolean on) { mReconcileOverhang = on; }

  virtual void ResizeImageTo(SInt32 width, SInt32 height, Boolean refresh);
  virtual void ResizeImageBy(SInt32 widthDelta, SInt32 heightDelta, Boolean refresh);
  // Moves the image under the frame (a positive delta shows more of the right and bottom).
  virtual void ScrollImageBy(SInt32 leftDelta, SInt32 topDelta, Boolean refresh);
  virtual void ScrollImageTo(SInt32 left, SInt32 top, Boolean refresh);
  // Scrolls by at most the amount that keeps the frame inside the image.
  virtual Boolean ScrollPinnedImageBy(SInt32 leftDelta, SInt32 topDelta, Boolean refresh);
  // With the reconcile flag, scrolls back so that no empty band shows past the image's edge.
  virtual void ReconcileFrameAndImage(Boolean refresh);

  void ImageToLocalPoint(const SPoint32& imagePt, Point& outLocal) const;
  void LocalToImagePoint(const Point& localPt, SPoint32& outImage) const;
  Boolean ImagePointIsInFrame(SInt32 horizImage, SInt32 vertImage) const;
  // Conversions between this view's port and local (image) coordinates.
  void PortToViewLocal(Point& ioPoint) const;
  void ViewLocalToPort(Point& ioPoint) const;
  const SPoint32& GetPortOrigin() const { return mPortOrigin; }
  void GetRevealedRect(Rect& outRect) const { outRect = mRevealedRect; }

  // ---- Overrides of LPane ---------------------------------------------------------------
  // A view's own local coordinates are those of its image (a plain pane uses its
  // superview's).
  Boolean CalcLocalFrameRect(Rect& outRect) const override;
  void PortToLocalPoint(Point& ioPoint) const override { PortToViewLocal(ioPoint); }
  void LocalToPortPoint(Point& ioPoint) const override { ViewLocalToPort(ioPoint); }
  void ResizeFrameBy(SInt16 widthDelta, SInt16 heightDelta, Boolean refresh) override;
  void MoveBy(SInt32 horizDelta, SInt32 vertDelta, Boolean refresh) override;
  void AdaptToSuperScroll(SInt32 horizScroll, SInt32 vertScroll) override;
  void SuperShow() override;
  void SuperHide() override;
  void Show() override;
  void Hide() override;
  void Activate() override;
  void Deactivate() override;
  void SuperActivate() override;
  void SuperDeactivate() override;
  void Enable() override;
  void Disable() override;
  void SuperEnable() override;
  void SuperDisable() override;
  Boolean FocusDraw(LPane* subPane = nullptr) override;
  void Draw(RgnHandle superDrawRgn) override;
  void Click(SMouseDownEvent& mouseDown) override;
  void AdjustMouse(Point portMouse, const EventRecord& macEvent, RgnHandle mouseRgn) override;
  void FinishCreate() override;

  // The view whose coordinates the port currently has; OutOfFocus forgets it (all views when
  // null), so that the next FocusDraw sets the port up again.
  static LView* GetInFocusView() { return sInFocusView; }
  static void OutOfFocus(LView* view);

 protected:
  void InitView(const SViewInfo& info);
  // Recomputes the port origin and the revealed rectangle after a move, resize or scroll.
  virtual void CalcPortOrigin();
  virtual void CalcRevealedRect();
  virtual void SubImageChanged(LView* subView) {}
  // Draws the subpanes after DrawSelf.
  virtual void DrawSubPanes(RgnHandle drawRgn);

  std::vector<LPane*> mSubPanes;
  SDimension32 mImageSize;
  SPoint32 mImageLocation;  // top left of the image in port coordinates
  SPoint32 mPortOrigin;     // added to a port point to give a local point
  SPoint32 mScrollUnit{1, 1};
  Rect mRevealedRect;       // the part of the frame not hidden by superviews, port coordinates
  Boolean mReconcileOverhang = false;

  static LView* sInFocusView;
};
