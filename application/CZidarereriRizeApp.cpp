#include "application/CZidarereriRizeApp.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "application/AppClassTable.h"
#include "application/CCMURLAttachment.h"
#include "application/CURLCaption.h"
#include "application/LScriptMenuAttachment.h"
#include "application/PendingLayoutClasses.h"
#include "application/ProgressBarAccess.h"
#include "application/StartUpServices.h"
#include "framework/LCMAttachment.h"
#include "framework/LCheckBox.h"
#include "framework/LDataStream.h"
#include "framework/LLittleArrows.h"
#include "framework/LMultiPanelView.h"
#include "framework/LPopupButton.h"
#include "framework/LScrollBar.h"
#include "framework/LScrollerView.h"
#include "framework/LSlider.h"
#include "framework/LStaticText.h"
#include "framework/LWindow.h"
#include "framework/StDialogHandler.h"
#include "framework/UControlRegistry.h"
#include "framework/UDebugging.h"
#include "framework/UDesktop.h"
#include "framework/UEnvironment.h"
#include "framework/UReanimator.h"
#include "framework/UScrap.h"
#include "framework/UWindows.h"
#include "toolbox/events/Events.h"
#include "toolbox/memory/MacMemory.h"
#include "toolbox/menus/Menus.h"
#include "toolbox/quickdraw/QDShapes.h"
#include "toolbox/quickdraw/QDText.h"
#include "toolbox/quickdraw/SysBeep.h"
#include "toolbox/resources/Resources.h"
#include "toolbox/sound/Sound.h"
#include "toolbox/textutils/TextUtils.h"
#include "toolkit/LWindowDrawer.h"
#include "toolkit/LWindowSheet.h"
#include "toolkit/WindowDefinitions.h"

namespace {

// TrueType scaler glyphs, Quartz text rendering and Quartz text metrics for all text.
constexpr UInt32 kQuartzTextFlags = 7;

constexpr ExceptionCode kNilP = FourCC("nilP");
constexpr PaneIDT PaneID_Caption = FourCC("BrVl");
constexpr PaneIDT PaneID_TrackerCaption = FourCC("Tcap");
constexpr PaneIDT PaneID_CheckGroup = FourCC("CBGB");
constexpr PaneIDT PaneID_PopupGroup = FourCC("PGBX");
constexpr PaneIDT PaneID_ImageWell = FourCC("IWEL");
constexpr PaneIDT PaneID_Picture = FourCC("PICD");
constexpr PaneIDT PaneID_Panels = FourCC("MPVW");
constexpr PaneIDT PaneID_TrackerBox = FourCC("LVBX");
constexpr PaneIDT PaneID_LiveSwitch = FourCC("TRCK");
constexpr PaneIDT PaneID_Flavour = FourCC("AMGA");
constexpr PaneIDT PaneID_Scroller = FourCC("SCLV");
constexpr PaneIDT PaneID_Slider = FourCC("SLID");
constexpr PaneIDT PaneID_Arrows = FourCC("LARR");
constexpr PaneIDT PaneID_ScrollBar = FourCC("SBAR");
constexpr PaneIDT PaneID_SoundPopup = FourCC("POPB");
constexpr PaneIDT PaneID_URLCaption = FourCC("URLc");
constexpr PaneIDT PaneID_DialogPanels = FourCC("MPV2");
constexpr PaneIDT PaneID_InnerPanels = FourCC("MPV3");
constexpr PaneIDT PaneID_PageTabs = FourCC("PCTL");
constexpr MessageT msg_Disclosure = FourCC("DTRI");
constexpr MessageT msg_LiveSwitch = FourCC("TRCK");
// Messages of the round controls' neighbours that change the caption without a beep.
constexpr MessageT kQuietMessages[] = {202, 204, 205};
constexpr SInt16 kPanelDialog = 3;  // the dialog's panel that holds the page tabs

template <class T>
T* FindPane(LPane* in, PaneIDT id) {
  return in ? dynamic_cast<T*>(in->FindPaneByID(id)) : nullptr;
}

// The text as a length-prefixed string, cut at 255 characters.
struct SPString {
  explicit SPString(const std::string& text) {
    bytes[0] = UInt8(std::min<size_t>(text.size(), 255));
    for (size_t i = 0; i < bytes[0]; ++i) bytes[i + 1] = UInt8(text[i]);
  }
  const unsigned char* data() const { return bytes; }
  Str255 bytes{};
};

// Puts the layout defaults back however the reading ends.
class StLayoutDefaults {
 public:
  StLayoutDefaults(LView* view, LCommander* commander)
      : mView(LPane::GetDefaultView()), mCommander(LCommander::GetDefaultCommander()) {
    LPane::SetDefaultView(view);
    LCommander::SetDefaultCommander(commander);
  }
  ~StLayoutDefaults() {
    LPane::SetDefaultView(mView);
    LCommander::SetDefaultCommander(mCommander);
  }

