// The Appearance Manager: theme drawing of buttons, tracks, frames, focus rings, group
// borders, tabs, headers and arrows; theme brushes, text colours, fonts and metrics; the
// current theme's collection (name, variant, tint, highlight colour); theme cursors and the
// client registration. Every call draws through the one theme object (toolbox/controls/
// Theme.h) in its current look, Aqua or the grey bevelled look, on the current port.
//
// Rectangles are in the current port's local coordinates. A draw call paints inside its
// rectangle except where noted: the edit-text and list-box frames lie 1 pixel outside the
// rectangle (kThemeMetricEditTextFrameOutset), the focus ring lies outside it by up to
// kThemeMetricFocusRectOutset pixels, and a default push button's ring and a button's shadow
// stay inside what GetThemeButtonBackgroundBounds reports.
#pragma once

#include "toolbox/base/MacTypes.h"
#include "toolbox/quickdraw/QDTypes.h"

struct OpaqueWindowPtr;
struct ProcessSerialNumber;

// ---------------------------------------------------------------------------------------
// Draw states, shared by every element.
using ThemeDrawState = UInt32;
inline constexpr ThemeDrawState kThemeStateInactive = 0;
inline constexpr ThemeDrawState kThemeStateActive = 1;
inline constexpr ThemeDrawState kThemeStatePressed = 2;
inline constexpr ThemeDrawState kThemeStateRollover = 6;
inline constexpr ThemeDrawState kThemeStateUnavailable = 7;
inline constexpr ThemeDrawState kThemeStateUnavailableInactive = 8;
inline constexpr ThemeDrawState kThemeStatePressedUp = 2;    // little arrows: upper half
inline constexpr ThemeDrawState kThemeStatePressedDown = 3;  // little arrows: lower half

// Part codes as the track and arrow hit tests report them: the Control Manager's
// (kControlIndicatorPart, kControlUpButtonPart, … in toolbox/controls/Controls.h).
using ControlPartCode = SInt16;

// ---------------------------------------------------------------------------------------
// Buttons.
using ThemeButtonKind = UInt16;
inline constexpr ThemeButtonKind kThemePushButton = 0;
inline constexpr ThemeButtonKind kThemeCheckBox = 1;
inline constexpr ThemeButtonKind kThemeRadioButton = 2;
inline constexpr ThemeButtonKind kThemeBevelButton = 3;  // medium bevel button
inline constexpr ThemeButtonKind kThemeArrowButton = 4;  // the small arrow box of a popup
inline constexpr ThemeButtonKind kThemePopupButton = 5;
inline constexpr ThemeButtonKind kThemeDisclosureButton = 6;  // disclosure triangle
inline constexpr ThemeButtonKind kThemeIncDecButton = 7;      // little arrows
inline constexpr ThemeButtonKind kThemeSmallBevelButton = 8;
inline constexpr ThemeButtonKind kThemeMediumBevelButton = 3;
inline constexpr ThemeButtonKind kThemeLargeBevelButton = 9;
inline constexpr ThemeButtonKind kThemeListHeaderButton = 10;
inline constexpr ThemeButtonKind kThemeRoundButton = 11;
inline constexpr ThemeButtonKind kThemeLargeRoundButton = 12;
inline constexpr ThemeButtonKind kThemeSmallCheckBox = 13;
inline constexpr ThemeButtonKind kThemeSmallRadioButton = 14;
inline constexpr ThemeButtonKind kThemeRoundedBevelButton = 15;
inline constexpr ThemeButtonKind kThemeComboBox = 16;       // the arrow end of a combo box
inline constexpr ThemeButtonKind kThemeComboBoxSmall = 17;
inline constexpr ThemeButtonKind kThemePushButtonSmall = 26;
inline constexpr ThemeButtonKind kThemePopupButtonSmall = 28;
// The round disclosure button (a chevron in a small gel circle) that expands and collapses
// a panel; value kThemeDisclosureRight is closed, kThemeDisclosureDown open.
inline constexpr ThemeButtonKind kThemeDisclosureRoundButton = 1000;

using ThemeButtonValue = UInt16;
inline constexpr ThemeButtonValue kThemeButtonOff = 0;
inline constexpr ThemeButtonValue kThemeButtonOn = 1;
inline constexpr ThemeButtonValue kThemeButtonMixed = 2;
inline constexpr ThemeButtonValue kThemeDisclosureRight = 0;
inline constexpr ThemeButtonValue kThemeDisclosureDown = 1;
inline constexpr ThemeButtonValue kThemeDisclosureLeft = 2;

using ThemeButtonAdornment = UInt16;
inline constexpr ThemeButtonAdornment kThemeAdornmentNone = 0;
inline constexpr ThemeButtonAdornment kThemeAdornmentDefault = 1 << 0;
inline constexpr ThemeButtonAdornment kThemeAdornmentFocus = 1 << 2;
inline constexpr ThemeButtonAdornment kThemeAdornmentRightToLeft = 1 << 4;
inline constexpr ThemeButtonAdornment kThemeAdornmentDrawIndicatorOnly = 1 << 5;
inline constexpr ThemeButtonAdornment kThemeAdornmentHeaderButtonLeftNeighborSelected = 1 << 6;
inline constexpr ThemeButtonAdornment kThemeAdornmentHeaderButtonRightNeighborSelected = 1 << 7;
inline constexpr ThemeButtonAdornment kThemeAdornmentHeaderButtonSortUp = 1 << 8;
inline constexpr ThemeButtonAdornment kThemeAdornmentHeaderMenuButton = 1 << 9;
inline constexpr ThemeButtonAdornment kThemeAdornmentHeaderButtonNoShadow = 1 << 10;
inline constexpr ThemeButtonAdornment kThemeAdornmentHeaderButtonShadowOnly = 1 << 11;
inline constexpr ThemeButtonAdornment kThemeAdornmentNoShadow = 1 << 10;
// Bevel buttons: where the popup arrow goes and which way it points.
inline constexpr ThemeButtonAdornment kThemeAdornmentArrowLeftArrow = 1 << 6;
inline constexpr ThemeButtonAdornment kThemeAdornmentArrowDownArrow = 1 << 7;
inline constexpr ThemeButtonAdornment kThemeAdornmentArrowDoubleArrow = 1 << 8;
inline constexpr ThemeButtonAdornment kThemeAdornmentArrowUpArrow = 1 << 9;

