/*
 * A view that turns the on/off controls inside it into a radio group. FinishCreateSelf collects
 * every control with a range of 0 to 1 among its subpanes and nested views. It then applies the
 * initial pane ID, or adopts a button that is already on. Each collected button is listened to,
 * and mCurrentRadio tracks the one that is on. mChanging masks the broadcasts caused by the
 * group's own SetValue calls.
 */
#include "framework/LRadioGroupView.h"

#include <algorithm>

#include "framework/LControl.h"
#include "framework/LStream.h"

LRadioGroupView::LRadioGroupView(LStream* stream) : LView(stream) {
  SInt32 initial = 0;
  *stream >> initial;
  mInitialRadioID = initial;
}

LRadioGroupView::LRadioGroupView(const SPaneInfo& info, const SViewInfo& viewInfo,
                                 PaneIDT initialRadioID)
    : LView(info, viewInfo), mInitialRadioID(initialRadioID) {}

LRadioGroupView::~LRadioGroupView() = default;

void LRadioGroupView::FinishCreateSelf() {
  LView::FinishCreateSelf();
  CollectRadios(this);
  if (mInitialRadioID != 0) {
    SetCurrentRadioID(mInitialRadioID);
  } else {
    // A layout may turn one on itself: that one is the current one.
    for (LControl* radio : mRadios) {
      if (radio->GetValue() != 0) {
        mCurrentRadio = radio;
        TurnOthersOff(radio);
        break;
      }
    }
  }
}

void LRadioGroupView::CollectRadios(LView* view) {
  for (LPane* pane : view->GetSubPanes()) {
    if (auto* control = dynamic_cast<LControl*>(pane)) {
      // Controls are not searched inside; the search descends only into views that are not
      // controls.
      if (control->GetMinValue() == 0 && control->GetMaxValue() == 1) AddRadio(control);
    } else if (auto* sub = dynamic_cast<LView*>(pane)) {
      CollectRadios(sub);
    }
  }
}

void LRadioGroupView::AddRadio(LControl* radio) {
  if (radio == nullptr || std::find(mRadios.begin(), mRadios.end(), radio) != mRadios.end()) return;
  mRadios.push_back(radio);
  radio->AddListener(this);
  if (radio->GetValue() != 0) {
    // The first button found on becomes current. A later button that is also on is turned off,
    // because TurnOthersOff keeps the current one.
    if (mCurrentRadio == nullptr) mCurrentRadio = radio;
    else TurnOthersOff(mCurrentRadio);
  }
}

void LRadioGroupView::RemoveRadio(LControl* radio) {
  auto it = std::find(mRadios.begin(), mRadios.end(), radio);
  if (it == mRadios.end()) return;
  mRadios.erase(it);
  radio->RemoveListener(this);
  if (mCurrentRadio == radio) mCurrentRadio = nullptr;
}

PaneIDT LRadioGroupView::GetCurrentRadioID() const {
  return mCurrentRadio ? mCurrentRadio->GetPaneID() : 0;
}

void LRadioGroupView::SetCurrentRadioID(PaneIDT radioID) {
  LControl* target = nullptr;
  for (LControl* radio : mRadios) {
    // There is no break, so when pane IDs repeat the last match is taken. No match leaves target
    // null, so every button turns off and none is current.
    if (radio->GetPaneID() == radioID) target = radio;
  }
  mChanging = true;
  TurnOthersOff(target);
  if (target) target->SetValue(1);
  mChanging = false;
  mCurrentRadio = target;
}

void LRadioGroupView::TurnOthersOff(LControl* keep) {
  // The flag is saved and restored rather than cleared, so a call made inside SetCurrentRadioID
  // leaves it set until SetValue(1) is done.
  const bool saved = mChanging;
  mChanging = true;
  for (LControl* radio : mRadios) {
    if (radio != keep && radio->GetValue() != 0) radio->SetValue(0);
  }
  mChanging = saved;
}

void LRadioGroupView::ListenToMessage(MessageT message, void* param) {
  if (message == msg_BroadcasterDied) {
    // param is the broadcaster going away.
    for (LControl* radio : mRadios) {
      if (static_cast<LBroadcaster*>(radio) == static_cast<LBroadcaster*>(param)) {
        // It is being destroyed: forget it without calling it.
        mRadios.erase(std::find(mRadios.begin(), mRadios.end(), radio));
        // Clearing the current button here keeps GetCurrentRadioID from calling a destroyed
        // control.
        if (mCurrentRadio == radio) mCurrentRadio = nullptr;
        break;
      }
    }
    return;
  }
  if (mChanging || param == nullptr || *static_cast<SInt32*>(param) == 0) return;
  // A radio button turned on: it is the one on that is not the current one.
  for (LControl* radio : mRadios) {
    if (radio != mCurrentRadio && radio->GetValue() != 0) {
      mCurrentRadio = radio;
      TurnOthersOff(radio);
      return;
    }
  }
}
