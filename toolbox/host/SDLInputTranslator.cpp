/*
 * Turns SDL events into host input records appended to the caller's vector, keeping the pointer
 * mapped through the viewport, the one held button, the modifiers and which character each key
 * typed. Translate dispatches by event type. Key and Text work together: a key down with no
 * special or command character waits in pendingScancode_ for the text event that follows, and that
 * text supplies its character. typed_ remembers each scancode's character so its key up reports
 * the same one. SyncModifiers adds a record only when the modifiers actually change, and
 * EndPressAt ends a press whose release SDL never delivered.
 */
#include "toolbox/host/SDLInputTranslator.h"

#include <algorithm>

#include "toolbox/base/MacRoman.h"
#include "toolbox/host/ClassicKeys.h"
#include "toolbox/host/SDLKeyMap.h"

namespace toolbox::host {

SDLInputTranslator::SDLInputTranslator(int screenWidth, int screenHeight)
    : viewport_(screenWidth, screenHeight) {}

// Every record carries the current pointer, the keyboard modifiers plus the control a right button
// adds, and whether the pointer is outside the window.
HostInputRecord SDLInputTranslator::Record(HostInputKind kind) const {
  HostInputRecord r;
  r.kind = kind;
  r.where = mouse_;
  r.modifiers = UInt16(mods_ | buttonMods_);
  r.outside = outside_;
  return r;
}

void SDLInputTranslator::SetMouse(int x, int y) {
  // The pointer never leaves the screen, even while a held button captures it.
  mouse_ = viewport_.ToScreen(x, y);
}

void SDLInputTranslator::EndPressAt(int x, int y, std::vector<HostInputRecord>& out) {
  // Nothing happens when no button is held, so this never adds a second MouseUp after a normal
  // release.
  if (buttonDown_ == 0) return;
  SetMouse(x, y);
  out.push_back(Record(HostInputKind::MouseUp));
  buttonDown_ = 0;
  buttonMods_ = 0;
}

void SDLInputTranslator::SyncModifiers(Uint16 sdlMod, std::vector<HostInputRecord>& out) {
  const UInt16 mods = ModifiersOfSDL(sdlMod);
  if (mods == mods_) return;
  mods_ = mods;
  out.push_back(Record(HostInputKind::ModifiersChanged));
}

void SDLInputTranslator::Key(const SDL_KeyboardEvent& key, std::vector<HostInputRecord>& out) {
  const SDL_Scancode scancode = key.keysym.scancode;
  SyncModifiers(key.keysym.mod, out);
  // Modifier keys are reported only through SyncModifiers, and scancodes outside typed_'s range
  // are ignored.
  if (IsModifierScancode(scancode) || scancode < 0 || scancode >= SDL_NUM_SCANCODES) return;
  const UInt8 keyCode = ClassicKeyCodeOfScancode(scancode);
  const bool down = key.type == SDL_KEYDOWN;
  if (!down) {
    // A release clears the waiting key, so later text is not attributed to it.
    if (pendingScancode_ == scancode) pendingScancode_ = -1;
    if (typed_[scancode] == 0) return;  // its down typed nothing
    HostInputRecord r = Record(HostInputKind::KeyUp);
    r.charCode = typed_[scancode];
    r.keyCode = keyCode;
    typed_[scancode] = 0;
    out.push_back(r);
    return;
  }
  UInt8 character = 0;
  if (auto special = SpecialCharacterOfKey(key.keysym.sym))
    character = *special;
  else if (mods_ & kModCommand)
    character = CommandCharacterOfKey(key.keysym.sym, mods_ & kModShift);
  // For example, a plain letter with no command held has no character yet, so it waits for its
  // text event.
  if (character == 0) {
    // Its character comes with the text input that follows.
    pendingScancode_ = scancode;
    pendingRepeat_ = key.repeat != 0;
    return;
  }
  HostInputRecord r = Record(HostInputKind::KeyDown);
  r.charCode = character;
  r.keyCode = keyCode;
  r.autoRepeat = key.repeat != 0;
  typed_[scancode] = character;
  out.push_back(r);
}

void SDLInputTranslator::Text(const char* utf8, std::vector<HostInputRecord>& out) {
  if (mods_ & kModCommand) return;  // command keys were delivered by their key down
  // Characters Mac Roman lacks are dropped rather than typed as something else.
  const std::string mac = text::UTF8ToMacRoman(utf8, '\0');
  bool first = true;
  for (char ch : mac) {
    if (ch == '\0') continue;
    const UInt8 c = UInt8(ch);
    HostInputRecord r = Record(HostInputKind::KeyDown);
    r.charCode = c;
    // Only the first character takes the waiting key: after one key down brings "ab", 'a' gets its
    // key code and waits for SDL's up, while 'b' gets a down and an up at once.
    if (first && pendingScancode_ >= 0) {
      // The key whose down brought this text: its up comes from SDL later.
      r.keyCode = ClassicKeyCodeOfScancode(SDL_Scancode(pendingScancode_));
      r.autoRepeat = pendingRepeat_;
      typed_[pendingScancode_] = c;
      pendingScancode_ = -1;
      out.push_back(r);
    } else {
      // Composed text without a key of its own: a down and an up together.
      auto pos = KeyPositionOf(c);
      r.keyCode = pos ? pos->keyCode : kNoKeyCode;
      out.push_back(r);
      r.kind = HostInputKind::KeyUp;
      out.push_back(r);
    }
    first = false;
  }
}

void SDLInputTranslator::Translate(const SDL_Event& event, std::vector<HostInputRecord>& out) {
  switch (event.type) {
    case SDL_MOUSEMOTION:
      SetMouse(event.motion.x, event.motion.y);
      out.push_back(Record(HostInputKind::MouseMoved));
      break;
    case SDL_MOUSEBUTTONDOWN: {
      const int button = event.button.button;
      // Only the left and right buttons count, and only one at a time: a second press is ignored,
      // and its release fails the check below.
      if (buttonDown_ != 0 || (button != SDL_BUTTON_LEFT && button != SDL_BUTTON_RIGHT)) break;
      SetMouse(event.button.x, event.button.y);
      buttonDown_ = button;
      // A right click reaches the program as a click with control held.
      buttonMods_ = button == SDL_BUTTON_RIGHT ? kModControl : 0;
      out.push_back(Record(HostInputKind::MouseDown));
      break;
    }
    case SDL_MOUSEBUTTONUP:
      if (event.button.button != buttonDown_) break;
      SetMouse(event.button.x, event.button.y);
      out.push_back(Record(HostInputKind::MouseUp));
      buttonDown_ = 0;
      buttonMods_ = 0;
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      Key(event.key, out);
      break;
    case SDL_TEXTINPUT:
      Text(event.text.text, out);
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_LEAVE ||
          event.window.event == SDL_WINDOWEVENT_ENTER) {
        outside_ = event.window.event == SDL_WINDOWEVENT_LEAVE;
        // Entering or leaving adds a move record so the new outside flag reaches the program.
        out.push_back(Record(HostInputKind::MouseMoved));
      }
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
          event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        HostInputRecord r = Record(HostInputKind::FocusChanged);
        r.active = event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
        // A change of focus drops the waiting key, so text typed elsewhere is not tied to it.
        pendingScancode_ = -1;
        out.push_back(r);
      }
      break;
    case SDL_DROPFILE:
      if (event.drop.file) {
        HostInputRecord r = Record(HostInputKind::FileDropped);
        r.path = event.drop.file;
        out.push_back(r);
      }
      break;
    case SDL_QUIT:
      out.push_back(Record(HostInputKind::Quit));
      break;
    default:
      break;
  }
}

}  // namespace toolbox::host
