// The file browser's back and forward history: the places it showed, oldest first, with
// the current position counted from 1 (0: before the first entry). The browser shows
// places through its host and enables its window's back (6) and forward (7) controls.
#pragma once

#include <vector>

#include "toolbox/files/Files.h"

class LPane;

namespace filedialogs {

class NavBrowserHistory {
 public:
  class Host {
   public:
    virtual ~Host() = default;
    // Shows a place without recording it (the browser's SetSpec).
    virtual void SetSpec(const FSSpec& spec) = 0;
    // The back (6) and forward (7) controls of the browser's window, or null.
    virtual LPane* FindHistoryPane(SInt32 paneID) = 0;
  };

  explicit NavBrowserHistory(Host& host) : mHost(host) {}

  // Shows and records a place, unless it is the current entry. A file is shown and
  // recorded as the folder that holds it.
  void SetFSSpec(const FSSpec& spec);
  // Records a place as the new current entry, dropping the forward entries. The target
  // changes that a show of the history's own makes are not recorded again (the show
  // records its place itself, or is a step through the history); the current entry is not
  // recorded a second time; a file is recorded as the folder that holds it.
  void TheNewSpec(const FSSpec& spec);
  void ThePreviousSpec();
  void TheNextSpec();
  // A volume went away: its entries go, and the new current entry is shown.
  void DelRefNum(SInt16 volume);
  // Shows and records the root folder of a volume; nothing happens for an unknown volume.
  void SetVRefNum(SInt32 volume);

  // True while the history shows a place through its host.
  bool Showing() const { return mShowing; }
  // The place the history keeps for `spec`: an existing file (or an alias of a file) gives
  // the folder that holds it, anything else itself.
  static FSSpec PlaceOf(const FSSpec& spec);

  const std::vector<FSSpec>& Entries() const { return mHistory; }
  SInt32 Position() const { return mHistoryPos; }
  SInt32 Count() const { return mHistoryCount; }

 private:
  // Both history controls; throws 'nilP' when either is missing.
  void FindButtons(LPane*& back, LPane*& forward);
  // The host's show, with Showing() true while it runs.
  void Show(FSSpec spec);

  Host& mHost;
  std::vector<FSSpec> mHistory;  // mHistoryCount valid entries
  SInt32 mHistoryPos = 0;
  SInt32 mHistoryCount = 0;
  bool mShowing = false;
};

}  // namespace filedialogs