 private:
  LView* mView;
  LCommander* mCommander;
};

// A control pane's stream data as a layout holds it: the pane record (inside the default
// view), the control record, then the implementation record with an empty title.
class ControlData {
 public:
  ControlData(PaneIDT id, SInt16 width, SInt16 height, SInt32 left, SInt32 top,
              MessageT message, SInt32 value, SInt32 minValue, SInt32 maxValue, SInt16 kind) {
    Put32(SInt32(id));
    Put16(width);
    Put16(height);
    for (UInt8 flag : {1, 1, 0, 0, 0, 0}) mBytes.push_back(flag);  // visible, enabled, bindings
    Put32(left);
    Put32(top);
    Put32(0);   // user constant
    Put32(-1);  // the default view
    Put32(SInt32(message));
    Put32(value);
    Put32(minValue);
    Put32(maxValue);
    Put16(kind);
    Put16(0);              // text traits
    mBytes.push_back(0);   // title
  }
  template <class T>
  T* Make(LView* container) {
    StLayoutDefaults defaults(container, LCommander::GetDefaultCommander());
    LDataStream stream(static_cast<const void*>(mBytes.data()), SInt32(mBytes.size()));
    return new T(&stream, T::imp_class_ID);
  }

 private:
  void Put16(SInt16 v) {
    mBytes.push_back(UInt8(UInt16(v) >> 8));
    mBytes.push_back(UInt8(v));
  }
  void Put32(SInt32 v) {
    Put16(SInt16(UInt32(v) >> 16));
    Put16(SInt16(v));
  }
  std::vector<unsigned char> mBytes;
};

}  // namespace

// Length-prefixed: the first byte counts the characters after it.
const Str255 str_AMWindowTitle = "\x12" "Appearance Manager";
const Str255 str_GAWindowTitle = "\x10" "Grayscale Window";
const Str255 str_ToolBarWindowTitle = "\x0E" "Toolbar Window";

CZidarereriRizeApp::CZidarereriRizeApp() {
  QDSwapTextFlags(kQuartzTextFlags);
  if (UEnvironment::HasFeature(env_HasAppearance)) application::RegisterAsAppearanceClient();

  // The framework's control classes with the program's own come first.
  application::SupplyControlRegistryClasses();
  UControlRegistry::RegisterClasses();

  application::RegisterAppClasses();
  // The layouts' classes that are not part of the program yet build as their bases.
  application::RegisterPendingLayoutClasses();
  // The system's own window frames (sheets, drawers, textured and plain boxes) before any
  // window is made.
  toolkit::RegisterWindowDefinitions();
  application::InitializeTextEngine();
  mNextIdleTick = TickCount();

  // The contextual-menu attachment with the framework's defaults (no commands of its own,
  // menu 12346 made empty in code), owned by the application.
  AddAttachment(new LCMAttachment, nullptr, true);
}

CZidarereriRizeApp::~CZidarereriRizeApp() = default;

void CZidarereriRizeApp::MakeMenuBar() {
  // The framework's menu bar 128 from the resource file.
  LApplication::MakeMenuBar();
}

void CZidarereriRizeApp::Initialize() {
  // The Scripts menu attachment, owned by the application.
  AddAttachment(new LScriptMenuAttachment, nullptr, true);
}

void CZidarereriRizeApp::ProcessNextEvent() {
  mRunLoopStarted = true;
  LApplication::ProcessNextEvent();
}

