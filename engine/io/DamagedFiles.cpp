/*
 * Picks an unused name beside a damaged file, then moves, copies or writes to it through Files,
 * handing back the name used or the error text from Files.
 */
#include "engine/io/DamagedFiles.h"

#include "engine/io/Files.h"

#include <sys/stat.h>

namespace Engine::DamagedFiles {

long long FileSize(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return -1;
    return static_cast<long long>(info.st_size);
}

// Tests for both files and folders, so neither counts as free. With "save.json.bad" and
// "save.json.bad.1" present, the loop runs twice and gives "save.json.bad.2".
std::string FreeAsideName(const std::string& path) {
    std::string aside = path + ".bad";
    for (int n = 1; Files::Exists(aside) || Files::DirectoryExists(aside); ++n) aside = path + ".bad." + std::to_string(n);
    return aside;
}

IoResult<std::string> MoveAside(const std::string& path) {
    const std::string aside = FreeAsideName(path);
    // Move is called without overwrite, so a file already at that name makes it fail rather than
    // be replaced.
    if (IoStatus moved = Files::Move(path, aside); !moved) return IoResult<std::string>::Failure(std::move(moved.Error));
    return IoResult<std::string>::Success(aside);
}

IoResult<std::string> CopyAside(const std::string& path) {
    const std::string aside = FreeAsideName(path);
    if (IoStatus copied = Files::Copy(path, aside); !copied) return IoResult<std::string>::Failure(std::move(copied.Error));
    return IoResult<std::string>::Success(aside);
}

IoResult<std::string> WriteAside(const std::string& path, std::string_view text) {
    const std::string aside = FreeAsideName(path);
    if (IoStatus written = Files::WriteAllText(aside, text); !written)
        return IoResult<std::string>::Failure(std::move(written.Error));
    return IoResult<std::string>::Success(aside);
}

} // namespace Engine::DamagedFiles
