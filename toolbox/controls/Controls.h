// The Control Manager: control records on the windows of the Window Manager, their values,
// embedding hierarchy and keyboard focus, data tags and properties, hit testing, tracking
// and drawing through the theme. Titles and texts are length-prefixed Mac Roman strings.
#pragma once

#include "toolbox/base/MacTypes.h"
#include "toolbox/controls/Appearance.h"
#include "toolbox/events/Events.h"
#include "toolbox/quickdraw/QDTypes.h"
#include "toolbox/windows/MacWindows.h"

struct OpaqueControlRef;
using ControlRef = OpaqueControlRef*;
using ControlHandle = ControlRef;
struct OpaqueMenuRef;
using MenuRef = OpaqueMenuRef*;
struct OpaqueIconRef;
using IconRef = OpaqueIconRef*;

using ControlPartCode = SInt16;
using ControlFocusPart = SInt16;
using ControlVariant = SInt16;
using ResType = FourCharCode;
using ControlSize = UInt16;
using ControlContentType = SInt16;
using PropertyCreator = OSType;
using PropertyTag = OSType;
using ControlKeyFilterResult = SInt16;

// ---- Definition procedure IDs (kind × 16 + variant) ---------------------------------------
inline constexpr SInt16 pushButProc = 0;
// The pre-Appearance IDs sit in kind 0 with variants 0, 1 and 2. A check box in the window's font
// is checkBoxProc + useWFont = 9, which is still kind 0 with variant 1 | 8.
inline constexpr SInt16 checkBoxProc = 1;
inline constexpr SInt16 radioButProc = 2;
// This is kind 1, variant 0, and a different ID from kControlScrollBarProc (384, kind 24). Code
// that compares procIDs has to accept both if it means "any scroll bar".
inline constexpr SInt16 scrollBarProc = 16;
// 1008 = 63 × 16, so this is kind 63 with variant 0. The kControlPopup*Variant bits add into the
// low four bits, for example 1008 + kControlPopupUseWFontVariant = 1016.
inline constexpr SInt16 popupMenuProc = 1008;
// Variant bit 3, added to a procID rather than used alone. Because the variant is the low four
// bits of kind × 16 + variant, every variant flag lies in 0…15.
inline constexpr SInt16 useWFont = 8;
// Bevel buttons are kind 2 and the variant equals the ControlBevelThickness value below: 32 +
// kControlBevelButtonNormalBevel (1) = 33.
inline constexpr SInt16 kControlBevelButtonSmallBevelProc = 32;
inline constexpr SInt16 kControlBevelButtonNormalBevelProc = 33;
inline constexpr SInt16 kControlBevelButtonLargeBevelProc = 34;
// Slider, kind 3. The four flags that follow are OR'd into the variant, for example 48 |
// kControlSliderLiveFeedback | kControlSliderHasTickMarks = 51.
inline constexpr SInt16 kControlSliderProc = 48;
inline constexpr SInt16 kControlSliderLiveFeedback = 1 << 0;
inline constexpr SInt16 kControlSliderHasTickMarks = 1 << 1;
inline constexpr SInt16 kControlSliderReverseDirection = 1 << 2;
inline constexpr SInt16 kControlSliderNonDirectional = 1 << 3;
// Triangles, kind 4. Variant bit 0 selects left-facing and bit 1 selects auto-toggle, so 64 + 1 +
// 2 = 67 is the left-facing auto-toggle triangle.
inline constexpr SInt16 kControlTriangleProc = 64;
inline constexpr SInt16 kControlTriangleLeftFacingProc = 65;
inline constexpr SInt16 kControlTriangleAutoToggleProc = 66;
inline constexpr SInt16 kControlTriangleLeftFacingAutoToggleProc = 67;
// Progress bar, kind 5, variant 0.
inline constexpr SInt16 kControlProgressBarProc = 80;
inline constexpr SInt16 kControlLittleArrowsProc = 96;
inline constexpr SInt16 kControlChasingArrowsProc = 112;
// Tabs, kind 8. The ID is 128 + direction × 2 + size, using the ControlTabDirection and
// ControlTabSize values below. East small is 128 + 2 × 2 + 1 = 133.
inline constexpr SInt16 kControlTabLargeProc = 128;
inline constexpr SInt16 kControlTabSmallProc = 129;
// North is direction 0, so the north names equal the plain large and small IDs (128 and 129).
inline constexpr SInt16 kControlTabLargeNorthProc = 128;
inline constexpr SInt16 kControlTabSmallNorthProc = 129;
inline constexpr SInt16 kControlTabLargeSouthProc = 130;
inline constexpr SInt16 kControlTabSmallSouthProc = 131;
inline constexpr SInt16 kControlTabLargeEastProc = 132;
inline constexpr SInt16 kControlTabSmallEastProc = 133;
inline constexpr SInt16 kControlTabLargeWestProc = 134;
inline constexpr SInt16 kControlTabSmallWestProc = 135;
// Separator line, kind 9, variant 0.
inline constexpr SInt16 kControlSeparatorLineProc = 144;
// Group boxes, kind 10. Variants 0, 1 and 2 give text, check box and popup titles, and adding 4
// gives the secondary look: 160 + 4 + 1 = 165.
inline constexpr SInt16 kControlGroupBoxTextTitleProc = 160;
inline constexpr SInt16 kControlGroupBoxCheckBoxProc = 161;
inline constexpr SInt16 kControlGroupBoxPopupButtonProc = 162;
inline constexpr SInt16 kControlGroupBoxSecondaryTextTitleProc = 164;
inline constexpr SInt16 kControlGroupBoxSecondaryCheckBoxProc = 165;
inline constexpr SInt16 kControlGroupBoxSecondaryPopupButtonProc = 166;
// Image well, kind 11.
inline constexpr SInt16 kControlImageWellProc = 176;
// Popup arrows, kind 12. The ID is 192 + orientation + 4 × size, using
// ControlPopupArrowOrientation and ControlPopupArrowSize. Small north is 192 + 2 + 4 = 198.
inline constexpr SInt16 kControlPopupArrowEastProc = 192;
inline constexpr SInt16 kControlPopupArrowWestProc = 193;
inline constexpr SInt16 kControlPopupArrowNorthProc = 194;
inline constexpr SInt16 kControlPopupArrowSouthProc = 195;
inline constexpr SInt16 kControlPopupArrowSmallEastProc = 196;
inline constexpr SInt16 kControlPopupArrowSmallWestProc = 197;
inline constexpr SInt16 kControlPopupArrowSmallNorthProc = 198;
inline constexpr SInt16 kControlPopupArrowSmallSouthProc = 199;
// Placard, kind 14.
inline constexpr SInt16 kControlPlacardProc = 224;
// Clocks, kind 15. The variant equals the ControlClockType value: month-year is 240 + 3 = 243.
inline constexpr SInt16 kControlClockTimeProc = 240;
inline constexpr SInt16 kControlClockTimeSecondsProc = 241;
inline constexpr SInt16 kControlClockDateProc = 242;
inline constexpr SInt16 kControlClockMonthYearProc = 243;
// User pane, kind 16, variant 0. Its behaviour comes from the feature bits and procedure tags
// below.
inline constexpr SInt16 kControlUserPaneProc = 256;
// Edit text, kind 17. Variant 2 is the password form and variant 4 the inline-input form.
inline constexpr SInt16 kControlEditTextProc = 272;
inline constexpr SInt16 kControlEditTextPasswordProc = 274;
inline constexpr SInt16 kControlEditTextInlineInputProc = 276;
// Static text, kind 18.
inline constexpr SInt16 kControlStaticTextProc = 288;
// Picture, kind 19. Variant 1 is the no-track form.
inline constexpr SInt16 kControlPictureProc = 304;
inline constexpr SInt16 kControlPictureNoTrackProc = 305;
// Icons, kind 20. Bit 0 of the variant is no-track, +2 is an icon suite and +4 an IconRef: 320 + 4
// + 1 = 325 is an IconRef icon that doesn't track.
inline constexpr SInt16 kControlIconProc = 320;
inline constexpr SInt16 kControlIconNoTrackProc = 321;
inline constexpr SInt16 kControlIconSuiteProc = 322;
inline constexpr SInt16 kControlIconSuiteNoTrackProc = 323;
inline constexpr SInt16 kControlIconRefProc = 324;
inline constexpr SInt16 kControlIconRefNoTrackProc = 325;
// Window headers, kind 21. Variant 1 is the list-view header.
inline constexpr SInt16 kControlWindowHeaderProc = 336;
inline constexpr SInt16 kControlWindowListViewHeaderProc = 337;
// List box, kind 22. Variant 1 auto-sizes.
inline constexpr SInt16 kControlListBoxProc = 352;
inline constexpr SInt16 kControlListBoxAutoSizeProc = 353;
// Kind 23 covers several button looks by variant: 369 check box, 370 radio button, 371 and 372
// their auto-toggling forms, 374 and 375 push buttons with an icon on the left or right.
inline constexpr SInt16 kControlPushButtonProc = 368;
inline constexpr SInt16 kControlCheckBoxProc = 369;
inline constexpr SInt16 kControlRadioButtonProc = 370;
inline constexpr SInt16 kControlCheckBoxAutoToggleProc = 371;
inline constexpr SInt16 kControlRadioButtonAutoToggleProc = 372;
inline constexpr SInt16 kControlPushButLeftIconProc = 374;
inline constexpr SInt16 kControlPushButRightIconProc = 375;
// Appearance scroll bar, kind 24. Variant 2 (386) is the live-tracking form.
inline constexpr SInt16 kControlScrollBarProc = 384;
inline constexpr SInt16 kControlScrollBarLiveProc = 386;
// Popup button, kind 25. The variant bits below combine, so a fixed-width popup in the window's
// font is 400 | 1 | 8 = 409.
inline constexpr SInt16 kControlPopupButtonProc = 400;
inline constexpr SInt16 kControlPopupFixedWidthVariant = 1 << 0;
inline constexpr SInt16 kControlPopupVariableWidthVariant = 1 << 1;
inline constexpr SInt16 kControlPopupUseAddResMenuVariant = 1 << 2;
// Equals useWFont (8), so either name sets variant bit 3 of a popup ID.
inline constexpr SInt16 kControlPopupUseWFontVariant = 8;

