// Closes a commander at the next pass of the event loop: a Close chosen from a window's
// contextual menu must not delete the window while its own click is still being handled.
#pragma once

#include "application/LOneTimeTask.h"

class LCommander;

class CCloseTask : public LOneTimeTask {
 public:
  // A null target throws 'nilP'.
  explicit CCloseTask(LCommander* target);
  ~CCloseTask() override;

  LCommander* GetTarget() const { return mTarget; }

 protected:
  // Sends Close (4) to the target, as the menu bar's Close does.
  void Perform() override;

 private:
  LCommander* mTarget;  // not owned
};
