// The small text and settings files the program reads and makes for itself (its preferences
// and their lock, the desktop's sidebar bookmarks and user folder settings), opened so that a
// hostile file in their place can neither hang the program nor take its memory: nothing
// blocks on a FIFO or a device, only regular files are read, each read is bounded, and a file
// the program makes is never reached through a link planted under its name.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>

namespace toolbox::files {

// More than any settings file of the program or of the desktop sanely holds.
inline constexpr std::size_t kMaxSettingsFileBytes = std::size_t(1) << 20;

enum class SettingsFileRead { read, missing, notRegular, tooLarge, failed };

// Reads a regular file of at most `limit` bytes whole into `out` (a final link is followed:
// a user's settings may be links into a folder of their own). Anything else is refused
// without being waited on or read; `outError` holds errno for `failed`.
SettingsFileRead ReadSettingsFile(const std::string& path, std::size_t limit, std::string& out,
                                  int* outError = nullptr);
// Why a file was not read, for a note to the user ("is not a regular file", …).
std::string SettingsFileProblem(SettingsFileRead result, int error);

// Opens a file of the program's own folders with `flags` (O_CREAT creates it with `mode`),
// never through a link at the path's end and never waiting: only a regular file the user
// owns is opened. -1 with errno set otherwise (ELOOP for a link, EPERM for another kind of
// file or another owner's).
int OpenOwnFile(const std::string& path, int flags, mode_t mode = 0600);

// Writes a line to standard error once in the run (the same line again is not repeated).
void NoteOnce(const std::string& line);

}  // namespace toolbox::files