// ---- Part codes ----------------------------------------------------------------------------
inline constexpr ControlPartCode kControlNoPart = 0;
// Shares 0 with kControlNoPart. A part code of 0 therefore can't, by value alone, tell "no part"
// apart from "the whole control".
inline constexpr ControlPartCode kControlEntireControl = 0;
inline constexpr ControlPartCode kControlLabelPart = 1;
inline constexpr ControlPartCode kControlMenuPart = 2;
inline constexpr ControlPartCode kControlTrianglePart = 4;
inline constexpr ControlPartCode kControlEditTextPart = 5;
inline constexpr ControlPartCode kControlPicturePart = 6;
inline constexpr ControlPartCode kControlIconPart = 7;
inline constexpr ControlPartCode kControlClockPart = 8;
inline constexpr ControlPartCode kControlButtonPart = 10;
inline constexpr ControlPartCode kControlCheckBoxPart = 11;
// Same value as kControlCheckBoxPart (11). A hit part of 11 doesn't tell a radio button from a
// check box; the control's kind (GetControlProcID) does.
inline constexpr ControlPartCode kControlRadioButtonPart = 11;
// The scroll-bar parts run 20–23 in the order up arrow, down arrow, page up, page down. These are
// the parts an action procedure receives while TrackControl repeats.
inline constexpr ControlPartCode kControlUpButtonPart = 20;
inline constexpr ControlPartCode kControlDownButtonPart = 21;
inline constexpr ControlPartCode kControlPageUpPart = 22;
inline constexpr ControlPartCode kControlPageDownPart = 23;
inline constexpr ControlPartCode kControlListBoxPart = 24;
inline constexpr ControlPartCode kControlImageWellPart = 26;
// The thumb or indicator part is 129. It is the only positive part code here that is 128 or above.
inline constexpr ControlPartCode kControlIndicatorPart = 129;
// 254 and 255 lie above every hit part listed here, so a hilite state of kControlDisabledPart or
// kControlInactivePart passed to HiliteControl never collides with a real part number.
inline constexpr ControlPartCode kControlDisabledPart = 254;
inline constexpr ControlPartCode kControlInactivePart = 255;
// These are the older names for the same numbers. A FindControl result compared with inThumb
// matches kControlIndicatorPart (129) exactly.
inline constexpr ControlPartCode inButton = kControlButtonPart;
inline constexpr ControlPartCode inCheckBox = kControlCheckBoxPart;
inline constexpr ControlPartCode inUpButton = kControlUpButtonPart;
inline constexpr ControlPartCode inDownButton = kControlDownButtonPart;
inline constexpr ControlPartCode inPageUp = kControlPageUpPart;
inline constexpr ControlPartCode inPageDown = kControlPageDownPart;
inline constexpr ControlPartCode inThumb = kControlIndicatorPart;

// These are focus requests for SetKeyboardFocus.
inline constexpr ControlFocusPart kControlFocusNoPart = 0;
// The two requests are negative, so they can't be mistaken for any part code above, all of which
// are zero or more.
inline constexpr ControlFocusPart kControlFocusNextPart = -1;
inline constexpr ControlFocusPart kControlFocusPrevPart = -2;

// Values of check boxes, radio buttons, triangles and disclosure buttons.
inline constexpr SInt32 kControlCheckBoxUncheckedValue = 0;
inline constexpr SInt32 kControlCheckBoxCheckedValue = 1;
// 2 is the mixed state. A control meant to hold only on/off should be given a maximum of at least
// 2 before the mixed value is set, because values are pinned to [minimum, maximum].
inline constexpr SInt32 kControlCheckBoxMixedValue = 2;
// Radio buttons use the same three numbers as check boxes, so values can move between the two
// kinds unchanged.
inline constexpr SInt32 kControlRadioButtonUncheckedValue = 0;
inline constexpr SInt32 kControlRadioButtonCheckedValue = 1;
inline constexpr SInt32 kControlRadioButtonMixedValue = 2;