struct ThemeButtonDrawInfo {
  ThemeDrawState state = kThemeStateActive;
  ThemeButtonValue value = kThemeButtonOff;
  ThemeButtonAdornment adornment = kThemeAdornmentNone;
};
using ThemeButtonDrawPtr = ThemeButtonDrawInfo*;

// Erases the background under an element before it draws; called once per draw with the
// element's background bounds.
using ThemeEraseProcPtr = void (*)(const Rect* bounds, RefCon eraseData, SInt16 depth,
                                   Boolean isColorDev);
using ThemeEraseUPP = ThemeEraseProcPtr;
// Draws a button's label into its content bounds after the button is drawn.
using ThemeButtonDrawProcPtr = void (*)(const Rect* bounds, ThemeButtonKind kind,
                                        const ThemeButtonDrawInfo* info, RefCon userData,
                                        SInt16 depth, Boolean isColorDev);
using ThemeButtonDrawUPP = ThemeButtonDrawProcPtr;
inline ThemeEraseUPP NewThemeEraseUPP(ThemeEraseProcPtr p) { return p; }
inline ThemeButtonDrawUPP NewThemeButtonDrawUPP(ThemeButtonDrawProcPtr p) { return p; }
inline void DisposeThemeEraseUPP(ThemeEraseUPP) {}
inline void DisposeThemeButtonDrawUPP(ThemeButtonDrawUPP) {}

// inPrevInfo may be null (and is only a hint: the whole button is drawn each time).
OSStatus DrawThemeButton(const Rect* inBounds, ThemeButtonKind inKind,
                         const ThemeButtonDrawInfo* inNewInfo,
                         const ThemeButtonDrawInfo* inPrevInfo, ThemeEraseUPP inEraseProc,
                         ThemeButtonDrawUPP inLabelProc, RefCon inUserData);
// The area the button paints (shadow and default ring included) for a given bounds.
OSStatus GetThemeButtonBackgroundBounds(const Rect* inBounds, ThemeButtonKind inKind,
                                        const ThemeButtonDrawInfo* inDrawInfo, Rect* outBounds);
// Where the label goes.
OSStatus GetThemeButtonContentBounds(const Rect* inBounds, ThemeButtonKind inKind,
                                     const ThemeButtonDrawInfo* inDrawInfo, Rect* outBounds);
// The button's shape (the pixels that react to clicks).
OSStatus GetThemeButtonRegion(const Rect* inBounds, ThemeButtonKind inKind,
                              const ThemeButtonDrawInfo* inNewInfo, RgnHandle outRegion);

// ---------------------------------------------------------------------------------------
// Tracks: scroll bars, sliders and progress bars.
using ThemeTrackKind = UInt16;
inline constexpr ThemeTrackKind kThemeScrollBar = 0;
inline constexpr ThemeTrackKind kThemeMediumScrollBar = 0;
inline constexpr ThemeTrackKind kThemeSmallScrollBar = 1;
inline constexpr ThemeTrackKind kThemeSlider = 2;
inline constexpr ThemeTrackKind kThemeMediumSlider = 2;
inline constexpr ThemeTrackKind kThemeProgressBar = 3;
inline constexpr ThemeTrackKind kThemeMediumProgressBar = 3;
inline constexpr ThemeTrackKind kThemeIndeterminateBar = 4;
inline constexpr ThemeTrackKind kThemeMediumIndeterminateBar = 4;
inline constexpr ThemeTrackKind kThemeRelevanceBar = 5;
inline constexpr ThemeTrackKind kThemeSmallSlider = 6;
inline constexpr ThemeTrackKind kThemeLargeProgressBar = 7;
inline constexpr ThemeTrackKind kThemeLargeIndeterminateBar = 8;

using ThemeTrackEnableState = UInt8;
inline constexpr ThemeTrackEnableState kThemeTrackActive = 0;
inline constexpr ThemeTrackEnableState kThemeTrackDisabled = 1;
inline constexpr ThemeTrackEnableState kThemeTrackNothingToScroll = 2;
inline constexpr ThemeTrackEnableState kThemeTrackInactive = 3;

using ThemeTrackPressState = UInt8;
inline constexpr ThemeTrackPressState kThemeLeftOutsideArrowPressed = 0x01;
inline constexpr ThemeTrackPressState kThemeLeftInsideArrowPressed = 0x02;
inline constexpr ThemeTrackPressState kThemeLeftTrackPressed = 0x04;
inline constexpr ThemeTrackPressState kThemeThumbPressed = 0x08;
inline constexpr ThemeTrackPressState kThemeRightTrackPressed = 0x10;
inline constexpr ThemeTrackPressState kThemeRightInsideArrowPressed = 0x20;
inline constexpr ThemeTrackPressState kThemeRightOutsideArrowPressed = 0x40;
inline constexpr ThemeTrackPressState kThemeTopOutsideArrowPressed = 0x01;
inline constexpr ThemeTrackPressState kThemeTopInsideArrowPressed = 0x02;
inline constexpr ThemeTrackPressState kThemeTopTrackPressed = 0x04;
inline constexpr ThemeTrackPressState kThemeBottomTrackPressed = 0x10;
inline constexpr ThemeTrackPressState kThemeBottomInsideArrowPressed = 0x20;
inline constexpr ThemeTrackPressState kThemeBottomOutsideArrowPressed = 0x40;

