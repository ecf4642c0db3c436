// Back and forward through the places the browser showed.
#include "filedialogs/NavBrowserHistory.h"

#include "filedialogs/NavBrowserItems.h"
#include "filedialogs/NavPathPopup.h"
#include "framework/LPane.h"
#include "framework/UDebugging.h"
#include "toolbox/files/FileHelpers.h"

namespace filedialogs {

// A folder, or an alias that resolves to a folder, is kept as given (the alias record, not its
// target), and so is anything the directory lookup fails on. Only an existing non-folder gives the
// folder that holds it, and when that folder cannot be found, the item itself.
FSSpec NavBrowserHistory::PlaceOf(const FSSpec& spec) {
  FSSpec resolved;
  Boolean resolvedIsFolder = false;
  NavBrowserItems::ResolveItem(spec, resolved, resolvedIsFolder);
  if (resolvedIsFolder) return spec;
  SInt32 id = 0;
  Boolean isFolder = false;
  if (FSpGetDirectoryID(&spec, &id, &isFolder) != noErr || isFolder) return spec;
  FSSpec folder;
  return HoldingFolder(spec, folder) ? folder : spec;
}

// The guard puts back the flag's earlier value on every exit, a throwing SetSpec included, so a
// show nested in another leaves the flag true for the outer one.
void NavBrowserHistory::Show(FSSpec spec) {
  struct Showing {
    bool& flag;
    bool before;
    ~Showing() { flag = before; }
  } showing{mShowing, mShowing};
  mShowing = true;
  mHost.SetSpec(spec);
}

void NavBrowserHistory::FindButtons(LPane*& back, LPane*& forward) {
  back = mHost.FindHistoryPane(6);
  forward = mHost.FindHistoryPane(7);
  ThrowIfNil_(back);
  ThrowIfNil_(forward);
}

void NavBrowserHistory::SetFSSpec(const FSSpec& given) {
  const FSSpec spec = PlaceOf(given);
  if (mHistoryPos != 0 && EqualFSSpec(mHistory[size_t(mHistoryPos - 1)], spec)) return;
  Show(spec);
  // Runs after the show, with the flag back at its earlier value, so this call records the place;
  // the report the control made during the show was ignored.
  TheNewSpec(spec);
}

void NavBrowserHistory::SetVRefNum(SInt32 volume) {
  FSSpec root;
  if (VolumeRootSpec(volume, root) != noErr) return;
  SetFSSpec(root);
}

void NavBrowserHistory::TheNewSpec(const FSSpec& given) {
  LPane *back, *forward;
  // The controls are looked up before the showing check, so a missing one throws even for a report
  // that is then ignored.
  FindButtons(back, forward);
  // The control reports the target a show sets as a change of target: the show's place is
  // already taken care of.
  if (mShowing) return;
  const FSSpec spec = PlaceOf(given);
  if (mHistoryPos != 0 && EqualFSSpec(mHistory[size_t(mHistoryPos - 1)], spec)) return;
  // For example entries [A, B, C] at position 2 and a new D: the position becomes 3, the list is
  // cut to [A, B] and D is appended, giving [A, B, D] with count 3.
  ++mHistoryPos;
  mHistory.resize(size_t(mHistoryPos - 1));
  mHistory.push_back(spec);
  mHistoryCount = mHistoryPos;
  back->SetEnabled(mHistoryPos > 1);
  forward->Disable();
}

void NavBrowserHistory::ThePreviousSpec() {
  LPane *back, *forward;
  FindButtons(back, forward);
  if (mHistoryPos <= 1) {
    if (mHistoryCount != 0) forward->Enable();
    mHistoryPos = 0;
    return;
  }
  --mHistoryPos;
  Show(mHistory[size_t(mHistoryPos - 1)]);
  if (mHistoryPos <= 1) back->Disable();
  forward->Enable();
}

void NavBrowserHistory::TheNextSpec() {
  LPane *back, *forward;
  FindButtons(back, forward);
  if (mHistoryCount >= mHistoryPos + 1) {
    ++mHistoryPos;
    Show(mHistory[size_t(mHistoryPos - 1)]);
    if (mHistoryPos == mHistoryCount) forward->Disable();
    back->Enable();
  } else {
    // Nothing lies ahead, so the list is trimmed to the current position.
    mHistoryCount = mHistoryPos;
    mHistory.resize(size_t(mHistoryCount));
    forward->Disable();
  }
}

void NavBrowserHistory::DelRefNum(SInt16 volume) {
  SInt32 i = 0;
  // For example [A on 1, B on 2, C on 1] at position 3 with volume 1 going: A goes and the
  // position becomes 2, then C goes and it becomes 1, leaving [B] with B shown.
  while (i < mHistoryCount) {
    if (mHistory[size_t(i)].vRefNum == volume) {
      mHistory.erase(mHistory.begin() + i);
      --mHistoryCount;
      if (i < mHistoryPos) --mHistoryPos;  // before or at the current entry
    } else {
      ++i;
    }
  }
  if (mHistoryPos > mHistoryCount) mHistoryPos = mHistoryCount;
  if (mHistoryPos >= 1) Show(mHistory[size_t(mHistoryPos - 1)]);
}

}  // namespace filedialogs
