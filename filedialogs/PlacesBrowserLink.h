// How the places list reaches the rest of its window: panes by ID, the file browser it sends
// a chosen place to, and the dialog that fills the list again.
#pragma once

#include "framework/FrameworkTypes.h"
#include "toolbox/files/Files.h"

class LPane;
class LWindow;

namespace filedialogs::places {

// The window that holds the pane, or null.
LWindow* WindowOf(const LPane& pane);
// A pane of the pane's window by its ID, or null.
LPane* FindWindowPane(const LPane& pane, PaneIDT id);
// Makes the window's file browser (pane 'BRON') show the folder; false without one.
bool ShowInBrowser(const LPane& pane, const FSSpec& folder);
// Asks the window (the open window or the save sheet) to fill its places list again; false
// when the window is neither.
bool RebuildPlaces(const LPane& pane);

}  // namespace filedialogs::places