using ThemeThumbDirection = UInt8;
inline constexpr ThemeThumbDirection kThemeThumbPlain = 0;
inline constexpr ThemeThumbDirection kThemeThumbUpward = 1;    // or leftward when vertical
inline constexpr ThemeThumbDirection kThemeThumbDownward = 2;  // or rightward when vertical

using ThemeTrackAttributes = UInt16;
inline constexpr ThemeTrackAttributes kThemeTrackHorizontal = 1 << 0;
inline constexpr ThemeTrackAttributes kThemeTrackRightToLeft = 1 << 1;
inline constexpr ThemeTrackAttributes kThemeTrackShowThumb = 1 << 2;
inline constexpr ThemeTrackAttributes kThemeTrackThumbRgnIsNotGhost = 1 << 3;
inline constexpr ThemeTrackAttributes kThemeTrackNoScrollBarArrows = 1 << 4;
inline constexpr ThemeTrackAttributes kThemeTrackHasFocus = 1 << 5;

struct ScrollBarTrackInfo {
  SInt32 viewsize = 0;  // the visible span, in the track's units (sets the thumb's length)
  ThemeTrackPressState pressState = 0;
};
struct SliderTrackInfo {
  ThemeThumbDirection thumbDir = kThemeThumbPlain;
  ThemeTrackPressState pressState = 0;
};
struct ProgressTrackInfo {
  UInt8 phase = 0;  // the animation step of the indeterminate stripes
};
struct ThemeTrackDrawInfo {
  ThemeTrackKind kind = kThemeScrollBar;
  Rect bounds;
  SInt32 min = 0;
  SInt32 max = 0;
  SInt32 value = 0;
  UInt32 reserved = 0;
  ThemeTrackAttributes attributes = 0;
  ThemeTrackEnableState enableState = kThemeTrackActive;
  UInt8 filler1 = 0;
  union {
    ScrollBarTrackInfo scrollbar;
    SliderTrackInfo slider;
    ProgressTrackInfo progress;
  } trackInfo{};
};

// rgnGhost, when not null, is where a dragged thumb's ghost is drawn (its outline).
OSStatus DrawThemeTrack(const ThemeTrackDrawInfo* drawInfo, RgnHandle rgnGhost,
                        ThemeEraseUPP eraseProc, RefCon eraseData);
// Tick marks beside a slider's track, on the side its thumb points to (below or right of
// the track for a plain thumb), spread evenly from the min end to the max end.
OSStatus DrawThemeTrackTickMarks(const ThemeTrackDrawInfo* drawInfo, UInt32 numTicks,
                                 ThemeEraseUPP eraseProc, RefCon eraseData);
// The part under a point: kControlIndicatorPart for the thumb, kControlPageUpPart and
// kControlPageDownPart for the track before and after it, kControlUpButtonPart and
// kControlDownButtonPart for a scroll bar's arrows. Returns false when the point misses.
Boolean HitTestThemeTrack(const ThemeTrackDrawInfo* drawInfo, Point mousePoint,
                          ControlPartCode* partHit);
// The track's bounds without a scroll bar's arrows.
OSStatus GetThemeTrackBounds(const ThemeTrackDrawInfo* drawInfo, Rect* outRect);
OSStatus GetThemeTrackThumbRgn(const ThemeTrackDrawInfo* drawInfo, RgnHandle thumbRgn);
// The rectangle the thumb may be dragged in (its centre's travel widened by the thumb).
OSStatus GetThemeTrackDragRect(const ThemeTrackDrawInfo* drawInfo, Rect* dragRect);
// Thumb position along the track as a relative position: 0 at the min end.
OSStatus GetThemeTrackThumbPositionFromOffset(const ThemeTrackDrawInfo* drawInfo,
                                              Point thumbOffset, SInt32* relativePosition);
OSStatus GetThemeTrackThumbPositionFromRegion(const ThemeTrackDrawInfo* drawInfo,
                                              RgnHandle thumbRgn, SInt32* relativePosition);
// The value a thumb at the relative position stands for (rounded, clamped to min..max).
OSStatus GetThemeTrackLiveValue(const ThemeTrackDrawInfo* drawInfo, SInt32 relativePosition,
                                SInt32* value);
// Scroll bar arrows alone; trackBounds receives the track between them.
OSStatus DrawThemeScrollBarArrows(const Rect* bounds, ThemeTrackEnableState enableState,
                                  ThemeTrackPressState pressState, Boolean isHoriz,
                                  Rect* trackBounds);
OSStatus GetThemeScrollBarTrackRect(const Rect* bounds, ThemeTrackEnableState enableState,
                                    ThemeTrackPressState pressState, Boolean isHoriz,
                                    Rect* trackBounds);
Boolean HitTestThemeScrollBarArrows(const Rect* scrollBarBounds,
                                    ThemeTrackEnableState enableState,
                                    ThemeTrackPressState pressState, Boolean isHoriz, Point ptHit,
                                    Rect* trackBounds, ControlPartCode* partcode);

// ---------------------------------------------------------------------------------------
// Frames, rings, borders and surfaces.
OSStatus DrawThemeEditTextFrame(const Rect* inRect, ThemeDrawState inState);
OSStatus DrawThemeListBoxFrame(const Rect* inRect, ThemeDrawState inState);
// Draws the focus ring round the rectangle, or with hasFocus false erases where it would
// be with the port's background (its pattern and colours).
OSStatus DrawThemeFocusRect(const Rect* inRect, Boolean inHasFocus);
OSStatus DrawThemeFocusRegion(RgnHandle inRegion, Boolean inHasFocus);
OSStatus DrawThemePrimaryGroup(const Rect* inRect, ThemeDrawState inState);
OSStatus DrawThemeSecondaryGroup(const Rect* inRect, ThemeDrawState inState);
// A horizontal separator when the rectangle is wider than high, else a vertical one.
OSStatus DrawThemeSeparator(const Rect* inRect, ThemeDrawState inState);
OSStatus DrawThemeWindowHeader(const Rect* inRect, ThemeDrawState inState);
OSStatus DrawThemeWindowListViewHeader(const Rect* inRect, ThemeDrawState inState);
OSStatus DrawThemePlacard(const Rect* inRect, ThemeDrawState inState);
OSStatus DrawThemeGenericWell(const Rect* inRect, ThemeDrawState inState,
                              Boolean inFillCenter);