void CZidarereriRizeApp::StartUp() {
  mChooseWindow = nullptr;
  ObeyCommand(UEnvironment::HasFeature(env_HasAppearance) ? cmd_AppearanceGallery
                                                          : cmd_GrayscaleGallery,
              nullptr);
  ObeyCommand(cmd_ToolbarWindow, nullptr);
}


void CZidarereriRizeApp::ShowAboutBox() {
  const std::string text = std::string(kProgramName) + "\rVersion " + kProgramVersion;
  UDebugging::ShowMessageAlert(text.c_str());
}

// ---- Commands ---------------------------------------------------------------------------------

Boolean CZidarereriRizeApp::ObeyCommand(CommandT command, void* param) {
  switch (command) {
    case cmd_AppearanceGallery:
      UControlRegistry::RegisterAMClasses();
      BuildGallery(true);
      return true;
    case cmd_GrayscaleGallery:
      UControlRegistry::RegisterGAClasses();
      BuildGallery(false);
      return true;
    case cmd_ToolbarWindow:
      BuildToolbarWindowSet();
      return true;
    case cmd_ToggleSheet:
      ToggleSheet();
      return true;
    case cmd_ShowSaveSheet:
      ShowSaveSheet();
      return true;
    case cmd_OpenFileWindow:
      ShowChooseWindow();
      return true;
    case cmd_NewGraphWindow:
      // A new window each time; the window list owns it.
      LWindow::CreateWindow(PPob_GraphWindow, this);
      return true;
    case cmd_Beep:
      SysBeep(kBeepDuration);
      return true;
    case cmd_BeepTwice:
      SysBeep(kBeepDuration);
      SysBeep(kBeepDuration);
      return true;
    case cmd_CopyURL:
      CopyURLToClipboard();
      return true;
    case cmd_DemoDialog:
      RunDemoDialog();
      return true;
    case cmd_FloatingWindow:
      BuildFloatingWindow();
      return true;
    default:
      return LApplication::ObeyCommand(command, param);
  }
}

void CZidarereriRizeApp::FindCommandStatus(CommandT command, Boolean& enabled,
                                           Boolean& usesMark, UInt16& mark, Str255 name) {
  const Boolean appearance = UEnvironment::HasFeature(env_HasAppearance);
  switch (command) {
    case cmd_AppearanceGallery:
      enabled = appearance && !UWindows::FindNamedWindow(str_AMWindowTitle);
      break;
    case cmd_ToolbarWindow:
      enabled = appearance && !UWindows::FindNamedWindow(str_ToolBarWindowTitle);
      break;
    case cmd_ToggleSheet:
    case cmd_ShowSaveSheet:
      enabled = appearance && UWindows::FindNamedWindow(str_ToolBarWindowTitle) != nullptr;
      break;
    case cmd_OpenFileWindow:
    case cmd_NewGraphWindow:
    case cmd_Beep:
    case cmd_BeepTwice:
    case cmd_CopyURL:
    case cmd_DemoDialog:
    case cmd_FloatingWindow:
      enabled = true;
      break;
    case cmd_About:
      // The framework's application leaves About to the program: it shows the about alert.
      enabled = true;
      break;
    default:
      LApplication::FindCommandStatus(command, enabled, usesMark, mark, name);
      break;
  }
}

