// Data tags of each kind of control, control properties, the colour procedure, font styles
// and the best rectangle of a control.
#include <algorithm>
#include <cstring>
#include <functional>
#include <optional>

#include "toolbox/controls/ControlEditText.h"
#include "toolbox/controls/ControlGeometry.h"
#include "toolbox/controls/ControlRecord.h"

using namespace toolbox::controls::cm;

namespace {

// How one tag of one control reads and writes: a fixed size, or text of any length.
struct Accessor {
  // Byte count of a fixed-size tag. SetControlData requires exactly this many bytes, and
  // GetControlData requires at least this many. It stays 0 for text accessors, whose length comes
  // from the string instead.
  Size size = 0;
  // When true, the tag's data is the bytes of textField, of any length, and get and set stay
  // empty. SetControlData and GetControlData branch on this flag before they look at size.
  bool text = false;
  // Only ReadOnly sets this. SetControlData refuses such a tag with errDataNotSupported, while
  // GetControlData still copies the computed value.
  bool readOnly = false;
  std::function<void(void*)> get;
  std::function<void(const void*)> set;
  // Points into the control record itself, so text reads and writes go straight to the control's
  // string.
  std::string* textField = nullptr;
};

// The get and set lambdas copy sizeof(T) raw bytes between the caller's buffer and the field. The
// optional after callback, usually a redraw, runs after every set and never after a get.
template <typename T>
Accessor Field(T* field, std::function<void()> after = {}) {
  Accessor a;
  a.size = sizeof(T);
  a.get = [field](void* out) { std::memcpy(out, field, sizeof(T)); };
  a.set = [field, after](const void* in) {
    std::memcpy(field, in, sizeof(T));
    if (after) after();
  };
  return a;
}

// Turns a C++ bool field into the one-byte Boolean that callers pass. Get writes exactly 1 or 0,
// and set treats any non-zero byte as true, so a stored 0x02 reads back as 1.
Accessor BoolField(bool* field, std::function<void()> after = {}) {
  Accessor a;
  a.size = sizeof(Boolean);
  a.get = [field](void* out) { *static_cast<Boolean*>(out) = *field ? 1 : 0; };
  a.set = [field, after](const void* in) {
    *field = *static_cast<const Boolean*>(in) != 0;
    if (after) after();
  };
  return a;
}

// The value is computed anew at each get rather than stored, so a tab content rect or title rect
// follows the current layout. No set is installed.
template <typename T>
Accessor ReadOnly(std::function<T()> compute) {
  Accessor a;
  a.size = sizeof(T);
  a.readOnly = true;
  a.get = [compute](void* out) {
    const T v = compute();
    std::memcpy(out, &v, sizeof(T));
  };
  return a;
}

// Only marks the accessor as text and keeps the string pointer. SetControlData and GetControlData
// do the copying and the length handling.
Accessor TextField(std::string* field) {
  Accessor a;
  a.text = true;
  a.textField = field;
  return a;
}

// Procedure pointers are stored like any other fixed-size field, with no redraw after a set.
template <typename P>
Accessor ProcField(P* field) {
  return Field(field);
}

// These kinds answer kControlFontStyleTag. Find checks that tag before the per-kind switch.
bool HasText(Kind k) {
  switch (k) {
    case Kind::kPushButton: case Kind::kCheckBox: case Kind::kRadioButton:
    case Kind::kBevelButton: case Kind::kTriangle: case Kind::kTabs: case Kind::kGroupBox:
    case Kind::kCheckGroupBox: case Kind::kPopupGroupBox: case Kind::kPopupButton:
    case Kind::kEditText: case Kind::kStaticText: case Kind::kClock:
      return true;
    default:
      return false;
  }
}

// Returns the accessor for this kind, part and tag, or nullopt when the kind has no such tag. The
// lambdas capture c, and for tabs a reference into c->tabs, so the callers below use the accessor
// at once rather than keeping it.
std::optional<Accessor> Find(ControlRef c, ControlPartCode part, ResType tag) {
  auto redraw = [c] { Redraw(c); };
  // Checked ahead of the switch so every text-bearing kind shares one font style accessor that
  // redraws on set.
  if (tag == kControlFontStyleTag && HasText(c->kind)) {
    Accessor a = Field(&c->fontStyle, redraw);
    return a;
  }
  switch (c->kind) {
    case Kind::kPushButton:
      if (tag == kControlPushButtonDefaultTag) return BoolField(&c->isDefault, redraw);
      if (tag == kControlPushButtonCancelTag) return BoolField(&c->isCancel, redraw);
      break;
    case Kind::kEditText:
      // Runs on every edit-text lookup, before any accessor reads or writes c->text or the
      // selection.
      SyncFromTE(c);
      if (tag == kControlEditTextTEHandleTag) return ReadOnly<TEHandle>([c] { return EditTE(c); });
      if (tag == kControlEditTextTextTag) return TextField(&c->text);
      // The password tag is answered only for a password field. Otherwise it falls through to
      // nullopt, and both text tags share c->text.
      if (tag == kControlEditTextPasswordTag && c->password) return TextField(&c->text);
      if (tag == kControlEditTextSelectionTag) {
        Accessor a;
        a.size = sizeof(ControlEditTextSelectionRec);
        a.get = [c](void* out) {
          ControlEditTextSelectionRec r{c->selStart, c->selEnd};
          std::memcpy(out, &r, sizeof r);
        };
        a.set = [c](const void* in) {
          ControlEditTextSelectionRec r;
          std::memcpy(&r, in, sizeof r);
          // Both ends are clamped to 0..n and then ordered. For example, with text "hello" (n =
          // 5), setting {7, 2} gives s = 5 and e = 2, which are swapped to 2..5.
          const SInt16 n = SInt16(c->text.size());
          // Out-of-range ends are pinned to the text, and the ends put in order.
          SInt16 s = std::clamp<SInt16>(r.selStart, 0, n), e = std::clamp<SInt16>(r.selEnd, 0, n);
          if (s > e) std::swap(s, e);
          c->selStart = s;
          c->selEnd = e;
          SyncToTE(c);
          Redraw(c);
        };
        return a;
      }
      // The locked flag is stored without a redraw.
      if (tag == kControlEditTextLockedTag) return BoolField(&c->locked);
      break;
    case Kind::kStaticText:
      if (tag == kControlStaticTextTextTag) return TextField(&c->text);
      if (tag == kControlStaticTextTextHeightTag)
        return ReadOnly<SInt16>([c] {
          // The height is taken at the moment of the get from a StControlText built on the
          // control.
          StControlText t(c);
          return SInt16(t.lineHeight());
        });
      break;
    case Kind::kTabs: {
      if (tag == kControlTabContentRectTag)
        return ReadOnly<Rect>([c] { return LayoutTabs(c).content; });
      // For the per-tab tags, part is a 1-based tab index: part 1 is c->tabs[0]. A part of 0 or
      // less, or past the tab count, leaves these tags unsupported. The content-rect tag above
      // ignores part.
      if (part < 1 || std::size_t(part) > c->tabs.size()) break;
      TabRecord& tab = c->tabs[std::size_t(part - 1)];
      if (tag == kControlTabEnabledFlagTag) return BoolField(&tab.enabled, redraw);
      if (tag == kControlTabInfoTag) {
        Accessor a;
        a.size = sizeof(ControlTabInfoRec);
        // Captures the TabRecord by reference, so get and set act on the control's own tab entry.
        a.get = [&tab](void* out) {
          ControlTabInfoRec r;
          // Get always reports version zero, and set ignores whatever version the caller supplied.
          r.version = kControlTabInfoVersionZero;
          r.iconSuiteID = tab.iconSuiteID;
          ToPascal(tab.name, r.name);
          std::memcpy(out, &r, sizeof r);
        };
        a.set = [&tab, c](const void* in) {
          ControlTabInfoRec r;
          std::memcpy(&r, in, sizeof r);
          tab.iconSuiteID = r.iconSuiteID;
          tab.name = FromPascal(r.name);
          Redraw(c);
        };
        return a;
      }
      break;
    }
    case Kind::kProgressBar:
      if (tag == kControlProgressBarIndeterminateTag) return BoolField(&c->indeterminate, redraw);
      if (tag == kControlProgressBarAnimatingTag) return BoolField(&c->animating, redraw);
      break;
    case Kind::kChasingArrows:
      if (tag == kControlChasingArrowsAnimatingTag) return BoolField(&c->animating, redraw);
      break;
    case Kind::kBevelButton:
      if (tag == kControlBevelButtonContentTag) return Field(&c->content, redraw);
      if (tag == kControlBevelButtonTransformTag) return Field(&c->transform, redraw);
      if (tag == kControlBevelButtonTextAlignTag) return Field(&c->textAlign, redraw);
      if (tag == kControlBevelButtonTextOffsetTag) return Field(&c->textOffset, redraw);
      if (tag == kControlBevelButtonGraphicAlignTag) return Field(&c->graphicAlign, redraw);
      if (tag == kControlBevelButtonGraphicOffsetTag) return Field(&c->graphicOffset, redraw);
      if (tag == kControlBevelButtonTextPlaceTag) return Field(&c->textPlace, redraw);
      // The menu value is stored without a redraw, unlike the other bevel button fields.
      if (tag == kControlBevelButtonMenuValueTag) return Field(&c->menuValue);
      if (tag == kControlBevelButtonMenuRefTag) return Field(&c->menu, redraw);
      if (tag == kControlBevelButtonCenterPopupGlyphTag) return Field(&c->centerPopupGlyph, redraw);
      break;
    case Kind::kGroupBox:
    case Kind::kCheckGroupBox:
      if (tag == kControlGroupBoxTitleRectTag)
        return ReadOnly<Rect>([c] { return GroupTitleRect(c); });
      break;
    case Kind::kPopupGroupBox:
      if (tag == kControlGroupBoxTitleRectTag)
        return ReadOnly<Rect>([c] { return GroupTitleRect(c); });
      // A popup group box answers its title rect first, then every popup-button menu tag below.
      [[fallthrough]];
    case Kind::kPopupButton:
      if (tag == kControlPopupButtonMenuRefTag || tag == kControlPopupButtonOwnedMenuRefTag) {
        // The owned form hands the menu over: the control disposes of it when it goes or
        // takes another. Handing the same menu over again keeps what the control owns.
        const bool owned = tag == kControlPopupButtonOwnedMenuRefTag;
        // Field supplies the get of the menu pointer, and only set is replaced.
        Accessor a = Field(&c->menu);
        a.set = [c, owned](const void* in) {
          MenuRef menu = nullptr;
          std::memcpy(&menu, in, sizeof menu);
          // The current menu is released only when a different menu arrives, so handing over the
          // same menu again does not dispose of it.
          if (menu != c->menu) {
            ReleaseOwnedMenu(c);
            c->menu = menu;
          }
          // Only the owned tag touches ownsMenu, and a null menu is never marked owned.
          if (owned) c->ownsMenu = menu != nullptr;
          // When the item counter hook is present, maximum becomes the menu's item count, but
          // never below minimum. For example, minimum 1 with an empty menu gives maximum 1. The
          // current value then goes back through StoreValue against the new range.
          if (gMenuItemCounter && c->menu) {
            c->maximum = std::max<SInt32>(c->minimum, gMenuItemCounter(c->menu));
            StoreValue(c, c->value);
          }
          Redraw(c);
        };
        return a;
      }
      if (tag == kControlPopupButtonMenuIDTag) return Field(&c->menuID);
      if (tag == kControlPopupButtonExtraHeightTag) return Field(&c->extraHeight, redraw);
      break;
    case Kind::kIcon:
      if (tag == kControlIconTransformTag) return Field(&c->transform, redraw);
      if (tag == kControlIconContentTag) return Field(&c->content, redraw);
      break;
    case Kind::kImageWell:
      if (tag == kControlImageWellContentTag) return Field(&c->content, redraw);
      if (tag == kControlImageWellTransformTag) return Field(&c->transform, redraw);
      break;
    case Kind::kPicture:
      if (tag == kControlPictureHandleTag) return Field(&c->picture, redraw);
      break;
    case Kind::kUserPane:
      if (tag == kControlUserPaneDrawProcTag) return ProcField(&c->pane.draw);
      if (tag == kControlUserPaneHitTestProcTag) return ProcField(&c->pane.hitTest);
      if (tag == kControlUserPaneTrackingProcTag) return ProcField(&c->pane.tracking);
      if (tag == kControlUserPaneIdleProcTag) return ProcField(&c->pane.idle);
      if (tag == kControlUserPaneKeyDownProcTag) return ProcField(&c->pane.keyDown);
      if (tag == kControlUserPaneActivateProcTag) return ProcField(&c->pane.activate);
      if (tag == kControlUserPaneFocusProcTag) return ProcField(&c->pane.focus);
      if (tag == kControlUserPaneBackgroundProcTag) return ProcField(&c->pane.background);
      break;
    case Kind::kTriangle:
      // The triangle's last value is exchanged as an SInt16 in both directions, with no redraw.
      if (tag == kControlTriangleLastValueTag) {
        Accessor a;
        a.size = sizeof(SInt16);
        a.get = [c](void* out) {
          const SInt16 v = SInt16(c->lastValue);
          std::memcpy(out, &v, sizeof v);
        };
        a.set = [c](const void* in) {
          SInt16 v;
          std::memcpy(&v, in, sizeof v);
          c->lastValue = v;
        };
        return a;
      }
      break;
    case Kind::kSlider:
      // The live-feedback flag is stored without a redraw.
      if (tag == kControlSliderLiveFeedbackTag) return BoolField(&c->live);
      if (tag == kControlSliderNonDirectionalTag)
        return ReadOnly<Boolean>([c] { return Boolean(c->orientation == kControlSliderDoesNotPoint); });
      break;
    case Kind::kScrollBar:
      if (tag == kControlScrollBarLiveTag) return BoolField(&c->live);
      break;
    case Kind::kLittleArrows:
      if (tag == kControlLittleArrowsIncrementValueTag) return Field(&c->increment);
      break;
    case Kind::kWindowHeader:
      if (tag == kControlWindowHeaderIsListHeaderTag)
        return ReadOnly<Boolean>([c] { return Boolean(c->procID == kControlWindowListViewHeaderProc); });
      break;
    case Kind::kRoundButton:
      if (tag == kControlRoundButtonContentTag) return Field(&c->content, redraw);
      if (tag == kControlRoundButtonSizeTag) return Field(&c->size, redraw);
      break;
    default:
      break;
  }
  return std::nullopt;
}

}  // namespace