OSStatus DrawThemeTabPane(const Rect* inRect, ThemeDrawState inState);

// Tabs. A rectangle no higher than kThemeMetricSmallTabHeight draws a small tab.
using ThemeTabStyle = UInt16;
inline constexpr ThemeTabStyle kThemeTabNonFront = 0;
inline constexpr ThemeTabStyle kThemeTabNonFrontPressed = 1;
inline constexpr ThemeTabStyle kThemeTabNonFrontInactive = 2;
inline constexpr ThemeTabStyle kThemeTabFront = 3;
inline constexpr ThemeTabStyle kThemeTabFrontInactive = 4;
inline constexpr ThemeTabStyle kThemeTabNonFrontUnavailable = 5;
inline constexpr ThemeTabStyle kThemeTabFrontUnavailable = 6;
using ThemeTabDirection = UInt16;
inline constexpr ThemeTabDirection kThemeTabNorth = 0;
inline constexpr ThemeTabDirection kThemeTabSouth = 1;
inline constexpr ThemeTabDirection kThemeTabEast = 2;
inline constexpr ThemeTabDirection kThemeTabWest = 3;
using ThemeTabTitleDrawProcPtr = void (*)(const Rect* bounds, ThemeTabStyle style,
                                          ThemeTabDirection direction, SInt16 depth,
                                          Boolean isColorDev, RefCon userData);
using ThemeTabTitleDrawUPP = ThemeTabTitleDrawProcPtr;
inline ThemeTabTitleDrawUPP NewThemeTabTitleDrawUPP(ThemeTabTitleDrawProcPtr p) { return p; }
inline void DisposeThemeTabTitleDrawUPP(ThemeTabTitleDrawUPP) {}
OSStatus DrawThemeTab(const Rect* inRect, ThemeTabStyle inStyle, ThemeTabDirection inDirection,
                      ThemeTabTitleDrawUPP labelProc, RefCon userData);
using ThemeTabPartRegion = UInt16;
inline constexpr ThemeTabPartRegion kThemeTabPartRegionShape = 0;
// The tab's shape (its rounded outline), within the rectangle.
OSStatus GetThemeTabRegion(const Rect* inRect, ThemeTabStyle inStyle,
                           ThemeTabDirection inDirection, RgnHandle ioRgn);

// Arrows.
using ThemeArrowOrientation = UInt16;
inline constexpr ThemeArrowOrientation kThemeArrowLeft = 0;
inline constexpr ThemeArrowOrientation kThemeArrowDown = 1;
inline constexpr ThemeArrowOrientation kThemeArrowRight = 2;
inline constexpr ThemeArrowOrientation kThemeArrowUp = 3;
using ThemePopupArrowSize = UInt16;
inline constexpr ThemePopupArrowSize kThemeArrow3pt = 0;
inline constexpr ThemePopupArrowSize kThemeArrow5pt = 1;
inline constexpr ThemePopupArrowSize kThemeArrow7pt = 2;
inline constexpr ThemePopupArrowSize kThemeArrow9pt = 3;
// A solid triangle of the size, centred in the rectangle.
OSStatus DrawThemePopupArrow(const Rect* bounds, ThemeArrowOrientation orientation,
                             ThemePopupArrowSize size, ThemeDrawState state,
                             ThemeEraseUPP eraseProc, RefCon eraseData);
// The asynchronous arrows; index is the animation step (any value, taken modulo the steps).
OSStatus DrawThemeChasingArrows(const Rect* bounds, UInt32 index, ThemeDrawState state,
                                ThemeEraseUPP eraseProc, RefCon eraseData);

// Grow box drawn by itself (not in a window frame).
using ThemeGrowDirection = UInt16;
inline constexpr ThemeGrowDirection kThemeGrowLeft = 1 << 0;
inline constexpr ThemeGrowDirection kThemeGrowRight = 1 << 1;
inline constexpr ThemeGrowDirection kThemeGrowUp = 1 << 2;
inline constexpr ThemeGrowDirection kThemeGrowDown = 1 << 3;
OSStatus DrawThemeStandaloneGrowBox(Point origin, ThemeGrowDirection growDirection,
                                    Boolean isSmall, ThemeDrawState state);
OSStatus GetThemeStandaloneGrowBoxBounds(Point origin, ThemeGrowDirection growDirection,
                                         Boolean isSmall, Rect* bounds);

// ---------------------------------------------------------------------------------------
// Fonts and text. Text is Mac Roman bytes.
using ThemeFontID = UInt16;
inline constexpr ThemeFontID kThemeSystemFont = 0;
inline constexpr ThemeFontID kThemeSmallSystemFont = 1;
inline constexpr ThemeFontID kThemeSmallEmphasizedSystemFont = 2;
inline constexpr ThemeFontID kThemeViewsFont = 3;
inline constexpr ThemeFontID kThemeEmphasizedSystemFont = 4;
inline constexpr ThemeFontID kThemeApplicationFont = 5;
inline constexpr ThemeFontID kThemeLabelFont = 6;
inline constexpr ThemeFontID kThemeMenuTitleFont = 100;
inline constexpr ThemeFontID kThemeMenuItemFont = 101;
inline constexpr ThemeFontID kThemeMenuItemMarkFont = 102;
inline constexpr ThemeFontID kThemeMenuItemCmdKeyFont = 103;
inline constexpr ThemeFontID kThemeWindowTitleFont = 104;
inline constexpr ThemeFontID kThemePushButtonFont = 105;
inline constexpr ThemeFontID kThemeUtilityWindowTitleFont = 106;
inline constexpr ThemeFontID kThemeAlertHeaderFont = 107;
inline constexpr ThemeFontID kThemeToolbarFont = 108;
inline constexpr ThemeFontID kThemeMiniSystemFont = 109;
inline constexpr ThemeFontID kThemeCurrentPortFont = 200;

