// Turns SDL events into HostInputRecords; needs no window, so the mapping is testable.
//
// Keys that type text (letters, digits, punctuation, space) become key downs when SDL's
// text input arrives, carrying the Mac Roman character and the physical key's code; keys
// that type none (return, arrows, …) become key downs at once. With Control (the Command
// key) held, no text comes: the key's own character is delivered at once. The left button
// is the mouse button; the right button presses it with the Control modifier added, the
// way a control-click asks for a contextual menu (as does Super, the host's Control key,
// with the left button).
#pragma once

#include <SDL.h>

#include <array>
#include <vector>

#include "toolbox/host/HostInput.h"
#include "toolbox/host/HostViewport.h"

namespace toolbox::host {

class SDLInputTranslator {
 public:
  SDLInputTranslator(int screenWidth, int screenHeight);

  // Appends the records `event` makes (often none) to `out`.
  void Translate(const SDL_Event& event, std::vector<HostInputRecord>& out);

  // Brings the modifiers up to date with SDL's keyboard state (modifier keys may change
  // while the window is in the background); appends a modifiers record when they changed.
  void SyncModifiers(Uint16 sdlMod, std::vector<HostInputRecord>& out);

  // Where the screen shows in the window: mouse positions map back through it.
  void SetViewport(const HostViewport& viewport) { viewport_ = viewport; }

  // Ends a press whose release went to another window (a drag onto the desktop): a
  // mouse-up at (x, y), window coordinates. SDL's own release of that press, or the one
  // it makes up when the window loses the pointer, is dropped afterwards, so the program
  // sees one release, at the place the button came up.
  void EndPressAt(int x, int y, std::vector<HostInputRecord>& out);

  Point Mouse() const { return mouse_; }
  // Whether the pointer has left the window (and no held button keeps it captured).
  bool PointerOutside() const { return outside_; }
  UInt16 Modifiers() const { return mods_; }

 private:
  HostInputRecord Record(HostInputKind kind) const;
  void SetMouse(int x, int y);
  void Key(const SDL_KeyboardEvent& key, std::vector<HostInputRecord>& out);
  void Text(const char* utf8, std::vector<HostInputRecord>& out);

  HostViewport viewport_;
  Point mouse_{};
  bool outside_ = false;
  UInt16 mods_ = 0;
  int buttonDown_ = 0;               // the SDL button that pressed the mouse, or 0
  UInt16 buttonMods_ = 0;            // modifiers added while that button is down
  int pendingScancode_ = -1;         // key down waiting for its text
  bool pendingRepeat_ = false;
  std::array<UInt8, SDL_NUM_SCANCODES> typed_{};  // character each key's down delivered
};

}  // namespace toolbox::host