// The checks run in order: live control, then a known tag, then a writable tag, then size and
// data. A read-only tag therefore gets errDataNotSupported before its size is looked at.
OSErr SetControlData(ControlRef c, ControlPartCode part, ResType tag, Size size,
                     const void* data) {
  if (!IsLive(c)) return OSErr(controlHandleInvalidErr);
  std::optional<Accessor> a = Find(c, part, tag);
  if (!a || a->readOnly) return OSErr(errDataNotSupported);
  // A negative size is paramErr. Size 0 with null data passes: it empties a text tag and fails the
  // size check for a fixed tag.
  if (size < 0 || (size > 0 && !data)) return paramErr;
  if (a->text) {
    // Text is cut to 32767 bytes, so 40000 bytes keep only the first 32767.
    const std::size_t n = std::min<std::size_t>(std::size_t(size), 32767);
    a->textField->assign(static_cast<const char*>(data), n);
    if (c->kind == Kind::kEditText) {
      // Setting edit text puts both selection ends, that is the caret, at the end of the new text.
      c->selStart = c->selEnd = SInt16(c->text.size());
      SyncToTE(c);
    }
    Redraw(c);
    return noErr;
  }
  // A fixed tag needs an exact size match; for example, a Boolean tag needs exactly 1 byte.
  if (size != a->size) return OSErr(errDataSizeMismatch);
  a->set(data);
  return noErr;
}