using ScriptCode = SInt16;
inline constexpr ScriptCode smSystemScript = -1;
inline constexpr ScriptCode smRoman = 0;

// The font's name, size and style; a font unknown to the theme gives paramErr.
OSStatus GetThemeFont(ThemeFontID inFontID, ScriptCode inScript, Str255 outFontName,
                      SInt16* outFontSize, Style* outStyle);
// Sets the current port's font, size and face to the theme font.
OSStatus UseThemeFont(ThemeFontID inFontID, ScriptCode inScript);
// Width and height of the text in the theme font (wrapped to the width ioBounds.h gives
// when asked): on return ioBounds.h is the widest line and ioBounds.v the height; the
// baseline's offset from the bottom of the last line (negative).
OSStatus GetThemeTextDimensions(const void* text, SInt32 length, ThemeFontID inFontID,
                                ThemeDrawState inState, Boolean inWrapToWidth, Point* ioBounds,
                                SInt16* outBaseline);
// Draws the text in the theme font and the state's text colour, justified (teFlushDefault 0,
// teCenter 1, teFlushRight -1, teFlushLeft -2) and, when asked, wrapped in the box.
OSStatus DrawThemeTextBox(const void* text, SInt32 length, ThemeFontID inFontID,
                          ThemeDrawState inState, Boolean inWrapToWidth, const Rect* inBoundingBox,
                          SInt16 inJust, void* inContext);
SInt16 GetThemeTextShadowOutset(ThemeFontID inFontID, ThemeDrawState inState);

// ---------------------------------------------------------------------------------------
// Brushes and text colours.
using ThemeBrush = SInt16;
inline constexpr ThemeBrush kThemeBrushBlack = -1;
inline constexpr ThemeBrush kThemeBrushWhite = -2;
inline constexpr ThemeBrush kThemeBrushPrimaryHighlightColor = -3;
inline constexpr ThemeBrush kThemeBrushSecondaryHighlightColor = -4;
inline constexpr ThemeBrush kThemeBrushDialogBackgroundActive = 1;
inline constexpr ThemeBrush kThemeBrushDialogBackgroundInactive = 2;
inline constexpr ThemeBrush kThemeBrushAlertBackgroundActive = 3;
inline constexpr ThemeBrush kThemeBrushAlertBackgroundInactive = 4;
inline constexpr ThemeBrush kThemeBrushModelessDialogBackgroundActive = 5;
inline constexpr ThemeBrush kThemeBrushModelessDialogBackgroundInactive = 6;
inline constexpr ThemeBrush kThemeBrushUtilityWindowBackgroundActive = 7;
inline constexpr ThemeBrush kThemeBrushUtilityWindowBackgroundInactive = 8;
inline constexpr ThemeBrush kThemeBrushListViewSortColumnBackground = 9;
inline constexpr ThemeBrush kThemeBrushListViewBackground = 10;
inline constexpr ThemeBrush kThemeBrushIconLabelBackground = 11;
inline constexpr ThemeBrush kThemeBrushListViewSeparator = 12;
inline constexpr ThemeBrush kThemeBrushChasingArrows = 13;
inline constexpr ThemeBrush kThemeBrushDragHilite = 14;
inline constexpr ThemeBrush kThemeBrushDocumentWindowBackground = 15;
inline constexpr ThemeBrush kThemeBrushFinderWindowBackground = 16;
inline constexpr ThemeBrush kThemeBrushScrollBarDelimiterActive = 17;
inline constexpr ThemeBrush kThemeBrushScrollBarDelimiterInactive = 18;
inline constexpr ThemeBrush kThemeBrushFocusHighlight = 19;
inline constexpr ThemeBrush kThemeBrushPopupArrowActive = 20;
inline constexpr ThemeBrush kThemeBrushPopupArrowPressed = 21;
inline constexpr ThemeBrush kThemeBrushPopupArrowInactive = 22;
inline constexpr ThemeBrush kThemeBrushAppleGuideCoachmark = 23;
inline constexpr ThemeBrush kThemeBrushIconLabelBackgroundSelected = 24;
inline constexpr ThemeBrush kThemeBrushStaticAreaFill = 25;
inline constexpr ThemeBrush kThemeBrushActiveAreaFill = 26;
inline constexpr ThemeBrush kThemeBrushButtonFrameActive = 27;
inline constexpr ThemeBrush kThemeBrushButtonFrameInactive = 28;
inline constexpr ThemeBrush kThemeBrushButtonFaceActive = 29;
inline constexpr ThemeBrush kThemeBrushButtonFaceInactive = 30;
inline constexpr ThemeBrush kThemeBrushButtonFacePressed = 31;
inline constexpr ThemeBrush kThemeBrushButtonActiveDarkShadow = 32;
inline constexpr ThemeBrush kThemeBrushButtonActiveDarkHighlight = 33;
inline constexpr ThemeBrush kThemeBrushButtonActiveLightShadow = 34;
inline constexpr ThemeBrush kThemeBrushButtonActiveLightHighlight = 35;
inline constexpr ThemeBrush kThemeBrushButtonInactiveDarkShadow = 36;
inline constexpr ThemeBrush kThemeBrushButtonInactiveDarkHighlight = 37;
inline constexpr ThemeBrush kThemeBrushButtonInactiveLightShadow = 38;
inline constexpr ThemeBrush kThemeBrushButtonInactiveLightHighlight = 39;
inline constexpr ThemeBrush kThemeBrushButtonPressedDarkShadow = 40;
inline constexpr ThemeBrush kThemeBrushButtonPressedDarkHighlight = 41;
inline constexpr ThemeBrush kThemeBrushButtonPressedLightShadow = 42;
inline constexpr ThemeBrush kThemeBrushButtonPressedLightHighlight = 43;
inline constexpr ThemeBrush kThemeBrushBevelActiveLight = 44;
inline constexpr ThemeBrush kThemeBrushBevelActiveDark = 45;
inline constexpr ThemeBrush kThemeBrushBevelInactiveLight = 46;
inline constexpr ThemeBrush kThemeBrushBevelInactiveDark = 47;
inline constexpr ThemeBrush kThemeBrushNotificationWindowBackground = 48;
inline constexpr ThemeBrush kThemeBrushMovableModalBackground = 49;
inline constexpr ThemeBrush kThemeBrushSheetBackgroundOpaque = 50;
inline constexpr ThemeBrush kThemeBrushDrawerBackground = 51;
inline constexpr ThemeBrush kThemeBrushToolbarBackground = 52;
inline constexpr ThemeBrush kThemeBrushSheetBackgroundTransparent = 53;
inline constexpr ThemeBrush kThemeBrushMenuBackground = 54;
inline constexpr ThemeBrush kThemeBrushMenuBackgroundSelected = 55;
inline constexpr ThemeBrush kThemeBrushSheetBackground = kThemeBrushSheetBackgroundOpaque;

