#pragma once
// A store that finds its file damaged keeps it for whoever wants to look at it before anything
// writes over it: beside the file, as "<name>.bad", then "<name>.bad.1", ... so an earlier kept
// copy is never replaced by a later one.
#include <string>
#include <string_view>

#include "engine/io/IoResult.h"

namespace Engine::DamagedFiles {

// The size of a regular file in bytes; -1 when it is not there or cannot be asked. A store reads it
// before the file, to refuse one far larger than anything it writes without reading it whole.
long long FileSize(const std::string& path);
// The first of those names that is free.
std::string FreeAsideName(const std::string& path);
// Moves the file there; the name it now has, or the reason it could not be moved.
IoResult<std::string> MoveAside(const std::string& path);
// Copies the file there and leaves it where it is.
IoResult<std::string> CopyAside(const std::string& path);
// Writes `text` there: for a damaged value that lives inside another file.
IoResult<std::string> WriteAside(const std::string& path, std::string_view text);

} // namespace Engine::DamagedFiles