void CZidarereriRizeApp::BuildGallery(bool appearance) {
  // The flavour's classes are registered by the command. A gallery that cannot be built is
  // skipped; the layout reader has reported why.
  LWindow* window = nullptr;
  try {
    window = LWindow::CreateWindow(PPob_Gallery, this);
  } catch (...) {
    return;
  }
  // The popup group box switches the panels; the panel view hears it before the
  // application, so that the panel chosen exists when its controls are linked.
  auto* panels = FindPane<LMultiPanelView>(window, PaneID_Panels);
  auto* popupGroup = FindPane<LControl>(window, PaneID_PopupGroup);
  if (panels && popupGroup) popupGroup->AddListener(panels);

  UReanimator::LinkListenerToControls(this, window, PPob_Gallery);
  for (PaneIDT id : {PaneID_CheckGroup, PaneID_PopupGroup, PaneID_ImageWell, PaneID_Picture}) {
    if (auto* control = FindPane<LControl>(window, id)) control->AddListener(this);
  }
  if (panels) {
    panels->SwitchToPanel(1, false);
    if (auto* current = dynamic_cast<LView*>(panels->GetCurrentPanel()))
      UReanimator::LinkListenerToControls(this, current, RidL_FirstPanel);
  }
  BuildScrollerView(window, true);
  if (auto* box = FindPane<LView>(window, PaneID_TrackerBox)) {
    BuildLiveTrackers(box, true);
    if (auto* live = FindPane<LControl>(window, PaneID_LiveSwitch)) {
      live->Enable();
      live->AddListener(this);
    }
  }
  if (auto* flavour = FindPane<LStaticText>(window, PaneID_Flavour)) {
    std::string text;
    if (UEnvironment::HasFeature(env_HasAppearance)) {
      text = "Appearance Manager present.";
      if (UEnvironment::HasFeature(env_HasAppearanceCompat)) text += " In Compatibility mode.";
    } else {
      text = "Appearance Manager NOT present.";
    }
    text += appearance ? " Using AM implementations." : " Using GA implementations.";
    flavour->SetDescriptor(SPString(text).data());
  }
  window->SetDescriptor(appearance ? str_AMWindowTitle : str_GAWindowTitle);
  window->Show();
}

namespace {

// The window of the layout as the class asked for; a window of another class is deleted and
// 'nilP' thrown. The reader's own failures go on as they are, reported once.
template <class T>
T* BuildWindowAs(ResIDT layoutID, LCommander* superCommander) {
  LWindow* window = LWindow::CreateWindow(layoutID, superCommander);
  if (auto* t = dynamic_cast<T*>(window)) return t;
  delete window;
  UDebugging::DebugThrow(kNilP, "BuildWindowAs", __FILE__, __LINE__);
}

}  // namespace

void CZidarereriRizeApp::BuildToolbarWindowSet() {
  LWindow* window = LWindow::CreateWindow(PPob_ToolbarWindow, this);
  UReanimator::LinkListenerToControls(this, window, PPob_ToolbarWindow);
  window->Show();

  auto* drawer = BuildWindowAs<LWindowDrawer>(PPob_Drawer, this);
  mDrawer = drawer;
  drawer->SetParent(window);
  UReanimator::LinkListenerToControls(this, drawer, PPob_Drawer);

  auto* sheet = BuildWindowAs<LWindowSheet>(PPob_Sheet, this);
  mSheet = sheet;
  sheet->SetParent(window);
  UReanimator::LinkListenerToControls(this, sheet, PPob_Sheet);

  auto* saveSheet = BuildWindowAs<LWindowSheet>(PPob_SaveSheet, this);
  mSaveSheet = saveSheet;
  saveSheet->SetParent(window);
  UReanimator::LinkListenerToControls(this, saveSheet, PPob_SaveSheet);
}

void CZidarereriRizeApp::ToggleSheet() {
  LWindow* sheet = mSheet.Get();
  if (!sheet) return;
  if (sheet->IsVisible()) sheet->Hide();
  else sheet->Show();
}

void CZidarereriRizeApp::ShowSaveSheet() {
  if (LWindow* sheet = mSaveSheet.Get()) sheet->Show();
}

void CZidarereriRizeApp::ShowChooseWindow() {
  if (LWindow* window = mChooseWindow.Get()) {
    window->Show();
    window->Select();
    return;
  }
  mChooseWindow = LWindow::CreateWindow(PPob_ChooseWindow, this);
}

void CZidarereriRizeApp::BuildFloatingWindow() {
  UControlRegistry::RegisterClasses();
  LWindow* window = nullptr;
  try {
    window = LWindow::CreateWindow(PPob_FloatingWindow, this);
  } catch (...) {
    return;  // skipped; the layout reader has reported why
  }
  window->Show();
}