// actualSize is filled in even when buffer is null, so a caller can ask for the size before
// reading.
OSErr GetControlData(ControlRef c, ControlPartCode part, ResType tag, Size bufferSize,
                     void* buffer, Size* actualSize) {
  if (!IsLive(c)) return OSErr(controlHandleInvalidErr);
  std::optional<Accessor> a = Find(c, part, tag);
  if (!a) return OSErr(errDataNotSupported);
  if (a->text) {
    // Text copies what fits and says how long the whole text is.
    const Size n = Size(a->textField->size());
    if (actualSize) *actualSize = n;
    if (buffer && bufferSize > 0)
      std::memcpy(buffer, a->textField->data(), std::size_t(std::min(n, bufferSize)));
    return noErr;
  }
  // Set before the buffer check, so a too-small buffer still learns the size it needs.
  if (actualSize) *actualSize = a->size;
  // A null buffer only reports the size.
  if (!buffer) return noErr;
  if (bufferSize < a->size) return OSErr(errDataSizeMismatch);
  a->get(buffer);
  return noErr;
}

// maxSize is zeroed before the other checks, so any failure after the null check leaves it at 0.
OSErr GetControlDataSize(ControlRef c, ControlPartCode part, ResType tag, Size* maxSize) {
  if (!maxSize) return paramErr;
  *maxSize = 0;
  if (!IsLive(c)) return OSErr(controlHandleInvalidErr);
  std::optional<Accessor> a = Find(c, part, tag);
  if (!a) return OSErr(errDataNotSupported);
  *maxSize = a->text ? Size(a->textField->size()) : a->size;
  return noErr;
}

