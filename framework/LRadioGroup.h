// A radio group: keeps the radio buttons it names exclusive, turning the one that was on off
// when another turns on. It is an attachment of the view that holds the buttons (a layout
// places it in that view); it finds them by pane ID the first time the view draws or is
// clicked, when the whole layout is built.
//
// Stream data: SInt16 count, then that many SInt32 pane IDs of the radio buttons.
#pragma once

#include <vector>

#include "framework/LAttachment.h"
#include "framework/LListener.h"

class LControl;
class LView;

class LRadioGroup : public LAttachment, public LListener {
 public:
  inline static constexpr ClassIDT class_ID = FourCC("radg");

  explicit LRadioGroup(LStream* stream);
  explicit LRadioGroup(std::vector<PaneIDT> radioIDs);
  ~LRadioGroup() override;

  // Finds the named buttons in the host view and listens to them; the first one on stays on
  // and the others turn off. Answers how many were found. Does nothing the second time.
  SInt32 LinkRadios();
  // The pane ID of the button that is on (0 when none).
  PaneIDT GetCurrentRadioID() const;
  const std::vector<PaneIDT>& GetRadioIDs() const { return mRadioIDs; }

  void ListenToMessage(MessageT message, void* param) override;

 protected:
  void ExecuteSelf(MessageT message, void* param) override;
  void TurnOthersOff(LControl* keep);

 private:
  std::vector<PaneIDT> mRadioIDs;
  std::vector<LControl*> mRadios;  // found in the host view, not owned
  Boolean mLinked = false;
  Boolean mChanging = false;
};