// ---- Result codes --------------------------------------------------------------------------
inline constexpr OSStatus errMessageNotSupported = -30580;
inline constexpr OSStatus errDataNotSupported = -30581;
inline constexpr OSStatus errControlDoesntSupportFocus = -30582;
inline constexpr OSStatus errUnknownControl = -30584;
inline constexpr OSStatus errCouldntSetFocus = -30585;
inline constexpr OSStatus errNoRootControl = -30586;
inline constexpr OSStatus errRootAlreadyExists = -30587;
inline constexpr OSStatus errInvalidPartCode = -30588;
inline constexpr OSStatus errControlsAlreadyExist = -30589;
inline constexpr OSStatus errControlIsNotEmbedder = -30590;
inline constexpr OSStatus errDataSizeMismatch = -30591;
inline constexpr OSStatus errControlHiddenOrDisabled = -30592;
inline constexpr OSStatus errCantEmbedIntoSelf = -30594;
inline constexpr OSStatus errCantEmbedRoot = -30595;
inline constexpr OSStatus errItemNotControl = -30596;
// These two property codes are in the -56xx range, apart from the -305xx Control Manager codes
// above. Callers matching on a range must check both.
inline constexpr OSStatus controlPropertyInvalid = -5603;
inline constexpr OSStatus controlPropertyNotFoundErr = -5604;
inline constexpr OSStatus controlHandleInvalidErr = -30599;

// ---- Procedures ----------------------------------------------------------------------------
using ControlActionProcPtr = void (*)(ControlRef control, ControlPartCode partCode);
using ControlActionUPP = ControlActionProcPtr;
// Returns the pointer unchanged, and DisposeControlActionUPP does nothing. A UPP is simply the
// function pointer here, so pairing New and Dispose is harmless but frees nothing.
inline ControlActionUPP NewControlActionUPP(ControlActionProcPtr p) { return p; }
inline void DisposeControlActionUPP(ControlActionUPP) {}
// Passed to TrackControl: use the action procedure stored in the control.
inline const ControlActionUPP kControlUseOwnActionProc =
    reinterpret_cast<ControlActionUPP>(std::intptr_t(-1));

// The colour procedure: called with kControlMsgSetUpBackground before a control erases its
// background and with kControlMsgApplyTextColor before it draws text; noErr means the
// procedure set the port's colours, anything else that the control uses its own.
inline constexpr SInt16 kControlMsgSetUpBackground = 23;
// These are the only two messages named for the colour procedure. It receives one of them together
// with the draw depth and whether the device is colour.
inline constexpr SInt16 kControlMsgApplyTextColor = 30;
using ControlColorProcPtr = OSStatus (*)(ControlRef control, SInt16 message, SInt16 drawDepth,
                                         Boolean isColorDevice);
using ControlColorUPP = ControlColorProcPtr;
// Like the action UPP, this is an identity wrapper; disposing releases nothing.
inline ControlColorUPP NewControlColorUPP(ControlColorProcPtr p) { return p; }
inline void DisposeControlColorUPP(ControlColorUPP) {}

// User pane procedures (data tags below).
using ControlUserPaneDrawProcPtr = void (*)(ControlRef control, ControlPartCode part);
using ControlUserPaneHitTestProcPtr = ControlPartCode (*)(ControlRef control, Point where);
using ControlUserPaneTrackingProcPtr = ControlPartCode (*)(ControlRef control, Point startPt,
                                                           ControlActionUPP actionProc);
using ControlUserPaneIdleProcPtr = void (*)(ControlRef control);
using ControlUserPaneKeyDownProcPtr = ControlPartCode (*)(ControlRef control, SInt16 keyCode,
                                                          SInt16 charCode, SInt16 modifiers);
using ControlUserPaneActivateProcPtr = void (*)(ControlRef control, Boolean activating);
using ControlUserPaneFocusProcPtr = ControlPartCode (*)(ControlRef control,
                                                        ControlFocusPart action);
// Passed to a user pane's background procedure. The defaults describe a 32-bit colour device, so a
// record the caller doesn't fill reads as full colour.
struct ControlBackgroundRec {
  SInt16 depth = 32;
  Boolean colorDevice = true;
};
using ControlUserPaneBackgroundProcPtr = void (*)(ControlRef control,
                                                  ControlBackgroundRec* info);
using ControlUserPaneDrawUPP = ControlUserPaneDrawProcPtr;
using ControlUserPaneHitTestUPP = ControlUserPaneHitTestProcPtr;
using ControlUserPaneTrackingUPP = ControlUserPaneTrackingProcPtr;
using ControlUserPaneIdleUPP = ControlUserPaneIdleProcPtr;
using ControlUserPaneKeyDownUPP = ControlUserPaneKeyDownProcPtr;
using ControlUserPaneActivateUPP = ControlUserPaneActivateProcPtr;
using ControlUserPaneFocusUPP = ControlUserPaneFocusProcPtr;
using ControlUserPaneBackgroundUPP = ControlUserPaneBackgroundProcPtr;

// Features of user panes (CreateUserPaneControl).
inline constexpr UInt32 kControlSupportsEmbedding = 1u << 1;
// The feature bits are combined with |, for example kControlSupportsEmbedding |
// kControlSupportsFocus = 0x6, before being passed to CreateUserPaneControl as features.
inline constexpr UInt32 kControlSupportsFocus = 1u << 2;
inline constexpr UInt32 kControlWantsIdle = 1u << 3;
inline constexpr UInt32 kControlWantsActivate = 1u << 4;
inline constexpr UInt32 kControlHandlesTracking = 1u << 5;
// Bit 8 stands apart from the low feature bits 1–5, so it is OR'd in the same way without overlap.
inline constexpr UInt32 kControlHasSpecialBackground = 1u << 8;

// ---- Records -------------------------------------------------------------------------------
struct ControlFontStyleRec {
  // A set of kControlUse…Mask bits. Only the fields whose bit is set are meant to apply; the other
  // fields are carried but ignored.
  SInt16 flags = 0;
  // Either a font number or one of the negative meta fonts below.
  SInt16 font = 0;
  SInt16 size = 0;
  SInt16 style = 0;
  SInt16 mode = 0;
  SInt16 just = 0;
  RGBColor foreColor;
  RGBColor backColor;
};
using ControlFontStylePtr = ControlFontStyleRec*;
// Each mask bit selects one field. flags = kControlUseFontMask | kControlUseSizeMask = 0x0005
// takes the font and size and leaves face, colours, mode and justification alone.
inline constexpr SInt16 kControlUseFontMask = 0x0001;
inline constexpr SInt16 kControlUseFaceMask = 0x0002;
inline constexpr SInt16 kControlUseSizeMask = 0x0004;
inline constexpr SInt16 kControlUseForeColorMask = 0x0008;
inline constexpr SInt16 kControlUseBackColorMask = 0x0010;
inline constexpr SInt16 kControlUseModeMask = 0x0020;
inline constexpr SInt16 kControlUseJustMask = 0x0040;
// 0x00FF sets bits 0–7 only. kControlAddFontSizeMask (0x0100) is not part of it and must be OR'd
// in separately.
inline constexpr SInt16 kControlUseAllMask = 0x00FF;
inline constexpr SInt16 kControlAddFontSizeMask = 0x0100;
// Meta fonts of the font field.
inline constexpr SInt16 kControlFontBigSystemFont = -1;
// The meta fonts are negative, which keeps them distinct from the non-negative font numbers that
// also go in the font field.
inline constexpr SInt16 kControlFontSmallSystemFont = -2;
inline constexpr SInt16 kControlFontSmallBoldSystemFont = -3;
inline constexpr SInt16 kControlFontViewSystemFont = -4;
// Justification: TextEdit's teFlushDefault, teCenter, teFlushRight, teFlushLeft.

