// Where the parts of each kind of control lie: arrows, tracks and thumbs, tabs, titles and
// boxes; hit testing against them; the value a thumb position stands for; and the port text
// state a control measures and draws its text with.
#pragma once

#include <string>
#include <vector>

#include "toolbox/controls/ControlRecord.h"

namespace toolbox::controls::cm {

// The port's text settings while a control measures or draws its text.
class StControlText {
 public:
  explicit StControlText(ControlRef control);
  ~StControlText();
  StControlText(const StControlText&) = delete;
  StControlText& operator=(const StControlText&) = delete;
  SInt16 just() const { return just_; }
  int ascent() const { return ascent_; }
  int descent() const { return descent_; }
  int leading() const { return leading_; }
  int lineHeight() const { return ascent_ + descent_ + leading_; }
  int Width(const std::string& text) const;

 private:
  GrafPtr port_ = nullptr;
  GrafPtr savedPort_ = nullptr;
  bool madePort_ = false;
  SInt16 font_ = 0, size_ = 0;
  Style face_ = 0;
  SInt16 just_ = 0;
  int ascent_ = 0, descent_ = 0, leading_ = 0;
};

// Scroll bars, sliders and progress bars as the theme draws and hit-tests them.
ThemeTrackDrawInfo TrackInfo(ControlRef control);

struct TabLayout {
  Rect pane;                 // the tab pane under the tabs
  Rect content;              // what kControlTabContentRectTag answers
  std::vector<Rect> tabs;    // one per tab
};
TabLayout LayoutTabs(ControlRef control);

// The small box of a check box, radio button or triangle, and where its title starts.
Rect MarkBox(ControlRef control);
// The title band of a group box (what kControlGroupBoxTitleRectTag answers).
Rect GroupTitleRect(ControlRef control);
// Little arrows: the two halves.
Rect LittleArrowHalf(ControlRef control, bool up);
// Bevel button with a menu: the zone of its menu arrow.
Rect BevelMenuZone(ControlRef control);

// The part under a point (local to the window), ignoring visibility and activity.
ControlPartCode PartAt(ControlRef control, Point where);

}  // namespace toolbox::controls::cm
