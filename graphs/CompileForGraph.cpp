/*
 * Creates the compiled lists the graph panes own, and reads stream strings into C strings.
 */
#include "graphs/CompileForGraph.h"

#include "expression/compil.h"
#include "expression/polonais.h"
#include "framework/LStream.h"
#include "framework/UDebugging.h"
#include "graphs/Graph2D.h"

namespace graphs {

polonais* CompileForGraph(const char* text, const char* alertText, const char* function,
                          const char* source, long line) {
  auto* pol = new polonais;  // null when memory is exhausted
  if (!pol) {
    UDebugging::AlertSignalAt(alertText, function, source, line);
    return nullptr;
  }
  // A null text compiles as the empty string, so the pane still gets a list.
  Compilation_pol(text ? text : "", pol, false);
  return pol;
}

void ReadPStringAsC(LStream* stream, char* out) {
  Str255 text;
  stream->ReadPString(text);
  PStringToC(text, out);
}

}  // namespace graphs
