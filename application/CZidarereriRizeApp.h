// The application object: the last commander of the target chain and a listener. Its
// constructor decides which classes the layout reader can build; StartUp opens the first
// windows through the application's own commands; the idle step advances the progress bar
// of the front window.
#pragma once

#include <string>

#include "application/TWindowRef.h"
#include "framework/LApplication.h"
#include "framework/LListener.h"
#include "toolbox/base/MacTypes.h"

class LView;
class LWindow;

// Titles the commands find and name windows by.
extern const Str255 str_AMWindowTitle;       // "Appearance Manager"
extern const Str255 str_GAWindowTitle;       // "Grayscale Window"
extern const Str255 str_ToolBarWindowTitle;  // "Toolbar Window"

// Commands and IDs of the application.
inline constexpr CommandT cmd_AppearanceGallery = 2;
inline constexpr CommandT cmd_GrayscaleGallery = FourCC("Gray");
inline constexpr CommandT cmd_ToolbarWindow = FourCC("Tool");
inline constexpr CommandT cmd_ToggleSheet = 1234;
inline constexpr CommandT cmd_ShowSaveSheet = 2134;
inline constexpr CommandT cmd_OpenFileWindow = 2135;
inline constexpr CommandT cmd_NewGraphWindow = 3234;
inline constexpr CommandT cmd_Beep = FourCC("BEEP");
inline constexpr CommandT cmd_BeepTwice = FourCC("BEP2");
inline constexpr CommandT cmd_CopyURL = FourCC("Cu2C");
inline constexpr CommandT cmd_DemoDialog = FourCC("Dlog");
inline constexpr CommandT cmd_FloatingWindow = FourCC("Flot");

inline constexpr ResIDT PPob_Gallery = 128;
inline constexpr ResIDT PPob_FloatingWindow = 129;
inline constexpr ResIDT PPob_Drawer = 130;
inline constexpr ResIDT PPob_Sheet = 135;
inline constexpr ResIDT PPob_GraphWindow = 136;
inline constexpr ResIDT PPob_ToolbarWindow = 140;
inline constexpr ResIDT PPob_ScrollerContent = 1500;
inline constexpr ResIDT PPob_DemoDialog = 2000;
inline constexpr ResIDT PPob_SaveSheet = 5000;
inline constexpr ResIDT PPob_ChooseWindow = 5004;
inline constexpr ResIDT RidL_FirstPanel = 1000;    // panel n: 999 + n
inline constexpr SInt16 kDisclosureGrowth = 272;   // what 'DTRI' adds to the window's height

// Messages the application hears.
inline constexpr MessageT msg_ToggleDrawer = 56;
inline constexpr MessageT msg_RoundControlHit = 203;
inline constexpr MessageT msg_DemoDone = 900;
inline constexpr MessageT msg_DemoCancel = 901;

// The program's name and version, as About shows them.
inline constexpr const char* kProgramName = "ZidarereriRize";
inline constexpr const char* kProgramVersion = "1.0";
inline constexpr PaneIDT PaneID_ProgressBar = FourCC("PBAd");
inline constexpr SInt32 kProgressStep = 1000;  // added to the bar's value at each idle step
inline constexpr UInt32 kIdleStepTicks = 5;    // at most one idle step in this many ticks
inline constexpr SInt16 kBeepDuration = 3;

class CZidarereriRizeApp : public LApplication, public LListener, public virtual LAttachable {
 public:
  CZidarereriRizeApp();
  ~CZidarereriRizeApp() override;

  Boolean ObeyCommand(CommandT command, void* param) override;
  void FindCommandStatus(CommandT command, Boolean& enabled, Boolean& usesMark, UInt16& mark,
                         Str255 name) override;
  void StartUp() override;
  void UseIdleTime(const EventRecord& macEvent) override;
  void ListenToMessage(MessageT message, void* param) override;

  // The gallery's panes made in code: the scroller over layout 1500, and the slider, little
  // arrows and scroll bar whose live behaviour the 'TRCK' check box switches.
  virtual void BuildScrollerView(LView* container, bool liveScrolling);
  virtual void BuildLiveTrackers(LView* container, bool liveTracking);

  // The caption text of a message: a decimal number below 0x20202020, else its four
  // characters between single quotes.
  static std::string MessageCaption(MessageT message);

  // Whether Run got as far as its event loop: false after a failed preparation (menu bar,
  // Initialize), which the framework has reported as "App Initialization failed.".
  Boolean RunLoopStarted() const { return mRunLoopStarted; }

  UInt32 GetNextIdleTick() const { return mNextIdleTick; }
  LWindow* GetDrawer() const { return mDrawer.Get(); }
  LWindow* GetSheet() const { return mSheet.Get(); }
  LWindow* GetChooseWindow() const { return mChooseWindow.Get(); }
  LWindow* GetSaveSheet() const { return mSaveSheet.Get(); }

 protected:
  void Initialize() override;
  void MakeMenuBar() override;
  void ProcessNextEvent() override;
  void ShowAboutBox() override;

  // The commands' work.
  void BuildGallery(bool appearance);
  void BuildToolbarWindowSet();
  void ToggleSheet();
  void ShowSaveSheet();
  void ShowChooseWindow();
  void BuildFloatingWindow();
  void RunDemoDialog();
  void CopyURLToClipboard();
  // The messages' work on the front regular window.
  void ShowCaption(LWindow* window, PaneIDT captionID, const std::string& text);
  void ResizeByDisclosure(LWindow* window, SInt32 value);
  void SwitchPanelLinks(LWindow* window, SInt32 value);
  void PlayPopupSound(LWindow* window, SInt32 value);
  void RebuildTrackers(LWindow* window, SInt32 value);

  UInt32 mNextIdleTick = 0;
  Boolean mRunLoopStarted = false;
  // None of them owns its window; each reads null once its window is gone. They hold
  // LWindow until the sheet and drawer window kinds exist.
  application::TWindowRef<LWindow> mDrawer;
  application::TWindowRef<LWindow> mSheet;
  application::TWindowRef<LWindow> mChooseWindow;
  application::TWindowRef<LWindow> mSaveSheet;
};