inline constexpr ControlContentType kControlContentTextOnly = 0;
// Shares 0 with kControlContentTextOnly. A zero contentType means no picture or icon, only text.
inline constexpr ControlContentType kControlNoContent = 0;
// Types 1–4 name content by resource ID in u.resID. Types 129–133 carry a handle or an IconRef in
// the other union members instead.
inline constexpr ControlContentType kControlContentIconSuiteRes = 1;
inline constexpr ControlContentType kControlContentCIconRes = 2;
inline constexpr ControlContentType kControlContentPictRes = 3;
inline constexpr ControlContentType kControlContentICONRes = 4;
inline constexpr ControlContentType kControlContentIconSuiteHandle = 129;
inline constexpr ControlContentType kControlContentCIconHandle = 130;
inline constexpr ControlContentType kControlContentPictHandle = 131;
inline constexpr ControlContentType kControlContentIconRef = 132;
inline constexpr ControlContentType kControlContentICON = 133;
// contentType says which member of u is meaningful. The "= {0}" initialiser zeroes only resID, the
// first member, so code setting a handle type must also store the matching handle member.
struct ControlButtonContentInfo {
  ControlContentType contentType = kControlContentTextOnly;
  union {
    SInt16 resID;
    Handle iconSuite;
    IconRef iconRef;
    PicHandle picture;
    Handle ICONHandle;
  } u = {0};
};
using ControlButtonContentInfoPtr = ControlButtonContentInfo*;
using ControlImageContentInfo = ControlButtonContentInfo;

// Tabs: a tab's name and whether it can be chosen.
struct ControlTabEntry {
  // This pointer is null by default, which gives the tab no icon.
  ControlButtonContentInfo* icon = nullptr;
  // A length-prefixed Mac Roman string. It is a pointer, not a copy held in the entry.
  ConstStringPtr name = nullptr;
  // Tabs start enabled unless the entry says otherwise.
  Boolean enabled = true;
};
struct ControlTabInfoRec {
  SInt16 version = 0;  // kControlTabInfoVersionZero
  // A resource ID of an icon suite; 0 by default.
  SInt16 iconSuiteID = 0;
  Str255 name = {0};
};
inline constexpr SInt16 kControlTabInfoVersionZero = 0;
using ControlTabSize = UInt16;
using ControlTabDirection = UInt16;
// The size and direction values are the offsets used in the tab procID formula (128 + direction ×
// 2 + size).
inline constexpr ControlTabSize kControlTabSizeLarge = 0;
inline constexpr ControlTabSize kControlTabSizeSmall = 1;
inline constexpr ControlTabDirection kControlTabDirectionNorth = 0;
inline constexpr ControlTabDirection kControlTabDirectionSouth = 1;
inline constexpr ControlTabDirection kControlTabDirectionEast = 2;
inline constexpr ControlTabDirection kControlTabDirectionWest = 3;

// The offsets are SInt16, so a selection position above 32767 can't be expressed in this record.
struct ControlEditTextSelectionRec {
  SInt16 selStart = 0;
  SInt16 selEnd = 0;
};

// Sizes and orientations of the creation calls.
inline constexpr ControlSize kControlSizeNormal = 0;
// These are the size values taken by the creation calls; mini is 3.
inline constexpr ControlSize kControlSizeSmall = 1;
inline constexpr ControlSize kControlSizeLarge = 2;
inline constexpr ControlSize kControlSizeMini = 3;
using ControlRoundButtonSize = ControlSize;
// Round buttons reuse the ControlSize values, and only normal (0) and large (2) are named for
// them.
inline constexpr ControlRoundButtonSize kControlRoundButtonNormalSize = kControlSizeNormal;
inline constexpr ControlRoundButtonSize kControlRoundButtonLargeSize = kControlSizeLarge;
using ControlBevelThickness = UInt16;
// The thickness value is also the variant added to 32 in the bevel procIDs (small 32, normal 33,
// large 34).
inline constexpr ControlBevelThickness kControlBevelButtonSmallBevel = 0;
inline constexpr ControlBevelThickness kControlBevelButtonNormalBevel = 1;
inline constexpr ControlBevelThickness kControlBevelButtonLargeBevel = 2;
using ControlBevelButtonBehavior = UInt16;
inline constexpr ControlBevelButtonBehavior kControlBehaviorPushbutton = 0;
// The behaviours occupy separate high bits (0x0100, 0x0200, 0x8000), so they OR together:
// kControlBehaviorToggles | kControlBehaviorOffsetContents = 0x8100.
inline constexpr ControlBevelButtonBehavior kControlBehaviorToggles = 0x0100;
inline constexpr ControlBevelButtonBehavior kControlBehaviorSticky = 0x0200;
inline constexpr ControlBevelButtonBehavior kControlBehaviorOffsetContents = 0x8000;
using ControlBevelButtonMenuBehavior = UInt16;
inline constexpr ControlBevelButtonMenuBehavior kControlBehaviorSingleValueMenu = 0;
// The menu behaviour is passed separately from the button behaviour in CreateBevelButtonControl.
// 0x4000 still avoids every behaviour bit above.
inline constexpr ControlBevelButtonMenuBehavior kControlBehaviorMultiValueMenu = 0x4000;
using ControlBevelButtonMenuPlacement = UInt16;
inline constexpr ControlBevelButtonMenuPlacement kControlBevelButtonMenuOnBottom = 0;
// Placement on the right is bit 2 (value 4); on the bottom is 0.
inline constexpr ControlBevelButtonMenuPlacement kControlBevelButtonMenuOnRight = 1 << 2;
using ControlButtonTextAlignment = SInt16;
// The alignment is signed: 0 follows the system direction, 1 centres, -1 is flush right and -2
// flush left.
inline constexpr ControlButtonTextAlignment kControlBevelButtonAlignTextSysDirection = 0;
inline constexpr ControlButtonTextAlignment kControlBevelButtonAlignTextCenter = 1;
inline constexpr ControlButtonTextAlignment kControlBevelButtonAlignTextFlushRight = -1;
inline constexpr ControlButtonTextAlignment kControlBevelButtonAlignTextFlushLeft = -2;
using ControlButtonGraphicAlignment = SInt16;
using ControlButtonTextPlacement = SInt16;
using IconTransformType = SInt16;
using ControlSliderOrientation = UInt16;
// The slider orientation values are 0–2, passed to CreateSliderControl. They are distinct from the
// slider variant bits used with the procID.
inline constexpr ControlSliderOrientation kControlSliderPointsDownOrRight = 0;
inline constexpr ControlSliderOrientation kControlSliderPointsUpOrLeft = 1;
inline constexpr ControlSliderOrientation kControlSliderDoesNotPoint = 2;
using ControlDisclosureTriangleOrientation = UInt16;
inline constexpr ControlDisclosureTriangleOrientation kControlDisclosureTrianglePointDefault = 0;
inline constexpr ControlDisclosureTriangleOrientation kControlDisclosureTrianglePointRight = 1;
inline constexpr ControlDisclosureTriangleOrientation kControlDisclosureTrianglePointLeft = 2;
using ControlPopupArrowOrientation = UInt16;
// These orientations match the offsets in the popup-arrow procIDs, so East 0 through South 3 line
// up with 192 through 195.
inline constexpr ControlPopupArrowOrientation kControlPopupArrowOrientationEast = 0;
inline constexpr ControlPopupArrowOrientation kControlPopupArrowOrientationWest = 1;
inline constexpr ControlPopupArrowOrientation kControlPopupArrowOrientationNorth = 2;
inline constexpr ControlPopupArrowOrientation kControlPopupArrowOrientationSouth = 3;
using ControlPopupArrowSize = UInt16;
inline constexpr ControlPopupArrowSize kControlPopupArrowSizeNormal = 0;
inline constexpr ControlPopupArrowSize kControlPopupArrowSizeSmall = 1;
using ControlClockType = UInt16;
// The clock types equal the variant added to 240 in the clock procIDs.
inline constexpr ControlClockType kControlClockTypeHourMinute = 0;
inline constexpr ControlClockType kControlClockTypeHourMinuteSecond = 1;
inline constexpr ControlClockType kControlClockTypeMonthDayYear = 2;
inline constexpr ControlClockType kControlClockTypeMonthYear = 3;
using ControlClockFlags = UInt32;
// The flags are bits and combine: DisplayOnly | Live = 3. 0 is the standard clock.
inline constexpr ControlClockFlags kControlClockFlagStandard = 0;
inline constexpr ControlClockFlags kControlClockFlagDisplayOnly = 1;
inline constexpr ControlClockFlags kControlClockFlagLive = 2;