void CZidarereriRizeApp::RunDemoDialog() {
  UControlRegistry::RegisterClasses();
  // The handler owns the dialog: whatever goes wrong below, the dialog goes with it.
  auto handler = std::make_unique<StDialogHandler>(PPob_DemoDialog, this);
  LWindow* dialog = handler->GetDialog();
  if (!dialog) {
    UDebugging::AlertSignalAt("!(theDialog != 0)", "RunDemoDialog", __FILE__, __LINE__);
    return;
  }
  auto* panels = FindPane<LMultiPanelView>(dialog, PaneID_DialogPanels);
  if (!panels) UDebugging::DebugThrow(kNilP, __func__, __FILE__, __LINE__);
  panels->CreateAllPanels();
  // The page tabs of the dialog switch its panels.
  UReanimator::LinkListenerToControls(panels, dialog, PPob_DemoDialog);
  LPane* third = panels->GetPanel(kPanelDialog);
  if (!third) UDebugging::DebugThrow(kNilP, __func__, __FILE__, __LINE__);
  auto* inner = FindPane<LMultiPanelView>(third, PaneID_InnerPanels);
  auto* tabs = FindPane<LBroadcaster>(third, PaneID_PageTabs);
  if (!inner || !tabs) UDebugging::DebugThrow(kNilP, __func__, __FILE__, __LINE__);
  tabs->AddListener(inner);
  auto* caption = FindPane<CURLCaption>(dialog, PaneID_URLCaption);
  if (!caption) UDebugging::DebugThrow(kNilP, __func__, __FILE__, __LINE__);
  caption->AddAttachment(new CCMURLAttachment(this, LCMAttachment::kTargetIsHost), nullptr, true);

  dialog->Show();
  MessageT message = msg_Nothing;
  while (message != msg_DemoDone && message != msg_DemoCancel &&
         GetState() != programState_Quitting) {
    message = handler->DoDialog();
  }
}

void CZidarereriRizeApp::CopyURLToClipboard() {
  auto* caption = FindPane<CURLCaption>(UDesktop::FetchTopModal(), PaneID_URLCaption);
  if (!caption) return;
  Str255 text{};
  caption->GetDescriptor(text);
  UScrap::SetData(FourCC("TEXT"), text + 1, text[0], true);
}

// ---- Idle time --------------------------------------------------------------------------------

void CZidarereriRizeApp::UseIdleTime(const EventRecord& macEvent) {
  // The framework's idlers get their time on every call; the progress bar only every
  // kIdleStepTicks ticks.
  LApplication::UseIdleTime(macEvent);
  const UInt32 now = TickCount();
  if (!(now > mNextIdleTick)) return;
  if (application::ProgressBarRef bar =
          application::FindProgressBar(UDesktop::FetchTopRegular(), PaneID_ProgressBar)) {
    // In 64 bits, so that a value near the top of the 32-bit range starts again at the
    // minimum instead of wrapping round to a negative value.
    const SInt64 next = SInt64{bar.pane->GetValue()} + kProgressStep;
    bar.pane->SetValue(next > bar.maxValue ? bar.minValue : static_cast<SInt32>(next));
  }
  mNextIdleTick = now + kIdleStepTicks;
}


// ---- Messages ---------------------------------------------------------------------------------

std::string CZidarereriRizeApp::MessageCaption(MessageT message) {
  const SInt32 signedMessage = SInt32(message);
  if (signedMessage < SInt32(0x20202020)) return std::to_string(signedMessage);
  std::string text = "'";
  for (int shift = 24; shift >= 0; shift -= 8) text.push_back(char((UInt32(message) >> shift) & 0xFF));
  return text + "'";
}

