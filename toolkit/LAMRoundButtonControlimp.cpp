/*
 * Makes the toolbox's round button with an icon. Init reads the system icon type, the icon
 * resource ID and the size byte, finds the icon with FindIcon, and only then lets the framework
 * make the control. That order lets MakeMacControl put mIconRef into the button's content. The
 * object holds that icon reference and releases it when destroyed.
 */
#include "toolkit/LAMRoundButtonControlimp.h"

#include "framework/LControlPane.h"
#include "framework/LStream.h"
#include "framework/UDebugging.h"
#include "framework/UEnvironment.h"
#include "framework/URegistrar.h"
#include "toolbox/files/FileCatalog.h"
#include "toolbox/files/Folders.h"
#include "toolbox/resources/Resources.h"
#include "toolkit/UToolboxControl.h"

namespace {
constexpr const char* kSource = "LAMRoundButtonControlimp";
// The program's icon families are 'icns' resources (PNG images of several sizes).
constexpr ResType kIconFamilyType = FourCC("icns");
}  // namespace

LAMRoundButtonControlimp::LAMRoundButtonControlimp(LStream* stream) : LAMControlImp(stream) {}

LAMRoundButtonControlimp::~LAMRoundButtonControlimp() {
  if (mIconRef) ReleaseIconRef(mIconRef);
  mIconRef = nullptr;
}

void LAMRoundButtonControlimp::RegisterClass(ClassIDT id) {
  URegistrar::RegisterClass<LAMRoundButtonControlimp>(id);
}

void LAMRoundButtonControlimp::Init(LControlPane* controlPane, LStream* stream) {
  UInt8 normalSize = 1;
  *stream >> mSystemIconType >> mIconResID >> normalSize;
  mNormalSize = normalSize != 0;
  // FindIcon runs before the framework's Init because that Init makes the control, and
  // MakeMacControl reads mIconRef.
  FindIcon();
  LAMControlImp::Init(controlPane, stream);
}

void LAMRoundButtonControlimp::FindIcon() {
  // A resource ID takes precedence over the system icon type; with both 0, mIconRef stays as it
  // was and the button has no icon.
  if (mIconResID != 0) {
    // The file that holds the family, else the current resource file, named by its FSSpec.
    SInt16 file = CurResFile();
    // The handle stays loaded: other panes may hold the same resource.
    if (Handle family = GetResource(kIconFamilyType, mIconResID)) file = HomeResFile(family);
    // Icon Services registers the family from a file given by FSSpec, so the resource file's path
    // is turned into one; an empty path counts as fnfErr.
    FSSpec spec{};
    const std::string path = ResFilePath(file);
    OSErr err = path.empty() ? OSErr(fnfErr) : toolbox::files::SpecOfPath(path, spec);
    if (err != noErr) UDebugging::DebugThrowAt(err, "Init", kSource, 304);
    // A family that is not there leaves the button without an icon.
    if (RegisterIconRefFromResource(kIconCreator, kIconType, &spec, mIconResID, &mIconRef) !=
        noErr)
      mIconRef = nullptr;
  } else if (mSystemIconType != 0) {
    // The system's icon is looked up on the system disk; a failure here, like a missing family,
    // leaves mIconRef nil.
    if (::GetIconRef(kOnSystemDisk, kSystemIconsCreator, mSystemIconType, &mIconRef) != noErr)
      mIconRef = nullptr;
  }
}

void LAMRoundButtonControlimp::MakeMacControl(ConstStringPtr, SInt32) {
  const Rect bounds = toolkit::ToolboxControlBounds(mControlPane);
  toolkit::StFocusAndClipIfHidden focus(mControlPane);
  WindowRef window = toolkit::WindowOrCurrentPort(GetPaneWindow());
  toolkit::EnsureRootControl(window, kSource, 183);
  ControlButtonContentInfo content;
  content.contentType = kControlContentIconRef;
  // mIconRef may be nil here when FindIcon found nothing.
  content.u.iconRef = mIconRef;
  ControlRef control = nullptr;
  // mNormalSize chooses the normal size; otherwise the button is large.
  const OSStatus err = CreateRoundButtonControl(
      window, &bounds, mNormalSize ? kControlRoundButtonNormalSize : kControlRoundButtonLargeSize,
      &content, &control);
  if (err != noErr) UDebugging::DebugThrowAt(err, "MakeMacControl", kSource, 245);
  if (!control) UDebugging::DebugThrowAt(err_NilPointer, "MakeMacControl", kSource, 246);
  AttachMacControl(control);
  SetControlColorProc(control, UEnvironment::HasFeature(env_HasAppearance11)
                                   ? &CustomControlColorProcDisclosure
                                   : nullptr);
}

OSStatus LAMRoundButtonControlimp::CustomControlColorProcDisclosure(ControlRef control,
                                                                    SInt16 message,
                                                                    SInt16 depth,
                                                                    Boolean isColorDevice) {
  // The same framework procedure as the disclosure button's, but with colour set E as the textured
  // background.
  return ColorProcWithTexturedSet(control, message, depth, isColorDevice,
                                  framework::textured::kSetE);
}
