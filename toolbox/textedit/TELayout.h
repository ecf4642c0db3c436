// What the TextEdit calls share inside the manager: the block that holds a record with its
// line table, widths in the record's font, line layout and the positions of offsets.
#pragma once

#include <string_view>
#include <unordered_map>
#include <vector>

#include "toolbox/textedit/TextEdit.h"

namespace toolbox::textedit {

// A record lives in a block: the handle is the address of `master`, which points at `rec`.
// Blocks are found from their handle through the registry of live records.
struct TEBlock {
  TERec* master = nullptr;
  TERec rec;
  std::vector<SInt16> lines;  // nLines + 1 entries; rec.lineStarts points at them
  SInt32 anchor = 0;          // the fixed end of the selection while it is extended
  bool wordDrag = false;      // the last click was a double click: drags extend by words
};

TEBlock& BlockOf(TEHandle te);  // te must be live
bool IsRegistered(TEHandle te);
void Register(TEBlock* block);
void Unregister(TEHandle te);
std::string_view TextOf(const TERec& r);

// Advance of a byte in the record's font, face and size.
int CharAdvance(const TERec& r, UInt8 c);
// Width of bytes [from, to) of the text.
int TextSpan(const TERec& r, SInt32 from, SInt32 to);

// Recomputes the line height and ascent from the font, then the line starts.
void Layout(TEHandle te);

// The line that shows an offset: the last line starting at or before it.
SInt32 LineOf(const TERec& r, SInt32 offset);
// End of a line's visible text: without its CR and trailing spaces (for justification).
SInt32 LineVisibleEnd(const TERec& r, SInt32 line);
// The left end of a line's text after justification (local coordinates).
int LineLeft(const TERec& r, SInt32 line);
int LineTop(const TERec& r, SInt32 line);
// Horizontal position of an offset on its line.
int OffsetX(const TERec& r, SInt32 offset);
// Horizontal position of an offset when shown on the given line.
int OffsetXOnLine(const TERec& r, SInt32 line, SInt32 offset);
// The offset nearest a point.
SInt32 OffsetAt(const TERec& r, int h, int v);
// Widest line of the text.
int WidestLine(const TERec& r);

// Word characters for double clicks: letters and digits, the accented letters included.
bool IsWordByte(UInt8 c);

}  // namespace toolbox::textedit
