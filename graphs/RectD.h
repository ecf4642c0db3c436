// The visible range of a 2D graph pane and the rules that read it from a layout's range text
// and keep it drawable.
#pragma once

struct RectD {
  double xmin = -5.0;
  double xmax = 5.0;
  double ymin = -5.0;
  double ymax = 5.0;
  double xtick = 0.1;
  double ytick = 0.1;
  friend bool operator==(const RectD&, const RectD&) = default;
};

namespace graphs {

// The range the "i" key resets to, and the value a missing or unusable field takes.
inline constexpr RectD kResetRange{-5.0, 5.0, -5.0, 5.0, 0.1, 0.1};

// Reads a range text such as "xmin=-5,xmax=5,ymin=-5,ymax=5,xtick=0.1,ytick=0.1": every "="
// starts a value that runs to the next "," or the end; the k-th value met fills the k-th
// field (names before "=" are not looked at; a seventh value and later are ignored). A field
// the text does not give keeps the reset range's value. The result is not yet checked.
RectD ParseRangeText(const char* text, int* valuesRead = nullptr);

// Replaces every unusable field by the reset range's: a bound that is not finite, both bounds
// of an axis whose span (max − min) is not positive and finite or is below the smallest
// normal double, a tick spacing that is not
// positive and finite.
RectD UsableRange(const RectD& range);

// True when the range can be mapped and drawn as it stands: finite bounds, spans and ticks
// positive and finite, and spans a double can still divide by (not below the smallest
// normal double, whose inverse would overflow).
bool IsUsableRange(const RectD& range);

// True when the range is usable and a box of `columns` × `rows` pixels can sample it: one
// pixel's step moves every bound, so neighbouring pixels show different world values.
bool IsShowableRange(const RectD& range, int columns, int rows);

}  // namespace graphs