// ---- Properties --------------------------------------------------------------------------------

OSStatus SetControlProperty(ControlRef c, OSType creator, OSType tag, UInt32 size,
                            const void* data) {
  // Properties are keyed by the (creator, tag) pair. A set replaces any earlier bytes, and size 0
  // stores an empty entry that still counts as present.
  if (!IsLive(c)) return controlHandleInvalidErr;
  if (size > 0 && !data) return paramErr;
  std::vector<UInt8> bytes(size);
  if (size) std::memcpy(bytes.data(), data, size);
  c->properties[{creator, tag}] = std::move(bytes);
  return noErr;
}

// A buffer that is too small gives errDataSizeMismatch, with actualSize still telling the size
// needed. A null buffer with a large enough bufferSize returns noErr without copying anything.
OSStatus GetControlProperty(ControlRef c, OSType creator, OSType tag, UInt32 bufferSize,
                            UInt32* actualSize, void* buffer) {
  if (actualSize) *actualSize = 0;
  if (!IsLive(c)) return controlHandleInvalidErr;
  auto it = c->properties.find({creator, tag});
  if (it == c->properties.end()) return controlPropertyNotFoundErr;
  const UInt32 n = UInt32(it->second.size());
  if (actualSize) *actualSize = n;
  if (bufferSize < n) return errDataSizeMismatch;
  if (n && buffer) std::memcpy(buffer, it->second.data(), n);
  return noErr;
}

