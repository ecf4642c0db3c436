// The leak checker of the sanitizer build reads these: the desktop-bus library that SDL's
// X11 layer opens keeps a buffer it never frees. Nothing of ours is suppressed.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