using ThemeTextColor = SInt16;
inline constexpr ThemeTextColor kThemeTextColorBlack = -1;
inline constexpr ThemeTextColor kThemeTextColorWhite = -2;
inline constexpr ThemeTextColor kThemeTextColorDialogActive = 1;
inline constexpr ThemeTextColor kThemeTextColorDialogInactive = 2;
inline constexpr ThemeTextColor kThemeTextColorAlertActive = 3;
inline constexpr ThemeTextColor kThemeTextColorAlertInactive = 4;
inline constexpr ThemeTextColor kThemeTextColorModelessDialogActive = 5;
inline constexpr ThemeTextColor kThemeTextColorModelessDialogInactive = 6;
inline constexpr ThemeTextColor kThemeTextColorWindowHeaderActive = 7;
inline constexpr ThemeTextColor kThemeTextColorWindowHeaderInactive = 8;
inline constexpr ThemeTextColor kThemeTextColorPlacardActive = 9;
inline constexpr ThemeTextColor kThemeTextColorPlacardInactive = 10;
inline constexpr ThemeTextColor kThemeTextColorPlacardPressed = 11;
inline constexpr ThemeTextColor kThemeTextColorPushButtonActive = 12;
inline constexpr ThemeTextColor kThemeTextColorPushButtonInactive = 13;
inline constexpr ThemeTextColor kThemeTextColorPushButtonPressed = 14;
inline constexpr ThemeTextColor kThemeTextColorBevelButtonActive = 15;
inline constexpr ThemeTextColor kThemeTextColorBevelButtonInactive = 16;
inline constexpr ThemeTextColor kThemeTextColorBevelButtonPressed = 17;
inline constexpr ThemeTextColor kThemeTextColorPopupButtonActive = 18;
inline constexpr ThemeTextColor kThemeTextColorPopupButtonInactive = 19;
inline constexpr ThemeTextColor kThemeTextColorPopupButtonPressed = 20;
inline constexpr ThemeTextColor kThemeTextColorIconLabel = 21;
inline constexpr ThemeTextColor kThemeTextColorListView = 22;
inline constexpr ThemeTextColor kThemeTextColorDocumentWindowTitleActive = 23;
inline constexpr ThemeTextColor kThemeTextColorDocumentWindowTitleInactive = 24;
inline constexpr ThemeTextColor kThemeTextColorMovableModalWindowTitleActive = 25;
inline constexpr ThemeTextColor kThemeTextColorMovableModalWindowTitleInactive = 26;
inline constexpr ThemeTextColor kThemeTextColorUtilityWindowTitleActive = 27;
inline constexpr ThemeTextColor kThemeTextColorUtilityWindowTitleInactive = 28;
inline constexpr ThemeTextColor kThemeTextColorPopupWindowTitleActive = 29;
inline constexpr ThemeTextColor kThemeTextColorPopupWindowTitleInactive = 30;
inline constexpr ThemeTextColor kThemeTextColorRootMenuActive = 31;
inline constexpr ThemeTextColor kThemeTextColorRootMenuSelected = 32;
inline constexpr ThemeTextColor kThemeTextColorRootMenuDisabled = 33;
inline constexpr ThemeTextColor kThemeTextColorMenuItemActive = 34;
inline constexpr ThemeTextColor kThemeTextColorMenuItemSelected = 35;
inline constexpr ThemeTextColor kThemeTextColorMenuItemDisabled = 36;
inline constexpr ThemeTextColor kThemeTextColorPopupLabelActive = 37;
inline constexpr ThemeTextColor kThemeTextColorPopupLabelInactive = 38;
inline constexpr ThemeTextColor kThemeTextColorTabFrontActive = 39;
inline constexpr ThemeTextColor kThemeTextColorTabNonFrontActive = 40;
inline constexpr ThemeTextColor kThemeTextColorTabNonFrontPressed = 41;
inline constexpr ThemeTextColor kThemeTextColorTabFrontInactive = 42;
inline constexpr ThemeTextColor kThemeTextColorTabNonFrontInactive = 43;
inline constexpr ThemeTextColor kThemeTextColorIconLabelSelected = 44;
inline constexpr ThemeTextColor kThemeTextColorBevelButtonStickyActive = 45;
inline constexpr ThemeTextColor kThemeTextColorBevelButtonStickyInactive = 46;
inline constexpr ThemeTextColor kThemeTextColorNotification = 47;
inline constexpr ThemeTextColor kThemeTextColorSystemDetail = 48;

