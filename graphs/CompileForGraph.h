// Compiling a pane's expression text into a new compiled list the pane owns.
#pragma once

class LStream;
class polonais;

namespace graphs {

// A new list compiled from text with the graph panes' options (no root or minus/division
// forms). When the list cannot be allocated the assertion alert shows alertText (from
// `function` of `source`) and the result is null: the pane then draws no curve.
polonais* CompileForGraph(const char* text, const char* alertText, const char* function,
                          const char* source, long line);

// Reads a Str255 from the stream into a C string of at least 256 bytes.
void ReadPStringAsC(LStream* stream, char* out);

}  // namespace graphs