// ---- Data tags -----------------------------------------------------------------------------
inline constexpr ResType kControlFontStyleTag = FourCC("font");
inline constexpr ResType kControlKeyFilterTag = FourCC("fltr");
inline constexpr ResType kControlPushButtonDefaultTag = FourCC("dflt");
inline constexpr ResType kControlPushButtonCancelTag = FourCC("cncl");
// Shares "text" with kControlStaticTextTextTag. A tag's meaning, and the data it expects, depend
// on the kind of control it is sent to, not on the code alone.
inline constexpr ResType kControlEditTextTextTag = FourCC("text");
inline constexpr ResType kControlEditTextTEHandleTag = FourCC("than");
inline constexpr ResType kControlEditTextSelectionTag = FourCC("sele");
inline constexpr ResType kControlEditTextPasswordTag = FourCC("pass");
inline constexpr ResType kControlEditTextLockedTag = FourCC("lock");
// The edit-text, static-text, tab and group-box style tags all alias kControlFontStyleTag, so one
// ControlFontStyleRec-shaped call works across those kinds.
inline constexpr ResType kControlEditTextStyleTag = kControlFontStyleTag;
inline constexpr ResType kControlStaticTextTextTag = FourCC("text");
inline constexpr ResType kControlStaticTextTextHeightTag = FourCC("thei");
inline constexpr ResType kControlStaticTextStyleTag = kControlFontStyleTag;
inline constexpr ResType kControlTabContentRectTag = FourCC("rect");
inline constexpr ResType kControlTabEnabledFlagTag = FourCC("enab");
inline constexpr ResType kControlTabFontStyleTag = kControlFontStyleTag;
inline constexpr ResType kControlTabInfoTag = FourCC("tabi");
// "anim" is shared by progress bars, chasing arrows and clocks. The data sent is interpreted per
// control kind.
inline constexpr ResType kControlProgressBarIndeterminateTag = FourCC("inde");
inline constexpr ResType kControlProgressBarAnimatingTag = FourCC("anim");
inline constexpr ResType kControlChasingArrowsAnimatingTag = FourCC("anim");
// "cont" is shared by bevel buttons, icons, image wells and round buttons, each taking a content
// record there.
inline constexpr ResType kControlBevelButtonContentTag = FourCC("cont");
inline constexpr ResType kControlBevelButtonTransformTag = FourCC("tran");
inline constexpr ResType kControlBevelButtonTextAlignTag = FourCC("tali");
inline constexpr ResType kControlBevelButtonTextOffsetTag = FourCC("toff");
inline constexpr ResType kControlBevelButtonGraphicAlignTag = FourCC("gali");
inline constexpr ResType kControlBevelButtonGraphicOffsetTag = FourCC("goff");
inline constexpr ResType kControlBevelButtonTextPlaceTag = FourCC("tplc");
inline constexpr ResType kControlBevelButtonMenuValueTag = FourCC("mval");
// The bevel-button menu tags use "mhnd", while group boxes and popup buttons use "mhan". The codes
// differ, so a popup menu tag sent to a bevel button is a different tag.
inline constexpr ResType kControlBevelButtonMenuHandleTag = FourCC("mhnd");
inline constexpr ResType kControlBevelButtonMenuRefTag = FourCC("mhnd");
inline constexpr ResType kControlBevelButtonCenterPopupGlyphTag = FourCC("pglc");
inline constexpr ResType kControlGroupBoxMenuHandleTag = FourCC("mhan");
inline constexpr ResType kControlGroupBoxFontStyleTag = kControlFontStyleTag;
inline constexpr ResType kControlGroupBoxTitleRectTag = FourCC("trec");
// The handle and ref names are the same code for popup buttons; either name reaches the same data.
inline constexpr ResType kControlPopupButtonMenuHandleTag = FourCC("mhan");
inline constexpr ResType kControlPopupButtonMenuRefTag = FourCC("mhan");
// The popup's menu, handed over: the control disposes of it when it goes.
inline constexpr ResType kControlPopupButtonOwnedMenuRefTag = FourCC("omen");
inline constexpr ResType kControlPopupButtonMenuIDTag = FourCC("mnid");
inline constexpr ResType kControlPopupButtonExtraHeightTag = FourCC("exht");
inline constexpr ResType kControlIconTransformTag = FourCC("trfm");
inline constexpr ResType kControlIconAlignmentTag = FourCC("algn");
inline constexpr ResType kControlIconContentTag = FourCC("cont");
inline constexpr ResType kControlImageWellContentTag = FourCC("cont");
inline constexpr ResType kControlImageWellTransformTag = FourCC("tran");
inline constexpr ResType kControlPictureHandleTag = FourCC("pich");
// One tag per user-pane procedure type above, matched by name. The data is the procedure pointer
// for that job.
inline constexpr ResType kControlUserPaneDrawProcTag = FourCC("draw");
inline constexpr ResType kControlUserPaneHitTestProcTag = FourCC("hitt");
inline constexpr ResType kControlUserPaneTrackingProcTag = FourCC("trak");
inline constexpr ResType kControlUserPaneIdleProcTag = FourCC("idle");
inline constexpr ResType kControlUserPaneKeyDownProcTag = FourCC("keyd");
inline constexpr ResType kControlUserPaneActivateProcTag = FourCC("acti");
inline constexpr ResType kControlUserPaneFocusProcTag = FourCC("foci");
inline constexpr ResType kControlUserPaneBackgroundProcTag = FourCC("back");
inline constexpr ResType kControlTriangleLastValueTag = FourCC("last");
// The disclosure-triangle name is only an alias of the triangle tag.
inline constexpr ResType kControlDisclosureTriangleLastValueTag = kControlTriangleLastValueTag;
// "live" is shared by sliders and scroll bars.
inline constexpr ResType kControlSliderLiveFeedbackTag = FourCC("live");
inline constexpr ResType kControlSliderNonDirectionalTag = FourCC("ndir");
inline constexpr ResType kControlScrollBarLiveTag = FourCC("live");
inline constexpr ResType kControlScrollBarShowsArrowsTag = FourCC("arro");
// The step the little arrows add or subtract; it is also the increment passed to
// CreateLittleArrowsControl.
inline constexpr ResType kControlLittleArrowsIncrementValueTag = FourCC("incr");
inline constexpr ResType kControlClockLongDateTag = FourCC("date");
inline constexpr ResType kControlClockAnimatingTag = FourCC("anim");
inline constexpr ResType kControlWindowHeaderIsListHeaderTag = FourCC("islh");
// Round buttons take their content under "cont" and their size under "size".
inline constexpr ResType kControlRoundButtonContentTag = FourCC("cont");
inline constexpr ResType kControlRoundButtonSizeTag = FourCC("size");