// Brush colour (for a patterned brush: its dominant colour). An unknown brush gives
// paramErr and leaves the colour alone.
OSStatus GetThemeBrushAsColor(ThemeBrush inBrush, SInt16 inDepth, Boolean inColorDev,
                              RGBColor* outColor);
OSStatus GetThemeTextColor(ThemeTextColor inColor, SInt16 inDepth, Boolean inColorDev,
                           RGBColor* outColor);
// Set the current port's background (pattern and colours), pen (colour, solid pen pattern)
// and text colour (fore colour) from a brush or text colour.
OSStatus SetThemeBackground(ThemeBrush inBrush, SInt16 inDepth, Boolean inIsColorDevice);
OSStatus SetThemePen(ThemeBrush inBrush, SInt16 inDepth, Boolean inIsColorDevice);
OSStatus SetThemeTextColor(ThemeTextColor inColor, SInt16 inDepth, Boolean inIsColorDevice);
// Sets the window port's background to the brush and, with inUpdate, erases the content.
// The transparent sheet brush makes a fully transparent background.
OSStatus SetThemeWindowBackground(OpaqueWindowPtr* inWindow, ThemeBrush inBrush,
                                  Boolean inUpdate);
// Erases the rectangle with the background of a dialog-like surface of the given depth.
OSStatus ApplyThemeBackground(UInt32 inKind, const Rect* bounds, ThemeDrawState inState,
                              SInt16 inDepth, Boolean inColorDev);
inline constexpr UInt32 kThemeBackgroundTabPane = 1;
inline constexpr UInt32 kThemeBackgroundPlacard = 2;
inline constexpr UInt32 kThemeBackgroundWindowHeader = 3;
inline constexpr UInt32 kThemeBackgroundListViewWindowHeader = 4;
inline constexpr UInt32 kThemeBackgroundSecondaryGroupBox = 5;

// The selection highlight colour (the theme's 'hcol').
void LMGetHiliteRGB(RGBColor* hiliteRGBValue);

// ---------------------------------------------------------------------------------------
// Metrics.
using ThemeMetric = UInt32;
inline constexpr ThemeMetric kThemeMetricScrollBarWidth = 0;
inline constexpr ThemeMetric kThemeMetricSmallScrollBarWidth = 1;
inline constexpr ThemeMetric kThemeMetricCheckBoxHeight = 2;
inline constexpr ThemeMetric kThemeMetricRadioButtonHeight = 3;
inline constexpr ThemeMetric kThemeMetricEditTextWhitespace = 4;
inline constexpr ThemeMetric kThemeMetricEditTextFrameOutset = 5;
inline constexpr ThemeMetric kThemeMetricListBoxFrameOutset = 6;
inline constexpr ThemeMetric kThemeMetricFocusRectOutset = 7;
inline constexpr ThemeMetric kThemeMetricImageWellThickness = 8;
inline constexpr ThemeMetric kThemeMetricScrollBarOverlap = 9;
inline constexpr ThemeMetric kThemeMetricLargeTabHeight = 10;
inline constexpr ThemeMetric kThemeMetricLargeTabCapsWidth = 11;
inline constexpr ThemeMetric kThemeMetricTabFrameOverlap = 12;
inline constexpr ThemeMetric kThemeMetricTabIndentOrStyle = 13;
inline constexpr ThemeMetric kThemeMetricTabOverlap = 14;
inline constexpr ThemeMetric kThemeMetricSmallTabHeight = 15;
inline constexpr ThemeMetric kThemeMetricSmallTabCapsWidth = 16;
inline constexpr ThemeMetric kThemeMetricDisclosureButtonHeight = 17;
inline constexpr ThemeMetric kThemeMetricRoundButtonSize = 18;
inline constexpr ThemeMetric kThemeMetricPushButtonHeight = 19;
inline constexpr ThemeMetric kThemeMetricListHeaderHeight = 20;
inline constexpr ThemeMetric kThemeMetricSmallCheckBoxHeight = 21;
inline constexpr ThemeMetric kThemeMetricDisclosureButtonWidth = 22;
inline constexpr ThemeMetric kThemeMetricSmallDisclosureButtonHeight = 23;
inline constexpr ThemeMetric kThemeMetricSmallDisclosureButtonWidth = 24;
inline constexpr ThemeMetric kThemeMetricDisclosureTriangleHeight = 25;
inline constexpr ThemeMetric kThemeMetricDisclosureTriangleWidth = 26;
inline constexpr ThemeMetric kThemeMetricLittleArrowsHeight = 27;
inline constexpr ThemeMetric kThemeMetricLittleArrowsWidth = 28;
inline constexpr ThemeMetric kThemeMetricPaneSplitterHeight = 29;
inline constexpr ThemeMetric kThemeMetricPopupButtonHeight = 30;
inline constexpr ThemeMetric kThemeMetricSmallPopupButtonHeight = 31;
inline constexpr ThemeMetric kThemeMetricLargeProgressBarThickness = 32;
inline constexpr ThemeMetric kThemeMetricPullDownHeight = 33;
inline constexpr ThemeMetric kThemeMetricSmallPullDownHeight = 34;
inline constexpr ThemeMetric kThemeMetricSmallPushButtonHeight = 35;
inline constexpr ThemeMetric kThemeMetricSmallRadioButtonHeight = 36;
inline constexpr ThemeMetric kThemeMetricRelevanceIndicatorHeight = 37;
inline constexpr ThemeMetric kThemeMetricCheckBoxWidth = 50;
inline constexpr ThemeMetric kThemeMetricSmallCheckBoxWidth = 51;
inline constexpr ThemeMetric kThemeMetricRadioButtonWidth = 52;
inline constexpr ThemeMetric kThemeMetricSmallRadioButtonWidth = 53;
inline constexpr ThemeMetric kThemeMetricNormalProgressBarThickness = 58;
inline constexpr ThemeMetric kThemeMetricProgressBarShadowOutset = 59;
inline constexpr ThemeMetric kThemeMetricSmallProgressBarShadowOutset = 60;
inline constexpr ThemeMetric kThemeMetricPrimaryGroupBoxContentInset = 61;
inline constexpr ThemeMetric kThemeMetricSecondaryGroupBoxContentInset = 62;
// An unknown metric gives paramErr and leaves the value alone.
OSStatus GetThemeMetric(ThemeMetric inMetric, SInt32* outMetric);

