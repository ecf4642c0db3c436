// A view that keeps its radio buttons exclusive: turning one on turns the one that was on
// off. The radio buttons are the on/off controls (minimum 0, maximum 1) inside the view,
// found when the view is finished, plus any added with AddRadio.
#pragma once

#include <vector>

#include "framework/LListener.h"
#include "framework/LView.h"

class LControl;

class LRadioGroupView : public LView, public LListener {
 public:
  inline static constexpr ClassIDT class_ID = FourCC("rgpv");

  // The view record, then the pane ID of the radio button on at first (SInt32; 0 for none).
  explicit LRadioGroupView(LStream* stream);
  LRadioGroupView(const SPaneInfo& info, const SViewInfo& viewInfo, PaneIDT initialRadioID = 0);
  ~LRadioGroupView() override;

  virtual void AddRadio(LControl* radio);
  virtual void RemoveRadio(LControl* radio);
  const std::vector<LControl*>& GetRadios() const { return mRadios; }

  // The pane ID of the radio button that is on (0 when none).
  PaneIDT GetCurrentRadioID() const;
  // Turns that radio button on and the others off (0: all off).
  virtual void SetCurrentRadioID(PaneIDT radioID);

  void ListenToMessage(MessageT message, void* param) override;

 protected:
  void FinishCreateSelf() override;
  void CollectRadios(LView* view);
  void TurnOthersOff(LControl* keep);

  std::vector<LControl*> mRadios;
  LControl* mCurrentRadio = nullptr;
  PaneIDT mInitialRadioID = 0;
  bool mChanging = false;
};
