// Back and forward through the places the browser showed.
#include "filedialogs/NavBrowserHistory.h"

#include "framework/LPane.h"
#include "framework/UDebugging.h"

namespace filedialogs {

void NavBrowserHistory::FindButtons(LPane*& back, LPane*& forward) {
  back = mHost.FindHistoryPane(6);
  forward = mHost.FindHistoryPane(7);
  ThrowIfNil_(back);
  ThrowIfNil_(forward);
}

void NavBrowserHistory::SetFSSpec(const FSSpec& spec) {
  if (mHistoryPos != 0 && EqualFSSpec(mHistory[size_t(mHistoryPos - 1)], spec)) return;
  mHost.SetSpec(spec);
  TheNewSpec(spec);
}

void NavBrowserHistory::TheNewSpec(const FSSpec& spec) {
  LPane *back, *forward;
  FindButtons(back, forward);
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
  mHost.SetSpec(mHistory[size_t(mHistoryPos - 1)]);
  if (mHistoryPos <= 1) back->Disable();
  forward->Enable();
}

void NavBrowserHistory::TheNextSpec() {
  LPane *back, *forward;
  FindButtons(back, forward);
  if (mHistoryCount >= mHistoryPos + 1) {
    ++mHistoryPos;
    mHost.SetSpec(mHistory[size_t(mHistoryPos - 1)]);
    if (mHistoryPos == mHistoryCount) forward->Disable();
    back->Enable();
  } else {
    mHistoryCount = mHistoryPos;
    mHistory.resize(size_t(mHistoryCount));
    forward->Disable();
  }
}

void NavBrowserHistory::DelRefNum(SInt16 volume) {
  SInt32 i = 0;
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
  if (mHistoryPos >= 1) mHost.SetSpec(mHistory[size_t(mHistoryPos - 1)]);
}

}  // namespace filedialogs