// ---------------------------------------------------------------------------------------
// The current theme as a collection of tagged items (Collection Manager, see
// toolbox/controls/AppearanceCollection.h): 'name' the theme's name, 'varn' the variant's
// name ("Blue" or "Graphite"), 'tint' the variant's base tint and 'hcol' the highlight colour
// (RGBColor each), all with ID 0.
struct OpaqueCollection;
using Collection = OpaqueCollection*;
using CollectionTag = FourCharCode;
inline constexpr CollectionTag kThemeNameTag = FourCC("name");
inline constexpr CollectionTag kThemeVariantNameTag = FourCC("varn");
inline constexpr CollectionTag kThemeVariantBaseTintTag = FourCC("tint");
inline constexpr CollectionTag kThemeHighlightColorTag = FourCC("hcol");
inline constexpr CollectionTag kThemeScrollBarArrowStyleTag = FourCC("sbar");
inline constexpr CollectionTag kThemeScrollBarThumbStyleTag = FourCC("sbth");
inline constexpr CollectionTag kThemeSmoothFontEnabledTag = FourCC("smoo");
// Fills the collection (emptied first) with the current theme's items.
OSStatus GetTheme(Collection ioCollection);
// Takes the variant ('varn'), tint and highlight colour from the collection where present.
OSStatus SetTheme(Collection ioCollection);

// ---------------------------------------------------------------------------------------
// Theme cursors. The cursor is recorded (toolbox::controls::CurrentThemeCursor) and shown by
// the screen's cursor layer where there is one.
using ThemeCursor = UInt32;
inline constexpr ThemeCursor kThemeArrowCursor = 0;
inline constexpr ThemeCursor kThemeCopyArrowCursor = 1;
inline constexpr ThemeCursor kThemeAliasArrowCursor = 2;
inline constexpr ThemeCursor kThemeContextualMenuArrowCursor = 3;
inline constexpr ThemeCursor kThemeIBeamCursor = 4;
inline constexpr ThemeCursor kThemeCrossCursor = 5;
inline constexpr ThemeCursor kThemePlusCursor = 6;
inline constexpr ThemeCursor kThemeWatchCursor = 7;
inline constexpr ThemeCursor kThemeClosedHandCursor = 8;
inline constexpr ThemeCursor kThemeOpenHandCursor = 9;
inline constexpr ThemeCursor kThemePointingHandCursor = 10;
inline constexpr ThemeCursor kThemeCountingUpHandCursor = 11;
inline constexpr ThemeCursor kThemeCountingDownHandCursor = 12;
inline constexpr ThemeCursor kThemeCountingUpAndDownHandCursor = 13;
inline constexpr ThemeCursor kThemeSpinningCursor = 14;
inline constexpr ThemeCursor kThemeResizeLeftCursor = 15;
inline constexpr ThemeCursor kThemeResizeRightCursor = 16;
inline constexpr ThemeCursor kThemeResizeLeftRightCursor = 17;
inline constexpr ThemeCursor kThemeNotAllowedCursor = 18;
OSStatus SetThemeCursor(ThemeCursor inCursor);
OSStatus SetAnimatedThemeCursor(ThemeCursor inCursor, UInt32 inAnimationStep);

// ---------------------------------------------------------------------------------------
// Clients. Registration is recorded; it changes nothing else.
OSStatus RegisterAppearanceClient();
OSStatus UnregisterAppearanceClient();
Boolean IsAppearanceClient(const ProcessSerialNumber* process);

// ---------------------------------------------------------------------------------------
// Our own hooks into the Appearance Manager, beyond the toolbox's calls.
namespace toolbox::controls {

// The two looks of the theme: the Aqua look, and the grey bevelled look of the earlier system
// that the framework's grayscale controls use.
enum class ThemeLook { kAqua, kGray };
ThemeLook CurrentThemeLook();
void SetThemeLook(ThemeLook look);
// Switches the look for the life of the object (around a grayscale control's drawing).
class StThemeLook {
 public:
  explicit StThemeLook(ThemeLook look) : mSaved(CurrentThemeLook()) { SetThemeLook(look); }
  ~StThemeLook() { SetThemeLook(mSaved); }
  StThemeLook(const StThemeLook&) = delete;
  StThemeLook& operator=(const StThemeLook&) = delete;

 private:
  ThemeLook mSaved;
};

// The variant: "Blue" (the default) or "Graphite". Changes the tint, the highlight colour and
// the colour of selected and default elements.
void SetThemeVariant(const char* variantName);
// Animation of the default button's pulse, the indeterminate bar's stripes and the chasing
// arrows follows TickCount; a frozen phase (0..1) makes drawing repeatable for tests.
void FreezeThemeAnimation(double phase);
void ThawThemeAnimation();

// The brush last given to SetThemeWindowBackground for the window (0 when none), so that
// the window layer can tell a transparent sheet background from an opaque one.
ThemeBrush ThemeWindowBackgroundOf(OpaqueWindowPtr* window);

// The cursor last set through SetThemeCursor (kThemeArrowCursor at start).
ThemeCursor CurrentThemeCursor();
// Puts the Appearance Manager back to its start: Aqua look, "Blue" variant, no client,
// arrow cursor, pulse running on the clock.
void ResetAppearanceForTesting();

}  // namespace toolbox::controls
