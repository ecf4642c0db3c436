// The theme cursors as pictures in characters: 'X' black, 'O' white, '.' transparent. Each
// image is 16 × 16 with its hot spot (v, h); the animated ones list their frames in order.
#include "toolbox/cursors/ThemeCursors.h"

#include <array>

#include "toolbox/cursors/CursorState.h"

namespace toolbox::cursors {
namespace {

// One cursor image: 16 text rows of 16 characters each, read with the 'X', 'O' and '.' legend
// above, plus the point that tracks the mouse. Every instance is a constexpr object that lives for
// the whole program, so ThemeEntry can hold plain pointers to them and nothing is ever freed.
struct CursorArt {
  const char* rows[16];
  // Hot spot as (v, h), row first. kCross's {7, 7} lands on row 7, column 7, the 'X' where its two
  // bars meet. kPointingHand's {0, 5} is on the top row, at the left outline of the fingertip.
  Point hotSpot;
};

// The arrow.
constexpr CursorArt kArrow{{
    "OO..............",
    "OXO.............",
    "OXXO............",
    "OXXXO...........",
    "OXXXXO..........",
    "OXXXXXO.........",
    "OXXXXXXO........",
    "OXXXXXXXO.......",
    "OXXXXXXXXO......",
    "OXXXXXXXXXO.....",
    "OXXXXXOOOOO.....",
    "OXXOXXO.........",
    "OXOOXXO.........",
    "OO..OXXO........",
    "....OXXO........",
    ".....OO.........",
}, {1, 1}};

// The arrow with a plus badge: a drop copies.
constexpr CursorArt kCopyArrow{{
    "OO..............",
    "OXO.............",
    "OXXO............",
    "OXXXO...........",
    "OXXXXO..........",
    "OXXXXXO.........",
    "OXXXXXXO........",
    "OXXXXXXXO.......",
    "OXXXXXXXXOOOOOOO",
    "OXXXXXXXXXXXXXXX",
    "OXXXXXOOOXOOOOOX",
    "OXXOXXO.OXOOXOOX",
    "OXOOXXO.OXOXXXOX",
    "OO..OXXOOXOOXOOX",
    "....OXXOOXOOOOOX",
    ".....OO.OXXXXXXX",
}, {1, 1}};

// The arrow with a curved-arrow badge: a drop makes an alias.
constexpr CursorArt kAliasArrow{{
    "OO..............",
    "OXO.............",
    "OXXO............",
    "OXXXO...........",
    "OXXXXO..........",
    "OXXXXXO.........",
    "OXXXXXXO........",
    "OXXXXXXXO.......",
    "OXXXXXXXXOOOOOOO",
    "OXXXXXXXXXXXXXXX",
    "OXXXXXOOOXOOXXXX",
    "OXXOXXO.OXOOOXXX",
    "OXOOXXO.OXOOXOXX",
    "OO..OXXOOXOXOOOX",
    "....OXXOOXXOOOOX",
    ".....OO.OXXXXXXX",
}, {1, 1}};

// The arrow with a small menu: a click shows a contextual menu.
constexpr CursorArt kContextualMenuArrow{{
    "OO.......OOOOOOO",
    "OXO......OXXXXXX",
    "OXXO.....OXOOOOX",
    "OXXXO....OXOXXOX",
    "OXXXXO...OXOOOOX",
    "OXXXXXO..OXOXXOX",
    "OXXXXXXO.OXOOOOX",
    "OXXXXXXXOOXOXXOX",
    "OXXXXXXXXOXOOOOX",
    "OXXXXXXXXXXXXXXX",
    "OXXXXXOOOOOOOOOO",
    "OXXOXXO.........",
    "OXOOXXO.........",
    "OO..OXXO........",
    "....OXXO........",
    ".....OO.........",
}, {1, 1}};

// The I-beam of text.
constexpr CursorArt kIBeam{{
    "..OOO.OOO.......",
    ".OXXXOXXXO......",
    "..OOOXOOO.......",
    "....OXO.........",
    "....OXO.........",
    "....OXO.........",
    "....OXO.........",
    "...OOXOO........",
    "..OXXXXXO.......",
    "...OOXOO........",
    "....OXO.........",
    "....OXO.........",
    "....OXO.........",
    "..OOOXOOO.......",
    ".OXXXOXXXO......",
    "..OOO.OOO.......",
}, {8, 5}};

// The thin crosshair.
constexpr CursorArt kCross{{
    ".......O........",
    "......OXO.......",
    "......OXO.......",
    "......OXO.......",
    "......OXO.......",
    "......OXO.......",
    ".OOOOOOXOOOOOOO.",
    "OXXXXXXXXXXXXXXO",
    ".OOOOOOXOOOOOOO.",
    "......OXO.......",
    "......OXO.......",
    "......OXO.......",
    "......OXO.......",
    "......OXO.......",
    ".......O........",
    "................",
}, {7, 7}};

// The thick plus.
constexpr CursorArt kPlus{{
    ".....OOOOO......",
    ".....OXXXO......",
    ".....OXXXO......",
    ".....OXXXO......",
    ".....OXXXO......",
    "OOOOOOXXXOOOOOO.",
    "OXXXXXXXXXXXXXO.",
    "OXXXXXXXXXXXXXO.",
    "OXXXXXXXXXXXXXO.",
    "OOOOOOXXXOOOOOO.",
    ".....OXXXO......",
    ".....OXXXO......",
    ".....OXXXO......",
    ".....OXXXO......",
    ".....OOOOO......",
    "................",
}, {7, 7}};

// The watch, its long hand at 0 eighths of a turn.
constexpr CursorArt kWatch0{{
    "...OXXXXXXXO....",
    "...OXXXXXXXO....",
    "...OXXXXXXXO....",
    "...OOXXXXXOO....",
    "..OOXOOOOOXOO...",
    ".OOXOOOXOOOXOO..",
    ".OXOOOOXOOOOXO..",
    ".OXOOOOXOOOOXOO.",
    ".OXOOOOXOOOOXXO.",
    ".OXOOOOOOOOOXOO.",
    ".OXOOOOOOOOOXO..",
    ".OOXOOOOOOOXOO..",
    "..OOXOOOOOXOO...",
    "...OOXXXXXOO....",
    "...OXXXXXXXO....",
    "...OXXXXXXXO....",
}, {8, 7}};

// The watch, its long hand at 1 eighths of a turn.
constexpr CursorArt kWatch1{{
    "...OXXXXXXXO....",
    "...OXXXXXXXO....",
    "...OXXXXXXXO....",
    "...OOXXXXXOO....",
    "..OOXOOOOOXOO...",
    ".OOXOOOOOOOXOO..",
    ".OXOOOOXOXOOXO..",
    ".OXOOOOXXOOOXOO.",
    ".OXOOOOXOOOOXXO.",
    ".OXOOOOOOOOOXOO.",
    ".OXOOOOOOOOOXO..",
    ".OOXOOOOOOOXOO..",
    "..OOXOOOOOXOO...",
    "...OOXXXXXOO....",
    "...OXXXXXXXO....",
    "...OXXXXXXXO....",
}, {8, 7}};

// The watch, its long hand at 2 eighths of a turn.
constexpr CursorArt kWatch2{{
    "...OXXXXXXXO....",
    "...OXXXXXXXO....",
    "...OXXXXXXXO....",
    "...OOXXXXXOO....",
    "..OOXOOOOOXOO...",
    ".OOXOOOOOOOXOO..",
    ".OXOOOOXOOOOXO..",
    ".OXOOOOXOOOOXOO.",
    ".OXOOOOXXXXOXXO.",
    ".OXOOOOOOOOOXOO.",
    ".OXOOOOOOOOOXO..",
    ".OOXOOOOOOOXOO..",
    "..OOXOOOOOXOO...",
    "...OOXXXXXOO....",
    "...OXXXXXXXO....",
    "...OXXXXXXXO....",
}, {8, 7}};

// The watch, its long hand at 3 eighths of a turn.
constexpr CursorArt kWatch3{{
    "...OXXXXXXXO....",
    "...OXXXXXXXO....",
    "...OXXXXXXXO....",
    "...OOXXXXXOO....",
    "..OOXOOOOOXOO...",
    ".OOXOOOOOOOXOO..",
    ".OXOOOOXOOOOXO..",
    ".OXOOOOXOOOOXOO.",
    ".OXOOOOXOOOOXXO.",
    ".OXOOOOOXOOOXOO.",
    ".OXOOOOOOXOOXO..",
    ".OOXOOOOOOOXOO..",
    "..OOXOOOOOXOO...",
    "...OOXXXXXOO....",
    "...OXXXXXXXO....",
    "...OXXXXXXXO....",
}, {8, 7}};

// The watch, its long hand at 4 eighths of a turn.
constexpr CursorArt kWatch4{{
    "...OXXXXXXXO....",
    "...OXXXXXXXO....",
    "...OXXXXXXXO....",
    "...OOXXXXXOO....",
    "..OOXOOOOOXOO...",
    ".OOXOOOOOOOXOO..",
    ".OXOOOOXOOOOXO..",
    ".OXOOOOXOOOOXOO.",
    ".OXOOOOXOOOOXXO.",
    ".OXOOOOXOOOOXOO.",
    ".OXOOOOXOOOOXO..",
    ".OOXOOOXOOOXOO..",
    "..OOXOOOOOXOO...",
    "...OOXXXXXOO....",
    "...OXXXXXXXO....",
    "...OXXXXXXXO....",
}, {8, 7}};

// The watch, its long hand at 5 eighths of a turn.
constexpr CursorArt kWatch5{{
    "...OXXXXXXXO....",
    "...OXXXXXXXO....",
    "...OXXXXXXXO....",
    "...OOXXXXXOO....",
    "..OOXOOOOOXOO...",
    ".OOXOOOOOOOXOO..",
    ".OXOOOOXOOOOXO..",
    ".OXOOOOXOOOOXOO.",
    ".OXOOOOXOOOOXXO.",
    ".OXOOOXOOOOOXOO.",
    ".OXOOXOOOOOOXO..",
    ".OOXOOOOOOOXOO..",
    "..OOXOOOOOXOO...",
    "...OOXXXXXOO....",
    "...OXXXXXXXO....",
    "...OXXXXXXXO....",
}, {8, 7}};

// The watch, its long hand at 6 eighths of a turn.
constexpr CursorArt kWatch6{{
    "...OXXXXXXXO....",
    "...OXXXXXXXO....",
    "...OXXXXXXXO....",
    "...OOXXXXXOO....",
    "..OOXOOOOOXOO...",
    ".OOXOOOOOOOXOO..",
    ".OXOOOOXOOOOXO..",
    ".OXOOOOXOOOOXOO.",
    ".OXOXXXXOOOOXXO.",
    ".OXOOOOOOOOOXOO.",
    ".OXOOOOOOOOOXO..",
    ".OOXOOOOOOOXOO..",
    "..OOXOOOOOXOO...",
    "...OOXXXXXOO....",
    "...OXXXXXXXO....",
    "...OXXXXXXXO....",
}, {8, 7}};

// The watch, its long hand at 7 eighths of a turn.
constexpr CursorArt kWatch7{{
    "...OXXXXXXXO....",
    "...OXXXXXXXO....",
    "...OXXXXXXXO....",
    "...OOXXXXXOO....",
    "..OOXOOOOOXOO...",
    ".OOXOOOOOOOXOO..",
    ".OXOOXOXOOOOXO..",
    ".OXOOOXXOOOOXOO.",
    ".OXOOOOXOOOOXXO.",
    ".OXOOOOOOOOOXOO.",
    ".OXOOOOOOOOOXO..",
    ".OOXOOOOOOOXOO..",
    "..OOXOOOOOXOO...",
    "...OOXXXXXOO....",
    "...OXXXXXXXO....",
    "...OXXXXXXXO....",
}, {8, 7}};

// The closed hand that holds what it drags.
constexpr CursorArt kClosedHand{{
    "................",
    "................",
    "................",
    "................",
    "....XX.XX.XX....",
    "...XOOXOOXOOXX..",
    "...XOOOOOOOOXOX.",
    "....XOOOOOOOOOX.",
    "...XXOOOOOOOOOX.",
    "..XOOOOOOOOOOOX.",
    "..XOOOOOOOOOOOX.",
    "..XOOOOOOOOOOX..",
    "...XOOOOOOOOOX..",
    "....XOOOOOOOX...",
    ".....XOOOOOOX...",
    ".....XOOOOOOX...",
}, {8, 8}};

// The open hand over what can be grabbed.
constexpr CursorArt kOpenHand{{
    ".......XX.......",
    "...XX.XOOXXX....",
    "..XOOXXOOXOOX...",
    "..XOOXXOOXOOX.X.",
    "...XOOXOOXOOXXOX",
    "...XOOXOOXOOXOOX",
    ".XX.XOOOOOOOXOOX",
    "XOOXXOOOOOOOOOX.",
    "XOOOXOOOOOOOOOX.",
    ".XOOOOOOOOOOOOX.",
    "..XOOOOOOOOOOOX.",
    "..XOOOOOOOOOOX..",
    "...XOOOOOOOOOX..",
    "....XOOOOOOOX...",
    ".....XOOOOOOX...",
    ".....XOOOOOOX...",
}, {8, 8}};

// The hand pointing at a link.
constexpr CursorArt kPointingHand{{
    ".....XX.........",
    "....XOOX........",
    "....XOOX........",
    "....XOOX........",
    "....XOOXXX......",
    "....XOOXOOXXX...",
    "....XOOXOOXOOXX.",
    ".XX.XOOXOOXOOXOX",
    "XOOXXOOOOOOOOXOX",
    "XOOOXOOOOOOOOOOX",
    ".XOOOOOOOOOOOOOX",
    "..XOOOOOOOOOOOX.",
    "..XOOOOOOOOOOOX.",
    "...XOOOOOOOOOX..",
    "....XOOOOOOOOX..",
    "....XOOOOOOOX...",
}, {0, 5}};

// The hand counting 1.
constexpr CursorArt kCounting1{{
    "................",
    "................",
    "....XX..........",
    "...XOOX.........",
    "...XOOXXX.XX....",
    "...XOOXOOXOOXX..",
    "...XOOXOOOOOXOX.",
    "....XOOOOOOOOOX.",
    "...XXOOOOOOOOOX.",
    "..XOOOOOOOOOOOX.",
    "..XOOOOOOOOOOOX.",
    "..XOOOOOOOOOOX..",
    "...XOOOOOOOOOX..",
    "....XOOOOOOOX...",
    ".....XOOOOOOX...",
    ".....XOOOOOOX...",
}, {8, 8}};

// The hand counting 2.
constexpr CursorArt kCounting2{{
    "................",
    ".......XX.......",
    "....XXXOOX......",
    "...XOOXOOX......",
    "...XOOXOOXXX....",
    "...XOOXOOXOOXX..",
    "...XOOXOOXOOXOX.",
    "....XOOOOOOOOOX.",
    "...XXOOOOOOOOOX.",
    "..XOOOOOOOOOOOX.",
    "..XOOOOOOOOOOOX.",
    "..XOOOOOOOOOOX..",
    "...XOOOOOOOOOX..",
    "....XOOOOOOOX...",
    ".....XOOOOOOX...",
    ".....XOOOOOOX...",
}, {8, 8}};

// The hand counting 3.
constexpr CursorArt kCounting3{{
    "................",
    ".......XX.XX....",
    "....XXXOOXOOX...",
    "...XOOXOOXOOX...",
    "...XOOXOOXOOX...",
    "...XOOXOOXOOXX..",
    "...XOOXOOXOOXOX.",
    "....XOOOOOOOOOX.",
    "...XXOOOOOOOOOX.",
    "..XOOOOOOOOOOOX.",
    "..XOOOOOOOOOOOX.",
    "..XOOOOOOOOOOX..",
    "...XOOOOOOOOOX..",
    "....XOOOOOOOX...",
    ".....XOOOOOOX...",
    ".....XOOOOOOX...",
}, {8, 8}};

// The hand counting 4.
constexpr CursorArt kCounting4{{
    "................",
    ".......XX.XX....",
    "....XXXOOXOOX...",
    "...XOOXOOXOOXXX.",
    "...XOOXOOXOOXOOX",
    "...XOOXOOXOOXOOX",
    "...XOOXOOXOOXOOX",
    "....XOOOOOOOOOX.",
    "...XXOOOOOOOOOX.",
    "..XOOOOOOOOOOOX.",
    "..XOOOOOOOOOOOX.",
    "..XOOOOOOOOOOX..",
    "...XOOOOOOOOOX..",
    "....XOOOOOOOX...",
    ".....XOOOOOOX...",
    ".....XOOOOOOX...",
}, {8, 8}};

// The spinning disc, turned 0 sixteenths.
constexpr CursorArt kSpinning0{{
    "....OOOOOOOO....",
    "..OOOXXXXXXOOO..",
    ".OOXXOOOXXXXXOO.",
    ".OXXOOOOXXXXXXO.",
    "OOXXOOOOXXXOOXOO",
    "OXXXXOOOXXOOOOXO",
    "OXXXXXOOXOOOOOXO",
    "OXXXXXXOOOOOOOXO",
    "OXOOOOOOOXXXXXXO",
    "OXOOOOOXOOXXXXXO",
    "OXOOOOXXOOOXXXXO",
    "OOXOOXXXOOOOXXOO",
    ".OXXXXXXOOOOXXO.",
    ".OOXXXXXOOOXXOO.",
    "..OOOXXXXXXOOO..",
    "....OOOOOOOO....",
}, {7, 7}};

// The spinning disc, turned 1 sixteenths.
constexpr CursorArt kSpinning1{{
    "....OOOOOOOO....",
    "..OOOXXXXXXOOO..",
    ".OOXXOXXXXOXXOO.",
    ".OXXOOXXXXOOXXO.",
    "OOXOOOOXXOOOOXOO",
    "OXOOOOOXXOOOOOXO",
    "OXXXOOOXXOOOXXXO",
    "OXXXXXXOOXXXXXXO",
    "OXXXXXXOOXXXXXXO",
    "OXXXOOOXXOOOXXXO",
    "OXOOOOOXXOOOOOXO",
    "OOXOOOOXXOOOOXOO",
    ".OXXOOXXXXOOXXO.",
    ".OOXXOXXXXOXXOO.",
    "..OOOXXXXXXOOO..",
    "....OOOOOOOO....",
}, {7, 7}};

// The spinning disc, turned 2 sixteenths.
constexpr CursorArt kSpinning2{{
    "....OOOOOOOO....",
    "..OOOXXXXXXOOO..",
    ".OOXXXXXOOOXXOO.",
    ".OXXXXXXOOOOXXO.",
    "OOXOXXXXOOOXXXOO",
    "OXOOOXXXOOXXXXXO",
    "OXOOOOXXOXXXXXXO",
    "OXOOOOOXXXXXXXXO",
    "OXXXXXXXXOOOOOXO",
    "OXXXXXXOXXOOOOXO",
    "OXXXXXOOXXXOOOXO",
    "OOXXXOOOXXXXOXOO",
    ".OXXOOOOXXXXXXO.",
    ".OOXXOOOXXXXXOO.",
    "..OOOXXXXXXOOO..",
    "....OOOOOOOO....",
}, {7, 7}};

// The spinning disc, turned 3 sixteenths.
constexpr CursorArt kSpinning3{{
    "....OOOOOOOO....",
    "..OOOXXXXXXOOO..",
    ".OOXXXOOOOXXXOO.",
    ".OXXXXOOOOXXXXO.",
    "OOXXXXXOOXXXXXOO",
    "OXXXXXXOOXXXXXXO",
    "OXOOXXXOOXXXOOXO",
    "OXOOOOOXXOOOOOXO",
    "OXOOOOOXXOOOOOXO",
    "OXOOXXXOOXXXOOXO",
    "OXXXXXXOOXXXXXXO",
    "OOXXXXXOOXXXXXOO",
    ".OXXXXOOOOXXXXO.",
    ".OOXXXOOOOXXXOO.",
    "..OOOXXXXXXOOO..",
    "....OOOOOOOO....",
}, {7, 7}};

// The bar with an arrow to the left.
constexpr CursorArt kResizeLeft{{
    "......OXXO......",
    "......OXXO......",
    "......OXXO......",
    "...O..OXXO......",
    "..OXO.OXXO......",
    ".OXXOOOXXO......",
    "OXXXXXXXXX......",
    ".OXXOOOXXO......",
    "..OXO.OXXO......",
    "...O..OXXO......",
    "......OXXO......",
    "......OXXO......",
    "......OXXO......",
    "................",
    "................",
    "................",
}, {6, 7}};

// The bar with an arrow to the right.
constexpr CursorArt kResizeRight{{
    "......OXXO......",
    "......OXXO......",
    "......OXXO......",
    "......OXXO..O...",
    "......OXXO.OXO..",
    "......OXXOOOXXO.",
    "......XXXXXXXXXO",
    "......OXXOOOXXO.",
    "......OXXO.OXO..",
    "......OXXO..O...",
    "......OXXO......",
    "......OXXO......",
    "......OXXO......",
    "................",
    "................",
    "................",
}, {6, 8}};

// The bar with arrows both ways.
constexpr CursorArt kResizeLeftRight{{
    "......OXXO......",
    "......OXXO......",
    "......OXXO......",
    "...O..OXXO..O...",
    "..OXO.OXXO.OXO..",
    ".OXXOOOXXOOOXXO.",
    "OXXXXXXXXXXXXXXO",
    ".OXXOOOXXOOOXXO.",
    "..OXO.OXXO.OXO..",
    "...O..OXXO..O...",
    "......OXXO......",
    "......OXXO......",
    "......OXXO......",
    "................",
    "................",
    "................",
}, {6, 7}};

// The circle with a bar: no drop here.
constexpr CursorArt kNotAllowed{{
    "....OOOOOOOO....",
    "..OOOXXXXXXOOO..",
    ".OOXXXXXXXXXXOO.",
    ".OXXXXOOOOXXXXO.",
    "OOXXXXOOOOOOXXOO",
    "OXXXXXXOOOOOXXXO",
    "OXXOOXXXOOOOOXXO",
    "OXXOOOXXXOOOOXXO",
    "OXXOOOOXXXOOOXXO",
    "OXXOOOOOXXXOOXXO",
    "OXXXOOOOOXXXXXXO",
    "OOXXOOOOOOXXXXOO",
    ".OXXXXOOOOXXXXO.",
    ".OOXXXXXXXXXXOO.",
    "..OOOXXXXXXOOO..",
    "....OOOOOOOO....",
}, {7, 7}};

// The puff of smoke where a dragged item vanishes.
constexpr CursorArt kPoof{{
    "................",
    "................",
    ".......XX.......",
    ".....XXOOXX.....",
    ".....XOOOOX.....",
    "....XOOOOOOX....",
    "....XOOOOOOX....",
    "...XOOOOOOOOX...",
    "..XOOOOOOOOOOX..",
    "..XOOOOOOOOOOX..",
    "..XOOOOOOOOOOX..",
    "...XOOOOOOOOX...",
    "....XXOOOOXX....",
    "......XOOX......",
    ".......XX.......",
    "................",
}, {8, 8}};

// One theme cursor's frame sequence. ThemeCursorImage picks a slot by step modulo count, so the
// order of frames here is the order in which they play.
struct ThemeEntry {
  // Eight slots because the watch, the longest sequence, has eight frames. Slots past count are
  // value-initialised to null by the aggregate initialiser and are never read, since step % count
  // is always below count. A sequence longer than eight would not compile, because its initialiser
  // would have too many elements.
  std::array<const CursorArt*, 8> frames;
  // Number of leading slots in use, 1 for a still cursor. Frames may repeat: the up-and-down hand
  // plays 1, 2, 3, 4, 3, 2, so wrapping from the last frame back to the first continues the
  // bounce. The down hand lists the same four pictures in reverse.
  int count;
};

// Indexed by theme cursor number.
constexpr ThemeEntry kTheme[kThemeCursorCount] = {
    {{&kArrow}, 1},
    {{&kCopyArrow}, 1},
    {{&kAliasArrow}, 1},
    {{&kContextualMenuArrow}, 1},
    {{&kIBeam}, 1},
    {{&kCross}, 1},
    {{&kPlus}, 1},
    {{&kWatch0, &kWatch1, &kWatch2, &kWatch3, &kWatch4, &kWatch5, &kWatch6, &kWatch7}, 8},
    {{&kClosedHand}, 1},
    {{&kOpenHand}, 1},
    {{&kPointingHand}, 1},
    {{&kCounting1, &kCounting2, &kCounting3, &kCounting4}, 4},
    {{&kCounting4, &kCounting3, &kCounting2, &kCounting1}, 4},
    {{&kCounting1, &kCounting2, &kCounting3, &kCounting4, &kCounting3, &kCounting2}, 6},
    {{&kSpinning0, &kSpinning1, &kSpinning2, &kSpinning3}, 4},
    {{&kResizeLeft}, 1},
    {{&kResizeRight}, 1},
    {{&kResizeLeftRight}, 1},
    {{&kNotAllowed}, 1},
    {{&kPoof}, 1},
};

}  // namespace

// Gives the frame count from the table, or 0 for any number not below kThemeCursorCount. Every
// table entry has a count of at least 1, so a nonzero result can serve as a divisor.
int ThemeCursorFrameCount(ThemeCursor cursor) {
  // ThemeCursor is unsigned, so this one comparison rejects every out-of-range number. For
  // example, 20 gives 0, and so does -1 after it wraps to 4294967295.
  return cursor < kThemeCursorCount ? kTheme[cursor].count : 0;
}

// True for exactly five numbers: the watch (8 frames), the up, down and up-and-down counting hands
// (4, 4 and 6) and the spinning cursor (4). An unknown number counts 0 frames and so is not
// animated.
bool IsAnimatedThemeCursor(ThemeCursor cursor) { return ThemeCursorFrameCount(cursor) > 1; }

// Fills *out with the frame chosen by `step`, converted through CursorFromRows, and returns that
// call's result. When the number is unknown or out is null it returns false before *out is
// touched.
bool ThemeCursorImage(ThemeCursor cursor, UInt32 step, Cursor* out) {
  // Checked before kTheme is indexed, so an unknown number never reads past the table's 20
  // entries.
  if (cursor >= kThemeCursorCount || !out) return false;
  const ThemeEntry& e = kTheme[cursor];
  // Any step is accepted; the modulo wraps it into the sequence. The watch at step 10 uses 10 % 8
  // = 2, kWatch2, and the up-and-down hand at step 7 uses 7 % 6 = 1, kCounting2. A still cursor
  // always uses slot 0, since step % 1 is 0. count is never 0 here, so the division is defined.
  const CursorArt* art = e.frames[step % UInt32(e.count)];
  // The conversion's success becomes this function's result, so a false can come from the rows as
  // well as from an unknown number.
  return CursorFromRows(art->rows, art->hotSpot, out);
}

}  // namespace toolbox::cursors