// ---- Creation and disposal -----------------------------------------------------------------
ControlRef NewControl(WindowRef owningWindow, const Rect* boundsRect, ConstStr255Param title,
                      Boolean visible, SInt16 value, SInt16 minimum, SInt16 maximum,
                      SInt16 procID, RefCon refCon);
// Before the control goes, its dispose notifier (SetControlDisposeNotifier) runs while the control
// is still valid. Controls disposed along with it get their own notifications.
void DisposeControl(ControlRef control);
// Disposes of every control of the window. Each control's dispose notifier is called, since
// window-wide disposal is one of the cases the notifier covers.
void KillControls(WindowRef window);
OSStatus CreateRootControl(WindowRef window, ControlRef* outControl);
OSStatus GetRootControl(WindowRef window, ControlRef* outControl);

// Each Create call returns a status and passes the new control back through outControl.
// GetControlProcID then reports the definition procedure ID the control was made with.
OSStatus CreatePushButtonControl(WindowRef window, const Rect* bounds, ConstStr255Param title,
                                 ControlRef* outControl);
// initialValue takes kControlCheckBoxUncheckedValue, Checked or Mixed (0, 1, 2).
OSStatus CreateCheckBoxControl(WindowRef window, const Rect* bounds, ConstStr255Param title,
                               SInt32 initialValue, Boolean autoToggle, ControlRef* outControl);
OSStatus CreateRadioButtonControl(WindowRef window, const Rect* bounds, ConstStr255Param title,
                                  SInt32 initialValue, Boolean autoToggle,
                                  ControlRef* outControl);
OSStatus CreateBevelButtonControl(WindowRef window, const Rect* bounds, ConstStr255Param title,
                                  ControlBevelThickness thickness,
                                  ControlBevelButtonBehavior behavior,
                                  const ControlButtonContentInfo* info, SInt16 menuID,
                                  ControlBevelButtonMenuBehavior menuBehavior,
                                  ControlBevelButtonMenuPlacement menuPlacement,
                                  ControlRef* outControl);
// The range is 32-bit, unlike NewControl's SInt16 one. GetControlValue and its 16-bit siblings see
// these numbers pinned to the 16-bit range.
OSStatus CreateSliderControl(WindowRef window, const Rect* bounds, SInt32 value, SInt32 minimum,
                             SInt32 maximum, ControlSliderOrientation orientation,
                             UInt16 numTickMarks, Boolean liveTracking,
                             ControlActionUPP liveTrackingProc, ControlRef* outControl);
OSStatus CreateDisclosureTriangleControl(WindowRef window, const Rect* bounds,
                                         ControlDisclosureTriangleOrientation orientation,
                                         ConstStr255Param title, SInt32 initialValue,
                                         Boolean drawTitle, Boolean autoToggles,
                                         ControlRef* outControl);
OSStatus CreateProgressBarControl(WindowRef window, const Rect* bounds, SInt32 value,
                                  SInt32 minimum, SInt32 maximum, Boolean indeterminate,
                                  ControlRef* outControl);
OSStatus CreateLittleArrowsControl(WindowRef window, const Rect* bounds, SInt32 value,
                                   SInt32 minimum, SInt32 maximum, SInt32 increment,
                                   ControlRef* outControl);
OSStatus CreateChasingArrowsControl(WindowRef window, const Rect* bounds, ControlRef* outControl);
// numTabs entries are read from tabArray, in order.
OSStatus CreateTabsControl(WindowRef window, const Rect* bounds, ControlTabSize size,
                           ControlTabDirection direction, UInt16 numTabs,
                           const ControlTabEntry* tabArray, ControlRef* outControl);
OSStatus CreateSeparatorControl(WindowRef window, const Rect* bounds, ControlRef* outControl);
OSStatus CreateGroupBoxControl(WindowRef window, const Rect* bounds, ConstStr255Param title,
                               Boolean primary, ControlRef* outControl);
// primary chooses between the primary and secondary group-box looks, just as the secondary procIDs
// add 4.
OSStatus CreateCheckGroupBoxControl(WindowRef window, const Rect* bounds, ConstStr255Param title,
                                    SInt32 initialValue, Boolean primary, Boolean autoToggle,
                                    ControlRef* outControl);
OSStatus CreatePopupGroupBoxControl(WindowRef window, const Rect* bounds, ConstStr255Param title,
                                    Boolean primary, SInt16 menuID, Boolean variableWidth,
                                    SInt16 titleWidth, SInt16 titleJustification,
                                    Style titleStyle, ControlRef* outControl);
OSStatus CreateImageWellControl(WindowRef window, const Rect* bounds,
                                const ControlButtonContentInfo* info, ControlRef* outControl);
OSStatus CreatePopupArrowControl(WindowRef window, const Rect* bounds,
                                 ControlPopupArrowOrientation orientation,
                                 ControlPopupArrowSize size, ControlRef* outControl);
