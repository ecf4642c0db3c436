/*
 * Keeps each CommanderRef listed in its commander's mReferences while it points there, so the
 * commander holds every reference aimed at it.
 */
#include "framework/CommanderRef.h"

#include <algorithm>

#include "framework/LCommander.h"

namespace framework {

void CommanderRef::Set(LCommander* commander) {
  // Reassigning the same commander would otherwise remove this entry and append it again.
  if (commander == mCommander) return;
  if (mCommander) {
    auto& refs = mCommander->mReferences;
    refs.erase(std::remove(refs.begin(), refs.end(), this), refs.end());
  }
  mCommander = commander;
  if (mCommander) mCommander->mReferences.push_back(this);
}

}  // namespace framework
