// The stream a 2D pane is built from: its frame of w × h, then the range text and the
// expression text.
#pragma once

#include <string>
#include <vector>

#include "framework/LDataStream.h"

namespace benchsupport {

inline std::vector<unsigned char> Layout(SInt16 w, SInt16 h, const std::string& range,
                                         const std::string& text) {
  std::vector<unsigned char> buf(1024);
  LDataStream s(buf.data(), static_cast<SInt32>(buf.size()));
  s << SInt32(1) << w << h << UInt8(1) << UInt8(1) << UInt8(0) << UInt8(0) << UInt8(0)
    << UInt8(0) << SInt32(0) << SInt32(0) << SInt32(0) << SInt32(-1);
  s << SInt32(w) << SInt32(h) << SInt32(0) << SInt32(0) << SInt32(1) << SInt32(1) << UInt8(0);
  for (const std::string& t : {range, text}) {
    Str255 p;
    p[0] = static_cast<unsigned char>(t.size());
    for (std::size_t i = 0; i < t.size(); ++i) p[i + 1] = static_cast<unsigned char>(t[i]);
    s.WritePString(p);
  }
  buf.resize(static_cast<std::size_t>(s.GetMarker()));
  return buf;
}

}  // namespace benchsupport
