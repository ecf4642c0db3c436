// A reference to a commander that empties itself when the commander is deleted, for code
// that keeps a commander to make it the target later (a sheet's target before it came up,
// the pane that had the keyboard in it when it went): a commander that is gone is never
// made the target.
#pragma once

class LCommander;

namespace framework {

class CommanderRef {
 public:
  CommanderRef() = default;
  explicit CommanderRef(LCommander* commander) { Set(commander); }
  CommanderRef(const CommanderRef& other) { Set(other.mCommander); }
  CommanderRef& operator=(const CommanderRef& other) {
    Set(other.mCommander);
    return *this;
  }
  CommanderRef& operator=(LCommander* commander) {
    Set(commander);
    return *this;
  }
  ~CommanderRef() { Set(nullptr); }

  LCommander* Get() const { return mCommander; }
  explicit operator bool() const { return mCommander != nullptr; }
  void Set(LCommander* commander);

 private:
  friend class ::LCommander;
  LCommander* mCommander = nullptr;
};

}  // namespace framework
