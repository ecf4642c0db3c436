// A splitter bar: dragging it moves the boundary between two neighbouring panes of its
// window (left and right of a vertical bar, above and below a horizontal one), within a
// range of mouse positions given in the window's coordinates. It draws a grip: an icon
// family, or two engraved grooves.
#pragma once

#include <memory>

#include "framework/LPane.h"

class LAnimatedCursor;
class LThemeCursor;
class LWindow;

class LSliderBoxPane : public LPane {
 public:
  static constexpr ClassIDT class_ID = FourCC("slbp");

  explicit LSliderBoxPane(LStream* stream);
  ~LSliderBoxPane() override;

  static void RegisterClass(ClassIDT id = class_ID);

  Boolean IsVertical() const { return mVertical != 0; }
  PaneIDT GetPane1ID() const { return mPane1ID; }
  PaneIDT GetPane2ID() const { return mPane2ID; }
  UInt16 GetMinimum() const { return mMin; }
  UInt16 GetMaximum() const { return mMax; }
  ResIDT GetIconID() const { return mIconID; }
  LThemeCursor* GetHoverCursor() const { return mHoverCursor.get(); }
  LAnimatedCursor* GetDragCursor() const { return mDragCursor.get(); }

 protected:
  void ClickSelf(const SMouseDownEvent& mouseDown) override;
  void DrawSelf() override;
  void AdjustMouseSelf(Point portMouse, const EventRecord& macEvent, RgnHandle mouseRgn) override;

 private:
  // Moves the bar and the boundary by `delta` along the drag axis; `size1` and `size2` are
  // the sizes the two panes have now, kept up to date.
  void MoveBoundary(LPane* pane1, LPane* pane2, SInt16 delta, SDimension16& size1,
                    SDimension16& size2);
  // The mouse in the window's local coordinates.
  Point WindowMouse() const;

  UInt8 mVertical = 0;
  PaneIDT mPane1ID = 0;
  PaneIDT mPane2ID = 0;
  UInt16 mMin = 0;
  UInt16 mMax = 0;
  ResIDT mIconID = 0;
  std::unique_ptr<LThemeCursor> mHoverCursor;
  std::unique_ptr<LAnimatedCursor> mDragCursor;
  LWindow* mWindow = nullptr;
};