OSStatus CreatePlacardControl(WindowRef window, const Rect* bounds, ControlRef* outControl);
OSStatus CreateClockControl(WindowRef window, const Rect* bounds, ControlClockType clockType,
                            ControlClockFlags clockFlags, ControlRef* outControl);
// features is an OR of the kControl… feature bits above, for example kControlSupportsEmbedding |
// kControlWantsIdle.
OSStatus CreateUserPaneControl(WindowRef window, const Rect* bounds, UInt32 features,
                               ControlRef* outControl);
OSStatus CreateEditTextControl(WindowRef window, const Rect* bounds, ConstStr255Param text,
                               Boolean isPassword, Boolean useInlineInput,
                               const ControlFontStyleRec* style, ControlRef* outControl);
OSStatus CreateStaticTextControl(WindowRef window, const Rect* bounds, ConstStr255Param text,
                                 const ControlFontStyleRec* style, ControlRef* outControl);
OSStatus CreatePictureControl(WindowRef window, const Rect* bounds,
                              const ControlButtonContentInfo* content, Boolean dontTrack,
                              ControlRef* outControl);
OSStatus CreateIconControl(WindowRef window, const Rect* bounds,
                           const ControlButtonContentInfo* icon, Boolean dontTrack,
                           ControlRef* outControl);
OSStatus CreateWindowHeaderControl(WindowRef window, const Rect* bounds, Boolean isListHeader,
                                   ControlRef* outControl);
// viewSize can be changed later with SetControlViewSize. liveTrackingProc matters when
// liveTracking is set.
OSStatus CreateScrollBarControl(WindowRef window, const Rect* bounds, SInt32 value,
                                SInt32 minimum, SInt32 maximum, SInt32 viewSize,
                                Boolean liveTracking, ControlActionUPP liveTrackingProc,
                                ControlRef* outControl);
// The menu for menuID comes from the MenuFinder hook, the maximum from MenuItemCounter and the
// shown text from MenuItemTextGetter. Without those hooks installed, the popup has nothing to
// show.
OSStatus CreatePopupButtonControl(WindowRef window, const Rect* bounds, ConstStr255Param title,
                                  SInt16 menuID, Boolean variableWidth, SInt16 titleWidth,
                                  SInt16 titleJustification, Style titleStyle,
                                  ControlRef* outControl);
OSStatus CreateRoundButtonControl(WindowRef window, const Rect* bounds,
                                  ControlRoundButtonSize size,
                                  const ControlButtonContentInfo* content,
                                  ControlRef* outControl);
// value uses the same 0/1 convention as check boxes.
OSStatus CreateDisclosureButtonControl(WindowRef window, const Rect* bounds, SInt32 value,
                                       Boolean autoToggles, ControlRef* outControl);

// ---- Embedding -----------------------------------------------------------------------------
OSStatus EmbedControl(ControlRef control, ControlRef container);
// A window-based counterpart to EmbedControl, which takes an explicit container.
OSStatus AutoEmbedControl(ControlRef control, WindowRef window);
OSStatus GetSuperControl(ControlRef control, ControlRef* outParent);
// Gives the bound for GetIndexedSubControl. Call it first so the index passed is within the count
// it reports.
OSStatus CountSubControls(ControlRef control, UInt16* outNumChildren);
OSStatus GetIndexedSubControl(ControlRef control, UInt16 index, ControlRef* outSubControl);
// Answers the Window Manager window the control belongs to.
WindowRef GetControlOwner(ControlRef control);

// ---- Keyboard focus ------------------------------------------------------------------------
OSStatus SetKeyboardFocus(WindowRef window, ControlRef control, ControlFocusPart part);
OSStatus GetKeyboardFocus(WindowRef window, ControlRef* outControl);
OSStatus ClearKeyboardFocus(WindowRef window);
OSStatus AdvanceKeyboardFocus(WindowRef window);
OSStatus ReverseKeyboardFocus(WindowRef window);

// ---- Drawing -------------------------------------------------------------------------------
void Draw1Control(ControlRef control);
void DrawControls(WindowRef window);
// Takes an update region as well as the window.
void UpdateControls(WindowRef window, RgnHandle updateRegion);
OSStatus DrawControlInCurrentPort(ControlRef control);

// ---- State ---------------------------------------------------------------------------------
void HiliteControl(ControlRef control, ControlPartCode hiliteState);
// Answers the hilite state set by HiliteControl, which may be a part code or 254/255.
ControlPartCode GetControlHilite(ControlRef control);
void ShowControl(ControlRef control);
void HideControl(ControlRef control);
// Unlike ShowControl and HideControl, this lets the caller choose through doDraw whether the
// change is drawn now.
OSStatus SetControlVisibility(ControlRef control, Boolean isVisible, Boolean doDraw);
Boolean IsControlVisible(ControlRef control);
OSStatus ActivateControl(ControlRef control);
OSStatus DeactivateControl(ControlRef control);
Boolean IsControlActive(ControlRef control);
OSStatus EnableControl(ControlRef control);
OSStatus DisableControl(ControlRef control);
Boolean IsControlEnabled(ControlRef control);
Boolean IsControlHilited(ControlRef control);

// ---- Values --------------------------------------------------------------------------------
// The value stays within [minimum, maximum]; a maximum below the minimum is raised to it.
// The 16-bit calls see the 32-bit numbers pinned to the 16-bit range.
SInt32 GetControl32BitValue(ControlRef control);
// The value is clamped to the range. With minimum 0 and maximum 100, setting 150 stores 100 and
// setting -5 stores 0.
void SetControl32BitValue(ControlRef control, SInt32 value);
SInt32 GetControl32BitMinimum(ControlRef control);
// Raising the minimum above the maximum raises the maximum too. With a range of 0…100, setting the
// minimum to 200 leaves minimum, maximum and value all at 200.
void SetControl32BitMinimum(ControlRef control, SInt32 minimum);
SInt32 GetControl32BitMaximum(ControlRef control);
void SetControl32BitMaximum(ControlRef control, SInt32 maximum);
// This sees the 32-bit value pinned to SInt16: a stored 70000 reads as 32767 and -40000 as -32768.
SInt16 GetControlValue(ControlRef control);
void SetControlValue(ControlRef control, SInt16 value);
SInt16 GetControlMinimum(ControlRef control);
void SetControlMinimum(ControlRef control, SInt16 minimum);
SInt16 GetControlMaximum(ControlRef control);
void SetControlMaximum(ControlRef control, SInt16 maximum);
// The view size is 32-bit only; there is no 16-bit form.
SInt32 GetControlViewSize(ControlRef control);
void SetControlViewSize(ControlRef control, SInt32 viewSize);

// A length-prefixed Mac Roman string, up to 255 characters.
void SetControlTitle(ControlRef control, ConstStr255Param title);
// Copies into the caller's Str255, which holds a length byte plus up to 255 characters.
void GetControlTitle(ControlRef control, Str255 title);
void MoveControl(ControlRef control, SInt16 h, SInt16 v);
void SizeControl(ControlRef control, SInt16 w, SInt16 h);
Rect* GetControlBounds(ControlRef control, Rect* bounds);
void SetControlBounds(ControlRef control, const Rect* bounds);
RefCon GetControlReference(ControlRef control);
void SetControlReference(ControlRef control, RefCon data);
void SetControlAction(ControlRef control, ControlActionUPP actionProc);
ControlActionUPP GetControlAction(ControlRef control);
// The variant is the low four bits of the procID (kind × 16 + variant). A control made with 51
// reports variant 3, and 409 reports 9.
SInt16 GetControlVariant(ControlRef control);
// The definition procedure ID the control was made with.
SInt16 GetControlProcID(ControlRef control);

