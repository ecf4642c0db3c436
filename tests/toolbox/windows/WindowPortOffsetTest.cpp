// A window's port converts between its local coordinates and the screen's from the moment
// the window is made, and follows it when it moves.
#include "tests/toolbox/windows/WindowTestSupport.h"

namespace windows_test {
namespace {

using WindowPortOffsetTest = WindowTest;

TEST_F(WindowPortOffsetTest, LocalAndGlobalPointsMeetAtTheContentOrigin) {
  WindowRef w = Make(kDocumentWindowClass, 0, R(50, 100, 450, 500));
  struct Case {
    const char* what;
    int left, top;  // where the content is
  };
  const Case cases[] = {{"as made", 50, 100}, {"moved", 200, 60}};
  for (const Case& c : cases) {
    if (c.left != 50) MoveWindow(w, SInt16(c.left), SInt16(c.top), false);
    SetPortWindowPort(w);
    Point p{10, 20};  // v 10, h 20
    LocalToGlobal(&p);
    EXPECT_EQ(p.h, c.left + 20) << c.what;
    EXPECT_EQ(p.v, c.top + 10) << c.what;
    GlobalToLocal(&p);
    EXPECT_EQ(p.h, 20) << c.what;
    EXPECT_EQ(p.v, 10) << c.what;
  }
}

}  // namespace
}  // namespace windows_test