void CZidarereriRizeApp::ListenToMessage(MessageT message, void* param) {
  // A control going away says so; that is no message of the user's.
  if (message == msg_BroadcasterDied) return;
  LWindow* window = UDesktop::FetchTopRegular();
  if (!window) return;
  const SInt32 value = param ? *static_cast<const SInt32*>(param) : 0;

  if (message != PaneID_ProgressBar && message != msg_RoundControlHit)
    ShowCaption(window, PaneID_Caption, MessageCaption(message));
  const bool quiet =
      message == PaneID_ProgressBar || message == PaneID_Arrows || message == PaneID_ScrollBar ||
      message == PaneID_Slider || message == PaneID_SoundPopup || message == msg_LiveSwitch ||
      message == msg_RoundControlHit ||
      std::find(std::begin(kQuietMessages), std::end(kQuietMessages), message) !=
          std::end(kQuietMessages);
  if (!quiet) SysBeep(kBeepDuration);

  switch (message) {
    case msg_ToggleDrawer:
      if (auto* drawer = dynamic_cast<LWindowDrawer*>(mDrawer.Get())) drawer->Toogle();
      break;
    case msg_Disclosure:
      if (param) ResizeByDisclosure(window, value);
      break;
    case PaneID_Arrows:
    case PaneID_Slider:
    case PaneID_ScrollBar:
      ShowCaption(window, PaneID_TrackerCaption, std::to_string(value));
      break;
    case PaneID_PopupGroup:
      SwitchPanelLinks(window, value);
      break;
    case PaneID_SoundPopup:
      PlayPopupSound(window, value);
      break;
    case msg_LiveSwitch:
      RebuildTrackers(window, value);
      break;
    default:
      break;
  }
}

void CZidarereriRizeApp::ShowCaption(LWindow* window, PaneIDT captionID, const std::string& text) {
  auto* caption = FindPane<LStaticText>(window, captionID);
  if (!caption) return;
  caption->SetDescriptor(SPString(text).data());
  // Shown at once, not at the next update: a tracker's value follows its thumb.
  if (caption->FocusDraw()) {
    Rect frame;
    if (caption->CalcLocalFrameRect(frame)) EraseRect(&frame);
    caption->Draw(nullptr);
  }
}

void CZidarereriRizeApp::ResizeByDisclosure(LWindow* window, SInt32 value) {
  Rect bounds;
  window->GetGlobalBounds(bounds);
  const SInt32 delta = value == 1 ? kDisclosureGrowth : -kDisclosureGrowth;
  // The window keeps at least its minimum height, and one pixel, whatever it held before:
  // a window that does not hold the triangle may be shorter than the band.
  Rect limits;
  window->GetMinMaxSize(limits);
  const SInt32 minHeight = std::max<SInt32>(1, limits.top);
  SInt32 bottom = SInt32(bounds.bottom) + delta;
  bottom = std::max<SInt32>(bottom, SInt32(bounds.top) + minHeight);
  bottom = std::min<SInt32>(bottom, 32767);
  if (bottom == bounds.bottom) return;
  bounds.bottom = SInt16(bottom);
  window->DoSetBounds(bounds);
}

void CZidarereriRizeApp::SwitchPanelLinks(LWindow* window, SInt32 value) {
  auto* panels = FindPane<LMultiPanelView>(window, PaneID_Panels);
  if (!panels || value < 1 || value > panels->GetPanelCount()) return;
  if (auto* panel = dynamic_cast<LView*>(panels->GetPanel(UInt16(value))))
    UReanimator::LinkListenerToControls(this, panel, ResIDT(RidL_FirstPanel - 1 + value));
}

void CZidarereriRizeApp::PlayPopupSound(LWindow* window, SInt32 value) {
  auto* popup = FindPane<LPopupButton>(window, PaneID_SoundPopup);
  if (!popup) return;
  // The popup's own menu, or the one its layout names, read from its resource for the
  // item's text.
  Str255 name{};
  MenuRef menu = nullptr;
  if (!popup->GetDataTag(0, kControlPopupButtonMenuRefTag, sizeof(menu), &menu)) menu = nullptr;
  if (menu) {
    if (value < 1 || value > CountMenuItems(menu)) return;
    GetMenuItemText(menu, SInt16(value), name);
  } else {
    SInt16 menuID = 0;
    if (!popup->GetDataTag(0, kControlPopupButtonMenuIDTag, sizeof(menuID), &menuID)) return;
    MenuRef loaded = GetMenu(menuID);
    if (!loaded) return;
    const bool inRange = value >= 1 && value <= CountMenuItems(loaded);
    if (inRange) GetMenuItemText(loaded, SInt16(value), name);
    DisposeMenu(loaded);
    if (!inRange) return;
  }
  Handle sound = GetNamedResource(FourCC("snd "), name);
  if (!sound) return;  // a sound the popup names but the file lacks plays nothing
  HLock(sound);
  SndPlay(nullptr, sound, false);
  HUnlock(sound);
  ReleaseResource(sound);
}

