// The file browser's implementation: the data browser control and what it answers.
#include "filedialogs/LAMNAVDataBrowserimp.h"

#include "framework/LControlPane.h"
#include "framework/LStream.h"
#include "framework/LView.h"

namespace filedialogs {
class NavBrowserWatch {};
}  // namespace filedialogs

using filedialogs::NavBrowserItems;

LAMNAVDataBrowserimp::LAMNAVDataBrowserimp(LStream* stream) : LAMControlImp(stream) {
  Boolean filesEnabled = false, showInvisibles = false;
  OSType creator = 0;
  SInt16 count = 0;
  std::vector<OSType> types;
  if (stream) {
    *stream >> filesEnabled >> showInvisibles >> creator >> count;
    for (SInt16 i = 0; i < count; ++i) {
      OSType t = 0;
      *stream >> t;
      types.push_back(t);
    }
  }
  mItems = std::make_unique<NavBrowserItems>(filesEnabled, showInvisibles, creator, types);
}

LAMNAVDataBrowserimp::~LAMNAVDataBrowserimp() = default;

void LAMNAVDataBrowserimp::MakeMacControl(ConstStringPtr title, SInt32 refCon) {
  LAMControlImp::MakeMacControl(title, refCon);
}

ControlRef LAMNAVDataBrowserimp::CreateToolboxControl(WindowRef window, const Rect& bounds,
                                                      ConstStringPtr, SInt32 refCon) {
  ControlRef control = nullptr;
  if (CreateDataBrowserControl(window, &bounds, kDataBrowserColumnView, &control) != noErr)
    return nullptr;
  SetControlReference(control, refCon);
  return control;
}

void LAMNAVDataBrowserimp::FinishCreateSelf() { LAMControlImp::FinishCreateSelf(); }
Boolean LAMNAVDataBrowserimp::HandleKeyPress(const EventRecord&) { return false; }
void LAMNAVDataBrowserimp::SetFSSpec(FSSpec spec) { mHistory.SetFSSpec(spec); }
void LAMNAVDataBrowserimp::SetSpec(const FSSpec& spec) { mItems->ShowPlace(mMacControlH, spec); }
void LAMNAVDataBrowserimp::TheNewSpec(const FSSpec& spec) { mHistory.TheNewSpec(spec); }
void LAMNAVDataBrowserimp::TheNextSpec() { mHistory.TheNextSpec(); }
void LAMNAVDataBrowserimp::ThePreviousSpec() { mHistory.ThePreviousSpec(); }
void LAMNAVDataBrowserimp::DelRefNum(SInt16 volume) { mHistory.DelRefNum(volume); }
void LAMNAVDataBrowserimp::SetVRefNum(SInt32 volume) { mVRefNum = volume; }
void LAMNAVDataBrowserimp::Toogle() {}
void LAMNAVDataBrowserimp::SetupPopup(const FSSpec&) {}
void LAMNAVDataBrowserimp::EnableFocusRing(Boolean on) { mFocusRingInside = on; }
Boolean LAMNAVDataBrowserimp::IsColumnView() const { return true; }
FSSpec* LAMNAVDataBrowserimp::Target() const { return mItems->Target(); }
DataBrowserItemID LAMNAVDataBrowserimp::FirstSelectedItem() const { return kDataBrowserNoItem; }
LPane* LAMNAVDataBrowserimp::FindWindowPane(SInt32) const { return nullptr; }
bool LAMNAVDataBrowserimp::SendOpenDocumentsEvent(const FSSpec&) { return false; }
LAMNAVDataBrowserimp* LAMNAVDataBrowserimp::FetchImp(ControlRef) { return nullptr; }

OSStatus LAMNAVDataBrowserimp::DBCallbackGetSetItemData(ControlRef, DataBrowserItemID,
                                                        DataBrowserPropertyID,
                                                        DataBrowserItemDataRef, Boolean) {
  return errDataBrowserPropertyNotSupported;
}
Boolean LAMNAVDataBrowserimp::DBCallbackCompare(ControlRef, DataBrowserItemID one,
                                                DataBrowserItemID two,
                                                DataBrowserPropertyID sortProperty) {
  return NavBrowserItems::Compare(one, two, sortProperty);
}
void LAMNAVDataBrowserimp::DBCallbackItemNotification(ControlRef, DataBrowserItemID,
                                                      DataBrowserItemNotification) {}
Boolean LAMNAVDataBrowserimp::DBCallbackAddDragItem(ControlRef, DragRef, DataBrowserItemID,
                                                    DragItemRef*) {
  return false;
}
void LAMNAVDataBrowserimp::DBCallbackPostProcessDrag(ControlRef, DragRef, OSStatus) {}
void LAMNAVDataBrowserimp::DBCallbackGetHelpContent(ControlRef, DataBrowserItemID,
                                                    DataBrowserPropertyID, HMContentRequest,
                                                    HMContentProvidedType*, HMHelpContentPtr) {}
void LAMNAVDataBrowserimp::DBCustomDrawProc(ControlRef, DataBrowserItemID, DataBrowserPropertyID,
                                            DataBrowserItemState, const Rect*, SInt16, Boolean) {}
Boolean LAMNAVDataBrowserimp::DBCustomHitTestProc(ControlRef, DataBrowserItemID,
                                                  DataBrowserPropertyID, const Rect*,
                                                  const Rect*) {
  return true;
}
DataBrowserTrackingResult LAMNAVDataBrowserimp::DBCustomTrackingProc(ControlRef,
                                                                     DataBrowserItemID,
                                                                     DataBrowserPropertyID,
                                                                     const Rect*, Point,
                                                                     EventModifiers) {
  return kDataBrowserContentHit;
}

OSStatus LAMNAVDataBrowserimp::GetSetItemData(DataBrowserItemID item,
                                              DataBrowserPropertyID property,
                                              DataBrowserItemDataRef itemData, Boolean setValue) {
  return mItems->GetSetItemData(item, property, itemData, setValue);
}
void LAMNAVDataBrowserimp::ItemNotification(DataBrowserItemID, DataBrowserItemNotification) {}
void LAMNAVDataBrowserimp::GetHelpContent(DataBrowserItemID, DataBrowserPropertyID,
                                          HMContentRequest, HMContentProvidedType*,
                                          HMHelpContentPtr) {}
void LAMNAVDataBrowserimp::DrawCell(DataBrowserItemID, DataBrowserPropertyID,
                                    DataBrowserItemState, const Rect&) {}
void LAMNAVDataBrowserimp::DrawPreview(DataBrowserItemID, const Rect&) {}
void LAMNAVDataBrowserimp::ContainerOpened(DataBrowserItemID) {}
void LAMNAVDataBrowserimp::FolderChanged(DataBrowserItemID, const FSSpec&) {}