using namespace toolbox::cursors;

// Step 0 selects slot 0: the first frame of an animated cursor and the only image of a still one.
// Its errors are those of SetAnimatedThemeCursor.
OSStatus SetThemeCursor(ThemeCursor inCursor) { return SetAnimatedThemeCursor(inCursor, 0); }

// Builds the image first and shows it only after that. A rejected number therefore returns before
// ShowCursorImage is called, and the cursor on screen stays as it was.
OSStatus SetAnimatedThemeCursor(ThemeCursor inCursor, UInt32 inAnimationStep) {
  Cursor image;
  // Any false from ThemeCursorImage, whether from an unknown number or from a failed conversion of
  // the rows, is reported as appearanceBadCursorIndexErr.
  if (!ThemeCursorImage(inCursor, inAnimationStep, &image)) return appearanceBadCursorIndexErr;
  // Read only after the image was built, so the number is known and frames is at least 1; the
  // modulo below never divides by zero.
  const UInt32 frames = UInt32(ThemeCursorFrameCount(inCursor));
  // Passes the cursor number and the step reduced to the frame index actually drawn. Watch step 10
  // passes 2, and any step of the arrow passes 0.
  ShowCursorImage(image, SInt32(inCursor), inAnimationStep % frames);
  return noErr;
}