void CZidarereriRizeApp::RebuildTrackers(LWindow* window, SInt32 value) {
  const bool live = value != 0;
  Str255 title{};
  window->GetDescriptor(title);
  if (EqualString(title, str_AMWindowTitle, false, true)) UControlRegistry::RegisterClasses();
  else UControlRegistry::RegisterGAClasses();
  if (LPane* scroller = window->FindPaneByID(PaneID_Scroller)) delete scroller;
  BuildScrollerView(window, live);
  for (PaneIDT id : {PaneID_Slider, PaneID_Arrows, PaneID_ScrollBar}) {
    if (LPane* tracker = window->FindPaneByID(id)) delete tracker;
  }
  BuildLiveTrackers(FindPane<LView>(window, PaneID_TrackerBox), live);
}

// ---- The gallery's panes made in code -------------------------------------------------------

void CZidarereriRizeApp::BuildScrollerView(LView* container, bool liveScrolling) {
  if (!container) {
    UDebugging::AlertSignalAt("Scroller container is nil", __func__, __FILE__, __LINE__);
    return;
  }
  SPaneInfo pane;
  pane.paneID = PaneID_Scroller;
  pane.width = 308;
  pane.height = 184;
  pane.left = 280;
  pane.top = 208;
  pane.superView = container;
  SViewInfo view;
  view.imageSize = {1, 1};
  view.scrollUnit = {0, 0};
  SScrollerViewInfo bars;
  bars.horizBarLeftIndent = 0;
  bars.horizBarRightIndent = 15;
  bars.vertBarTopIndent = 0;
  bars.vertBarBottomIndent = 15;
  bars.barThickness = 16;
  bars.scrollingViewID = PaneIDT_Undefined;
  bars.liveScrolling = liveScrolling;
  auto* scroller = new LScrollerView(pane, view, bars);
  // The content is read straight into the scroller, so that its panes are laid out in the
  // scroller's image from the start.
  LView* content = nullptr;
  try {
    StLayoutDefaults defaults(scroller, this);
    SStreamObject root = UReanimator::ReadObjects(FourCC("PPob"), PPob_ScrollerContent);
    content = root.As<LView>();
    if (!content) root.Delete();
  } catch (...) {
    delete scroller;
    throw;
  }
  if (!content) {
    delete scroller;
    UDebugging::DebugThrow(kNilP, __func__, __FILE__, __LINE__);
  }
  content->FinishCreate();
  scroller->FinishCreate();
  // The layout places the content at 2, 2 in the scroller's frame.
  scroller->InstallView(content);
  container->Refresh();
}

void CZidarereriRizeApp::BuildLiveTrackers(LView* container, bool liveTracking) {
  if (!container) {
    UDebugging::AlertSignalAt("Tracker container is nil", __func__, __FILE__, __LINE__);
    return;
  }
  const SInt16 barKind = liveTracking ? kControlScrollBarLiveProc : kControlScrollBarProc;
  SPaneInfo sliderPane;
  sliderPane.paneID = PaneID_Slider;
  sliderPane.width = 124;
  sliderPane.height = 20;
  sliderPane.left = 12;
  sliderPane.top = 60;
  sliderPane.superView = container;
  constexpr UInt16 kSliderTickMarks = 10;
  LControlPane* made[] = {
      new LSlider(sliderPane, PaneID_Slider, 1, 1, 100, kSliderTickMarks, liveTracking,
                  false, false),
      ControlData(PaneID_Arrows, 13, 23, 12, 28, PaneID_Arrows, 1, 1, 100,
                  kControlLittleArrowsProc)
          .Make<LLittleArrows>(container),
      ControlData(PaneID_ScrollBar, 124, 16, 12, 92, PaneID_ScrollBar, 1, 1, 100, barKind)
          .Make<LScrollBar>(container),
  };
  for (LControlPane* control : made) {
    control->FinishCreate();
    control->AddListener(this);
  }
  container->Refresh();
}