OSStatus GetControlPropertySize(ControlRef c, OSType creator, OSType tag, UInt32* size) {
  if (!size) return paramErr;
  *size = 0;
  if (!IsLive(c)) return controlHandleInvalidErr;
  auto it = c->properties.find({creator, tag});
  if (it == c->properties.end()) return controlPropertyNotFoundErr;
  *size = UInt32(it->second.size());
  return noErr;
}

OSStatus RemoveControlProperty(ControlRef c, OSType creator, OSType tag) {
  if (!IsLive(c)) return controlHandleInvalidErr;
  // erase returns how many entries it removed, so 0 means the property never existed.
  if (c->properties.erase({creator, tag}) == 0) return controlPropertyNotFoundErr;
  return noErr;
}

OSStatus SetControlColorProc(ControlRef c, ControlColorUPP proc) {
  if (!IsLive(c)) return controlHandleInvalidErr;
  // Held drawing for the window is carried out before the new procedure is stored.
  DrawHeldControls(c->window);
  c->colorProc = proc;
  return noErr;
}

// The whole record is copied. Its flags decide which fields the drawing code honours, such as
// kControlUseForeColorMask and kControlUseJustMask.
OSErr SetControlFontStyle(ControlRef c, const ControlFontStyleRec* style) {
  if (!IsLive(c)) return OSErr(controlHandleInvalidErr);
  if (!style) return paramErr;
  c->fontStyle = *style;
  Redraw(c);
  return noErr;
}

// ---- Best rectangle ----------------------------------------------------------------------------

