// The mouse over a pane tree with the button up: the pane under the mouse hears that the mouse
// came in, then each move over it; the pane it came from hears that it left, once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/LPane.h"
#include "framework/LView.h"

namespace {

std::vector<std::string> gHeard;

class Root : public LView {
 public:
  Root() : LView(Info(300, 200), SViewInfo{{300, 200}, {0, 0}, {1, 1}, false}) {}

 private:
  static SPaneInfo Info(SInt16 w, SInt16 h) {
    SPaneInfo info;
    info.width = w;
    info.height = h;
    return info;
  }
};

class Hearing : public LPane {
 public:
  Hearing(LView* super, const char* name, SInt32 left) : LPane(Info(super, left)), mName(name) {}
  void MouseEnter(Point p, const EventRecord&) override { Note("enter", p); }
  void MouseWithin(Point p, const EventRecord&) override { Note("within", p); }
  void MouseLeave() override { gHeard.push_back(mName + " leave"); }

 private:
  void Note(const char* what, Point p) {
    gHeard.push_back(mName + " " + what + " " + std::to_string(p.h));
  }
  static SPaneInfo Info(LView* super, SInt32 left) {
    SPaneInfo info;
    info.left = left;
    info.width = 100;
    info.height = 100;
    info.superView = super;
    return info;
  }
  std::string mName;
};

TEST(LPaneMouse, EnterWithinAndLeaveFollowTheMouse) {
  gHeard.clear();
  Root root;
  auto* a = new Hearing(&root, "a", 0);
  new Hearing(&root, "b", 150);
  EventRecord ev{};
  struct Step {
    int h;
    std::vector<std::string> heard;
  };
  const Step steps[] = {
      {10, {"a enter 10", "a within 10"}},
      {20, {"a within 20"}},
      {160, {"a leave", "b enter 160", "b within 160"}},
      {170, {"b within 170"}},
      {120, {"b leave"}},  // between them: the root itself, which hears nothing of its own
      {30, {"a enter 30", "a within 30"}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.h);
    gHeard.clear();
    root.AdjustMouse(Point{50, SInt16(s.h)}, ev, nullptr);
    EXPECT_EQ(gHeard, s.heard);
  }
  // A pane that goes is forgotten: the next pane under the mouse is told nothing of it.
  delete a;
  gHeard.clear();
  root.AdjustMouse(Point{50, 160}, ev, nullptr);
  EXPECT_EQ(gHeard, (std::vector<std::string>{"b enter 160", "b within 160"}));
  EXPECT_EQ(LPane::GetLastPaneMoused()->GetSuperView(), &root);
}

}  // namespace