// ---- Hit testing and tracking --------------------------------------------------------------
// Points are in the local coordinates of the control's window.
ControlPartCode FindControl(Point testPoint, WindowRef window, ControlRef* outControl);
// The same search as FindControl with the result swapped: the control is returned and the part
// goes through outPart.
ControlRef FindControlUnderMouse(Point where, WindowRef window, ControlPartCode* outPart);
// Tests one control at a point and answers a part code, where 0 means none.
ControlPartCode TestControl(ControlRef control, Point testPoint);
// Passing kControlUseOwnActionProc (the -1 pointer) uses the procedure stored with
// SetControlAction. A null pointer is a different value from that sentinel.
ControlPartCode TrackControl(ControlRef control, Point startPoint, ControlActionUPP actionProc);
ControlPartCode HandleControlClick(ControlRef control, Point where, EventModifiers modifiers,
                                   ControlActionUPP actionProc);
// The answer is a part code, like the click handlers.
ControlPartCode HandleControlKey(ControlRef control, SInt16 keyCode, SInt16 charCode,
                                 EventModifiers modifiers);
// A contextual-menu click (Control-click, or the right button) at `where`: the control shows
// its own menu when it has one. eventNotHandledErr when the control takes no such clicks;
// *menuDisplayed says whether a menu was shown. HandleControlClick passes a Control-click
// here first and tracks it as a plain click only when the control did not take it.
OSStatus HandleControlContextualMenuClick(ControlRef control, Point where,
                                          Boolean* menuDisplayed);
// Gives the window's controls their idle time, once per call.
void IdleControls(WindowRef window);

// ---- Data, properties, colours and fonts ---------------------------------------------------
OSErr SetControlData(ControlRef control, ControlPartCode part, ResType tagName, Size size,
                     const void* data);
// bufferSize bounds what is copied and actualSize reports the data's size. Use GetControlDataSize
// first to size the buffer.
OSErr GetControlData(ControlRef control, ControlPartCode part, ResType tagName, Size bufferSize,
                     void* buffer, Size* actualSize);
// Reports the size of a tag's data, so the caller can allocate before GetControlData.
OSErr GetControlDataSize(ControlRef control, ControlPartCode part, ResType tagName,
                         Size* maxSize);
// Properties are keyed by the pair (creator, tag), so two creators may use the same tag without
// clashing. Sizes are UInt32 here, whereas control data uses Size.
OSStatus SetControlProperty(ControlRef control, OSType propertyCreator, OSType propertyTag,
                            UInt32 propertySize, const void* propertyData);
// bufferSize bounds the copy into propertyBuffer, and actualSize reports the stored size.
OSStatus GetControlProperty(ControlRef control, OSType propertyCreator, OSType propertyTag,
                            UInt32 bufferSize, UInt32* actualSize, void* propertyBuffer);
// Reports a property's stored size, to size the buffer for GetControlProperty.
OSStatus GetControlPropertySize(ControlRef control, OSType propertyCreator, OSType propertyTag,
                                UInt32* size);
// Removes the entry for this creator and tag pair.
OSStatus RemoveControlProperty(ControlRef control, OSType propertyCreator, OSType propertyTag);
// The procedure is called with the two kControlMsg… messages above. Returning noErr means it set
// the port's colours; any other status leaves the control's own colours in use.
OSStatus SetControlColorProc(ControlRef control, ControlColorUPP proc);
// Only the fields whose kControlUse…Mask bit is set in inStyle->flags are meant to take effect.
OSErr SetControlFontStyle(ControlRef control, const ControlFontStyleRec* inStyle);
// The rectangle the control would like and the offset from its bottom to the baseline of
// its text (negative: the baseline is above the bottom).
OSErr GetBestControlRect(ControlRef control, Rect* outRect, SInt16* outBaselineOffset);

namespace toolbox::controls {

// The grayscale look: a control made for the grayscale implementations draws through the
// theme's grayscale variant.
void SetControlGrayscaleLook(ControlRef control, bool grayscale);
// Reports what SetControlGrayscaleLook last set for the control.
bool IsControlGrayscaleLook(ControlRef control);

// Pops up a popup button's menu at a global point with an item marked; answers the chosen
// item (0: none). The menus library installs the real one; without it nothing is chosen.
using PopupMenuTracker = SInt16 (*)(MenuRef menu, Point globalTopLeft, SInt16 currentItem);
// The tracker works together with the item counter, the item text getter and the menu finder
// below. A popup button needs all four hooks to show and choose items.
void SetPopupMenuTracker(PopupMenuTracker tracker);
// The number of items of a menu, for a popup button's maximum (installed with the tracker).
using MenuItemCounter = SInt16 (*)(MenuRef menu);
// Installed together with the tracker. The count becomes the popup button's maximum.
void SetMenuItemCounter(MenuItemCounter counter);
// The text of a menu item, which a popup button shows (installed with the tracker).
using MenuItemTextGetter = void (*)(MenuRef menu, SInt16 item, Str255 outText);
// Installed together with the tracker. It fills outText with the item's length-prefixed text,
// which the popup button then shows.
void SetMenuItemTextGetter(MenuItemTextGetter getter);
// The menu a popup made with a menu ID shows: the one of that ID in the menu list, or else
// the 'MENU' resource of that ID, loaded and put in the list's hierarchical part (null: none).
using MenuFinder = MenuRef (*)(SInt16 menuID);
// Used for controls built from a menu ID, such as popup buttons and popup group boxes.
void SetMenuFinder(MenuFinder finder);

// The control's own answer to contextual-menu clicks (HandleControlContextualMenuClick);
// null: it takes none.
using ControlContextualMenuClickProc = OSStatus (*)(ControlRef control, Point where,
                                                     Boolean* menuDisplayed);
// A null proc makes HandleControlContextualMenuClick answer eventNotHandledErr for this control,
// so HandleControlClick tracks a Control-click as a plain click.
void SetControlContextualMenuClickProc(ControlRef control, ControlContextualMenuClickProc proc);
// Called when the control is disposed of (alone, with its embedder or with its window),
// while it is still valid.
using ControlDisposeNotifier = void (*)(ControlRef control);
// One notifier per control. It runs while the control can still be read, so it can fetch
// properties or the reference value before they are gone.
void SetControlDisposeNotifier(ControlRef control, ControlDisposeNotifier notifier);

// Forgets every control of every window (tests start from here).
void ResetControlManager();
// Reports whether the ControlRef still names a live control. Use it before touching a reference
// that may have been disposed of.
bool IsValidControl(ControlRef control);

}  // namespace toolbox::controls