OSErr GetBestControlRect(ControlRef c, Rect* outRect, SInt16* outBaseline) {
  // outBaseline is zeroed before the live check, so a dead control reports no baseline. Only the
  // top-left of the bounds is kept. Kinds with no case here keep their current width and height.
  if (!outRect || !outBaseline) return paramErr;
  *outBaseline = 0;
  if (!IsLive(c)) return OSErr(controlHandleInvalidErr);
  const Rect& b = c->bounds;
  int w = b.right - b.left, h = b.bottom - b.top;
  // Measured from the top while the kinds are worked out, then turned into a negative offset from
  // the bottom. For example, baseline 14 in a rect 20 high is reported as -6.
  int baseline = 0;  // from the top; 0: no text
  StControlText t(c);
  // The baseline of one line whose ascent plus descent is centred in the given height. For
  // example, height 20 with ascent 12 and descent 4 gives (20 - 16) / 2 + 12 = 14.
  auto centred = [&](int height) { return (height - (t.ascent() + t.descent())) / 2 + t.ascent(); };
  switch (c->kind) {
    case Kind::kPushButton:
      h = c->size == kControlSizeSmall ? 17 : 20;
      // A title 40 wide gives w = 68, while an empty title gives 28, which is raised to the floor
      // of 32.
      w = std::max(t.Width(c->title) + 28, 32);
      baseline = centred(h);
      break;
    case Kind::kCheckBox:
    case Kind::kRadioButton:
      h = std::max(c->size == kControlSizeSmall ? 14 : 18, t.lineHeight());
      // A title 50 wide gives 18 + 50 + 2 = 70. The next line overrides the 18 for an empty title,
      // giving 16.
      w = 18 + t.Width(c->title) + (c->title.empty() ? 0 : 2);
      if (c->title.empty()) w = 16;
      baseline = centred(h);
      break;
    case Kind::kStaticText:
      w = t.Width(c->text);
      h = t.lineHeight();
      baseline = t.ascent();
      break;
    case Kind::kTriangle:
      // The height is the line height, but at least 12, when the title is drawn, and 12 otherwise.
      // A baseline exists only with a drawn title.
      h = std::max(12, c->drawTitle && !c->title.empty() ? t.lineHeight() : 12);
      w = 12 + (c->drawTitle && !c->title.empty() ? 4 + t.Width(c->title) : 0);
      if (c->drawTitle && !c->title.empty()) baseline = centred(h);
      break;
    case Kind::kPopupButton:
      h = 20;
      // A positive titleWidth overrides the measured title. For example, a title measured at 30
      // gives 34 + 60 = 94.
      w = (c->titleWidth > 0 ? c->titleWidth : t.Width(c->title) + (c->title.empty() ? 0 : 4)) + 60;
      baseline = centred(h);
      break;
    case Kind::kEditText:
      // Three pixels above and below one text line, with the width kept from the bounds.
      h = t.lineHeight() + 6;
      baseline = 3 + t.ascent();
      break;
    case Kind::kScrollBar:
      // The thickness becomes 15 on the short axis and the length is kept. Square bounds count as
      // vertical.
      if (w > h) h = 15;
      else w = 15;
      break;
    case Kind::kLittleArrows:
      w = 13;
      h = 23;
      break;
    case Kind::kRoundButton:
      w = h = c->size == kControlSizeLarge ? 25 : 20;
      break;
    case Kind::kDisclosureButton:
      w = 21;
      h = 21;
      break;
    case Kind::kGroupBox:
    case Kind::kCheckGroupBox:
    case Kind::kPopupGroupBox: {
      // The title's own best size, as a group box's border is placed from it.
      const Rect title = GroupTitleRect(c);
      w = title.right - title.left;
      h = title.bottom - title.top;
      // A plain group box with no title has no baseline, while check and popup group boxes always
      // have one.
      if (!c->title.empty() || c->kind != Kind::kGroupBox) baseline = centred(h);
      break;
    }
    default:
      break;
    // Placed after default, which is fine since case order does not affect matching. The bevel
    // button keeps its bounds size.
    case Kind::kBevelButton:
      if (!c->title.empty()) baseline = centred(h);
      break;
  }
  *outRect = Rect{b.top, b.left, SInt16(b.top + h), SInt16(b.left + w)};
  *outBaseline = baseline ? SInt16(baseline - h) : 0;
  return noErr;
}
