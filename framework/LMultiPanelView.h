// A view that shows one of several panels, each built on demand from its own layout into
// this view. Switching hides the panel that showed (kept for later) or deletes it, as the
// view's keep flag says. As a listener it switches to the panel whose number is the value of
// the switch message (a popup or tab control's value message).
//
// Stream data after the view record:
//   UInt16 panel count, ResIDT × count   the panels' layout IDs (panel n is entry n)
//   UInt16 initial panel                 shown when the view finishes creation; 0 none
//   SInt32 switch message                the message whose value (SInt32 in the param)
//                                        switches panels; 0 listens to none
//   Boolean keep panels                  true: switching hides the old panel
//   Boolean create all                   true: every panel is built at FinishCreate
#pragma once

#include <vector>

#include "framework/LListener.h"
#include "framework/LView.h"

class LMultiPanelView : public LView, public LListener {
 public:
  inline static constexpr ClassIDT class_ID = FourCC("mpvw");

  LMultiPanelView(const SPaneInfo& paneInfo, const SViewInfo& viewInfo,
                  std::vector<ResIDT> panelIDs, MessageT switchMessage = 0,
                  Boolean keepPanels = true);
  explicit LMultiPanelView(LStream* stream);
  ~LMultiPanelView() override;

  UInt16 GetPanelCount() const { return UInt16(mPanelIDs.size()); }
  ResIDT GetPanelResID(UInt16 index) const;
  void AddPanel(ResIDT layoutID);
  // The panel of number `index` (1-based), built now when `create` says so; null for an
  // index out of range or a panel not built.
  LPane* GetPanel(UInt16 index, Boolean create = false);
  void CreateAllPanels();
  // Shows panel `index`; the one that showed is hidden or, when `deleteOld` is true or the
  // view keeps no panels, deleted. An index out of range changes nothing.
  virtual void SwitchToPanel(UInt16 index, Boolean deleteOld = false);
  UInt16 GetCurrentIndex() const { return mCurrentIndex; }
  LPane* GetCurrentPanel() const;

  void SetSwitchMessage(MessageT message) { mSwitchMessage = message; }
  MessageT GetSwitchMessage() const { return mSwitchMessage; }
  void SetKeepPanels(Boolean keep) { mKeepPanels = keep; }

  void ListenToMessage(MessageT message, void* param) override;

 protected:
  void FinishCreateSelf() override;
  void DrawSelf() override;
  // Builds one panel from its layout into this view, hidden.
  virtual LPane* MakePanel(UInt16 index);

 private:
  std::vector<ResIDT> mPanelIDs;
  std::vector<LPane*> mPanels;  // owned as subpanes; null until built
  UInt16 mCurrentIndex = 0;
  UInt16 mInitialIndex = 0;
  MessageT mSwitchMessage = 0;
  Boolean mKeepPanels = true;
  Boolean mCreateAll = false;
};
