// File URLs, the form in which drags carry file locations ('furl' flavours, drop locations):
// "file://" followed by the absolute path with every byte outside the unreserved set and
// '/' written as %XX.
#pragma once

#include <optional>
#include <string>

namespace toolbox::drag {

std::string FileURLFromPath(const std::string& utf8Path);
// The path of a "file://" URL (an optional "localhost" host); nothing for any other URL, a
// bad escape, or an escaped NUL.
std::optional<std::string> PathFromFileURL(const std::string& url);

}  // namespace toolbox::drag
